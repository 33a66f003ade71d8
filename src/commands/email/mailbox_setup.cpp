/*
 * Covers mail-client settings and instructions, the fallback address, reset links and bulk imports
 * of mailboxes. Each command opens the company first, except the reset link, which checks its
 * arguments and resolves access itself. Reads print their answer directly; writes go through
 * run_email_write or run_email_secret_write with a closure that sends the request. The render
 * functions turn answers into text, and the JSON is made from the same answers. An import reads
 * its file once, and confirming repeats the preview to obtain a token.
 */
#include "commands/email/mailbox_setup.hpp"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/mailbox_setup.hpp"
#include "cli/tree/mailbox.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/mailbox_import.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/missing_values.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace email_mailbox_setup {
namespace {

using api::EmailMailboxData;

// Prints "none" when the mailbox has no fallback, which is the normal result after a removal.
Text render_fallback(const EmailMailboxData& mailbox) {
    return text::format("{}  fallback {}", mailbox.address,
                       mailbox.fallbackAddress.value_or("none"));
}

// The common end of setting and removing a fallback: both answer with the mailbox record and print
// it alike. The std::function gives the two callers' different closures one type. They refer to
// the callers' locals, so the function must be used before this call returns and not be stored.
Status write_fallback(platform::Context& context, const GlobalOptions& globals, Text description,
                      const std::function<Result<EmailMailboxData>()>& send) {
    return email::run_email_write(context, globals, std::move(description), send, json::to_json_value<api::EmailMailboxData>,
                                  render_fallback);
}

// One phrase for the set and the remove, so their failures read the same.
FailureMessage fallback_phrase(std::string_view mailbox) { return failure_format("the fallback of mailbox {}", mailbox); }

// The link itself is shown here once, when the API returned it, and kept nowhere.
Text render_recovery_grant(const api::MailboxRecoveryGrantData& grant) {
    // The presence of the URL decides the text, not the mode the user asked for, so a link
    // returned in email mode is shown too and is not lost.
    if (grant.url) {
        return text::format(
            "  Reset link (shown once, expires {}):\n  {}\n  Anyone holding this link can reset the mailbox "
            "password. Share it only with the mailbox owner, over a channel you trust.",
            grant.expiresAt, *grant.url);
    }
    // Reached only without a URL. The address comes from the answer where it gives one, and
    // otherwise the text falls back to a general phrase.
    return text::format(
        "  A reset link was queued for {}.\n  Expires {}. Queued is not delivered; it does not confirm the message "
        "arrived.",
        grant.sentTo.value_or("the stored fallback address"), grant.expiresAt);
}

// Hosts, ports, security words and the webmail URL may be missing from the answer, so they go
// through helpers that accept an empty value and every line keeps its place. The address and
// username are printed as they come.
Text render_setup(const api::EmailMailboxSetupSettingsData& settings) {
    return text::format(
        "{}\n  incoming  {}:{}  {}\n  outgoing  {}:{}  {}\n  username  {}\n  auth      {}\n  webmail   {}",
        settings.address, format_optional_text_or_dash(settings.incomingHost),
        format_optional_integer_or_dash(settings.incomingPort), format_optional_text_or_dash(settings.incomingSecurity),
        format_optional_text_or_dash(settings.outgoingHost), format_optional_integer_or_dash(settings.outgoingPort),
        format_optional_text_or_dash(settings.outgoingSecurity), settings.username,
        settings.authenticationRequired ? "required" : "not required",
        format_optional_text_or_dash(settings.webmailUrl));
}

Text render_import_preview(const api::EmailMailboxImportPreviewData& preview) {
    Text rows;
    for (const auto& row : preview.rows) {
        // The newline goes before each row but the first, so three rows are parted by two newlines
        // and the summary's own newline follows the last.
        if (!rows.empty()) rows += "\n";
        // The error is added after a colon only on rows that have one; the others end with the
        // status word.
        rows +=
            text::format("Line {}: {} \u2014 {}, {}{}", row.line, row.address, json::wire_word(row.quota),
                         json::wire_word(row.status), row.error ? text::format(": {}", *row.error) : Text());
    }
    // The three counts are the API's own and are not worked out from the rows.
    return text::format("{}\nCreate {}; keep {} matching; {} refused.\n"
                       "Preview only. Mailbox creation does not start message sync or change DNS.",
                       rows, preview.createCount, preview.matchingCount, preview.refusedCount);
}

// The format and the text it applies to travel together, because the preview and the confirmation
// must send both and they have to match.
struct ImportInput {
    api::MailboxImportFormat format;
    std::string contents;
};

// The format is parsed before the file is opened, so a wrong format word is reported without
// reading anything.
Result<ImportInput> read_import_input(const cli::MailboxImportArgs& args) {
    HARBRIX_TRY(api::MailboxImportFormat format, email::parse_mailbox_import_format(args.format));
    HARBRIX_TRY(std::string contents, email::read_mailbox_import_file(args.file));
    return ImportInput{format, std::move(contents)};
}

}  // namespace
}  // namespace email_mailbox_setup

Status run_mailbox_setup(platform::Context& context, const GlobalOptions& globals, const cli::mailbox::Setup& args) {
    using namespace email_mailbox_setup;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailMailboxSetupSettingsData settings,
                email::answer_or_failure(client::call<operations::EmailMailboxesSetup>(
                                             open.client, {open.company, args.domain, args.mailbox}),
                                         failure_format("the setup settings for mailbox {}", args.mailbox)));
    // The settings record itself is the JSON document, with no wrapper object around it.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(settings), render_setup(settings));
}

Status run_mailbox_instructions(platform::Context& context, const GlobalOptions& globals,
                                const cli::mailbox::Instructions& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Left empty when no recipient is given. The call then gets a null pointer, so the request has
    // no body, which is not the same as a body with an empty recipient.
    std::optional<api::SendEmailMailboxSetupInstructionsRequest> body;
    if (args.recipient) body = api::SendEmailMailboxSetupInstructionsRequest{*args.recipient};
    // The description follows the same choice as the body: it names the recipient given, or says
    // that the stored fallback address is used.
    return email::run_email_write(
        context, globals,
        text::format("Email mail-client setup instructions for {} to {}.", args.mailbox,
                     args.recipient.value_or("the mailbox's stored fallback address")),
        [&]() -> Result<api::MessageData> {
            // Taking the address of the dereferenced optional is only valid when it holds a value,
            // so the condition must stay. The optional outlives the call, as it belongs to the
            // enclosing function.
            return email::answer_or_failure(
                client::call<operations::EmailMailboxesSetupInstructions>(
                    open.client, {open.company, args.domain, args.mailbox}, {}, body ? &*body : nullptr),
                failure_format("the setup instructions for mailbox {}", args.mailbox));
        },
        [](const api::MessageData& answer) { return write_message_data_json(answer.message); });
}

Status run_mailbox_fallback_set(platform::Context& context, const GlobalOptions& globals,
                                const cli::mailbox::fallback::Set& args) {
    using namespace email_mailbox_setup;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The address goes out exactly as given; nothing here trims it or checks its form.
    const api::UpdateEmailMailboxFallbackRequest body{args.address};
    // The text warns that the new address starts unconfirmed, since the command's success alone
    // does not mean that it can be used.
    return write_fallback(context, globals,
                          text::format("Set the fallback address for mailbox {} to {}; it stays unconfirmed until the "
                                       "verification link is completed.",
                                       args.mailbox, args.address),
                          [&]() -> Result<EmailMailboxData> {
                              return email::answer_or_failure(
                                  client::call<operations::EmailMailboxesFallback>(
                                      open.client, {open.company, args.domain, args.mailbox}, {}, &body),
                                  fallback_phrase(args.mailbox));
                          });
}

// Works like the set command but sends no body, as the path says all there is to say.
Status run_mailbox_fallback_remove(platform::Context& context, const GlobalOptions& globals,
                                   const cli::mailbox::fallback::Remove& args) {
    using namespace email_mailbox_setup;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return write_fallback(context, globals,
                          text::format("Remove the fallback address for mailbox {} and revoke its outstanding recovery "
                                       "and verification links.",
                                       args.mailbox),
                          [&]() -> Result<EmailMailboxData> {
                              return email::answer_or_failure(
                                  client::call<operations::EmailMailboxesFallbackDestroy>(
                                      open.client, {open.company, args.domain, args.mailbox}),
                                  fallback_phrase(args.mailbox));
                          });
}

Status run_mailbox_recovery_link(platform::Context& context, const GlobalOptions& globals,
                                 const cli::mailbox::RecoveryLink& args) {
    using namespace email_mailbox_setup;
    // Only the exact word "copy" selects this mode. Any other value is treated as email, in the
    // description as well as in the request.
    const bool copy = args.mode == "copy";
    // Judged before any credential is looked for.
    if (copy && args.destination) {
        return make_unusable_failure("--destination is only for `mailbox recovery-link email`.");
    }
    // The leaf asks the dispatcher for no account, so the account step it would have taken comes
    // here, after the check.
    GlobalOptions resolved = globals;
    // The options arrive const, so the resolved access is put into a copy. The company must be
    // opened with that copy, not with the original, or it would not see the access found here.
    HARBRIX_TRY(ApiAccess access, resolve_dispatch_access(context, globals));
    resolved.resolved_access = std::move(access);
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, resolved));
    // The two texts tell the user different things: a copied link gives its holder the power to
    // reset the password, while an emailed one goes to the destination or the stored fallback.
    Text description =
        copy ? text::format("Issue a reset link for mailbox {} to copy and share. Possession of the link grants "
                            "password-reset authority, and it is shown only once.",
                            args.mailbox)
             : text::format("Email a mailbox reset link for {} to {}; issuing it does not change the password.",
                            args.mailbox, args.destination.value_or("the mailbox's stored fallback address"));
    // The destination is passed on as an optional. In copy mode the check above has made sure that
    // it is empty, so the body cannot name an address beside that mode.
    const api::StoreEmailMailboxRecoveryLinkRequest body{args.destination, copy ? "copy" : "email"};
    // Passed on as a value of its own, because the secret write is handed the bare call and not
    // one already wrapped in answer_or_failure as in the other commands.
    const FailureMessage subject = failure_format("the reset link for mailbox {}", args.mailbox);
    // Captures the client and the body by reference; both are locals here and stay alive until the
    // secret write returns.
    const auto call = [&] {
        return client::call<operations::EmailMailboxesRecoveryLink>(
            open.client, {open.company, args.domain, args.mailbox}, {}, &body);
    };
    const auto grant_json = [](const api::MailboxRecoveryGrantData& grant) {
        return json::to_json_value(grant);
    };
    // The link is shown once, in the answer that holds it: a link to copy, and one an answer in
    // email mode may still carry. An answer without it (a link queued for an address) showed no
    // secret.
    return email::run_email_secret_write(
        context, globals, std::move(description), subject, call, grant_json, render_recovery_grant,
        [](const api::MailboxRecoveryGrantData& grant) { return grant.url.has_value(); });
}

Status run_mailbox_import_preview(platform::Context& context, const GlobalOptions& globals,
                                  const cli::mailbox::imports::Preview& args) {
    using namespace email_mailbox_setup;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The file is read after the company is opened, so a missing account is reported before a bad
    // file.
    HARBRIX_TRY(ImportInput input, read_import_input(args.declarations));
    // A review changes nothing, so neither --dry-run nor --confirm holds it back.
    HARBRIX_TRY(api::EmailMailboxImportPreviewData preview,
                email::preview_mailbox_import(open.client, open.company, args.declarations.domain, input.format,
                                              std::move(input.contents)));
    // Prints the answer to the preview. The review token is not part of the text, which holds only
    // the rows and the counts.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(preview),
                             render_import_preview(preview));
}

// Creates the mailboxes an import file declares. The user is shown a description first, and both
// requests, the preview and the confirmation, are made only when the write runs its closure.
Status run_mailbox_import_confirm(platform::Context& context, const GlobalOptions& globals,
                                  const cli::mailbox::imports::Confirm& args) {
    using namespace email_mailbox_setup;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The only read of the file. Both requests use this text, so a change to the file in the
    // meantime cannot make the preview and the confirmation differ.
    HARBRIX_TRY(ImportInput input, read_import_input(args.declarations));
    const std::string& domain = args.declarations.domain;
    // The description names the email domain and the format but no counts, because the preview
    // that would give them has not been made yet.
    return email::run_email_write(
        context, globals,
        text::format("Create missing mailboxes on email domain {} from reviewed {} declarations; matching mailboxes "
                     "stay unchanged. No passwords, DNS or message sync changes.",
                     domain, json::wire_word(input.format)),
        [&]() -> Result<api::EmailMailboxImportResultData> {
            // The file is reviewed again here, so the token confirms exactly what is sent with it.
            HARBRIX_TRY(api::EmailMailboxImportPreviewData preview,
                        email::preview_mailbox_import(open.client, open.company, domain, input.format, input.contents));
            // The contents are copied both for the preview and for this body, as the enclosing
            // function owns them and both requests need the full text. The token is used once, so
            // it is moved out of the preview.
            const api::ConfirmEmailMailboxImportRequest body{input.contents, input.format,
                                                             std::move(preview.reviewToken)};
            // A failed preview has already returned by now, so this request is never sent without
            // a token from a successful one.
            return email::answer_or_failure(client::call<operations::EmailMailboxesImportConfirm>(
                                                open.client, {open.company, domain}, {}, &body),
                                            failure_format("the mailbox import into email domain {}", domain));
        },
        json::to_json_value<api::EmailMailboxImportResultData>,
        [](const api::EmailMailboxImportResultData& result) {
            // The numbers are the sizes of the two lists in the answer: three created and two
            // matching mailboxes print "Accepted 3" and "kept 2". The text says accepted and not
            // ready, because provisioning goes on after the answer.
            return text::format("Accepted {} new mailbox(es); kept {} matching mailbox(es). Native provisioning is "
                                "asynchronous; use email mailboxes to inspect current state.",
                                result.created.size(), result.matching.size());
        });
}

}  // namespace harbrix
