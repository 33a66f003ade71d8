#pragma once
// Everything a local files command needs before the copy engine may touch the environment:
// the sign-in and its secret, the environment's SFTP access and host key from the platform
// (never from the network), the verified engine, and the secret in the engine's obscured form.
// A session ends as a CopyEngineSession, as an outcome answer to print (the environment or this
// computer cannot take part), or as a failure.

#include <string>
#include <variant>

#include "cli/groups.hpp"
#include "commands/files/engine/engine_run.hpp"
#include "commands/files/engine/files_answer.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix {

using PreparedCopyEngine = std::variant<CopyEngineSession, LocalFilesAnswer>;

// Key file (made absolute), else a password when a password option is given, else the agent.
RemoteAuth choose_sign_in(const cli::LoginArgs& login);

Result<PreparedCopyEngine> prepare_copy_engine(platform::Context& context, const GlobalOptions& globals,
                                               std::string command_word, const cli::LoginArgs& login);

}  // namespace harbrix
