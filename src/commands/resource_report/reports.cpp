// The resource reports. Each is one request: the report, printed, or without reading it the CSV
// export, whose bytes are saved as they came whatever type the answer declares. The file is made
// only after the whole export arrived, so a failed request never leaves one behind.

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/client/frame_bytes.hpp"
#include "api/operations/resource_reports.hpp"
#include "api/render_error.hpp"
#include "cli/tree/resource_report.hpp"
#include "commands/common/company_client.hpp"
#include "commands/resource_report/report_output.hpp"
#include "commands/resource_report/resource_report.hpp"
#include "json/write_record.hpp"
#include "store/access.hpp"

namespace harbrix {
namespace resource_report_reports {
namespace {

// The names the failure messages use for the two possible requests. One run makes just one of
// them, so one of the two goes unused.
struct ReportSubjects {
    FailureMessage report;
    FailureMessage csv;
};

// The report or its export, by whether --out is given; both read the same window.
template <class Show, class Export>
Status read_environment_report(platform::Context& context, const GlobalOptions& globals,
                               const cli::ResourceReportArgs& args, ReportSubjects subjects) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Settled after the client but before the report or export is requested, so an unknown range
    // never reaches either endpoint.
    HARBRIX_TRY(std::optional<std::string_view> range, read_resource_report_range(args.range));
    const OutputMode mode = output_mode(globals.json);
    // Show and Export must accept the same path values and query, because both calls are written
    // with identical ones. With `--out` the report itself is never requested.
    if (args.out) {
        auto csv = client::call_for_bytes<Export>(open.client, {open.company, args.uuid}, {range, args.end});
        if (!csv) return render_api_error(csv.error(), subjects.csv);
        return save_resource_report_csv(context, mode, *args.out, csv->bytes);
    }
    // Without `--range` the optional stays empty and is passed on like that; no default window is
    // chosen here.
    auto report = client::call<Show>(open.client, {open.company, args.uuid}, {range, args.end});
    if (!report) return render_api_error(report.error(), subjects.report);
    return print_resource_report(context, mode, *report);
}

// The line break goes in front of each cluster but the first, so the text has no trailing one.
// Testing the text for emptiness is enough, because each line holds at least the two spaces
// between uuid and name.
Text render_clusters_text(const api::HostingResourceReportClustersData& answer) {
    if (answer.clusters.empty()) return "No clusters.";
    Text text;
    for (const auto& cluster : answer.clusters) {
        if (!text.empty())
            text += "\n";
        text += text::format("{}  {}", cluster.uuid, cluster.name);
    }
    return text;
}

}  // namespace
}  // namespace resource_report_reports

Status run_resource_report_environment(platform::Context& context, const GlobalOptions& globals,
                                       const cli::resource_report::Environment& args) {
    using namespace resource_report_reports;
    // The braces fill ReportSubjects in order, the report's name and then the CSV's. Both have the
    // same type, so swapping them would compile and mislabel the failures.
    return read_environment_report<operations::HostingEnvironmentsResourceReportShow,
                                   operations::HostingEnvironmentsResourceReportExport>(
        context, globals, args.report, {"the environment resource report", "the environment resource report CSV"});
}

Status run_resource_report_operator_environment(platform::Context& context, const GlobalOptions& globals,
                                                const cli::resource_report::OperatorEnvironment& args) {
    using namespace resource_report_reports;
    // Differs from the command above in its pair of operations and its names. It shares the
    // template, so it too opens a company client and sends the company in the path.
    return read_environment_report<operations::PlatformHostingResourceReportEnvironmentShow,
                                   operations::PlatformHostingResourceReportEnvironmentExport>(
        context, globals, args.report,
        {"the operator environment resource report", "the operator environment resource report CSV"});
}

Status run_resource_report_clusters(platform::Context& context, const GlobalOptions& globals,
                                    const cli::resource_report::Clusters&) {
    using namespace resource_report_reports;
    // A plain API client with no company: neither the cluster list nor a cluster's report has one
    // in its path values.
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto answer = client::call<operations::PlatformHostingResourceReportClusters>(client, {});
    if (!answer) return render_api_error(answer.error(), "the resource report clusters");
    // Starts as an array so that an empty answer still gives `{"clusters": []}` in JSON, while the
    // text form says `No clusters.`
    Json clusters = Json::array();
    for (const auto& cluster : answer->clusters) clusters.push_back(json::to_json_value(cluster));
    Json document = Json::object();
    document["clusters"] = std::move(clusters);
    return print_read_answer(context, output_mode(globals.json), document, render_clusters_text(*answer));
}

Status run_resource_report_cluster(platform::Context& context, const GlobalOptions& globals,
                                   const cli::resource_report::Cluster& args) {
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // An absent page size passes and is sent on as absent. A given one must be one of the three
    // sizes: 25 goes through, 20 is refused before any report is requested.
    if (args.per_page && *args.per_page != 10 && *args.per_page != 25 && *args.per_page != 50) {
        return make_unusable_failure("--per-page must be 10, 25 or 50.");
    }
    const cli::ResourceReportArgs& report = args.report;
    HARBRIX_TRY(std::optional<std::string_view> range, read_resource_report_range(report.range));
    const OutputMode mode = output_mode(globals.json);
    if (report.out) {
        // The export carries the same page, page size and group as the printed report, so the
        // paging options are sent along with `--out` too.
        auto csv = client::call_for_bytes<operations::PlatformHostingResourceReportClusterExport>(
            client, {report.uuid}, {range, report.end, args.page, args.per_page, args.group});
        if (!csv) return render_api_error(csv.error(), "the cluster resource report CSV");
        return save_resource_report_csv(context, mode, *report.out, csv->bytes);
    }
    // The query values are positional: range, end, page, page size, group. Keep this list in step
    // with the export's above, or the two would describe different reports.
    auto answer = client::call<operations::PlatformHostingResourceReportClusterShow>(
        client, {report.uuid}, {range, report.end, args.page, args.per_page, args.group});
    if (!answer) return render_api_error(answer.error(), "the cluster resource report");
    return print_resource_report(context, mode, *answer);
}

}  // namespace harbrix
