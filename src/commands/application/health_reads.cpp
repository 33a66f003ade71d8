/*
 * Reports an application's health: its capacity, a speed check, its scheduled process runs and the
 * output of one run. The four commands share one path: open the company client, make one API call,
 * turn a failed call into an error that names its subject, and print the record as JSON or as
 * text. The renderers above them do no fetching and work on the record alone. They take care to
 * say when something was not measured or reported, so that missing data does not read as good
 * news.
 */
#include "commands/application/health_reads.hpp"

#include <fmt/format.h>

#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/application_details.hpp"
#include "api/render_error.hpp"
#include "cli/tree/application.hpp"
#include "commands/common/company_client.hpp"
#include "json/write_record.hpp"
#include "model/applications/capacity.hpp"
#include "model/applications/process_runs.hpp"
#include "model/hosting/speed_check.hpp"
#include "output/answer.hpp"
#include "output/decimal.hpp"

namespace harbrix {
namespace application_health_reads {
namespace {

using namespace operations;
using api::HostingApplicationRedLineDecisionRung;

// Turns the decision's rung into words that complete the sentence "application: ...".
std::string_view rung_phrase(HostingApplicationRedLineDecisionRung rung) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a rung is added.
    switch (rung) {
        case HostingApplicationRedLineDecisionRung::healthy:
            return "within its limits";
        case HostingApplicationRedLineDecisionRung::unmeasured:
            return "not measured";
        case HostingApplicationRedLineDecisionRung::warn:
            return "approaching a limit";
        case HostingApplicationRedLineDecisionRung::throttle:
            return "being throttled";
        case HostingApplicationRedLineDecisionRung::memory:
            return "near its memory limit";
        case HostingApplicationRedLineDecisionRung::oom:
            return "stopped by its memory limit";
    }
    // Reached only by a value outside the listed rungs. It reads as unmeasured, because claiming
    // health for an unknown state would mislead.
    return "not measured";
}

// Adds exactly four lines for one container: its state, the cause, who acts next and the restarts.
// The count stays at four because the three-way choice below adds one line on each path.
void add_container_issue(std::vector<Text>& lines, const api::HostingContainerIssueData& issue) {
    // The process name is optional and brings its own leading space and brackets, so "container
    // web (process worker): ..." becomes "container web: ..." when it is absent.
    lines.push_back(text::format("  container {}{}: {}", issue.container,
                                 issue.process ? text::format(" (process {})", *issue.process) : Text(),
                                 json::wire_word(issue.state)));
    lines.push_back(text::format("    Why: {}", issue.message));
    // Ownership is checked before the next action: when the platform owns the problem, a suggested
    // action in the record is not shown, so the user is not asked to fix it.
    if (issue.owner == api::HostingFailureExplanationOwner::platform) {
        lines.push_back(Text("    Who acts next: the platform \u2014 this is ours to fix"));
    } else if (issue.nextAction) {
        lines.push_back(text::format("    What to do: {}", *issue.nextAction));
    } else {
        lines.push_back(Text("    Who acts next: you"));
    }
    // An exit code of 0 is still printed, since the test is whether a code was reported and not
    // its value.
    lines.push_back(
        text::format("    Restarts: {}{}", issue.restartCount,
                     issue.lastExitCode ? text::format("  last exit code {}", *issue.lastExitCode) : Text()));
}

// Formats a timing, or gives the caller's wording when there is none. The wording differs by
// place: a sample says "no timing", the median says "no completed response". A measured 0 is a
// value and prints as a timing.
std::string milliseconds(const std::optional<double>& value, std::string_view missing) {
    return value ? fmt::format("{} ms", format_shortest_decimal(*value)) : std::string(missing);
}

// Adds two lines for a sample, plus one for a redirect host and one for a failure when the record
// has them.
void add_sample(std::vector<Text>& lines, const api::HostingSpeedSampleData& sample) {
    lines.push_back(text::format("  {}: {} \u00b7 {} \u00b7 TLS {}", sample.number,
                                 sample.statusCode ? text::format("HTTP {}", *sample.statusCode) : Text("no response"),
                                 milliseconds(sample.headersMs, "no timing"),
                                 sample.tlsVerified ? "verified" : "not verified"));
    // Missing headers are spelled out instead of left blank. Cache-Control says "not sent", while
    // the cache status and encoding say "not reported".
    lines.push_back(text::format("     Cache-Control: {}; cache status: {}; encoding: {}; sets cookies: {}",
                                 sample.cacheControl.value_or("not sent"), sample.cacheStatus.value_or("not reported"),
                                 sample.contentEncoding.value_or("not reported"), sample.setsCookies ? "yes" : "no"));
    if (sample.redirectHost) lines.push_back(text::format("     Redirect host: {}", *sample.redirectHost));
    if (sample.failure) lines.push_back(text::format("     {}", *sample.failure));
}

// The rung, its reason and next step, what was not measured, and four lines for each container
// in trouble (state, why, who acts next, restarts).
Text render_application_capacity(const api::HostingApplicationRedLineFindingData& finding) {
    // These lines are present in every answer; the measurements and containers that follow depend
    // on the record.
    std::vector<Text> lines{
        text::format("{}: {}", finding.signals.application, rung_phrase(finding.decision.rung)),
        text::format("  reason             {}", finding.decision.reason),
        text::format("  next step          {}", finding.decision.recommendation),
    };
    // Names the unmeasured signals in one sentence, for example "cpu, memory", so that a mild rung
    // above is not taken as covering them.
    if (!finding.signals.unmeasured.empty()) {
        lines.push_back(text::format("  Nothing was measured for {}. That is not the same as healthy.",
                                     text::join(finding.signals.unmeasured, ", ")));
    }
    // The list is optional, and absent and empty mean different things: absent is "not measured",
    // empty is a measured result without trouble. Folding the two together would report readiness
    // that nobody checked.
    const auto& issues = finding.signals.containerIssues;
    if (!issues) {
        lines.push_back(Text("  container health: not measured"));
    } else if (issues->empty()) {
        lines.push_back(Text("  container health: every container is ready"));
    } else {
        // Only containers with an issue are listed, so no line says that the remaining ones are
        // ready.
        for (const auto& issue : *issues) add_container_issue(lines, issue);
    }
    return text::join(lines, "\n");
}

// Puts the checked address, the time, the median and the API's note on the measurement first, then
// the samples, then the findings drawn from them.
Text render_speed_check(const api::HostingSpeedCheckData& check) {
    std::vector<Text> lines{
        Text::value(check.url),
        text::format("Checked: {}", check.checkedAt),
        text::format("Median HEAD response: {}", milliseconds(check.medianHeadersMs, "no completed response")),
        Text::value(check.measurement),
    };
    // Samples keep the order of the record and print the number it gives them, not their position
    // in the list.
    for (const auto& sample : check.samples) add_sample(lines, sample);
    for (const auto& finding : check.findings) lines.push_back(text::format("  {}", finding.message));
    return text::join(lines, "\n");
}

// Lists the schedules one per line, then the number of runs and the API's detail text. The runs
// themselves are only counted in the text form.
Text render_process_runs(const api::HostingProcessRunsData& runs) {
    std::vector<Text> lines{text::format("Source: {}", runs.source),
                            text::format("Schedules: {}", runs.schedules.size())};
    for (const auto& schedule : runs.schedules) {
        // The timing column has two forms: an interval of 300 gives "every 300s", and a schedule
        // without an interval shows its expression followed by its timezone. The last column joins
        // the CPU and memory requests, so 250 and 512 print as "250m/512Mi while running".
        lines.push_back(text::format(
            "  {}  {}  {}  {}  last success {}  {}m/{}Mi while running", schedule.key,
            schedule.intervalSeconds ? text::format("every {}s", *schedule.intervalSeconds)
                                     : text::format("{} {}", schedule.schedule, schedule.timezone),
            schedule.suspended ? "paused" : "active",
            schedule.source == api::HostingProcessScheduleSource::platform ? "run by the platform" : "yours",
            schedule.lastSucceededAt.value_or("never"), schedule.cpuRequestMillicores, schedule.memoryRequestMib));
    }
    lines.push_back(text::format("Runs: {}", runs.runs.size()));
    lines.push_back(text::format("Detail: {}", runs.detail));
    return text::join(lines, "\n");
}

// The output is the run's own: its line breaks are its content.
Text render_process_run_log(const api::HostingProcessRunLogData& log) {
    // An unavailable output is recognised by this exact source word. The detail is shown in its
    // place, so that missing output is not mistaken for a run that printed nothing.
    if (log.source == "unavailable") return text::format("Run {} output is unavailable: {}", log.name, log.detail);
    // The run's name gets its own line and the output starts on the next one, kept as a block.
    return text::format("  {}\n{}", log.name, Text::block(log.output));
}

}  // namespace
}  // namespace application_health_reads

// Prints the capacity finding for one application. A poor rung is still a successful read: only a
// failed call takes the error path.
Status run_application_capacity(platform::Context& context, const GlobalOptions& globals,
                                const cli::application::Capacity& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto finding =
        client::call<HostingApplicationCapacityShow>(open.client, {open.company, args.environment, args.uuid});
    if (!finding) return render_api_error(finding.error(), failure_format("capacity of application {}", args.uuid));
    return print_read_record_answer(context, output_mode(globals.json), *finding,
                                    json::to_json_value<api::HostingApplicationRedLineFindingData>,
                                    render_application_capacity(*finding));
}

// Fetches the speed check and prints it. The samples and timings come from the API's answer; this
// command measures nothing itself.
Status run_application_speed_check(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SpeedCheck& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto check = client::call<HostingApplicationSpeedShow>(open.client, {open.company, args.environment, args.uuid});
    if (!check) return render_api_error(check.error(), failure_format("speed check for application {}", args.uuid));
    return print_read_record_answer(context, output_mode(globals.json), *check,
                                    json::to_json_value<api::HostingSpeedCheckData>,
                                    render_speed_check(*check));
}

// Lists the schedules and counts the runs of one application.
Status run_application_runs(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::Runs& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto runs = client::call<HostingProcessRunIndex>(open.client, {open.company, args.environment, args.uuid});
    if (!runs) return render_api_error(runs.error(), failure_format("the process runs for application {}", args.uuid));
    return print_read_record_answer(context, output_mode(globals.json), *runs,
                                    json::to_json_value<api::HostingProcessRunsData>,
                                    render_process_runs(*runs));
}

// Prints the output of a single run. The run identifier joins the path after the application, and
// a failed call names the run and not the application.
Status run_application_run_log(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::RunLog& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto log = client::call<HostingProcessRunLog>(open.client, {open.company, args.environment, args.uuid, args.run});
    if (!log) return render_api_error(log.error(), failure_format("the output of run {}", args.run));
    return print_read_record_answer(context, output_mode(globals.json), *log,
                                    json::to_json_value<api::HostingProcessRunLogData>,
                                    render_process_run_log(*log));
}

}  // namespace harbrix
