/*
 * Answers the two sent-email reads by opening the platform client and passing it to the shared
 * email functions, which also serve as the printing step. A PlatformArchive built from the global
 * company option tells them which archive is meant.
 */
#include "commands/platform/sent_email.hpp"

#include "cli/tree/platform.hpp"
#include "commands/email/sent_emails.hpp"
#include "commands/platform/platform_client.hpp"

namespace harbrix {

Status run_platform_sent_email(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::SentEmail& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The company option is handed over as given; no company is resolved here.
    return email::answer_sent_email_list(context, globals.json, client, email::PlatformArchive{globals.company},
                                         args.filters);
}

Status run_platform_sent_email_show(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::SentEmailShow& args) {
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    return email::answer_sent_email_show(context, globals.json, client, email::PlatformArchive{globals.company},
                                         args.email.uuid);
}

}  // namespace harbrix
