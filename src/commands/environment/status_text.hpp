#pragma once
// An environment as human text: the status block its answers print, the text of an
// environment write's outcome, the allocation lines and one application's runtime line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/hosting/environment.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Lines joined by "\n", no line end after the last.
Text render_environment_status(const api::HostingEnvironmentData& environment);

Text render_environment_write_outcome(const WriteOutcome<api::HostingEnvironmentData>& outcome);

// "  commits ..." and "  sharing ceiling ...".
std::pair<Text, Text> render_allocation_summary(const api::HostingAllocationSummaryData& summary);

// A committed ratio as a whole percentage: halves away from zero, NaN 0, saturated at the ends
// of the 64-bit range.
std::int64_t committed_percentage(double ratio);

// Empty when neither version is known; the suffix follows the last version. One line, which a
// write's description takes as it is and an answer as a value.
std::string render_runtime_line(const std::optional<std::string>& requested,
                                const std::optional<std::string>& serving, std::string_view suffix);

}  // namespace harbrix
