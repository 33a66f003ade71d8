/*
 * Wraps typed API operations on hosting environments so that commands receive either the decoded
 * data or an error already rendered for the user. Most functions follow one path: client::call
 * gets the operation as its template argument and the path values, query and body by position, a
 * failed answer goes to a renderer with a phrase naming the subject, and a good one is moved out.
 * Listing differs in handing its call to a page walker.
 */
#include "commands/environment/environment_calls.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_create.hpp"
#include "api/operations/hosting.hpp"
#include "api/render_error.hpp"
#include "paging/page_walk.hpp"

namespace harbrix {

Result<api::HostingEnvironmentData> fetch_environment(const ApiClient& client, std::string_view company,
                                                      std::string_view environment) {
    // The path values are positional and both are string views, so swapping company and
    // environment would still compile and address the wrong resource.
    auto answer = client::call<operations::HostingEnvironmentShow>(client, {company, environment});
    if (!answer) return render_api_error(answer.error(), failure_format("environment {}", environment));
    // Dereferencing the local result gives an lvalue; the move hands its payload to the returned
    // Result instead of copying it.
    return std::move(*answer);
}

Result<api::HostingEnvironmentPageData> list_company_environments(const ApiClient& client, std::string_view company) {
    return walk_pages("company environments", "the company environments",
                      [&](std::int64_t page, std::int64_t per_page) {
                          // The walker supplies page and per_page for each request. The last two
                          // query fields stay unset, and since the fields are matched by position,
                          // a change to their order in the query type must be repeated here.
                          return client::call<operations::HostingEnvironmentIndex>(
                              client, {company}, {page, per_page, std::nullopt, std::nullopt});
                      });
}

Result<api::HostingEnvironmentData> update_environment(const ApiClient& client, std::string_view company,
                                                       std::string_view environment,
                                                       const api::UpdateHostingEnvironmentRequest& request,
                                                       const FailureMessage& what) {
    // The empty braces stand for an empty query and keep the body in fourth place. The body is
    // passed by address, so the request must stay alive until the call returns.
    auto answer =
        client::call<operations::HostingEnvironmentUpdate>(client, {company, environment}, {}, &request);
    if (!answer) return render_api_error(answer.error(), what);
    return std::move(*answer);
}

Result<api::HostingEnvironmentData> retry_environment(const ApiClient& client, std::string_view company,
                                                      std::string_view environment) {
    auto answer = client::call<operations::HostingEnvironmentRetry>(client, {company, environment});
    if (!answer) {
        return render_api_error(answer.error(), failure_format("the retry of environment {}", environment));
    }
    return std::move(*answer);
}

Result<api::HostingEnvironmentData> create_company_environment(const ApiClient& client, std::string_view company,
                                                               const api::CreateHostingEnvironmentRequest& request,
                                                               const FailureMessage& subject) {
    auto answer = client::call<operations::HostingEnvironmentStore>(client, {company}, {}, &request);
    // Creation uses its own renderer, which takes the inner failure rather than the whole error
    // that render_api_error receives elsewhere.
    if (!answer) return render_environment_store_api_error(answer.error().failure, subject);
    return std::move(*answer);
}

Result<api::HostingEnvironmentData> create_client_environment(
    const ApiClient& client, std::string_view client_company,
    const api::StorePlatformHostingEnvironmentRequest& request, const FailureMessage& subject) {
    auto answer = client::call<operations::PlatformCompanyEnvironmentStore>(client, {client_company}, {}, &request);
    if (!answer) return render_environment_store_api_error(answer.error().failure, subject);
    return std::move(*answer);
}

Result<api::HostingEnvironmentData> restore_environment_tuning(const ApiClient& client, std::string_view company,
                                                               std::string_view environment,
                                                               std::int64_t generation) {
    // The generation goes into the body as given, with no range check on this side.
    const api::RestoreHostingTuningRequest body{generation};
    auto answer = client::call<operations::HostingTuningRestore>(client, {company, environment}, {}, &body);
    if (!answer) {
        return render_api_error(answer.error(), failure_format("the tuning of environment {}", environment));
    }
    return std::move(*answer);
}

Result<api::HostingProfileCoverageData> fetch_environment_profile(const ApiClient& client,
                                                                  std::string_view company,
                                                                  std::string_view environment) {
    auto answer = client::call<operations::HostingEnvironmentsProfile>(client, {company, environment});
    if (!answer) {
        return render_api_error(answer.error(), failure_format("environment {} profile", environment));
    }
    return std::move(*answer);
}

}  // namespace harbrix
