/*
 * Carries out the compliance commands that change something, together with the read that shows the
 * member's calendar feed. A write opens the company client, describes itself in a sentence, and
 * hands that sentence to the gate with two callbacks: one sends the request, the other prints the
 * outcome. Issuing a calendar feed takes the secret-write route, because its answer holds links
 * that cannot be shown again. Revoking a feed reads the current one first, to learn which feed to
 * name in the deletion.
 */
#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/compliance.hpp"
#include "api/render_error.hpp"
#include "cli/tree/compliance.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/secret_write.hpp"
#include "commands/compliance/compliance.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace compliance_writes {
namespace {

// Every compliance write answers {"kind": "write", "outcome": ...}; its text is the
// description and "  done", whatever the API answered.
template <typename T, typename ToJson>
Status print_compliance_write(platform::Context& context, const GlobalOptions& globals,
                              const WriteOutcome<T>& outcome, ToJson&& result_json) {
    // Only the JSON form depends on the type of the answer, so each caller supplies its own
    // converter and the text stays fixed.
    return print_kind_tagged_write_outcome(context, output_mode(globals.json), "write", outcome, result_json,
                                           [](const T&) { return Text("  done"); });
}

// Does the work of both tick and untick, which differ only in the flag. That flag picks the
// wording of the description and travels in the request body.
Status tick_compliance_checklist(platform::Context& context, const GlobalOptions& globals, const std::string& item,
                                 const std::optional<std::string>& note, bool ticked) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The flag is tested first and the note second, so the note is quoted only in the wording for
    // marking an item done.
    Text description =
        !ticked ? text::format("Mark {} open again for {}.", item, open.company)
        : note  ? text::format("Mark {} done for {} with the note \"{}\".", item, open.company, *note)
                : text::format("Mark {} done for {}.", item, open.company);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::ComplianceChecklistData> {
            // The note is set only when one was given, so an absent note stays unset in the body.
            // One given as an empty string is still a note and is sent as such.
            api::ComplianceChecklistTickRequest body;
            if (note) body.note = *note;
            body.ticked = ticked;
            // One operation serves both directions: the path names the company and the item, and
            // the body says which way to turn it. The answer is the whole checklist, not just the
            // item.
            auto checklist =
                client::call<operations::ComplianceChecklistTick>(open.client, {open.company, item}, {}, &body);
            if (!checklist) return render_api_error(checklist.error(), failure_format("checklist item {}", item));
            return std::move(*checklist);
        },
        [&](const WriteOutcome<api::ComplianceChecklistData>& outcome) {
            return print_compliance_write(context, globals, outcome, json::to_json_value<api::ComplianceChecklistData>);
        });
}

// Adapts a message answer to the converter that print_compliance_write expects. The writes that
// get only a message back, queuing a scan and revoking a feed, share it.
Json message_json(const api::MessageData& answer) { return write_message_data_json(answer.message); }

}  // namespace
}  // namespace compliance_writes

Status run_compliance_tick(platform::Context& context, const GlobalOptions& globals,
                           const cli::compliance::Tick& args) {
    using namespace compliance_writes;
    return tick_compliance_checklist(context, globals, args.item, args.note, true);
}

// The same request as a tick with the flag turned off, so a note can go along with reopening an
// item too.
Status run_compliance_untick(platform::Context& context, const GlobalOptions& globals,
                             const cli::compliance::Untick& args) {
    using namespace compliance_writes;
    return tick_compliance_checklist(context, globals, args.item, args.note, false);
}

Status run_compliance_terms_accept(platform::Context& context, const GlobalOptions& globals,
                                   const cli::compliance::terms::Accept& args) {
    using namespace compliance_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The version is what the user typed, spaces and all; no read of the terms comes first.
    return run_gated_write(
        context, globals,
        text::format("Accept operator terms version {} on behalf of {}; your name and the time are recorded.",
                     args.version, open.company),
        [&]() -> Result<api::OperatorTermsDocumentData> {
            // The version in the body is the same text the description shows, so what the user
            // confirms is what gets accepted.
            const api::ComplianceOperatorTermsAcceptRequest body{args.version};
            auto accepted = client::call<operations::ComplianceOperatorTermsAccept>(open.client, {open.company}, {}, &body);
            if (!accepted) return render_api_error(accepted.error(), "the operator terms");
            return std::move(*accepted);
        },
        [&](const WriteOutcome<api::OperatorTermsDocumentData>& outcome) {
            return print_compliance_write(context, globals, outcome, json::to_json_value<api::OperatorTermsDocumentData>);
        });
}

// Success means that the scan was queued, not that it has finished: the API answers with a message
// and no results. The results are read with the separate scans command.
Status run_compliance_scans_run(platform::Context& context, const GlobalOptions& globals,
                                const cli::compliance::scans::Run&) {
    using namespace compliance_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Queue a scan of {}'s published addresses, mail domains and images.", open.company),
        [&]() -> Result<api::MessageData> {
            // The company in the path is all the request needs; the query is empty and no body is
            // passed.
            auto queued = client::call<operations::ComplianceScansStore>(open.client, {open.company}, {});
            if (!queued) return render_api_error(queued.error(), "the compliance scans");
            return std::move(*queued);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_compliance_write(context, globals, outcome, message_json);
        });
}

// A plain read with no gate. It uses the same request that revoking starts with.
Status run_compliance_calendar(platform::Context& context, const GlobalOptions& globals,
                               const cli::compliance::Calendar&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto state = client::call<operations::ComplianceCalendarFeedShow>(open.client, {open.company}, {});
    if (!state) return render_api_error(state.error(), "the calendar feed");
    // Having no feed is a normal state and a success here, whereas revoking treats it as a
    // failure. The JSON form carries the state either way.
    return print_read_answer(
        context, output_mode(globals.json),
        make_kind_answer("calendar", "state", json::to_json_value(*state)),
        state->feed ? text::format("Calendar feed {} created {}.", state->feed->uuid, state->feed->createdAt)
                    : Text("You have no calendar feed for this company."));
}

Status run_compliance_calendar_subscribe(platform::Context& context, const GlobalOptions& globals,
                                         const cli::compliance::calendar::Subscribe&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The links carry the feed's token and the platform shows them only in this answer, while
    // the earlier link has already stopped working: the text prints them too, on standard output
    // only, as the JSON does. The feed is issued as a secret write, so an ending that loses
    // its answer says that a secret was issued and not shown.
    return run_secret_write(
        context, globals,
        text::format("Create your calendar feed for {}; any earlier link stops working.", open.company),
        "the calendar feed",
        [&] { return client::call<operations::ComplianceCalendarFeedIssue>(open.client, {open.company}, {}); },
        [&](const WriteOutcome<api::ComplianceCalendarFeedIssuedData>& outcome) {
            // print_compliance_write would print just "done" and the links would be lost to a user
            // reading text, so this calls the underlying printer with its own text. The JSON form
            // converts the whole answer.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "write", outcome,
                json::to_json_value<api::ComplianceCalendarFeedIssuedData>,
                [](const api::ComplianceCalendarFeedIssuedData& issued) {
                    return text::format(
                        "  done\n  https: {}\n  webcal: {}\n  Google Calendar: {}\n"
                        "  These links are shown only now and carry the feed's token: keep them "
                        "private.",
                        issued.httpsUrl, issued.webcalUrl,
                        issued.googleCalendarUrl);
                });
        });
}

// Takes two requests: a read that finds the feed, then the deletion. The read stands before the
// gate, so it goes out even when the deletion is not confirmed.
Status run_compliance_calendar_revoke(platform::Context& context, const GlobalOptions& globals,
                                      const cli::compliance::calendar::Revoke&) {
    using namespace compliance_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto state = client::call<operations::ComplianceCalendarFeedShow>(open.client, {open.company}, {});
    if (!state) return render_api_error(state.error(), "the calendar feed");
    // Stopping here keeps the user from being asked to confirm a deletion with nothing to delete.
    // It also has to come before the uuid is read, because the feed is optional.
    if (!state->feed) return make_unusable_failure("You have no calendar feed for this company.");
    // Exactly the feed just read is deleted.
    const std::string feed = state->feed->uuid;
    return run_gated_write(
        context, globals, text::format("Revoke your calendar feed for {}.", open.company),
        [&]() -> Result<api::MessageData> {
            // The path names the feed by the uuid copied above. A feed issued between the read and
            // this call has not been looked at, so its uuid is not the one sent.
            auto revoked = client::call<operations::ComplianceCalendarFeedRevoke>(open.client, {open.company, feed}, {});
            if (!revoked) return render_api_error(revoked.error(), "the calendar feed");
            return std::move(*revoked);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            return print_compliance_write(context, globals, outcome, message_json);
        });
}

Status run_compliance_reminders(platform::Context& context, const GlobalOptions& globals,
                                const cli::compliance::Reminders& args) {
    using namespace compliance_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Sent whatever the setting is now: no read comes first.
    return run_gated_write(
        context, globals,
        text::format("Turn your reminder email {} for {}.", args.choice, open.company),
        [&]() -> Result<api::ComplianceCalendarFeedStateData> {
            // The request holds a flag, not the word: "on" gives true and "off" gives false. The
            // description above shows the word itself.
            const api::ComplianceReminderEmailsRequest body{args.choice == "on"};
            auto state = client::call<operations::ComplianceReminderEmailsUpdate>(open.client, {open.company}, {}, &body);
            if (!state) return render_api_error(state.error(), "the reminder email");
            return std::move(*state);
        },
        [&](const WriteOutcome<api::ComplianceCalendarFeedStateData>& outcome) {
            // The answer is the calendar feed state, the same record the calendar command reads,
            // so the JSON outcome has that shape. The text form says only "done".
            return print_compliance_write(context, globals, outcome,
                                          json::to_json_value<api::ComplianceCalendarFeedStateData>);
        });
}

}  // namespace harbrix
