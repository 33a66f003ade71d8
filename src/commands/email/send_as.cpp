/*
 * Lists, adds and revokes the grants that let a mailbox send as another address. All three open
 * the company first, so a failure there comes before any check of the arguments. Listing gathers
 * the pages before it prints. Granting and revoking put their API call in a callback that the
 * write helper runs when the change is really to be sent, and a dry run ends with the description
 * alone.
 */
#include "commands/email/send_as.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"

namespace harbrix {
namespace email_send_as {
namespace {

// Completes the failure texts of both grant and revoke; the list passes its own plural wording.
constexpr char kGrant[] = "the send-as grant";

}  // namespace
}  // namespace email_send_as

Status run_email_send_as_list(platform::Context& context, const GlobalOptions& globals,
                              const cli::email::send_as::List& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The list is company-wide on the API's side: only the mailbox narrows it, and the name
    // takes no part in the request.
    auto walked = walk_pages(
        "send-as grants", "the send-as grants",
        [&](std::int64_t page, std::int64_t per_page) {
            // The page walk supplies page and per_page and may call this several times. The member
            // pointer passed after it names the list to gather from each answer.
            return client::call<operations::EmailSendAsGrantsIndex>(open.client, {open.company},
                                                                    {args.mailbox, page, per_page});
        },
        &api::EmailSendAsGrantPageData::grants);
    if (!walked)
        return std::move(walked).failure();
    Json grants = json::to_json_value(walked->grants);
    Text text = "No send-as grants.";
    if (!walked->grants.empty()) {
        // The number is the total reported by the API, not the count of grants gathered here.
        text = text::format("Send-as grants ({}):", walked->meta.total);
        for (const auto& grant : walked->grants) {
            text += text::format("\n  {}  since {}", grant.grantedAddress, grant.grantedAt);
        }
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("send-as", "grants", std::move(grants)), std::move(text));
}

Status run_email_send_as_grant(platform::Context& context, const GlobalOptions& globals,
                               const cli::email::send_as::Grant& args) {
    using namespace email_send_as;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Trimming comes before the empty check, so an address of blanks alone is refused, even in a
    // dry run. The trimmed value then serves both the request body and the description.
    std::string address(utf8::trim_white_space(args.address));
    if (address.empty())
        return make_unusable_failure("send-as grant needs --address.");
    // The value is judged now but refused only when it would be sent: a dry run describes any
    // value.
    auto body = api::convert_value_to_store_email_send_as_grant_request(
        Json{{"grantedAddressUuid", address}});
    return email::run_email_write(
        context, globals, text::format("Allow this mailbox to send as address {}.", address),
        [&]() -> Result<api::EmailSendAsGrantData> {
            // This runs inside the send callback, which is how a malformed uuid passes a dry run
            // yet stops a real grant before the API is called.
            if (!body) {
                return make_unusable_failure(
                    failure_format("--address must be an address uuid: {}", body.failure().typed_message()));
            }
            // The path names the mailbox that receives the right, while the body carries the
            // address it may send as. The body is dereferenced here, which is valid because the
            // check above has returned on failure.
            return email::answer_or_failure(
                client::call<operations::EmailSendAsGrantsStore>(
                    open.client, {open.company, args.domain, args.mailbox}, {}, &*body),
                kGrant);
        },
        json::to_json_value<api::EmailSendAsGrantData>);
}

Status run_email_send_as_revoke(platform::Context& context, const GlobalOptions& globals,
                                const cli::email::send_as::Revoke& args) {
    using namespace email_send_as;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // A revoke brings back no record to render, so it uses the gated write directly and builds its
    // own answer below.
    return run_gated_write(
        context, globals, text::format("Revoke send-as grant {}.", args.grant),
        [&]() -> Result<client::NoContent> {
            // The grant's own id is enough within the company; neither the name nor the mailbox is
            // part of the path.
            return email::answer_or_failure(client::call<operations::EmailSendAsGrantsDestroy>(
                                                open.client, {open.company, args.grant}),
                                            kGrant);
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // With no record to show, the JSON says whether the request went out and what it was
            // for. A dry run gives "sent": false with the same description.
            Json document = Json::object();
            document["sent"] = outcome.is_sent();
            document["description"] = outcome.description().shown(TextTarget::Bytes);
            return print_answer(context, output_mode(globals.json), std::move(document),
                                outcome.is_sent()
                                    ? Text("The mailbox can no longer send as that address.")
                                    : Text("Nothing was sent (--dry-run)."),
                                outcome.carried_out());
        });
}

}  // namespace harbrix
