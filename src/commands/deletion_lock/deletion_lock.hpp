#pragma once
// `harbrix deletion-lock environment|service`: the company's own deletion lock on an
// environment or on one application inside it, armed or cleared against a generation.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::deletion_lock {
struct Environment;
struct Service;
}  // namespace harbrix::cli::deletion_lock

namespace harbrix {

Status run_deletion_lock_environment(platform::Context& context, const GlobalOptions& globals,
                                     const cli::deletion_lock::Environment& args);
Status run_deletion_lock_service(platform::Context& context, const GlobalOptions& globals,
                                 const cli::deletion_lock::Service& args);

}  // namespace harbrix
