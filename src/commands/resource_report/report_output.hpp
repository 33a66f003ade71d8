#pragma once
// What every resource report shares: the window `--range` names, the report's text and JSON
// forms, and the CSV export saved into a new private file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "model/hosting/resource_report.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"

namespace harbrix {

enum class ResourceReportWindow : std::uint8_t { Day, Week, Month };

// Exactly "24h", "7d" or "30d"; anything else (another case, a space) is no window.
std::optional<ResourceReportWindow> parse_resource_report_window_value(std::string_view text);
std::string_view resource_report_window_text(ResourceReportWindow window);

// The `range` query value of `--range`, or the refusal "Unknown resource report range.".
Result<std::optional<std::string_view>> read_resource_report_range(const std::optional<std::string>& range);

// "0.5 cores (complete)"; the coverage alone when there is no value.
std::string format_resource_quantity(std::optional<double> value, std::string_view unit, std::string_view coverage);

// One line for the row, indented two spaces per level, then each child's, depth first.
void render_resource_report_rows(const api::HostingResourceReportRowData& row, std::size_t depth,
                                 std::vector<Text>& lines);

Status print_resource_report(platform::Context& context, OutputMode mode, const api::HostingResourceReportData& report);

// Writes the bytes as they came into a new file only this user may read, never over an existing
// one and never leaving a part-written file, then says where they went.
Status save_resource_report_csv(platform::Context& context, OutputMode mode, const std::filesystem::path& path,
                                std::string_view bytes);

}  // namespace harbrix
