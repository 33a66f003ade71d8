/*
 * Shows the mailbox sync of one domain and sets the server that mail is copied from. Both commands
 * open the company first and pass it with the domain to the API. Showing is a plain read, printed
 * as JSON or text from the same overview. Setting the server checks its options, builds the
 * request body and then leaves the sending to the email write helper, which is given the call as a
 * lambda.
 */
#include "commands/email/sync.hpp"

#include <fmt/format.h>

#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_sync.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/sync_text.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_sync {
namespace {

// Port numbers are 16 bits wide, so this is the largest one there is.
constexpr std::int64_t kHighestPort = 65535;

Result<api::MailboxSyncEncryption> parse_encryption(const std::string& typed) {
    // A blank value becomes an empty string, matches neither word and is refused with (got "").
    // Surrounding spaces are dropped, but case counts, so "TLS" is refused too.
    const std::string word = trim_to_optional_text(typed).value_or(std::string());
    if (word == "tls") return api::MailboxSyncEncryption::tls;
    if (word == "starttls") return api::MailboxSyncEncryption::starttls;
    return make_unusable_failure(
        failure_format("--encryption must be tls or starttls (got \"{}\").", word));
}

}  // namespace
}  // namespace email_sync

Status run_email_sync_show(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::sync::Show& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The domain is part of the failure label, so an error tells which name was asked for.
    HARBRIX_TRY(api::EmailMailboxSyncOverviewData overview,
                email::answer_or_failure(client::call<operations::EmailMailboxSyncIndex>(
                                             open.client, {open.company, args.domain}),
                                         failure_format("mailbox sync for {}", args.domain)));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("overview", "overview", json::to_json_value(overview)),
                             email::render_mailbox_sync(overview));
}

Status run_email_sync_server(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::sync::Server& args) {
    using namespace email_sync;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Host, port, encryption, in that order, all before the gate: a bad option fails under
    // --dry-run too. A negative port is as unusable as one above the range.
    std::optional<std::string> host = trim_to_optional_text(args.host);
    if (!host) return make_unusable_failure("sync server needs --host.");
    // Both ends of the range are allowed: 1 and 65535 pass, 0 and 65536 fail.
    if (args.port < 1 || args.port > kHighestPort) {
        return make_unusable_failure("--port must be a whole number between 1 and 65535.");
    }
    HARBRIX_TRY(api::MailboxSyncEncryption encryption, parse_encryption(args.encryption));
    // The body and the description below use the same trimmed host, port and parsed encryption, so
    // the user is told exactly what is sent. The values are given by position and must follow the
    // field order of the struct.
    const api::EmailMailboxSyncServerData body{encryption, *host, args.port};
    return email::run_email_write(
        context, globals,
        text::format("Point the mailbox sync source at {}:{} over {}.", *host, args.port,
                     json::wire_word(encryption)),
        [&]() -> Result<api::EmailMailboxSyncServerData> {
            return email::answer_or_failure(client::call<operations::EmailMailboxSyncServerUpdate>(
                                                open.client, {open.company, args.domain}, {}, &body),
                                            "the sync source server");
        },
        json::to_json_value<api::EmailMailboxSyncServerData>);
}

}  // namespace harbrix
