#pragma once
// The read of one application's deployment (source, builds, releases, what was asked for and
// what runs), worded as "the deployment for application {}" when it fails.

#include <string_view>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/applications/deployment.hpp"

namespace harbrix {

Result<api::HostingDeploymentData> fetch_application_deployment(const ApiClient& client, std::string_view company,
                                                                std::string_view environment,
                                                                std::string_view application);

}  // namespace harbrix
