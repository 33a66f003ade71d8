/*
 * Lets a mailbox owner request a recovery link, verify a recovery address and reset the password,
 * without an account. Each command builds an anonymous client and passes run_email_write a
 * description and a closure that sends the request. Secrets are read inside the closure, so
 * nothing is taken from a file or standard input until the write is really made. All three answers
 * hold just a message, so they share one JSON writer.
 */
#include "commands/email/mailbox_recovery.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/mailbox_setup.hpp"
#include "cli/inputs.hpp"
#include "cli/secret_input.hpp"
#include "cli/tree/mailbox.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "output/answer.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace email_mailbox_recovery {
namespace {

// Only the API URL is resolved: a stored credential serves for its URL, and its token is never
// sent, so no request of the recovery carries an authorization header.
Result<ApiClient> open_recovery_client(platform::Context& context, const GlobalOptions& globals) {
    // A failure to resolve the URL returns here, so no command goes on without a client.
    HARBRIX_TRY(std::string api_url, resolve_api_url(context, globals));
    return build_anonymous_api_client(api_url);
}

// Matches the writer signature run_email_write is given: it takes the whole answer and passes on
// its message.
Json message_json(const api::MessageData& answer) { return write_message_data_json(answer.message); }

}  // namespace
}  // namespace email_mailbox_recovery

Status run_mailbox_recovery_request(platform::Context& context, const GlobalOptions& globals,
                                    const cli::mailbox::recovery::Request& args) {
    using namespace email_mailbox_recovery;
    HARBRIX_TRY(ApiClient client, open_recovery_client(context, globals));
    // Trimming turns a blank argument into no value, so an address of only spaces is refused below
    // before any description is shown. The trimmed text is used in both the request and the
    // description.
    const std::optional<std::string> address = trim_to_optional_text(args.address);
    if (!address) return make_unusable_failure("--address must name the mailbox address to recover.");
    const api::RequestMailboxRecoveryRequest body{*address};
    return email::run_email_write(
        context, globals,
        text::format("Request a mailbox recovery link for {}. The answer is the same for an unknown mailbox, one "
                     "with no confirmed fallback, and an eligible one.",
                     *address),
        [&]() -> Result<api::MessageData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxRecoveryRequest>(client, {}, {}, &body),
                                            "the recovery link");
        },
        message_json);
}

// The argument record is unnamed because nothing in it is used: the token comes through the global
// options.
Status run_mailbox_recovery_verify(platform::Context& context, const GlobalOptions& globals,
                                   const cli::mailbox::recovery::Verify&) {
    using namespace email_mailbox_recovery;
    HARBRIX_TRY(ApiClient client, open_recovery_client(context, globals));
    return email::run_email_write(
        context, globals, "Confirm the recovery address with the token from its verification email.",
        [&]() -> Result<api::MessageData> {
            // Reading here and not before the write keeps the token untouched if the closure is
            // never run. A failed read returns from the closure before the request is built.
            HARBRIX_TRY(std::string token, cli::read_token_input(context, globals));
            const api::VerifyMailboxRecoveryRequest body{std::move(token)};
            return email::answer_or_failure(client::call<operations::EmailMailboxRecoveryVerify>(client, {}, {}, &body),
                                            "the recovery token");
        },
        message_json);
}

Status run_mailbox_recovery_reset(platform::Context& context, const GlobalOptions& globals,
                                  const cli::mailbox::recovery::Reset& args) {
    using namespace email_mailbox_recovery;
    HARBRIX_TRY(ApiClient client, open_recovery_client(context, globals));
    // One standard input cannot carry both: the second read would find it empty.
    if (args.password_stdin && globals.token_stdin) {
        return make_unusable_failure(
            "--password-stdin and --token-stdin cannot both read standard input; give one of them as a file "
            "(--password-file or --token-file).");
    }
    return email::run_email_write(
        context, globals, "Reset the mailbox password with the token from the reset link.",
        [&]() -> Result<api::MessageData> {
            // The password is read before the token, and a failure in either read ends the closure
            // with nothing sent.
            HARBRIX_TRY(std::string password, cli::read_secret_from_file_or_stdin(context, "password",
                                                                                  args.password_file,
                                                                                  args.password_stdin));
            HARBRIX_TRY(std::string token, cli::read_token_input(context, globals));
            // The request takes the password twice, so both fields get the same text and cannot
            // differ. It is copied for that reason, while the token is used once and can be moved.
            const api::ResetMailboxRecoveryRequest body{password, password, std::move(token)};
            return email::answer_or_failure(client::call<operations::EmailMailboxRecoveryReset>(client, {}, {}, &body),
                                            "the mailbox password");
        },
        message_json);
}

}  // namespace harbrix
