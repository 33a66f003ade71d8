#pragma once
// `email submit`: one message handed to the managed sending relay over HTTPS, with the
// send-only token of HARBRIX_EMAIL_SENDING_TOKEN and to the API URL given on the command line
// or in HARBRIX_API_URL, never the profile's. It acts for no account and in no company.

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::email {
struct EmailSubmitArgs;
}  // namespace harbrix::cli::email

namespace harbrix {

Status run_email_submit(platform::Context& context, const GlobalOptions& globals,
                        const cli::email::EmailSubmitArgs& args);

}  // namespace harbrix
