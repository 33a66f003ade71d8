#include "commands/application/health_reads.hpp"

#include <vector>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/application_details.hpp"
#include "api/render_error.hpp"
#include "json/write_record.hpp"
#include "model/applications/capacity.hpp"
#include "model/applications/process_runs.hpp"
#include "model/hosting/speed_check.hpp"
#include "cli/tree/application.hpp"
#include "commands/common/company_client.hpp"
#include "output/answer.hpp"
#include "output/decimal.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace application_health_reads {
namespace {

using namespace operations;
using api::HostingApplicationRedLineDecisionRung;

std::string_view rung_phrase(HostingApplicationRedLineDecisionRung rung) {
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
    return "not measured";
}

void add_container_issue(std::vector<std::string>& lines, const api::HostingContainerIssueData& issue) {
    lines.push_back(
        fmt::format("  container {}{}: {}", inline_value(issue.container),
                    issue.process ? fmt::format(" (process {})", inline_value(*issue.process)) : std::string(),
                    json::wire_word(issue.state)));
    lines.push_back(fmt::format("    Why: {}", inline_value(issue.message)));
    if (issue.owner == api::HostingFailureExplanationOwner::platform) {
        lines.emplace_back("    Who acts next: the platform \u2014 this is ours to fix");
    } else if (issue.nextAction) {
        lines.push_back(fmt::format("    What to do: {}", inline_value(*issue.nextAction)));
    } else {
        lines.emplace_back("    Who acts next: you");
    }
    lines.push_back(fmt::format("    Restarts: {}{}", issue.restartCount,
                                issue.lastExitCode ? fmt::format("  last exit code {}", *issue.lastExitCode)
                                                   : std::string()));
}

std::string milliseconds(const std::optional<double>& value, std::string_view missing) {
    return value ? fmt::format("{} ms", format_shortest_decimal(*value)) : std::string(missing);
}

void add_sample(std::vector<std::string>& lines, const api::HostingSpeedSampleData& sample) {
    lines.push_back(fmt::format("  {}: {} \u00b7 {} \u00b7 TLS {}", sample.number,
                                sample.statusCode ? fmt::format("HTTP {}", *sample.statusCode) : "no response",
                                milliseconds(sample.headersMs, "no timing"),
                                sample.tlsVerified ? "verified" : "not verified"));
    lines.push_back(fmt::format("     Cache-Control: {}; cache status: {}; encoding: {}; sets cookies: {}",
                                inline_value(sample.cacheControl.value_or("not sent")),
                                inline_value(sample.cacheStatus.value_or("not reported")),
                                inline_value(sample.contentEncoding.value_or("not reported")),
                                sample.setsCookies ? "yes" : "no"));
    if (sample.redirectHost) lines.push_back(fmt::format("     Redirect host: {}", inline_value(*sample.redirectHost)));
    if (sample.failure) lines.push_back(fmt::format("     {}", *sample.failure));
}

std::string joined(const std::vector<std::string>& lines) { return fmt::format("{}", fmt::join(lines, "\n")); }

// The rung, its reason and next step, what was not measured, and four lines for each container
// in trouble (state, why, who acts next, restarts).
std::string render_application_capacity(const api::HostingApplicationRedLineFindingData& finding) {
    std::vector<std::string> lines{
        fmt::format("{}: {}", inline_value(finding.signals.application), rung_phrase(finding.decision.rung)),
        fmt::format("  reason             {}", inline_value(finding.decision.reason)),
        fmt::format("  next step          {}", inline_value(finding.decision.recommendation)),
    };
    if (!finding.signals.unmeasured.empty()) {
        lines.push_back(fmt::format("  Nothing was measured for {}. That is not the same as healthy.",
                                    fmt::join(finding.signals.unmeasured, ", ")));
    }
    const auto& issues = finding.signals.containerIssues;
    if (!issues) {
        lines.emplace_back("  container health: not measured");
    } else if (issues->empty()) {
        lines.emplace_back("  container health: every container is ready");
    } else {
        for (const auto& issue : *issues) add_container_issue(lines, issue);
    }
    return joined(lines);
}

std::string render_speed_check(const api::HostingSpeedCheckData& check) {
    std::vector<std::string> lines{
        check.url,
        fmt::format("Checked: {}", check.checkedAt),
        fmt::format("Median HEAD response: {}", milliseconds(check.medianHeadersMs, "no completed response")),
        check.measurement,
    };
    for (const auto& sample : check.samples) add_sample(lines, sample);
    for (const auto& finding : check.findings) lines.push_back(fmt::format("  {}", inline_value(finding.message)));
    return joined(lines);
}

std::string render_process_runs(const api::HostingProcessRunsData& runs) {
    std::vector<std::string> lines{fmt::format("Source: {}", inline_value(runs.source)),
                                   fmt::format("Schedules: {}", runs.schedules.size())};
    for (const auto& schedule : runs.schedules) {
        lines.push_back(fmt::format(
            "  {}  {}  {}  {}  last success {}  {}m/{}Mi while running", inline_value(schedule.key),
            schedule.intervalSeconds
                ? fmt::format("every {}s", *schedule.intervalSeconds)
                : fmt::format("{} {}", inline_value(schedule.schedule), inline_value(schedule.timezone)),
            schedule.suspended ? "paused" : "active",
            schedule.source == api::HostingProcessScheduleSource::platform ? "run by the platform" : "yours",
            inline_value(schedule.lastSucceededAt.value_or("never")), schedule.cpuRequestMillicores,
            schedule.memoryRequestMib));
    }
    lines.push_back(fmt::format("Runs: {}", runs.runs.size()));
    lines.push_back(fmt::format("Detail: {}", inline_value(runs.detail)));
    return joined(lines);
}

std::string render_process_run_log(const api::HostingProcessRunLogData& log) {
    if (log.source == "unavailable")
        return fmt::format("Run {} output is unavailable: {}", inline_value(log.name), inline_value(log.detail));
    return fmt::format("  {}\n{}", inline_value(log.name), log.output);
}

}  // namespace
}  // namespace application_health_reads

Status run_application_capacity(platform::Context& context, const GlobalOptions& globals,
                                const cli::application::Capacity& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto finding =
        client::call<HostingApplicationCapacityShow>(open.client, {open.company, args.environment, args.uuid});
    if (!finding) return render_api_error(finding.error(), fmt::format("capacity of application {}", args.uuid));
    return print_record_answer(context, output_mode(globals.json), *finding,
                               json::to_json_value<api::HostingApplicationRedLineFindingData>,
                               render_application_capacity(*finding));
}

Status run_application_speed_check(platform::Context& context, const GlobalOptions& globals,
                                   const cli::application::SpeedCheck& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto check = client::call<HostingApplicationSpeedShow>(open.client, {open.company, args.environment, args.uuid});
    if (!check) return render_api_error(check.error(), fmt::format("speed check for application {}", args.uuid));
    return print_record_answer(context, output_mode(globals.json), *check, json::to_json_value<api::HostingSpeedCheckData>,
                               render_speed_check(*check));
}

Status run_application_runs(platform::Context& context, const GlobalOptions& globals,
                            const cli::application::Runs& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto runs = client::call<HostingProcessRunIndex>(open.client, {open.company, args.environment, args.uuid});
    if (!runs) return render_api_error(runs.error(), fmt::format("the process runs for application {}", args.uuid));
    return print_record_answer(context, output_mode(globals.json), *runs, json::to_json_value<api::HostingProcessRunsData>,
                               render_process_runs(*runs));
}

Status run_application_run_log(platform::Context& context, const GlobalOptions& globals,
                               const cli::application::RunLog& args) {
    using namespace application_health_reads;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto log = client::call<HostingProcessRunLog>(open.client, {open.company, args.environment, args.uuid, args.run});
    if (!log) return render_api_error(log.error(), fmt::format("the output of run {}", args.run));
    return print_record_answer(context, output_mode(globals.json), *log, json::to_json_value<api::HostingProcessRunLogData>,
                               render_process_run_log(*log));
}

}  // namespace harbrix
