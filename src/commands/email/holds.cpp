/*
 * Lists, places and releases the stops on a company's outbound mail. Each handler opens the
 * company first and returns at once if that fails. The list handler calls the API directly and
 * prints the answer. The two writes instead give run_email_write a description, a lambda that
 * makes the call and a JSON converter, so the request is sent only when that function runs the
 * lambda. Those lambdas capture the handler's locals by reference and must not outlive it.
 */
#include "commands/email/holds.hpp"

#include <fmt/format.h>

#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/email_administration.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/write_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_holds {
namespace {

Result<api::EmailSendingHoldReason> parse_hold_reason(const std::string& typed) {
    // Blank text becomes an empty word, which matches no reason and so ends in the failure below.
    const std::string word = trim_to_optional_text(typed).value_or(std::string());
    for (auto reason : {api::EmailSendingHoldReason::compromise, api::EmailSendingHoldReason::abuse,
                        api::EmailSendingHoldReason::operator_}) {
        // Typed text is compared with the wire words, not the C++ names: operator_ has its
        // underscore only because `operator` is a keyword.
        if (word == json::wire_word(reason)) return reason;
    }
    return make_unusable_failure(
        failure_format("--reason must be compromise, abuse or operator (got \"{}\").", word));
}

Text render_hold_list(const api::EmailSendingHoldListData& list) {
    // Even with no holds the text still reports whether the user can manage them.
    if (list.holds.empty()) return text::format("No sending holds.  Can manage: {}", list.canManage);
    Text text =
        text::format("Sending holds ({}):  can manage: {}", list.holds.size(), list.canManage);
    for (const auto& hold : list.holds) {
        // Absent fields carry meaning here: no mailbox means the hold covers the whole service,
        // and no release time means it still stands.
        text += text::format("\n  {}  {}  held {}  {}", hold.scope,
                            hold.mailboxUuid.value_or("the whole service"), hold.heldAt,
                            hold.releasedAt.value_or("still held"));
    }
    return text;
}

}  // namespace
}  // namespace email_holds

Status run_email_hold_list(platform::Context& context, const GlobalOptions& globals,
                           const cli::email::hold::List&) {
    using namespace email_holds;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailSendingHoldListData list,
                email::answer_or_failure(
                    client::call<operations::EmailHoldsIndex>(open.client, {open.company}),
                    "the email sending holds"));
    // Starting from an explicit array keeps the JSON value an array when there are no holds. Only
    // the holds go into it; canManage appears in the text form alone.
    Json holds = Json::array();
    for (const auto& hold : list.holds) holds.push_back(json::to_json_value(hold));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("holds", "holds", std::move(holds)),
                             render_hold_list(list));
}

Status run_email_hold_create(platform::Context& context, const GlobalOptions& globals,
                             const cli::email::hold::Create& args) {
    using namespace email_holds;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The reason is judged first: a bad mailbox beside a bad reason is not looked at.
    HARBRIX_TRY(api::EmailSendingHoldReason reason, parse_hold_reason(args.reason));
    // Blank counts as absent, and absent means the whole service, both in the description and in
    // the request.
    std::optional<std::string> mailbox = trim_optional_owned_text(args.mailbox);
    const std::string reason_word(json::wire_word(reason));
    Text description = text::format(
        "Hold outbound mail for {} because: {}.\n  Nothing is sent until this hold is released.",
        mailbox ? fmt::format("mailbox {}", *mailbox) : std::string("the whole service"),
        reason_word);
    Json request = Json::object();
    request["reason"] = reason_word;
    // The field is always set, with null standing for the whole service, rather than left out.
    request["mailboxUuid"] = mailbox ? Json(*mailbox) : Json(nullptr);
    // The converter checks the request before anything is sent. The reason was just written from a
    // known enum value, which leaves the mailbox as the field that can be refused; that is why the
    // failure names --mailbox.
    auto converted = api::convert_value_to_store_email_sending_hold_request(request);
    if (!converted) {
        return make_unusable_failure(
            failure_format("--mailbox must be a mailbox uuid: {}", converted.failure().typed_message()));
    }
    // The lambda below passes the address of this object, so it has to live until run_email_write
    // returns.
    const api::StoreEmailSendingHoldRequest body = std::move(*converted);
    return email::run_email_write(
        context, globals, std::move(description),
        [&]() -> Result<api::EmailSendingHoldData> {
            return email::answer_or_failure(
                client::call<operations::EmailHoldsStore>(open.client, {open.company}, {}, &body),
                "the email sending hold");
        },
        json::to_json_value<api::EmailSendingHoldData>);
}

Status run_email_hold_release(platform::Context& context, const GlobalOptions& globals,
                              const cli::email::hold::Release& args) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The hold's UUID is not checked here: it goes as typed into the description and the request,
    // which carries no body.
    return email::run_email_write(
        context, globals, text::format("Release hold {}.", args.hold_uuid),
        [&]() -> Result<api::EmailSendingHoldData> {
            return email::answer_or_failure(client::call<operations::EmailHoldsRelease>(
                                                open.client, {open.company, args.hold_uuid}),
                                            "the sending hold");
        },
        json::to_json_value<api::EmailSendingHoldData>);
}

}  // namespace harbrix
