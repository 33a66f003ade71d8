/*
 * Reviews and switches an environment between live and test mode, and sends a test message through
 * its mail relay. The mode commands share one review call: the review command prints it, while the
 * set command takes from it the generation that its update must carry. The relay test starts a
 * diagnosis inside a gated write and polls it until it is no longer running or a deadline passes,
 * keeping the latest diagnosis as the answer. Both writes hand their result to a shared printer,
 * which gets one callback for the JSON and one for the text.
 */
#include "commands/environment/mode_relay.hpp"

#include <utility>
#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/environment_extras.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_services.hpp"
#include "cli/tree/environment_site.hpp"
#include "clock/deadline.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_mode_relay {
namespace {

using namespace operations;

// Asks what a switch to the given mode would mean, without making it. The mode travels apart from
// the company and environment identifiers, in the call's next argument. The set command relies on
// this answer for its generation, so a failed review ends that command before any update.
Result<api::HostingEnvironmentModeReviewData> read_environment_mode_review(const CompanyClient& open,
                                                                           std::string_view environment,
                                                                           std::string_view mode) {
    auto review = client::call<HostingEnvironmentsModeReview>(open.client, {open.company, environment}, {mode});
    if (!review) {
        return render_api_error(review.error(), failure_format("the mode review of environment {}", environment));
    }
    return std::move(*review);
}

// Puts the verdict directly under the mode line, before the details, so a refusal is seen first.
// For a switch from test to live at generation 7 the first line reads "Mode: test -> live
// (generation 7)". Changes, addresses and warnings add no line when their lists are empty.
Text review_text(const api::HostingEnvironmentModeReviewData& review) {
    std::vector<Text> lines;
    lines.push_back(text::format("Mode: {} -> {} (generation {})", json::wire_word(review.currentMode),
                                 json::wire_word(review.targetMode), review.desiredGeneration));
    lines.push_back(review.blockedReason ? text::format("Refused now: {}", *review.blockedReason)
                                         : Text("May be confirmed now."));
    for (const auto& change : review.changes) {
        lines.push_back(text::format("  {}: {} -> {}", change.area, change.before,
                                     change.after));
    }
    if (!review.addresses.empty()) lines.push_back(text::format("Addresses: {}", text::join(review.addresses, ", ")));
    for (const auto& warning : review.warnings) lines.push_back(text::format("! {}", warning));
    if (review.dataHandoverRequired) lines.push_back("Going live needs --data-handover.");
    return text::join(lines, "\n");
}

// Gives the words after the "mail relay test" label for a finished diagnosis. The running state
// yields an empty view, because its line needs the time limit and the test's identifier; the
// caller handles that state itself before calling. The views point at string literals, so they
// stay valid after the diagnosis is gone.
std::string_view relay_headline_word(const api::HostingMailRelayDiagnosisData& diagnosis) {
    switch (diagnosis.state) {
        case api::MailRelayDiagnosisState::passed:
            return "passed: the relay accepted the test message (accepted is not delivered \u2014 check the inbox)";
        case api::MailRelayDiagnosisState::failed:
            return "failed: the first failed step below says where and why";
        case api::MailRelayDiagnosisState::unavailable:
            return "unavailable: the test did not report, so nothing is known about the relay";
        case api::MailRelayDiagnosisState::running:
            break;
    }
    return {};
}

Text relay_text(const api::HostingMailRelayDiagnosisData& diagnosis) {
    std::vector<Text> lines;
    // A diagnosis can still be running here because the poll ends at its deadline without treating
    // that as an error. The line prints the limit itself, 180 s, not a measured time, and names
    // the test so that it can be found later.
    if (diagnosis.state == api::MailRelayDiagnosisState::running) {
        lines.push_back(
            text::format("mail relay test  still running after {}s; read it again in the web panel (test {})",
                         kMailRelayTimeLimit.count(), diagnosis.uuid));
    } else {
        lines.push_back(text::format("mail relay test  {}", relay_headline_word(diagnosis)));
    }
    for (const auto& step : diagnosis.steps) {
        // No line ends in blanks: without a detail the status ends it, unpadded.
        const std::string_view detail = trim_trailing(step.detail, kSpaceAndTab);
        // The step is padded to 13 characters, so after two leading blanks the status starts in
        // column 17; with the status padded to 11, the detail starts in column 29. A detail made
        // only of blanks and tabs is empty after the trim and takes the short form.
        lines.push_back(detail.empty() ? text::format("  {:<13} {}", json::wire_word(step.step),
                                                      json::wire_word(step.status))
                                       : text::format("  {:<13} {:<11} {}", json::wire_word(step.step),
                                                      json::wire_word(step.status), detail));
    }
    if (!diagnosis.transcript.empty()) {
        lines.push_back("  conversation");
        for (const auto& said : diagnosis.transcript) {
            // The arrows are seen from the client: "->" marks what it sent, and a line with any
            // other direction gets "<-".
            lines.push_back(text::format("    {} {}",
                                         said.direction == api::MailRelayLineDirection::client ? Text("->")
                                                                                               : Text("<-"),
                                         said.text));
        }
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace environment_mode_relay

// Only reads: the same review that the set command fetches again for itself, so running this first
// is not a condition for switching and no state passes between the two.
Status run_mode_review(platform::Context& context, const GlobalOptions& globals,
                       const cli::environment::mode::Review& args) {
    using namespace environment_mode_relay;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingEnvironmentModeReviewData review,
                read_environment_mode_review(open, args.environment, args.to));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("mode-review", "review", json::to_json_value(review)),
                             review_text(review));
}

Status run_mode_set(platform::Context& context, const GlobalOptions& globals,
                    const cli::environment::mode::Set& args) {
    using namespace environment_mode_relay;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Only the exact word "live" selects live mode; any other value that gets here is sent as
    // test. The same flag decides whether a data handover is required, so the mode and the
    // handover cannot disagree.
    const bool going_live = args.to == "live";
    api::UpdateHostingEnvironmentModeRequest request;
    request.mode = going_live ? api::EnvironmentMode::live : api::EnvironmentMode::test;
    Text description;
    if (going_live) {
        // Checked before the gated write, so a missing handover ends the command with no review
        // read and no update sent. The option is an optional value, and this test is also what
        // permits the dereferences below. On a return to test mode the option is not looked at.
        if (!args.data_handover) {
            return make_unusable_failure(
                "going live needs --data-handover test_copy_is_current|refreshed_from_source.");
        }
        request.dataHandover = *args.data_handover == "refreshed_from_source"
                                   ? api::DataHandover::refreshed_from_source
                                   : api::DataHandover::test_copy_is_current;
        description = text::format(
            "Make this environment live ({}): real mail, outside services and scheduled tasks switch on.",
            *args.data_handover);
    } else {
        description =
            "Return this environment to test protection: mail is captured and outside services are blocked "
            "from now on.";
    }
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingEnvironmentProtectionData> {
            // Reviewed inside the sending callback so that the generation is as fresh as possible
            // when the update goes out. Only the generation is taken from the review here; its
            // blocked reason and warnings are not consulted.
            HARBRIX_TRY(api::HostingEnvironmentModeReviewData review,
                        read_environment_mode_review(open, args.environment, args.to));
            // Completes the request built above, which the callback holds by reference. Until this
            // line it has a mode, and a handover when going live, but no generation, so it must
            // not be sent earlier.
            request.desiredGeneration = review.desiredGeneration;
            auto protection = client::call<HostingEnvironmentsModeUpdate>(
                open.client, {open.company, args.environment}, {}, &request);
            if (!protection) {
                return render_api_error(protection.error(), failure_format("the mode of environment {}", args.environment));
            }
            return std::move(*protection);
        },
        [&](const WriteOutcome<api::HostingEnvironmentProtectionData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "mode-write", outcome,
                [](const api::HostingEnvironmentProtectionData& protection) { return json::to_json_value(protection); },
                [](const api::HostingEnvironmentProtectionData& protection) {
                    return text::format("Recorded: this environment is now {}; the change is applying.",
                                        json::wire_word(protection.mode));
                });
        });
}

Status run_mail_relay_test(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::MailRelayTestArgs& args) {
    using namespace environment_mode_relay;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const FailureMessage what = failure_format("the mail relay of environment {}", args.environment);
    return run_gated_write(
        context, globals,
        text::format("send one test message through the mail relay of environment {}", args.environment),
        [&]() -> Result<api::HostingMailRelayDiagnosisData> {
            // Starting the test is the write itself and is done once; everything after it only
            // reads. The start uses the plain client, since the deadline does not exist yet.
            const api::StoreHostingMailRelayDiagnosisRequest body{args.to};
            auto started = client::call<HostingMailRelayDiagnosisStart>(open.client, {open.company, args.environment},
                                                                        {}, &body);
            if (!started) return render_api_error(started.error(), what);
            api::HostingMailRelayDiagnosisData diagnosis = std::move(*started);
            // The start's answer is the first look. A diagnosis still running at the time limit,
            // or when a read the limit cut short was to say more, is the answer too: its text
            // says it was still running.
            const Deadline deadline(context.clock.steady_now() + kMailRelayTimeLimit);
            // The deadline is counted from the start's answer, so a slow start does not shorten
            // the wait. At one look every 2 s, 180 s leaves room for about 90 reads at most.
            DeadlineRun run{context.clock, open.client, deadline};
            bool read_again = false;
            auto finished = run.poll<bool>(
                PollPace{kMailRelayPollInterval, PollPause::WholeInterval},
                [&]() -> Result<std::optional<bool>> {
                    // The exchange returns the old value and sets the flag, so the first pass
                    // skips the read and judges the start's answer, and later passes read first. A
                    // diagnosis that is already finished when it starts therefore costs no further
                    // call. The reads use the run's client so that the deadline can cut them
                    // short.
                    if (std::exchange(read_again, true)) {
                        auto read = client::call<HostingMailRelayDiagnosisShow>(
                            run.client(), {open.company, args.environment, diagnosis.uuid});
                        if (!read) {
                            CommandFailure failure = render_api_error(read.error(), what);
                            // A read ended by the deadline finishes the poll as if it were done
                            // and leaves the previous diagnosis in place. Any other failure is
                            // returned and ends the command, even though the test was started.
                            if (run.cut_short(failure)) return std::optional<bool>(true);
                            return failure;
                        }
                        diagnosis = std::move(*read);
                    }
                    // An empty optional asks for another look, while a value ends the poll. The
                    // bool inside carries no meaning: the answer is in the captured diagnosis.
                    if (diagnosis.state == api::MailRelayDiagnosisState::running) return std::optional<bool>();
                    return std::optional<bool>(true);
                });
            // Only a failure matters here. A relay that failed its test is still a diagnosis,
            // returned as the result of the write and explained by the text, not turned into a
            // command failure.
            if (!finished) return finished.failure();
            return diagnosis;
        },
        [&](const WriteOutcome<api::HostingMailRelayDiagnosisData>& outcome) {
            return print_kind_tagged_write_outcome(
                context, output_mode(globals.json), "mail-relay-test", outcome,
                [](const api::HostingMailRelayDiagnosisData& diagnosis) { return json::to_json_value(diagnosis); },
                relay_text);
        });
}

}  // namespace harbrix
