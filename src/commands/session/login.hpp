#pragma once
// `harbrix login`: browser sign-in that stores a credential for the profile.

#include "cli/tree/login.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "oauth/sign_in.hpp"
#include "platform/io.hpp"

namespace harbrix {

Status run_login(platform::Context& context, const GlobalOptions& globals, const cli::Login& args);

// The same with the listener's port and the waits chosen by the caller.
Status run_login_with(platform::Context& context, const GlobalOptions& globals,
                      const cli::Login& args, const oauth::SignInSettings& settings);

}  // namespace harbrix
