#pragma once
// `harbrix environment purge-tokens`, `backup-password`, `redis-password` and
// `tool-credentials`: the state of one managed credential's rotation, or its start. The
// platform rotates; the command sends one request and never waits.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::environment {
struct CredentialRotationArgs;
struct RedisCredentialRotationArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

Status run_purge_tokens(platform::Context& context, const GlobalOptions& globals,
                        const cli::environment::CredentialRotationArgs& args);
Status run_backup_password(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::CredentialRotationArgs& args);
Status run_redis_password(platform::Context& context, const GlobalOptions& globals,
                          const cli::environment::RedisCredentialRotationArgs& args);
Status run_tool_credentials(platform::Context& context, const GlobalOptions& globals,
                            const cli::environment::CredentialRotationArgs& args);

}  // namespace harbrix
