#pragma once
// `harbrix environment storage get|set|clear`: the class each claim type of an environment
// allocates future claims from. The read is shared with other environment commands.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment::storage {
struct Get;
struct Set;
struct Clear;
}  // namespace harbrix::cli::environment::storage

namespace harbrix {

Status run_storage_get(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::storage::Get& args);
Status run_storage_set(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::storage::Set& args);
Status run_storage_clear(platform::Context& context, const GlobalOptions& globals,
                         const cli::environment::storage::Clear& args);

}  // namespace harbrix
