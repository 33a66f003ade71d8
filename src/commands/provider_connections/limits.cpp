#include "commands/provider_connections/limits.hpp"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "core/failure.hpp"
#include "core/strings.hpp"

namespace harbrix {
namespace provider_connections_limits {
namespace {

CommandFailure retry_wait_grammar_failure(std::string_view text) {
    return make_unusable_failure(failure_format("--retry-wait must be seconds such as 30, 30s or 2m (got \"{}\").", text));
}

// Every accepted value lies inside its range, which fits the record's unsigned members.
std::uint32_t narrow(std::int64_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace
}  // namespace provider_connections_limits

Result<std::int64_t> check_limit_in_range(std::string_view name, std::int64_t value, api::LimitRange range) {
    if (value < range.lowest || value > range.highest) {
        return make_unusable_failure(
            failure_format("{} must be from {} to {} (got {}).", name, range.lowest, range.highest, value));
    }
    return value;
}

Result<std::int64_t> parse_retry_wait_seconds(std::string_view text) {
    using namespace provider_connections_limits;
    tui::RetryWaitReading reading = tui::read_retry_wait(text);
    switch (reading.outcome) {
        case tui::RetryWaitReading::Outcome::Seconds:
            return reading.seconds;
        case tui::RetryWaitReading::Outcome::OutOfRange:
            return make_unusable_failure(failure_format("--retry-wait must be from {} to {} (got {}).",
                                                     api::kRetryWaitSecondsRange.lowest,
                                                     api::kRetryWaitSecondsRange.highest, reading.out_of_range));
        case tui::RetryWaitReading::Outcome::NotAWait:
            break;
    }
    return retry_wait_grammar_failure(text);
}

Result<tui::OldHostLimits> read_old_host_limit_options(const cli::LimitArgs& args) {
    using namespace provider_connections_limits;
    tui::OldHostLimits limits;
    if (args.preset) limits = api::make_old_host_limits_for_preset(*args.preset);
    if (args.connections) {
        HARBRIX_TRY(std::int64_t connections, check_limit_in_range("--connections", *args.connections, api::kConnectionsRange));
        limits.connections = narrow(connections);
    }
    if (args.speed_limit) {
        std::string speed(trim_ascii_whitespace(*args.speed_limit));
        if (!speed.empty()) limits.speedLimit = tui::LimitSetting<std::string>::of(std::move(speed));
    }
    if (args.requests_per_second) {
        HARBRIX_TRY(std::int64_t requests,
                    check_limit_in_range("--requests-per-second", *args.requests_per_second,
                                         api::kRequestsPerSecondRange));
        limits.requestsPerSecond = tui::LimitSetting<std::uint32_t>::of(narrow(requests));
    }
    if (args.host_imports) {
        HARBRIX_TRY(std::int64_t imports, check_limit_in_range("--host-imports", *args.host_imports, api::kHostImportsRange));
        limits.hostImports = narrow(imports);
    }
    if (args.retry_wait) {
        std::string_view wait = trim_ascii_whitespace(*args.retry_wait);
        if (!wait.empty()) {
            HARBRIX_TRY(std::int64_t seconds, parse_retry_wait_seconds(wait));
            HARBRIX_TRY(seconds, check_limit_in_range("--retry-wait", seconds, api::kRetryWaitSecondsRange));
            limits.retryWaitSeconds = tui::LimitSetting<std::uint32_t>::of(narrow(seconds));
        }
    }
    return limits;
}

std::string describe_old_host_limits(const tui::OldHostLimits& limits) {
    using State = tui::LimitSetting<std::uint32_t>::State;
    std::vector<std::string> pieces;
    if (limits.connections) pieces.push_back(fmt::format("{} at once", *limits.connections));
    if (limits.speedLimit.is_set()) {
        pieces.push_back(fmt::format("speed {}", limits.speedLimit.state == tui::LimitSetting<std::string>::State::None
                                                     ? std::string("off")
                                                     : limits.speedLimit.value));
    }
    if (limits.requestsPerSecond.is_set()) {
        pieces.push_back(limits.requestsPerSecond.state == State::None
                             ? std::string("requests a second off")
                             : fmt::format("requests a second {}", limits.requestsPerSecond.value));
    }
    if (limits.hostImports) pieces.push_back(fmt::format("{} imports to this host", *limits.hostImports));
    if (limits.retryWaitSeconds.is_set()) {
        pieces.push_back(limits.retryWaitSeconds.state == State::None
                             ? std::string("retry wait built-in")
                             : fmt::format("retry wait {}s", limits.retryWaitSeconds.value));
    }
    if (pieces.empty()) return {};
    return fmt::format(" Limits: {}.", fmt::join(pieces, ", "));
}

bool names_any_limit(const tui::OldHostLimits& limits) {
    return limits.connections || limits.hostImports || limits.requestsPerSecond.is_set() ||
           limits.retryWaitSeconds.is_set() || limits.speedLimit.is_set();
}

}  // namespace harbrix
