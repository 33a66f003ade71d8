#pragma once
// The old-host limit options of the command line (a preset and single values laid over it),
// read into the same record the setup wizard fills, and the one-line text that names a set of
// limits after a change's description.

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/groups.hpp"
#include "core/result.hpp"
#include "model/connections/old_host_limits.hpp"
#include "tui/wizard/limits.hpp"

namespace harbrix {

// The value when it lies in the range, else "{name} must be from {lowest} to {highest}
// (got {value})." (exit 2).
Result<std::int64_t> check_limit_in_range(std::string_view name, std::int64_t value, api::LimitRange range);

// "30", "30s" or "2m" (lower-case suffixes only, ASCII digits only) as seconds. The caller trims
// the text and bounds the seconds. A count of minutes too large for the seconds to fit is
// refused with the range message.
Result<std::int64_t> parse_retry_wait_seconds(std::string_view text);

// The preset's values (when given), then each option given laid over them, checked in the
// order --connections, --speed-limit, --requests-per-second, --host-imports, --retry-wait; the
// first refusal is the result. A blank --speed-limit or --retry-wait counts as not given.
Result<tui::OldHostLimits> read_old_host_limit_options(const cli::LimitArgs& args);

// " Limits: 2 at once, speed off, requests a second off." (with a leading space, to follow a
// sentence), or empty when the record names nothing.
std::string describe_old_host_limits(const tui::OldHostLimits& limits);

// True when at least one of the five values is set.
bool names_any_limit(const tui::OldHostLimits& limits);

}  // namespace harbrix
