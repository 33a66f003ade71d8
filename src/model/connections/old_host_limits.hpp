#pragma once
// How hard a copy may press on an old host: the limits a provider connection carries, the
// presets that name a set of them in one word, and the range of each value. The command line's
// help and checks and the setup wizard's step all read them from here. Light on purpose (no
// JSON): the command model and the terminal wizard include it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace harbrix::api {

// A limit that may be left unsaid, said to be absent ("none": no limit, or the built-in
// wait), or given.
template <typename T>
struct LimitSetting {
    enum class State : std::uint8_t { NotSet, None, Value };
    State state = State::NotSet;
    T value{};

    static LimitSetting not_set() { return {}; }
    static LimitSetting none() { return {State::None, T{}}; }
    static LimitSetting of(T given) { return {State::Value, std::move(given)}; }
    [[nodiscard]] bool is_set() const { return state != State::NotSet; }
    friend bool operator==(const LimitSetting&, const LimitSetting&) = default;
};

struct OldHostLimits {
    std::optional<std::uint32_t> connections;
    std::optional<std::uint32_t> hostImports;
    LimitSetting<std::uint32_t> requestsPerSecond;
    LimitSetting<std::uint32_t> retryWaitSeconds;
    LimitSetting<std::string> speedLimit;
    friend bool operator==(const OldHostLimits&, const OldHostLimits&) = default;
};

// The numbers are the wizard's choice values.
enum class OldHostLimitsPreset : std::uint8_t {
    Normal = 0,
    Gentle = 1,
    VeryGentle = 2,
    Custom = 255,  // the values under the wizard's Advanced part; no word on the command line
};

// The values the platform accepts, both ends included.
struct LimitRange {
    std::int64_t lowest;
    std::int64_t highest;
};
inline constexpr LimitRange kConnectionsRange{1, 8};
inline constexpr LimitRange kRequestsPerSecondRange{1, 20};
inline constexpr LimitRange kHostImportsRange{1, 4};
inline constexpr LimitRange kRetryWaitSecondsRange{1, 600};

// "1-8": a range as the help and the wizard's labels show it.
[[nodiscard]] inline std::string range_text(LimitRange range) {
    return std::to_string(range.lowest) + "-" + std::to_string(range.highest);
}
// The longest retry wait in whole minutes, as "10m".
[[nodiscard]] inline std::string longest_retry_wait_text() {
    return std::to_string(kRetryWaitSecondsRange.highest / 60) + "m";
}

// The limits a preset sets; never hostImports or retryWaitSeconds, and nothing for Custom.
[[nodiscard]] inline OldHostLimits make_old_host_limits_for_preset(OldHostLimitsPreset preset) {
    OldHostLimits limits;
    switch (preset) {
        case OldHostLimitsPreset::Normal:
            limits.connections = 2;
            limits.requestsPerSecond = LimitSetting<std::uint32_t>::none();
            limits.speedLimit = LimitSetting<std::string>::none();
            break;
        case OldHostLimitsPreset::Gentle:
            limits.connections = 1;
            limits.requestsPerSecond = LimitSetting<std::uint32_t>::of(2);
            limits.speedLimit = LimitSetting<std::string>::none();
            break;
        case OldHostLimitsPreset::VeryGentle:
            limits.connections = 1;
            limits.requestsPerSecond = LimitSetting<std::uint32_t>::of(1);
            limits.speedLimit = LimitSetting<std::string>::of("1M");
            break;
        case OldHostLimitsPreset::Custom:
            break;
    }
    return limits;
}

}  // namespace harbrix::api
