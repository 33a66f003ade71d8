/*
 * Fetches the removal review with one request and words any failure around the application, so the
 * command that shows the review and the one that acts on it report the same error.
 */
#include "commands/application/removal_read.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_removal.hpp"
#include "api/render_error.hpp"

namespace harbrix {

Result<api::HostingApplicationRemovalReviewData> read_application_removal_review(
    const ApiClient& client, std::string_view company, std::string_view environment,
    std::string_view application) {
    auto review =
        client::call<operations::HostingApplicationShowRemoval>(client, {company, environment, application});
    if (!review) {
        return render_api_error(review.error(), failure_format("the removal review for application {}", application));
    }
    return std::move(*review);
}

}  // namespace harbrix
