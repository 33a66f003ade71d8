#pragma once
// When repeated work runs: file imports from an old host and database backup schedules share
// one schedule record. Its instants are the API's text, not parsed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

enum class FileImportScheduleType : std::uint8_t { once, cron, cron_until };
constexpr auto wire_words(FileImportScheduleType) {
    return json::words("once", "cron", "cron-until");
}

struct HostingFileImportScheduleData {
    std::int64_t failedRuns = 0;  // in a row
    std::optional<std::string> nextRunAt;
    std::vector<std::string> nextRuns;
    std::vector<std::string> patterns;  // cron patterns
    std::optional<std::string> pausedAt;
    std::string summary;  // the platform's one-line description, shown as it comes
    std::optional<std::string> timezone;
    FileImportScheduleType type = FileImportScheduleType::once;
    std::optional<std::string> untilAt;  // the end of a cron-until schedule
    friend bool operator==(const HostingFileImportScheduleData&,
                           const HostingFileImportScheduleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingFileImportScheduleData, (),
                      (failedRuns, nextRunAt, nextRuns, patterns, pausedAt, summary, timezone, type,
                       untilAt))

}  // namespace harbrix::api
