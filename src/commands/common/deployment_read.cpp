/*
 * Makes one API call for the deployment and either hands over the record or words the error with
 * the application as the caller gave it.
 */
#include "commands/common/deployment_read.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_deployment.hpp"
#include "api/render_error.hpp"

namespace harbrix {

Result<api::HostingDeploymentData> fetch_application_deployment(const ApiClient& client, std::string_view company,
                                                                std::string_view environment,
                                                                std::string_view application) {
    // The path values go in as company, environment, application; all are string views, so a
    // swapped pair would still compile.
    auto deployment = client::call<operations::HostingDeploymentShow>(client, {company, environment, application});
    if (!deployment) {
        return render_api_error(deployment.error(), failure_format("the deployment for application {}", application));
    }
    return std::move(*deployment);
}

}  // namespace harbrix
