/*
 * Fetches one application's site access in a single call and returns it by value, or a failure
 * naming the application, leaving printing to the caller.
 */
#include "commands/application/site_access_read.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_site_access.hpp"
#include "api/render_error.hpp"

namespace harbrix {

Result<api::HostingSiteAccessData> read_application_site_access(const ApiClient& client, std::string_view company,
                                                                std::string_view environment,
                                                                std::string_view application) {
    auto access =
        client::call<operations::HostingApplicationSiteAccessShow>(client, {company, environment, application});
    if (!access) {
        return render_api_error(access.error(), failure_format("the site access for application {}", application));
    }
    // Moved out because `access` is a local that ends here.
    return std::move(*access);
}

}  // namespace harbrix
