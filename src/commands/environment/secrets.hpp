#pragma once
// `harbrix environment secret write` and `secret reveal`: a declared secret's value set from a
// private file, stdin or generation, and a stored value saved into a new private file. Neither
// ever prints, logs or describes the value.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct SecretWriteArgs;
namespace secret {
struct Reveal;
}  // namespace secret
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_environment_secret_write(platform::Context& context, const GlobalOptions& globals,
                                    const cli::environment::SecretWriteArgs& args);
Status run_environment_secret_reveal(platform::Context& context, const GlobalOptions& globals,
                                     const cli::environment::secret::Reveal& args);

}  // namespace harbrix
