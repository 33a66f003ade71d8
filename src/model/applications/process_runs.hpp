#pragma once
// An application's scheduled processes and recent runs, the captured output of one run, and the
// answer to starting a schedule at once. Times, schedules, time zones and the runs' kinds and
// statuses are the API's text, never parsed or checked against a list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Who declared the schedule: the application itself, or the platform.
enum class HostingProcessScheduleSource : std::uint8_t { declared, platform };
constexpr auto wire_words(HostingProcessScheduleSource) { return json::words("declared", "platform"); }

// Runs either every `intervalSeconds` or on `schedule` in `timezone`.
struct HostingProcessScheduleData {
    std::int64_t activeRuns = 0;
    std::string concurrencyPolicy;
    std::int64_t cpuRequestMillicores = 0;
    std::optional<std::int64_t> intervalSeconds;
    std::string key;
    std::optional<std::string> lastScheduledAt;
    std::optional<std::string> lastSucceededAt;
    std::int64_t memoryRequestMib = 0;
    std::string name;
    std::string schedule;
    HostingProcessScheduleSource source = HostingProcessScheduleSource::declared;
    std::optional<std::string> summary;
    bool suspended = false;
    std::string timezone;
    friend bool operator==(const HostingProcessScheduleData&, const HostingProcessScheduleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProcessScheduleData, (),
                      (activeRuns, concurrencyPolicy, cpuRequestMillicores, intervalSeconds, key,
                       lastScheduledAt, lastSucceededAt, memoryRequestMib, name, schedule, source,
                       summary, suspended, timezone))

struct HostingProcessRunData {
    std::optional<std::string> command;
    std::optional<std::int64_t> durationSeconds;
    std::optional<std::string> finishedAt;
    std::string kind;
    std::optional<std::string> message;
    std::string name;  // names the run's log
    std::optional<std::string> processKey;
    std::optional<std::string> reason;
    std::optional<std::string> release;
    std::optional<std::string> revision;
    std::optional<std::string> scheduledAt;
    std::optional<std::string> startedAt;
    std::string status;
    friend bool operator==(const HostingProcessRunData&, const HostingProcessRunData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProcessRunData, (),
                      (command, durationSeconds, finishedAt, kind, message, name, processKey, reason,
                       release, revision, scheduledAt, startedAt, status))

struct HostingProcessRunsData {
    std::string detail;
    std::vector<HostingProcessRunData> runs;
    std::vector<HostingProcessScheduleData> schedules;
    std::string source;
    friend bool operator==(const HostingProcessRunsData&, const HostingProcessRunsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProcessRunsData, (), (detail, runs, schedules, source))

// A `source` of "unavailable" means there is no output, and `detail` says why.
struct HostingProcessRunLogData {
    std::string detail;
    std::string name;
    std::string output;
    std::string source;
    friend bool operator==(const HostingProcessRunLogData&, const HostingProcessRunLogData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProcessRunLogData, (), (detail, name, output, source))

struct HostingProcessScheduleRunData {
    std::string message;
    std::string runName;
    std::string runToken;
    std::string scheduleKey;
    friend bool operator==(const HostingProcessScheduleRunData&,
                           const HostingProcessScheduleRunData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingProcessScheduleRunData, (), (message, runName, runToken, scheduleKey))

}  // namespace harbrix::api
