/*
 * Checks the `--range` text, renders a resource report and saves a CSV export on behalf of the
 * report commands. A range is matched to a window and turned back into text from one fixed table,
 * so what goes into the query is the table's spelling. A report is printed either as its JSON
 * value or as a heading followed by a tree of rows, which a recursive renderer appends to one
 * shared list of lines. A saved export is announced only once its write has succeeded.
 */
#include "commands/resource_report/report_output.hpp"

#include <fmt/format.h>

#include <iterator>
#include <utility>
#include <variant>

#include "cli/inputs.hpp"
#include "json/write_record.hpp"
#include "output/decimal.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace resource_report_report_output {
namespace {

// Indexed by ResourceReportWindow: Day is 0, Week 1, Month 2. Keep both in the same order, since
// the casts below check nothing.
constexpr std::string_view kWindowTexts[] = {"24h", "7d", "30d"};

}  // namespace
}  // namespace resource_report_report_output

std::optional<ResourceReportWindow> parse_resource_report_window_value(std::string_view text) {
    using namespace resource_report_report_output;
    for (std::size_t i = 0; i < std::size(kWindowTexts); ++i) {
        // `7d` matches at index 1 and so becomes Week.
        if (text == kWindowTexts[i]) return static_cast<ResourceReportWindow>(i);
    }
    return std::nullopt;
}

std::string_view resource_report_window_text(ResourceReportWindow window) {
    using namespace resource_report_report_output;
    return kWindowTexts[static_cast<std::size_t>(window)];
}

Result<std::optional<std::string_view>> read_resource_report_range(const std::optional<std::string>& range) {
    if (!range) return std::optional<std::string_view>();
    auto window = parse_resource_report_window_value(*range);
    if (!window) return make_unusable_failure("Unknown resource report range.");
    // The view points into the static table, not into `range`, so it stays valid after the
    // caller's string is gone.
    return std::optional<std::string_view>(resource_report_window_text(*window));
}

std::string format_resource_quantity(std::optional<double> value, std::string_view unit, std::string_view coverage) {
    // A measured zero is still a value and prints with its unit; only an absent one falls back to
    // the coverage.
    if (!value) return std::string(coverage);
    return fmt::format("{} {} ({})", format_shortest_decimal(*value), unit, coverage);
}

void render_resource_report_rows(const api::HostingResourceReportRowData& row, std::size_t depth,
                                 std::vector<Text>& lines) {
    const auto& point = row.current;
    lines.push_back(text::format(
        "{}{} [{}]  CPU {}  Memory {}  Storage {}", std::string(depth * 2, ' '), row.label, row.key,
        format_resource_quantity(point.cpuCores, "cores", point.cpuCoverage),
        format_resource_quantity(point.memoryBytes, "bytes", point.memoryCoverage),
        format_resource_quantity(point.storageUsedBytes, "bytes", point.storageCoverage)));
    // The parent's line is already in the list, so children follow it directly, and recursion goes
    // as deep as the report's tree.
    for (const auto& child : row.children) render_resource_report_rows(child, depth + 1, lines);
}

Status print_resource_report(platform::Context& context, OutputMode mode, const api::HostingResourceReportData& report) {
    // JSON mode returns before any text is built.
    if (mode == OutputMode::Json) return print_read_answer(context, mode, json::to_json_value(report), {});
    std::vector<Text> lines{text::format("{} to {} (page {}, {} total)", report.start, report.end,
                                         report.page, report.total)};
    render_resource_report_rows(report.summary, 0, lines);
    return print_read_answer(context, mode, Json(), text::join(lines, "\n"));
}

Status save_resource_report_csv(platform::Context& context, OutputMode mode, const std::filesystem::path& path,
                                std::string_view bytes) {
    using namespace resource_report_report_output;
    // Shown as given, with bytes that are not UTF-8 replaced: a saved file is reported as saved
    // even when its name cannot be JSON text as it stands.
    const std::string shown = cli::path_display_text(path);
    // A new private file that takes the name only once it is complete, and never over a file
    // that is there by then: an existing path stays as it was.
    HARBRIX_CHECK(write_private_file(path.string(), shown, bytes));
    Json saved = Json::object();
    saved["savedTo"] = shown;
    return print_read_answer(context, mode, saved, text::format("Saved CSV to {}.", shown));
}

}  // namespace harbrix
