#pragma once
// `harbrix login`: browser sign-in that stores a credential for the profile.

#include "cli/cli.hpp"
#include "core/result.hpp"
#include "oauth/sign_in.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_login_command(platform::Context& context, const cli::Cli& cli);

// The same with the listener's port and the waits chosen by the caller.
Status run_login(platform::Context& context, const cli::Cli& cli, const oauth::SignInSettings& settings);

}  // namespace harbrix
