// The writes on one existing import: stop, undo, run-now, pause and resume (each one POST
// without a body, answered with the import in its new state), and the change of its schedule,
// where whatever is not given keeps its value.

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/file_imports.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/files.hpp"
#include "clock/date_time_json.hpp"
#include "commands/common/company_client.hpp"
#include "commands/files_import/files_import.hpp"
#include "commands/files_import/text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace files_import_control {
namespace {

using api::HostingFileImportData;

// Carries out the writes on one import, each as a gated write with a description, a step that
// sends and a step that prints. Stop, undo, run-now, pause and resume differ only in the API
// operation and the description, so one template serves them. The schedule change instead reads
// the import, lays the given options over its stored schedule and sends the full result back. Each
// path opens the company client first and prints through this one function, as JSON or as text.
Status print_file_import_write(platform::Context& context, const GlobalOptions& globals,
                               const WriteOutcome<HostingFileImportData>& outcome) {
    return print_write_outcome(
        context, output_mode(globals.json), outcome,
        [](const HostingFileImportData& job) { return json::to_json_value(job); },
        [](const HostingFileImportData& job) { return render_file_import_state(job); });
}

// The exit status follows the gate and the request alone: an answered import that failed is
// still a write that was made.
template <class Op>
Status run_control(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& target,
                   Text description) {
    // Opened before the gated write because the sending step needs both the client and the
    // company; a failure here ends the command before the gate.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingFileImportData> {
            // One call fits each operation used with this template because they all take the same
            // company, environment and import, and no body.
            auto job = client::call<Op>(open.client, {open.company, target.environment, target.import});
            if (!job) return render_api_error(job.error(), failure_format("file import {}", target.import));
            return std::move(*job);
        },
        [&](const WriteOutcome<HostingFileImportData>& outcome) {
            return print_file_import_write(context, globals, outcome);
        });
}

// The new schedule from the options laid over the stored one.
Result<api::UpdateHostingFileImportRequest> build_schedule_change(const cli::files::ScheduleEditArgs& args,
                                                                   const api::HostingFileImportScheduleData& stored) {
    HARBRIX_TRY(std::vector<std::string> patterns, cli::parse_schedule_patterns(args.schedule.patterns));
    // Without --schedule the stored patterns stay, while given ones replace the whole list: stored
    // A and B with C given leaves only C.
    if (args.schedule.patterns.empty()) patterns = stored.patterns;
    if (patterns.empty()) return make_unusable_failure("A schedule needs at least one --schedule '<cron>'.");

    // A stored end that does not read as an instant counts as no end.
    std::optional<OffsetDateTime> until;
    if (stored.untilAt) until = cli::try_parse_rfc3339_instant(*stored.untilAt);
    // --no-until wins over --until, whose text is not even parsed when both are given.
    if (args.no_until) {
        until.reset();
    } else if (args.schedule.until) {
        HARBRIX_TRY(std::optional<OffsetDateTime> given, cli::parse_schedule_until(args.schedule));
        // A parse that yields no instant leaves the stored end in place.
        if (given) until = given;
    }

    std::string timezone;
    if (args.schedule.timezone) timezone = std::string(utf8::trim_white_space(*args.schedule.timezone));
    // Text that trims to nothing counts as not given: blanks over a stored Europe/Paris give
    // Europe/Paris, and with nothing stored either the result is UTC.
    if (timezone.empty() && stored.timezone) timezone = *stored.timezone;
    if (timezone.empty()) timezone = "UTC";

    // The body carries the whole schedule and not just the changes, so values that were not given
    // have to be filled in first.
    api::UpdateHostingFileImportRequest body;
    body.schedule.patterns = std::move(patterns);
    body.schedule.timezone = std::move(timezone);
    // Type and end come from the same value, so they cannot disagree: with an end the type is
    // cron_until and untilAt is set, without one it is cron and untilAt stays unset.
    body.schedule.type = until ? api::FileImportScheduleType::cron_until : api::FileImportScheduleType::cron;
    if (until) body.schedule.untilAt = utc_wire_date_time(*until);
    return body;
}

}  // namespace
}  // namespace files_import_control

// The template argument alone picks the request. Nothing in the code ties the description to it,
// so the two must be changed together.
Status run_file_import_stop(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& args) {
    using namespace files_import_control;
    return run_control<operations::HostingFileImportsStop>(
        context, globals, args,
        text::format("Stop file import {}. No further attempt runs; files already copied stay.", args.import));
}

Status run_file_import_undo(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& args) {
    using namespace files_import_control;
    return run_control<operations::HostingFileImportsUndo>(
        context, globals, args,
        text::format("Undo file import {}: copy its undo point back over the folder it wrote into.", args.import));
}

// Uses the plain control path, so no schedule is read or sent with it.
Status run_file_import_run_now(platform::Context& context, const GlobalOptions& globals,
                               const cli::ImportTarget& args) {
    using namespace files_import_control;
    return run_control<operations::HostingFileImportsRunNow>(
        context, globals, args,
        text::format("Start a run of scheduled file import {} now. The next scheduled run does not move.",
                     args.import));
}

Status run_file_import_pause(platform::Context& context, const GlobalOptions& globals, const cli::ImportTarget& args) {
    using namespace files_import_control;
    return run_control<operations::HostingFileImportsPause>(
        context, globals, args,
        text::format("Pause the schedule of file import {}. A run that is going finishes.", args.import));
}

Status run_file_import_resume(platform::Context& context, const GlobalOptions& globals,
                              const cli::ImportTarget& args) {
    using namespace files_import_control;
    return run_control<operations::HostingFileImportsResume>(
        context, globals, args,
        text::format("Resume the schedule of file import {} from its next run; missed runs are not caught up.",
                     args.import));
}

Status run_file_import_schedule(platform::Context& context, const GlobalOptions& globals,
                                const cli::files::ScheduleEditArgs& args) {
    using namespace files_import_control;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const cli::ImportTarget& target = args.target;
    // Tests whether an option was given, not whether it changes anything: an empty --timezone
    // passes here and later keeps the stored zone. Without this test a bare command would send the
    // stored schedule straight back.
    if (args.schedule.patterns.empty() && !args.schedule.timezone && !args.schedule.until && !args.no_until) {
        return make_unusable_failure("schedule needs --schedule, --timezone, --until or --no-until.");
    }
    // Shared by both calls, so a failed read and a failed update name the import in the same way.
    const FailureMessage subject = failure_format("file import {}", target.import);
    // The description names only the import, since the stored schedule is not read until the
    // sending step runs.
    return run_gated_write(
        context, globals, text::format("Change the schedule of file import {}.", target.import),
        [&]() -> Result<HostingFileImportData> {
            // The values are checked against the stored schedule, so an import the platform does
            // not know is reported before a malformed pattern or end.
            auto stored = client::call<operations::HostingFileImportsShow>(
                open.client, {open.company, target.environment, target.import});
            if (!stored) return render_api_error(stored.error(), subject);
            // Built from the schedule just read; a bad pattern or end stops here, after the read
            // and before any change is sent.
            HARBRIX_TRY(api::UpdateHostingFileImportRequest body, build_schedule_change(args, stored->schedule));
            auto changed = client::call<operations::HostingFileImportsUpdate>(
                open.client, {open.company, target.environment, target.import}, {}, &body);
            if (!changed) return render_api_error(changed.error(), subject);
            return std::move(*changed);
        },
        [&](const WriteOutcome<HostingFileImportData>& outcome) {
            return print_file_import_write(context, globals, outcome);
        });
}

}  // namespace harbrix
