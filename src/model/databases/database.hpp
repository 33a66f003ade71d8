#pragma once
// One database as an application or its reviews carry it. It stands apart from the rest of the
// database records so that the application records can hold it while the database import
// review, in turn, holds an application recovery review.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// The kind of a workload; a database's engine is one of them (in practice mariadb, postgres or
// mysql). The words are those of the application types, in the same order.
using WorkloadType = ApplicationType;

// A service's retirement has the same members.
struct HostingDatabaseRetirementData {
    std::optional<std::string> appliedAt;
    std::optional<std::int64_t> desiredGeneration;  // the environment generation it was recorded at
    std::optional<std::string> failure;
    std::string notice;
    std::optional<std::string> requestedAt;
    std::string status;  // the platform's own word, shown as received
    friend bool operator==(const HostingDatabaseRetirementData&,
                           const HostingDatabaseRetirementData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseRetirementData, (),
                      (appliedAt, desiredGeneration, failure, notice, requestedAt, status))

// `grants` keeps every entry as the API sent it: an object with text members `application` and
// `workloadUuid` names one consumer, anything else is kept and names none. `extensions` tells
// "no list" (null) from an empty list.
struct HostingDatabaseData {
    std::optional<std::string> application;
    std::optional<std::string> configurationKey;
    std::string databaseName;
    WorkloadType engine = WorkloadType::mariadb;
    std::optional<std::vector<std::string>> extensions;
    std::vector<json::Json> grants;
    std::optional<HostingDatabaseRetirementData> retirement;
    std::string server;
    std::string userName;
    std::string uuid;
    std::optional<std::string> workloadUuid;  // empty: the environment itself owns the database
    friend bool operator==(const HostingDatabaseData&, const HostingDatabaseData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDatabaseData, (),
                      (application, configurationKey, databaseName, engine, extensions, grants,
                       retirement, server, userName, uuid, workloadUuid))

}  // namespace harbrix::api
