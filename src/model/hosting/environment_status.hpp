#pragma once
// What the platform reports of an environment as it runs: the reconcile status of declared
// state (also held by services, caches and access settings), and the live log answer with the
// recent lines of each container.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/applications/builds.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// `status` is the platform's own word and `observedAt` its own time text; neither is parsed.
struct HostingEnvironmentStatusData {
    std::int64_t appliedGeneration = 0;
    std::optional<HostingFailureExplanationData> explanation;  // why the last attempt failed
    std::int64_t generation = 0;
    std::string message;
    std::optional<std::string> observedAt;
    std::string status;
    friend bool operator==(const HostingEnvironmentStatusData&,
                           const HostingEnvironmentStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentStatusData, (),
                      (appliedGeneration, explanation, generation, message, observedAt, status))

struct HostingEnvironmentLogEntryData {
    std::optional<std::string> applicationUuid;
    std::string container;
    std::vector<std::string> lines;
    std::string name;
    std::string pod;
    friend bool operator==(const HostingEnvironmentLogEntryData&,
                           const HostingEnvironmentLogEntryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentLogEntryData, (),
                      (applicationUuid, container, lines, name, pod))

struct HostingEnvironmentLogsData {
    std::string detail;
    std::vector<HostingEnvironmentLogEntryData> entries;  // one per container
    std::string environmentUuid;
    std::string source;
    friend bool operator==(const HostingEnvironmentLogsData&, const HostingEnvironmentLogsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentLogsData, (), (detail, entries, environmentUuid, source))

}  // namespace harbrix::api
