// `application recovery-confirm` (with its wait), `recovery-retry`, `recovery-cancel` and
// `url-repair-confirm`: the writes on an application's restores, resets and URL repairs.

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/application_writes.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "clock/deadline.hpp"
#include "commands/application/recovery_reads.hpp"
#include "commands/application/recovery_text.hpp"
#include "commands/application/writes.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/deadline_run.hpp"
#include "commands/environment/environment_calls.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/failure_text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace application_recovery_writes {
namespace {

using namespace std::chrono_literals;
using namespace operations;
using Recovery = api::HostingApplicationRecoveryData;

// The pause between two status reads while a confirmed recovery is followed.
constexpr auto kPollPause = 3s;

// The commands here differ only in the kind tag and the text renderer they pass. The tag is
// "recovery-write" for confirm, "app-write" for retry and cancel and "import-write" for a URL
// repair, so changing one changes what a reader of the output sees. The record's JSON conversion
// is the same for all of them.
Status print_recovery_write(platform::Context& context, const GlobalOptions& globals, std::string_view kind,
                            const WriteOutcome<Recovery>& outcome, Text (*render)(const Recovery&)) {
    return print_kind_tagged_write_outcome(context, output_mode(globals.json), kind, outcome,
                                           json::to_json_value<api::HostingApplicationRecoveryData>, render);
}

Text short_status_line(const Recovery& recovery) {
    return text::format("  recovery {}  {}", recovery.uuid, recovery.statusName);
}

// Open and neither running nor stopped at a failed step: the platform is still at it.
bool still_going(const Recovery& recovery) {
    // An open recovery that is idle without a failure counts as going, as between two steps. One
    // that is running counts as going even if a failure is still recorded, for example from an
    // attempt before a retry. Only open, idle and failed together, or closed, end the wait.
    return recovery.isOpen && (recovery.isRunning || !recovery.failure);
}

// Follows the recovery from the confirmation's answer until it closes or stops at a failed step;
// the deadline is checked before each pause, so the last status shown is the last one read. The
// answer is the confirmation's, which carried out `done`.
Status wait_for_application_recovery(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                                     std::string_view company, const app_args::RecoveryConfirm& args,
                                     Recovery recovery, CarriedOut done) {
    // A --timeout past what the clock can hold waits without limit.
    const Deadline deadline =
        Deadline::after(context.clock, args.timeout).value_or(Deadline(Deadline::Instant::max()));
    // The status reads below go through run.client() and not the client passed in, which ties them
    // to this run and its deadline.
    DeadlineRun run{context.clock, client, deadline};
    // Captures by reference, so the message names the status recovery holds when the wait gives
    // up, not the one it had at the start.
    const auto still_going_at_timeout = [&] {
        return make_unusable_failure(failure_format(
            "Recovery {} was still {} when --timeout ran out. Read it with `harbrix application recovery-status "
            "{} {} {}`.",
            recovery.uuid, recovery.statusName, args.environment, args.uuid, recovery.uuid));
    };
    // The confirmation's record is the starting point, and recovery holds the last record seen
    // once this returns. The pace waits the whole interval and gives up when less than one is
    // left: leaving request time aside, a ten second timeout reads at about 3, 6 and 9 seconds,
    // then stops with one second to go.
    auto ended = follow_record_showing_progress(
        context, run, PollPace{kPollPause, PollPause::WholeInterval, PollGiveUp::WhenLessThanIntervalLeft}, recovery,
        [&] {
            // Two ids are in play: args.uuid is the application, and the recovery's own id comes
            // from the confirmation's answer, since the user never gave one.
            return fetch_application_recovery_status(run.client(), company, args.environment, args.uuid,
                                                     recovery.uuid);
        },
        [](const Recovery& seen) { return !still_going(seen); },
        [](const Recovery& seen) {
            return text::format("recovery {}: {}, phase {}", seen.uuid, seen.statusName, seen.phaseName);
        });
    // Three endings are told apart: a read that failed, a deadline that ran out (false), and a
    // recovery that stopped (true). The last says nothing yet about success.
    if (!ended) return ended.failure();
    if (!*ended) return still_going_at_timeout();
    // Closed is not enough for success, because a cancelled recovery is closed too. It must also
    // have a completion time, no cancellation time and no failure; anything else falls through to
    // the refusal below.
    if (!recovery.isOpen && recovery.completedAt && !recovery.cancelledAt && !recovery.failure) {
        Json answer = Json::object();
        answer["kind"] = "recovery-wait";
        answer["recovery"] = json::to_json_value(recovery);
        return print_answer(context, output_mode(globals.json), answer, render_application_recovery_status(recovery),
                            done);
    }
    // With status "Failed" and failure "disk full" the message reads "Recovery <uuid> stopped
    // Failed: disk full." Without a failure the status stands alone. The retry and cancel hint is
    // added only while the recovery is open, since a closed one has nothing left to retry or
    // cancel.
    return make_refused_failure(failure_format(
        "Recovery {} stopped {}{}", recovery.uuid,
        with_full_stop(recovery.failure ? fmt::format("{}: {}", recovery.statusName, *recovery.failure)
                                        : recovery.statusName),
        recovery.isOpen ? failure_format("\nRetry it with `harbrix application recovery-retry {} {} {} --confirm`, or "
                                         "cancel it with recovery-cancel.",
                                         args.environment, args.uuid, recovery.uuid)
                        : FailureMessage()));
}

// The shared body of retry and cancel. Args must have environment, uuid and recovery members, and
// Op must accept those after the company as its path values; no request body is sent.
template <class Op, class Args>
Status run_recovery_write(platform::Context& context, const GlobalOptions& globals, const Args& args,
                          Text description) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The first function makes the request and the second prints the outcome, so the gate can
    // decide whether anything is sent. Both capture this frame by reference, which holds because
    // the gated write finishes before the frame ends.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Recovery> {
            auto answer = client::call<Op>(open.client, {open.company, args.environment, args.uuid, args.recovery});
            if (!answer) {
                return render_api_error(answer.error(),
                                        failure_format("recovery {} of application {}", args.recovery, args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<Recovery>& outcome) {
            return print_recovery_write(context, globals, "app-write", outcome, render_application_recovery_status);
        });
}

}  // namespace
}  // namespace application_recovery_writes

// The review is read first because both the description and the request body come from it. Every
// refusal made here, whether for a blocked review, an empty confirmation or an intake that does
// not convert, comes before the gated write, so none of them leaves a request behind.
Status run_application_recovery_confirm(platform::Context& context, const GlobalOptions& globals,
                                        const app_args::RecoveryConfirm& args) {
    using namespace application_recovery_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    HARBRIX_TRY(api::HostingApplicationRecoveryReviewData review,
                fetch_application_recovery_review(open.client, open.company, args.environment, args.uuid));
    // Checked ahead of the confirmation text, so a blocked recovery reports its reason even when
    // --confirmation is missing.
    if (review.blockedReason) {
        return make_unusable_failure(text::format("This restore is blocked: {}", *review.blockedReason));
    }
    // Surrounding white space is dropped before use: "  abc " is sent as "abc", and a value of
    // blanks alone counts as missing.
    const std::string confirmation(utf8::trim_white_space(args.confirmation));
    if (confirmation.empty()) return make_unusable_failure("recovery-confirm needs --confirmation.");
    // With an installed version this gives, for example, "Confirm Restore of Shop from 6.4: 2
    // route(s) and 1 host(s) are rewritten."; without one the " from 6.4" part is left out.
    Text description = text::format(
        "Confirm {} of {}{}: {} route(s) and {} host(s) are rewritten.", review.actionName, review.name,
        review.installedVersion ? " from " + *review.installedVersion : std::string(), review.routeUuids.size(),
        review.hosts.size());
    // The intake goes back as the platform measured it, through the record a confirmation
    // carries: only its members, and only a restore or a reset.
    auto intake = api::convert_value_to_confirm_hosting_application_recovery_request_intake(
        json::to_json_value(review.intake.request));
    // The conversion can refuse an intake the confirmation has no shape for, and its typed message
    // is passed on so the user sees which part did not fit.
    if (!intake) {
        return make_unusable_failure("the review's intake is not one this confirmation can send: " +
                                     intake.failure().typed_message());
    }
    // The generation and target version are those of the review just described, so the request
    // speaks of the same state the user was shown. Taking them from a later read would break that
    // link.
    const api::ConfirmHostingApplicationRecoveryRequest body{confirmation, review.desiredGeneration,
                                                             std::move(*intake), review.targetVersion};
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<Recovery> {
            // The body is passed by address and belongs to the enclosing function, so it must stay
            // alive until the gated write has returned.
            auto answer = client::call<HostingApplicationRecoveryConfirm>(
                open.client, {open.company, args.environment, args.uuid}, {}, &body);
            if (!answer) return render_api_error(answer.error(), failure_format("the recovery of application {}", args.uuid));
            return std::move(*answer);
        },
        [&](const WriteOutcome<Recovery>& outcome) {
            // An outcome that was not sent has no recovery to follow, so is_sent() guards the use
            // of result(). In that case, or without --wait, the outcome is printed at once with
            // the short status line.
            if (outcome.is_sent() && args.wait) {
                return wait_for_application_recovery(context, globals, open.client, open.company, args,
                                                     outcome.result(), outcome.carried_out());
            }
            return print_recovery_write(context, globals, "recovery-write", outcome, short_status_line);
        });
}

Status run_application_recovery_retry(platform::Context& context, const GlobalOptions& globals,
                                      const app_args::RecoveryRetry& args) {
    using namespace application_recovery_writes;
    // The failed step is not named by the caller: the request carries only the recovery's id, and
    // the answer shows the status after the retry.
    return run_recovery_write<HostingApplicationRecoveryRetry>(context, globals, args,
                                                               "Retry the recovery step that failed.");
}

Status run_application_recovery_cancel(platform::Context& context, const GlobalOptions& globals,
                                       const app_args::RecoveryCancel& args) {
    using namespace application_recovery_writes;
    // Cancel differs from retry only in the operation and this description; the answer is printed
    // with the same tag and the same status text.
    return run_recovery_write<HostingApplicationRecoveryCancel>(
        context, globals, args,
        "Cancel this recovery. Writers are released and the application returns to its previous state.");
}

Status run_application_url_repair_confirm(platform::Context& context, const GlobalOptions& globals,
                                          const app_args::UrlRepairConfirm& args) {
    using namespace application_recovery_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const std::string confirmation(utf8::trim_white_space(args.confirmation));
    if (confirmation.empty()) return make_unusable_failure("url-repair-confirm needs --confirmation.");
    // The environment is read inside the sending step, not before the description. Its generation
    // is therefore the one current just before the request goes out, and a change made while the
    // user was deciding is picked up. If that read fails, the failure becomes the result of the
    // write and no confirmation is sent.
    return run_gated_write(
        context, globals,
        text::format("Confirm the URL repair by typing its confirmation (\"{}\").", confirmation),
        [&]() -> Result<Recovery> {
            HARBRIX_TRY(api::HostingEnvironmentData environment,
                        fetch_environment(open.client, open.company, args.environment));
            const api::ConfirmHostingWordpressUrlRepairRequest body{confirmation, environment.desiredGeneration};
            auto answer = client::call<HostingWordpressUrlRepairConfirmRepair>(
                open.client, {open.company, args.environment, args.uuid, args.recovery}, {}, &body);
            if (!answer) {
                return render_api_error(answer.error(), failure_format("the URL repair of application {}", args.uuid));
            }
            return std::move(*answer);
        },
        [&](const WriteOutcome<Recovery>& outcome) {
            // Uses the shorter text, which ends with the recovery's uuid, the value later status,
            // retry and cancel commands ask for.
            return print_recovery_write(context, globals, "import-write", outcome, render_application_recovery);
        });
}

}  // namespace harbrix
