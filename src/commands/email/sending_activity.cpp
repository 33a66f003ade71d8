/*
 * Shows recorded submissions, either one page of a day's list or the recipient outcomes of a
 * single message. Both commands open the company, then check whether a message id was given: the
 * message view requires one and the list refuses it. The list makes one request per run and
 * doesn't walk the pages itself. Its text and JSON both carry the cursor with which the user asks
 * for the next page.
 */
#include "commands/email/sending_activity.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "api/client/frame.hpp"
#include "api/operations/email.hpp"
#include "cli/tree/email.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/answers.hpp"
#include "commands/email/email_inputs.hpp"
#include "commands/email/prologue.hpp"
#include "core/utf8.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace email_sending_activity {
namespace {

// The day of the first item's instant, so that the continuation reads the same day; "the same
// --date" when there is no such item.
std::string day_hint(const api::EmailSendingActivityPageData& page) {
    // The first ten bytes are taken as the day, so "2024-05-01T08:30:00Z" gives "--date
    // 2024-05-01". A shorter value falls through to the general wording. For a longer one, a
    // character must begin at byte 10, otherwise the cut would split a multi-byte character and
    // put broken UTF-8 in the hint.
    if (!page.items.empty()) {
        std::string_view recorded = page.items.front().recordedAt;
        if (recorded.size() >= 10 &&
            (recorded.size() == 10 || utf8::sequence_length(recorded.substr(10)) > 0)) {
            return fmt::format("--date {}", recorded.substr(0, 10));
        }
    }
    return "the same --date";
}

Text render_day(const api::EmailSendingActivityPageData& page) {
    Text text;
    if (page.items.empty())
        text = "  No submissions were recorded on that day.";
    for (const auto& item : page.items) {
        // The break goes before an item rather than after it, so the text neither starts nor ends
        // with an empty line.
        if (!text.empty())
            text += "\n";
        text += text::format("  {}  recorded {}", item.messageId, item.recordedAt);
    }
    // Tested apart from the items, because a page without items can still carry a cursor; the hint
    // then reads "the same --date".
    if (page.nextCursor) {
        text += text::format("\nMore submissions follow: pass --cursor {} with {} to continue.",
                            *page.nextCursor, day_hint(page));
    }
    return text;
}

Json write_day_json(const api::EmailSendingActivityPageData& page) {
    Json items = Json::array();
    for (const auto& item : page.items)
        items.push_back(json::to_json_value(item));
    Json document = Json::object();
    document["kind"] = "sending-activity-list";
    document["items"] = std::move(items);
    // The key is written on the last page too, as null, so a script can test its value rather than
    // its presence.
    document["nextCursor"] = page.nextCursor ? Json(*page.nextCursor) : Json(nullptr);
    return document;
}

Text render_message(const api::EmailSendingMessageActivityData& activity) {
    // The two numbers can differ: 50 outcomes returned for a message to 120 recipients read "50 of
    // 120".
    Text text = text::format("  {}  submitted at {}\n  Showing outcomes for {} of {} recipients.",
                                   activity.messageId, activity.acceptedAt,
                                   activity.recipients.size(), activity.recipientCount);
    for (const auto& recipient : activity.recipients) {
        // Works on a copy, so "not_delivered" reads "not delivered" in the text while the record
        // keeps its underscore for the JSON.
        std::string status = recipient.status;
        std::replace(status.begin(), status.end(), '_', ' ');
        text += text::format("\n  {}  {}  observed {}", recipient.recipientId, status,
                            recipient.observedAt);
    }
    return text;
}

}  // namespace
}  // namespace email_sending_activity

Status run_email_sending_activity(platform::Context& context, const GlobalOptions& globals,
                                  const cli::email::SendingActivity& args) {
    using namespace email_sending_activity;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    // Checked before the dereference in the call below, which relies on the id being present.
    if (!args.message)
        return email::sending_activity_usage_failure();
    HARBRIX_TRY(api::EmailSendingMessageActivityData activity,
                email::answer_or_failure(client::call<operations::EmailSendingActivityShow>(
                                             open.client, {open.company, *args.message}),
                                         "the sending activity"));
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("sending-activity", "activity", json::to_json_value(activity)),
        render_message(activity));
}

Status run_email_sending_activity_list(platform::Context& context, const GlobalOptions& globals,
                                       const cli::email::sending_activity::List& args) {
    using namespace email_sending_activity;
    HARBRIX_TRY(CompanyClient open, email::open_email_company(context, globals));
    if (args.message)
        return email::sending_activity_usage_failure();
    // Both options are checked before the request is made, --date first, so its failure is the one
    // returned when both are bad.
    HARBRIX_TRY(auto date, email::reject_empty_option_value("--date", args.date));
    HARBRIX_TRY(auto cursor, email::reject_empty_option_value("--cursor", args.cursor));
    HARBRIX_TRY(api::EmailSendingActivityPageData page,
                email::answer_or_failure(client::call<operations::EmailSendingActivityIndex>(
                                             open.client, {open.company}, {date, cursor}),
                                         "the recorded sending activity"));
    return print_read_answer(context, output_mode(globals.json), write_day_json(page), render_day(page));
}

}  // namespace harbrix
