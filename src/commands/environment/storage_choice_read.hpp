#pragma once
// The read of the storage class each claim type of an environment allocates from, and its text.

#include <string>
#include <string_view>
#include <vector>

#include "api/client/api_client.hpp"
#include "core/result.hpp"
#include "model/hosting/packages.hpp"
#include "output/text.hpp"

namespace harbrix {

// What-phrase "the storage classes of environment {}".
Result<std::vector<api::HostingEnvironmentStorageChoiceData>> read_environment_storage_choice(
    const ApiClient& client, std::string_view company, std::string_view environment);

// "This environment holds no claim yet." or a line per claim type.
Text render_storage_choice_claims(const std::vector<api::HostingEnvironmentStorageChoiceData>& choices);

}  // namespace harbrix
