#pragma once
// `harbrix environment storage get|set|clear`: the class each claim type of an environment
// allocates future claims from. The read is shared with other environment commands.

#include <string>
#include <string_view>
#include <vector>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/hosting/packages.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment::storage {
struct Get;
struct Set;
struct Clear;
}  // namespace harbrix::cli::environment::storage

namespace harbrix {

// What-phrase "the storage classes of environment {}".
Result<std::vector<api::HostingEnvironmentStorageChoiceData>> read_environment_storage_choice(
    const ApiClient& client, std::string_view company, std::string_view environment);

// "This environment holds no claim yet." or a line per claim type.
std::string render_storage_choice_claims(const std::vector<api::HostingEnvironmentStorageChoiceData>& choices);

Status run_storage_get(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::storage::Get& args);
Status run_storage_set(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::storage::Set& args);
Status run_storage_clear(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::storage::Clear& args);

}  // namespace harbrix
