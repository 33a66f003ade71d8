#pragma once
// The calls on one environment and on a company's environments that many commands share: the
// environment as the API last reported it, every environment of a company, and the two writes
// that answer with the environment (its update and its reconcile). Identifiers go to the API as
// the user typed them, percent-encoded in the path.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/hosting/components.hpp"
#include "model/hosting/environment.hpp"
#include "model/hosting/environment_list.hpp"
#include "model/hosting/environment_requests.hpp"

namespace harbrix {

// A failure reads "the API refused environment {environment} with {status}".
Result<api::HostingEnvironmentData> fetch_environment(const ApiClient& client, std::string_view company,
                                                      std::string_view environment);

// Every page of the list, in order, with the last page's metadata.
Result<api::HostingEnvironmentPageData> list_company_environments(const ApiClient& client, std::string_view company);

// PATCH of the environment's whole declared shape; `what` names the change in a failure.
Result<api::HostingEnvironmentData> update_environment(const ApiClient& client, std::string_view company,
                                                       std::string_view environment,
                                                       const api::UpdateHostingEnvironmentRequest& request,
                                                       const FailureMessage& what);

// Asks the platform to apply the recorded desired state again.
Result<api::HostingEnvironmentData> retry_environment(const ApiClient& client, std::string_view company,
                                                      std::string_view environment);

// The create on the company's own route and on the platform route for a client company; a
// refusal shows the API's message and the rejected fields, `subject` naming the creation.
Result<api::HostingEnvironmentData> create_company_environment(const ApiClient& client, std::string_view company,
                                                               const api::CreateHostingEnvironmentRequest& request,
                                                               const FailureMessage& subject);
Result<api::HostingEnvironmentData> create_client_environment(
    const ApiClient& client, std::string_view client_company,
    const api::StorePlatformHostingEnvironmentRequest& request, const FailureMessage& subject);

// Asks the tuning recorded for `generation` back; what-phrase "the tuning of environment {}".
Result<api::HostingEnvironmentData> restore_environment_tuning(const ApiClient& client, std::string_view company,
                                                               std::string_view environment,
                                                               std::int64_t generation);

Result<api::HostingProfileCoverageData> fetch_environment_profile(const ApiClient& client,
                                                                  std::string_view company,
                                                                  std::string_view environment);

}  // namespace harbrix
