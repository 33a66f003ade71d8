#pragma once
// How much CPU, memory and storage an environment or a cluster used over a window: a tree of
// rows, each with its latest point and its history, and the events of the window. Kinds and
// coverage words are kept as the API words them; no text is parsed as a date or a UUID.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingResourceReportPointData {
    std::optional<double> cpuCores;
    std::string cpuCoverage;
    std::optional<double> memoryBytes;
    std::string memoryCoverage;
    std::optional<std::string> observedAt;
    std::optional<double> storageAvailableBytes;
    std::string storageCoverage;
    std::optional<double> storageUsedBytes;
    std::string timestamp;
    friend bool operator==(const HostingResourceReportPointData&,
                           const HostingResourceReportPointData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingResourceReportPointData, (),
                      (cpuCores, cpuCoverage, memoryBytes, memoryCoverage, observedAt,
                       storageAvailableBytes, storageCoverage, storageUsedBytes, timestamp))

// The rows form a tree owned top-down through `children`. Its depth is bounded only by the
// body's nesting allowance, which the reader enforces.
struct HostingResourceReportRowData {
    std::vector<HostingResourceReportRowData> children;
    std::optional<std::string> companySlug;
    std::optional<double> cpuHeadroomCores;
    std::optional<double> cpuLimitCores;
    std::optional<double> cpuPeakCores;
    HostingResourceReportPointData current;
    std::optional<std::string> environmentUuid;
    std::vector<HostingResourceReportPointData> history;
    std::string key;
    std::string kind;
    std::string label;
    std::vector<std::string> members;
    std::optional<double> memoryHeadroomBytes;
    std::optional<double> memoryLimitBytes;
    std::optional<double> memoryPeakBytes;
    friend bool operator==(const HostingResourceReportRowData&,
                           const HostingResourceReportRowData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingResourceReportRowData, (),
                      (children, companySlug, cpuHeadroomCores, cpuLimitCores, cpuPeakCores,
                       current, environmentUuid, history, key, kind, label, members,
                       memoryHeadroomBytes, memoryLimitBytes, memoryPeakBytes))

struct HostingResourceReportEventData {
    std::string kind;
    std::string label;
    std::string timestamp;
    friend bool operator==(const HostingResourceReportEventData&,
                           const HostingResourceReportEventData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingResourceReportEventData, (), (kind, label, timestamp))

struct HostingResourceReportData {
    std::string end;
    std::vector<HostingResourceReportEventData> events;
    std::int64_t page = 0;
    std::int64_t pageSize = 0;
    std::string start;
    std::int64_t stepSeconds = 0;
    HostingResourceReportRowData summary;
    std::int64_t total = 0;
    friend bool operator==(const HostingResourceReportData&,
                           const HostingResourceReportData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingResourceReportData, (),
                      (end, events, page, pageSize, start, stepSeconds, summary, total))

}  // namespace harbrix::api
