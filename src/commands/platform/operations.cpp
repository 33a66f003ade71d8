/*
 * Answers the two read commands over platform operations. Both handlers take the same path: they
 * open the client, make one GET-style call, turn a failed call into a rendered error that names
 * what was asked for, and otherwise hand over one record in two shapes. The JSON value and the
 * human text are both built from that record before the output mode picks between them, so a
 * renderer here also runs under --json.
 */
#include "commands/platform/operations.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/platform_reads.hpp"
#include "api/render_error.hpp"
#include "cli/tree/platform.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/platform/platform_client.hpp"
#include "json/write_record.hpp"
#include "model/hosting/backups.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace platform_operations {
namespace {

// Two lines: the samples held stand beside the minimum needed, so the reader can weigh the median
// and p90 below them. With 3 samples and a minimum of 5 the first line ends "3 sample(s) of 5
// needed".
Text render_statistics(const api::HostingOperationStatisticsData& statistics) {
    return text::format("{}: {}, {} sample(s) of {} needed\n  median {}s  p90 {}s", statistics.kind, statistics.status,
                        statistics.samples, statistics.minimumSamples, statistics.medianTotalSeconds,
                        statistics.p90TotalSeconds);
}

// One headline for the operation, then one indented line per step in the order received. Every
// step line brings its own leading line feed, so the text has none at the end, even without steps.
Text render_timeline(const api::HostingOperationTimelineData& timeline) {
    const auto& operation = timeline.operation;
    Text text = text::format("{} {}: {} \xE2\x80\x94 {} ({}) generation {}", operation.kind, operation.sourceRef,
                             operation.status, operation.environmentName, operation.companyName, operation.generation);
    for (const auto& step : timeline.steps) {
        // Only an absent duration reads "running"; a duration of 0 is present and prints as "0ms".
        const Text duration = step.durationMs ? text::format("{}ms", *step.durationMs) : "running";
        // The two separating blanks belong to the error text, so a step without an error class
        // leaves no trailing blanks.
        const Text error = step.errorClass.empty() ? Text() : text::format("  {}", step.errorClass);
        text += text::format("\n  {}  attempt {}  {}  {}{}", step.stepKey, step.attempt, step.status, duration, error);
    }
    return text;
}

}  // namespace
}  // namespace platform_operations

// The kind must be one of the five words exactly as the API writes them; it is checked after
// the client is built and before anything is sent. Without --kind the request has no query.
Status run_platform_operations_list(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::operations::List& args) {
    using namespace platform_operations;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    if (args.kind) {
        // The accepted words come from the enum's own table, while the message below spells them
        // out, so a new kind needs both changed. The comparison is exact: "Build" is refused.
        const auto kinds = wire_words(api::PlatformOperationKind{}).list;
        if (std::find(kinds.begin(), kinds.end(), *args.kind) == kinds.end()) {
            return make_unusable_failure(failure_format(
                "--kind must be one of reconcile, build, update, restore or backup, not {}.", *args.kind));
        }
    }
    // The first braces are the path parameters, none here; the second hold the query.
    auto statistics = client::call<operations::PlatformOperationsIndex>(client, {}, {args.kind});
    if (!statistics) return render_api_error(statistics.error(), "the operation statistics");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("operation-statistics", "statistics", json::to_json_value(*statistics)),
                             render_statistics(*statistics));
}

// The operation goes into the path as typed; no check is made on it here before the request is
// sent.
Status run_platform_operations_show(platform::Context& context, const GlobalOptions& globals,
                                    const cli::platform_command::operations::Show& args) {
    using namespace platform_operations;
    HARBRIX_TRY(ApiClient client, open_platform_client(context, globals));
    auto timeline = client::call<operations::PlatformOperationsShow>(client, {args.operation});
    if (!timeline) return render_api_error(timeline.error(), failure_format("operation {}", args.operation));
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("operation-timeline", "timeline", json::to_json_value(*timeline)),
                             render_timeline(*timeline));
}

}  // namespace harbrix
