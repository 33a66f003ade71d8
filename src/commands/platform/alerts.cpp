/*
 * Lists the platform's alert recipients, adds, enables, disables or removes one, and sends a test
 * alert. Each command opens the platform client first; the listing then reads and prints at once,
 * while the others hand run_gated_write a description, the API call and a printer for the outcome.
 * Printers tag the JSON form with a kind word, and the render functions build the text form from
 * the same record. Calls capture the client and the local values by reference, so these must stay
 * alive until the gate returns.
 */
#include "commands/platform/alerts.hpp"

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_reads.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/platform_client.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace platform_alerts {
namespace {

using api::PlatformAlertDispatchData;
using api::PlatformAlertRecipientData;

// The UTF-8 bytes are written as escapes, so the result does not depend on the encoding the
// compiler assumes for the source.
constexpr std::string_view kEmDash = "\xE2\x80\x94";

// Builds the text form of the listing: two switches, the number of recipients against the cap, one
// row for each recipient and a count of deliveries. Rows begin with a line feed instead of ending
// with one, so the text has none at its end.
Text render_alert_settings(const api::PlatformAlertRecipientsData& settings) {
    // The three labels are padded to one width, so the values start in one column.
    Text text = text::format("Monitoring enabled:     {}\nTransport configured:   {}", settings.monitoringEnabled,
                             settings.transportConfigured);
    // The label is padded to the 24 columns of the two above; with 2 recipients and a cap of 5 the
    // value reads "2 of 5".
    text += text::format("\nRecipients:             {} of {}", settings.recipients.size(), settings.maxRecipients);
    for (const auto& recipient : settings.recipients) {
        text += text::format("\n  {}  {}", recipient.email, recipient.enabled ? "enabled" : "disabled");
    }
    // Without this row an empty list would leave the heading with nothing under it.
    if (settings.recipients.empty()) text += "\n  none";
    // Only the number of deliveries is shown; the JSON form carries the settings record itself.
    return text + text::format("\nDeliveries: {}", settings.deliveries.size());
}

// Matches the rows of render_alert_settings, without the leading line feed because here the row
// stands alone.
Text render_recipient(const PlatformAlertRecipientData& recipient) {
    return text::format("  {}  {}", recipient.email, recipient.enabled ? "enabled" : "disabled");
}

// The message key comes first, then one row for each delivery. A delivery with no status and 2
// attempts shows "unknown", its address and "2 attempt(s)".
Text render_dispatch(const PlatformAlertDispatchData& dispatch) {
    Text text = text::format("  dispatched {}", dispatch.messageKey);
    for (const auto& delivery : dispatch.deliveries) {
        const std::string_view status = delivery.status ? json::wire_word(*delivery.status) : "unknown";
        text += text::format("\n  {}  {}  {} attempt(s)", status, delivery.email, delivery.attempts);
        // The error stays on the delivery's own row, set off by the dash, and nothing is added
        // when there was none.
        if (delivery.lastError) text += text::format(" {} {}", kEmDash, *delivery.lastError);
    }
    if (dispatch.deliveries.empty()) text += "\n  no recent deliveries";
    return text;
}

Status print_recipient_outcome(platform::Context& context, const GlobalOptions& globals,
                               const WriteOutcome<PlatformAlertRecipientData>& outcome) {
    // Shared by adding, enabling and disabling, which all answer with one recipient. The test
    // alert uses the same "alert-write" tag with a different record.
    return print_kind_tagged_write_outcome(
        context, output_mode(globals.json), "alert-write", outcome,
        [](const PlatformAlertRecipientData& recipient) { return json::to_json_value(recipient); }, render_recipient);
}

}  // namespace
}  // namespace platform_alerts

Status run_platform_alerts(platform::Context& context, const GlobalOptions& globals,
                           const cli::platform_command::Alerts&) {
    using namespace platform_alerts;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto settings = client::call<operations::PlatformAlertIndex>(client, {});
    if (!settings) return render_api_error(settings.error(), "the platform alert recipients");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("alert-settings", "settings", json::to_json_value(*settings)),
                             render_alert_settings(*settings));
}

// Only the trimmed address is sent: its form and the cap on recipients are the API's to judge.
Status run_platform_alert_add(platform::Context& context, const GlobalOptions& globals,
                              const cli::platform_command::AlertAdd& args) {
    using namespace platform_alerts;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // An address of nothing but blanks trims to no value and is refused here, ahead of the gate,
    // so a dry run fails in the same way. The trimmed form is used in both the description and the
    // request.
    const std::optional<std::string> email = trim_to_optional_text(args.email);
    if (!email) return make_unusable_failure("alert-add needs --email.");
    return run_gated_write(
        context, globals, text::format("Add {} as a platform alert recipient.", *email),
        [&]() -> Result<PlatformAlertRecipientData> {
            const api::EmailRequest body{*email};
            auto added = client::call<operations::PlatformAlertStore>(client, {}, {}, &body);
            if (!added) return render_api_error(added.error(), "adding a platform alert recipient");
            return std::move(*added);
        },
        [&](const WriteOutcome<PlatformAlertRecipientData>& outcome) {
            return print_recipient_outcome(context, globals, outcome);
        });
}

// The recipient is used as typed, in the path (encoded) and in every text; the recipient list
// is never read, so an address cannot stand in for the uuid.
Status run_platform_alert(platform::Context& context, const GlobalOptions& globals,
                          const cli::platform_command::Alert& args) {
    using namespace platform_alerts;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    // Made once for both branches below, so a failed removal and a failed change name the
    // recipient alike.
    const FailureMessage subject = failure_format("the alert recipient {}", args.recipient);
    // Removal has a branch of its own because it answers with a sentence, while enabling and
    // disabling answer with the changed recipient.
    if (args.action == "remove") {
        return run_gated_write(
            context, globals,
            text::format("Remove recipient {}; the address stops being told about platform failures.", args.recipient),
            [&]() -> Result<Text> {
                auto removed = client::call<operations::PlatformAlertDestroy>(client, {args.recipient});
                if (!removed) return render_api_error(removed.error(), subject);
                // Reached only after the API accepted the removal; the sentence is built here from
                // the argument, not from the API's answer.
                return text::format("Removed recipient {}.", args.recipient);
            },
            [&](const WriteOutcome<Text>& outcome) {
                // Both sentences are the program's own, laid out as a write's description is.
                const Text description = outcome.is_sent() ? outcome.result() : "Would: " + outcome.description();
                // JSON carries the same sentence as the text form, under "description", and
                // carried_out() tells the printer whether the write took place.
                return print_answer(context, output_mode(globals.json),
                                    make_kind_answer("alert-withdrawn", "description",
                                                     Json(description.shown(TextTarget::Bytes))),
                                    description, outcome.carried_out());
            });
    }
    // Any word other than "enable" that gets this far means disable, so a new action needs its own
    // branch above this line.
    const bool enable = args.action == "enable";
    return run_gated_write(
        context, globals,
        text::format("{} recipient {}.", enable ? "Enable" : "Disable", args.recipient),
        [&]() -> Result<PlatformAlertRecipientData> {
            // The body states the wanted setting and is not a toggle, so sending the same command
            // twice asks for the same state.
            const api::SetPlatformAlertRecipientEnabledRequest body{enable};
            auto changed = client::call<operations::PlatformAlertSetEnabled>(client, {args.recipient}, {}, &body);
            if (!changed) return render_api_error(changed.error(), subject);
            return std::move(*changed);
        },
        [&](const WriteOutcome<PlatformAlertRecipientData>& outcome) {
            return print_recipient_outcome(context, globals, outcome);
        });
}

// The test mails every enabled recipient, so it is a write like any other: sent only with
// --confirm.
Status run_platform_alert_test(platform::Context& context, const GlobalOptions& globals,
                               const cli::platform_command::AlertTest&) {
    using namespace platform_alerts;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    return run_gated_write(
        context, globals, "Send one test platform alert to every enabled recipient.",
        [&]() -> Result<PlatformAlertDispatchData> {
            // No segments and no body: this command does not choose the recipients.
            auto dispatch = client::call<operations::PlatformAlertTest>(client, {});
            if (!dispatch) return render_api_error(dispatch.error(), "sending a test platform alert");
            return std::move(*dispatch);
        },
        [&](const WriteOutcome<PlatformAlertDispatchData>& outcome) {
            // The answer lists what became of each delivery, so a test that was sent can still
            // show failed attempts in its rows.
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "alert-write", outcome,
                [](const PlatformAlertDispatchData& dispatch) { return json::to_json_value(dispatch); },
                render_dispatch);
        });
}

}  // namespace harbrix
