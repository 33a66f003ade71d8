/*
 * Lists, creates, revokes and reveals the application passwords of one mailbox. The list walks the
 * API's pages and prints straight away, while issue and revoke describe the change and pass their
 * request to run_email_write. Deliver goes through run_email_secret_write instead, because its
 * answer holds the secret. Every request names the company, the domain and the mailbox in that
 * order, and revoke and deliver add the password's uuid.
 */
#include "commands/email/app_tokens.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"

namespace harbrix {
namespace email_app_tokens {
namespace {

// The failure subject for the three writes; the list gives the page walk its own plural wording.
constexpr char kPassword[] = "the application password";

}  // namespace
}  // namespace email_app_tokens

Status run_email_app_token_list(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::app_token::List& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The walker calls the lambda with a page number and size, and collects the rows from the
    // member named last. A failure comes back already worded and is returned unchanged.
    auto walked = walk_pages(
        "application passwords", "the application passwords",
        [&](std::int64_t page, std::int64_t per_page) {
            return client::call<operations::EmailAppTokensIndex>(
                open.client, {open.company, args.domain, args.mailbox}, {page, per_page});
        },
        &api::EmailAppTokenPageData::appTokens);
    if (!walked)
        return std::move(walked).failure();
    // The JSON is made from walked without moving it, because the text below still reads the same
    // records.
    Json tokens = json::to_json_value(walked->appTokens);
    Json document = Json::object();
    document["kind"] = "app-tokens";
    // The mailbox is repeated from the command line as typed, not taken from the answer.
    document["mailboxUuid"] = args.mailbox;
    document["appTokens"] = std::move(tokens);
    // This sentence stands unless there are passwords to show. The JSON document is already
    // complete at this point, with its appTokens member present even when the list is empty.
    Text text = "No application passwords.";
    if (!walked->appTokens.empty()) {
        // The number comes from the page data, while the lines come from the collected records.
        text = text::format("Application passwords ({}):", walked->meta.total);
        for (const auto& token : walked->appTokens) {
            text += text::format("\n  {}  issued {}", token.label, token.createdAt);
            // Revoked passwords stay in the list, marked by a suffix. A token labelled laptop
            // reads "  laptop  issued T1", and once its revocation has been observed "  laptop
            // issued T1  revoked observed T2".
            if (token.revocationObservedAt) {
                text += text::format("  revoked observed {}", *token.revocationObservedAt);
            }
        }
    }
    return print_read_answer(context, output_mode(globals.json), std::move(document), std::move(text));
}

Status run_email_app_token_issue(platform::Context& context, const GlobalOptions& globals,
                                 const cli::email::app_token::Issue& args) {
    using namespace email_app_tokens;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // A blank label is the API's to judge.
    const api::StoreEmailAppTokenRequest body{std::string(utf8::trim_white_space(args.label))};
    // The description uses the trimmed label from the body, so it shows what will be stored: "
    // Laptop " appears as "Laptop". The quotes keep a blank label visible as "".
    return email::run_email_write(
        context, globals,
        text::format("Create an application password labelled \"{}\".", body.label),
        [&]() -> Result<api::EmailAppTokenData> {
            return email::answer_or_failure(
                client::call<operations::EmailAppTokensStore>(
                    open.client, {open.company, args.domain, args.mailbox}, {}, &body),
                kPassword);
        },
        json::to_json_value<api::EmailAppTokenData>);
}

// The password is chosen by its uuid and not by its label, and the uuid is what the description
// shows. No body is sent; the answer is the password's record.
Status run_email_app_token_revoke(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::app_token::Revoke& args) {
    using namespace email_app_tokens;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    return email::run_email_write(
        context, globals, text::format("Revoke application password {}.", args.token_uuid),
        [&]() -> Result<api::EmailAppTokenData> {
            return email::answer_or_failure(
                client::call<operations::EmailAppTokensRevoke>(
                    open.client, {open.company, args.domain, args.mailbox, args.token_uuid}),
                kPassword);
        },
        json::to_json_value<api::EmailAppTokenData>);
}

// The secret reaches standard output in this one answer and nowhere else: a failed delivery
// prints nothing, and the failure of an unreadable answer never quotes the body.
Status run_email_app_token_deliver(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::app_token::Deliver& args) {
    using namespace email_app_tokens;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The lambda returns the raw result of the call, unlike the other writes here, and the subject
    // is passed alongside it. Wording a failure is therefore left to run_email_secret_write. The
    // answer type is the reveal record, separate from the one that issue and revoke print.
    return email::run_email_secret_write(
        context, globals,
        text::format("Return application password {} once.\n  The value is printed here and not "
                     "stored: it cannot be read again after this.",
                     args.token_uuid),
        kPassword,
        [&] {
            return client::call<operations::EmailAppTokensDeliver>(
                open.client, {open.company, args.domain, args.mailbox, args.token_uuid});
        },
        json::to_json_value<api::EmailAppTokenRevealData>);
}

}  // namespace harbrix
