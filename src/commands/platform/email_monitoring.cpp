/*
 * Reads the platform's email monitoring state and makes three gated changes to it: acknowledging a
 * blocklist incident, setting DMARC report collection and replaying one report. The reads go
 * through read_monitoring, which turns an API error into a finished failure, and then print a
 * tagged record or its text. The changes build a description first and leave the call itself to
 * the callback given to run_gated_write, with print_monitoring_write printing the result. The
 * small renderers above the commands supply the text, with a dash for absent optional values.
 */
#include "commands/platform/email_monitoring.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_email_monitoring.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/email/texts.hpp"
#include "commands/platform/platform_client.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_email_monitoring {
namespace {

using api::BlocklistStatusData;
using api::DmarcIngestionOutcomeData;
using api::EmailDmarcReportingSettingsData;
using api::GooglePostmasterStatusData;
using api::NativeMailSignalData;

// Written as an escape so the source stays plain ASCII; it stands for a value the API left out.
constexpr std::string_view kDash = "\u2014";
// Shared by the read and the update of these settings, so a failure of either names the same
// thing.
constexpr char kDmarcSettings[] = "the dmarc reporting settings";

std::string_view true_false(bool value) { return value ? "true" : "false"; }

// Only an absent text becomes a dash; one that is present but empty is printed as it is.
std::string or_dash(const std::optional<std::string>& text) { return text ? *text : std::string(kDash); }

// A reported 0 prints as "0" and only an absent count as a dash, so "none seen" stays distinct
// from "not reported".
std::string integer_or_dash(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : std::string(kDash);
}

// For operations with no path arguments or query: just one empty pair of braces is passed. The
// caller's subject names what was being read if the call fails, and the answer is moved out of the
// local result so that a long list is not copied.
template <class Op>
Result<typename Op::Answer> read_monitoring(const ApiClient& client, const FailureMessage& subject) {
    auto answer = client::call<Op>(client, {});
    if (!answer) return render_api_error(answer.error(), subject);
    return std::move(*answer);
}

// The description stays as it is, line break included, in both forms of the outcome.
template <class T, class Render>
Status print_monitoring_write(platform::Context& context, const GlobalOptions& globals, const WriteOutcome<T>& outcome,
                              Render&& render) {
    // The tag is "write" here, where a company closure request uses "admin-write"; a JSON reader
    // sees the difference.
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "write", outcome, [](const T& result) { return json::to_json_value(result); },
        std::forward<Render>(render));
}

// The mailbox address may be absent and then shows as a dash. The eligible mailboxes are only
// counted here; with three of them the last line reads "Eligible mailboxes: 3", and the list
// itself is found in the JSON form.
Text render_dmarc_settings(const EmailDmarcReportingSettingsData& settings) {
    return text::format("Reporting enabled: {}\nPolling enabled:   {}\nCollector mailbox: {}\nEligible mailboxes: {}",
                        true_false(settings.enabled), true_false(settings.pollingEnabled),
                        or_dash(settings.mailboxAddress), settings.eligibleMailboxes.size());
}

// One line for the subject as it stands after the update; "muted until" shows a dash when the
// answer gives no end time.
Text render_acknowledged_subject(const BlocklistStatusData& subject) {
    return text::format("{}  {}  {}  muted until: {}", subject.subject, subject.zone, subject.status,
                        or_dash(subject.mutedUntil));
}

Text render_replay(const DmarcIngestionOutcomeData& outcome) {
    // The two leading spaces belong to the suffix, so a replay without a reason ends right after
    // "record(s)". With 12 records and the reason "duplicate" the line ends "12 record(s)
    // (duplicate)".
    Text suffix = outcome.reason ? text::format("  ({})", *outcome.reason) : "";
    return text::format("{}  {}  {} record(s){}", outcome.uuid, json::wire_word(outcome.status), outcome.recordCount,
                        suffix);
}

Text render_signals(const NativeMailSignalData& signals) {
    // Formatted apart from the counts because it is fractional and has a unit: 2.34 becomes "2.3s"
    // and 0 becomes "0.0s", while an absent delay is a dash with no "s" after it.
    const Text delay = signals.maxObservedTransportDelaySeconds
                           ? text::format("{:.1f}s", *signals.maxObservedTransportDelaySeconds)
                           : Text::value(kDash);
    return text::format(
        "Window: {} to {}\nDetail: {}\nAccepted submissions: {}\nDelay observations:   {}\nMax transport delay:  {}",
        signals.start, signals.end, signals.detail, integer_or_dash(signals.authenticatedAcceptedSubmissions),
        integer_or_dash(signals.delayObservations), delay);
}

}  // namespace
}  // namespace platform_email_monitoring

Status run_platform_email_blocklist(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::email::Blocklist&) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(api::EmailBlocklistStatusListData list,
                read_monitoring<operations::EmailBlocklistIndex>(client, "the platform email blocklist"));
    // The JSON form holds the whole list record; the text is built from its subjects alone, by the
    // renderer in the email commands' texts.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("blocklist", "blocklist", json::to_json_value(list)),
                             email::render_blocklist_subjects(list.subjects));
}

Status run_platform_email_blocklist_ack(platform::Context& context, const GlobalOptions& globals,
                                        const cli::platform_command::email::BlocklistAck& args) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Any value other than On counts as not acknowledged, so this command can also take an
    // acknowledgement back.
    const bool acknowledged = args.acknowledged == cli::OnOffSwitch::On;
    // The two leading spaces indent this sentence, which becomes the second line of the
    // description. 24 hours gives "  It is muted for 24 hours." and 0 gives "  It is not muted."
    const std::string mute = args.mute_hours > 0 ? fmt::format("  It is muted for {} hours.", args.mute_hours)
                                                 : std::string("  It is not muted.");
    // Incident 7 with the switch off reads "Acknowledge incident 7 as not acknowledged."; with it
    // on, the middle part is empty.
    return run_gated_write(
        context, globals,
        text::format("Acknowledge incident {}{}.\n{}", args.incident, acknowledged ? "" : " as not acknowledged", mute),
        [&]() -> Result<BlocklistStatusData> {
            // The hours go out even when they are 0: that is how a mute is lifted.
            const api::UpdateEmailBlocklistIncidentRequest body{acknowledged, args.mute_hours};
            // The incident is the path argument, and the body carries both settings together, so
            // each run sends the switch and the mute hours as one update.
            auto subject = client::call<operations::EmailBlocklistUpdate>(client, {args.incident}, {}, &body);
            if (!subject) return render_api_error(subject.error(), failure_format("acknowledging incident {}", args.incident));
            return std::move(*subject);
        },
        [&](const WriteOutcome<BlocklistStatusData>& outcome) {
            return print_monitoring_write(context, globals, outcome, render_acknowledged_subject);
        });
}

Status run_platform_email_dmarc(platform::Context& context, const GlobalOptions& globals,
                                const cli::platform_command::email::Dmarc&) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // The same renderer prints these settings here and after an update, so the two outputs can be
    // compared line by line.
    HARBRIX_TRY(EmailDmarcReportingSettingsData settings,
                read_monitoring<operations::EmailDmarcReportingShow>(client, kDmarcSettings));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("dmarc", "settings", json::to_json_value(settings)),
                             render_dmarc_settings(settings));
}

// The mailbox is described as typed (trimmed) and checked as a UUID only when the write is
// confirmed: a dry run shows what would be asked, whatever the text.
Status run_platform_email_dmarc_set(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::email::DmarcSet& args) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    const bool enabled = args.enabled == cli::OnOffSwitch::On;
    // One trimmed value feeds both the description and the UUID parse, so spaces around the option
    // affect neither.
    const std::optional<std::string> mailbox = trim_optional_owned_text(args.mailbox);
    const std::string where = mailbox ? fmt::format("  Reports go to mailbox {}.", *mailbox)
                                      : std::string("  The configured mailbox is unchanged.");
    return run_gated_write(
        context, globals,
        text::format("{} DMARC aggregate-report collection.\n{}", enabled ? "Enable" : "Disable", where),
        [&]() -> Result<EmailDmarcReportingSettingsData> {
            api::UpdateEmailReportingMailboxRequest body;
            body.enabled = enabled;
            if (mailbox) {
                // The parser fills this with its own explanation, which is then added to the
                // message so the user learns what is wrong with the text.
                std::string reason;
                auto uuid = json::Uuid::parse(*mailbox, &reason);
                if (!uuid) {
                    // Returning from inside the callback stops before the API call, so a malformed
                    // mailbox leaves the settings as they were.
                    return make_unusable_failure(
                        failure_format("--mailbox must be a mailbox uuid: UUID parsing failed: {}", reason));
                }
                body.mailboxUuid = *uuid;
            } else {
                body.mailboxUuid = json::Tristate<json::Uuid>::null();
            }
            auto settings = client::call<operations::EmailDmarcReportingUpdate>(client, {}, {}, &body);
            if (!settings) return render_api_error(settings.error(), kDmarcSettings);
            return std::move(*settings);
        },
        [&](const WriteOutcome<EmailDmarcReportingSettingsData>& outcome) {
            return print_monitoring_write(context, globals, outcome, render_dmarc_settings);
        });
}

// Nothing is read before the gate, so the description can only repeat the report id as typed;
// whether such a report exists is learned when the replay is sent.
Status run_platform_email_dmarc_replay(platform::Context& context, const GlobalOptions& globals,
                                       const cli::platform_command::email::DmarcReplay& args) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    return run_gated_write(
        context, globals, text::format("Replay aggregate report {}.", args.report),
        [&]() -> Result<DmarcIngestionOutcomeData> {
            // The report id in the path is the whole request; no body goes with it.
            auto outcome = client::call<operations::EmailDmarcReportingReplay>(client, {args.report});
            if (!outcome) return render_api_error(outcome.error(), failure_format("the replay of report {}", args.report));
            return std::move(*outcome);
        },
        [&](const WriteOutcome<DmarcIngestionOutcomeData>& outcome) {
            // The answer tells how the replay went, so its status, its record count and any reason
            // are printed even though the call itself succeeded.
            return print_monitoring_write(context, globals, outcome, render_replay);
        });
}

// The window is the API's choice: no query is sent.
Status run_platform_email_signals(platform::Context& context, const GlobalOptions& globals,
                                  const cli::platform_command::email::Signals&) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Counts and delay may be absent from a successful answer; the renderer deals with that, so
    // only a failed call ends the command here.
    HARBRIX_TRY(NativeMailSignalData signals,
                read_monitoring<operations::EmailNativeSignalShow>(client, "the native mail signals"));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("signals", "signals", json::to_json_value(signals)),
                             render_signals(signals));
}

Status run_platform_email_postmaster(platform::Context& context, const GlobalOptions& globals,
                                     const cli::platform_command::email::Postmaster&) {
    using namespace platform_email_monitoring;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    HARBRIX_TRY(GooglePostmasterStatusData status,
                read_monitoring<operations::GooglePostmasterShow>(client, "the google postmaster status"));
    // The text gives just the number of reports, which is 0 for an empty list; their contents are
    // only in the JSON form.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("postmaster", "status", json::to_json_value(status)),
                             text::format("Polling enabled: {}\nReports:         {}", true_false(status.pollingEnabled),
                                          status.reports.size()));
}

}  // namespace harbrix
