/*
 * Each read is one typed request through client::call: an error becomes a worded failure, and a
 * decoded record is moved out to the caller. Nothing is kept between calls, so a caller that polls
 * gets a newly read record each time. The confirm command builds its request from the first read,
 * and its wait repeats the second.
 */
#include "commands/application/recovery_reads.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_recovery.hpp"
#include "api/render_error.hpp"

namespace harbrix {

Result<api::HostingApplicationRecoveryReviewData> fetch_application_recovery_review(const ApiClient& client,
                                                                                  std::string_view company,
                                                                                  std::string_view environment,
                                                                                  std::string_view application) {
    // The path values are matched by position and are all string views, so a swapped pair would
    // still compile and address something else.
    auto review =
        client::call<operations::HostingApplicationRecoveryShow>(client, {company, environment, application});
    if (!review) {
        return render_api_error(review.error(), failure_format("the recovery review for application {}", application));
    }
    // The move is needed because dereferencing the named result gives an lvalue, which would
    // otherwise be copied.
    return std::move(*review);
}

Result<api::HostingApplicationRecoveryData> fetch_application_recovery_status(const ApiClient& client,
                                                                              std::string_view company,
                                                                              std::string_view environment,
                                                                              std::string_view application,
                                                                              std::string_view recovery) {
    auto status = client::call<operations::HostingApplicationRecoveryStatus>(
        client, {company, environment, application, recovery});
    if (!status) return render_api_error(status.error(), failure_format("recovery {}", recovery));
    return std::move(*status);
}

}  // namespace harbrix
