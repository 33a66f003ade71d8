/*
 * Lists, adds and releases the recipient addresses that a company's email sending turns away. The
 * three commands open the company first, and the client and company they get back go into the API
 * call. The list is fetched at once and printed as a read. Add and remove wrap their call in a
 * lambda and hand it to the gated write with a sentence describing the change, so what is checked
 * before that point fails before any write is offered. Both writes print their outcome through one
 * shared function.
 */
#include "commands/email/suppressions.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/trimmed_text.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/prologue.hpp"
#include "commands/email/texts.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace email_suppressions {
namespace {

// Blank or absent is no reason at all; anything else must be one of the three words exactly.
Result<std::optional<api::EmailRecipientSuppressionReasonSlug>> parse_reason(
    const std::optional<std::string>& value) {
    // Trimming comes first, so " manual " counts as manual and a value of spaces counts as no
    // reason.
    auto reason = trim_optional_owned_text(value);
    if (!reason)
        return std::optional<api::EmailRecipientSuppressionReasonSlug>();
    // The comparison is against the words the request itself carries, and case matters:
    // "Complaint" matches none of them and ends in the failure below. A new reason needs an entry
    // in this list and in that message.
    for (auto slug : {api::EmailRecipientSuppressionReasonSlug::hard_bounce,
                      api::EmailRecipientSuppressionReasonSlug::complaint,
                      api::EmailRecipientSuppressionReasonSlug::manual}) {
        if (*reason == json::wire_word(slug))
            return std::optional(slug);
    }
    return make_unusable_failure(
        failure_format("--reason must be hard-bounce, complaint or manual (got \"{}\").", *reason));
}

// JSON and text are both made from the same outcome. Whether a change was made is asked of the
// outcome, not assumed, because the gate decides whether the request is sent.
Status print_suppression_outcome(platform::Context& context, const GlobalOptions& globals,
                                 const WriteOutcome<api::EmailRecipientSuppressionData>& outcome) {
    return print_answer(
        context, output_mode(globals.json),
        write_outcome_json(outcome, json::to_json_value<api::EmailRecipientSuppressionData>),
        email::render_email_suppression_outcome(outcome), outcome.carried_out());
}

}  // namespace
}  // namespace email_suppressions

Status run_email_suppressions_list(platform::Context& context, const GlobalOptions& globals,
                                   const cli::email::suppressions::List&) {
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    HARBRIX_TRY(api::EmailRecipientSuppressionListData list,
                email::answer_or_failure(client::call<operations::EmailSendingSuppressionsIndex>(
                                             open.client, {open.company}),
                                         "the email sending suppressions"));
    Json suppressions = Json::array();
    for (const auto& item : list.items) {
        suppressions.push_back(json::to_json_value(item));
    }
    // This sentence stands only for an empty list. With two items the text becomes "Suppressed
    // recipients (2)" followed by both rendered items; the newline goes before each item, so none
    // trails at the end.
    Text text = "No suppressed recipients.";
    if (!list.items.empty()) {
        text = text::format("Suppressed recipients ({})", list.items.size());
        for (const auto& item : list.items) {
            text += "\n" + email::render_email_recipient_suppression(item);
        }
    }
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("suppressions", "suppressions", std::move(suppressions)),
                             std::move(text));
}

Status run_email_suppressions_add(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::suppressions::Add& args) {
    using namespace email_suppressions;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Address and reason are both judged before the gate, the address first, so with two bad
    // options only the address is reported.
    HARBRIX_TRY(std::string address, require_trimmed_text(args.address, "--address"));
    HARBRIX_TRY(auto reason, parse_reason(args.reason));
    Text first = reason ? text::format("Suppress {} from email sending because: {}.", address,
                                       json::wire_word(*reason))
                        : text::format("Suppress {} from email sending.", address);
    // Without a reason the field stays unset; no default is put in its place. The lambda below
    // takes the address of this body, so it has to live until run_gated_write returns.
    const api::StoreEmailRecipientSuppressionRequest body{address, reason};
    return run_gated_write(
        context, globals,
        first + "\n  No new submission to it is accepted until the suppression is released.",
        [&]() -> Result<api::EmailRecipientSuppressionData> {
            return email::answer_or_failure(client::call<operations::EmailSendingSuppressionsStore>(
                                                open.client, {open.company}, {}, &body),
                                            "the recipient suppression");
        },
        [&](const auto& outcome) { return print_suppression_outcome(context, globals, outcome); });
}

Status run_email_suppressions_remove(platform::Context& context, const GlobalOptions& globals,
                                     const cli::email::suppressions::Remove& args) {
    using namespace email_suppressions;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // The description can name only the uuid, because the address behind it is not known here
    // until the API answers.
    return run_gated_write(
        context, globals,
        text::format("Release suppression {}; mail to its address is accepted again.", args.uuid),
        [&]() -> Result<api::EmailRecipientSuppressionData> {
            return email::answer_or_failure(
                client::call<operations::EmailSendingSuppressionsRelease>(
                    open.client, {open.company, args.uuid}),
                "the suppression");
        },
        [&](const auto& outcome) { return print_suppression_outcome(context, globals, outcome); });
}

}  // namespace harbrix
