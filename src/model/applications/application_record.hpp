#pragma once
// One application of an environment in full (the answer of show, create, update and runtime),
// its administrator sign-in, and the short form that lists and reviews carry. Times are the
// API's text; types, runtimes and web servers are its words, any text accepted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/application.hpp"
#include "model/applications/tuning.hpp"
#include "model/databases/database.hpp"
#include "model/hosting/domains.hpp"
#include "model/hosting/resources.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The record holds no password: `passwordVersion` only tells that it changed.
struct HostingAdministratorData {
    bool canManage = false;
    std::string email;
    std::string loginUrl;
    std::string name;
    std::int64_t passwordVersion = 0;
    std::string type;
    std::string username;
    std::string workloadUuid;
    friend bool operator==(const HostingAdministratorData&, const HostingAdministratorData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAdministratorData, (),
                      (canManage, email, loginUrl, name, passwordVersion, type, username,
                       workloadUuid))

// `runtimeVersion` and `webServer` are what was asked for, the `...Effective` members what
// serves; no `runtimeRevision` means the application was not yet built.
struct HostingApplicationData {
    std::optional<HostingAdministratorData> administrator;
    HostingWorkloadBoundsData bounds;
    bool canManage = false;
    HostingApplicationCapabilitiesData capabilities;
    std::optional<HostingDatabaseData> database;
    std::vector<HostingDomainData> domains;
    std::string environmentName;
    std::string environmentUuid;
    std::vector<std::string> generatedHostnames;
    std::optional<std::string> hostname;
    std::string label;
    std::string name;
    std::string objectName;
    std::int64_t replicas = 0;
    HostingResourceData resources;
    std::optional<std::int64_t> runtimeRevision;
    std::optional<std::string> runtimeVersion;
    std::optional<std::string> runtimeVersionEffective;
    std::optional<std::string> stoppedAt;
    HostingWorkloadTuningData tuning;
    std::string type;
    std::string typeName;
    std::string uuid;
    std::optional<std::string> webServer;
    std::optional<std::string> webServerEffective;
    friend bool operator==(const HostingApplicationData&, const HostingApplicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationData, (),
                      (administrator, bounds, canManage, capabilities, database, domains,
                       environmentName, environmentUuid, generatedHostnames, hostname, label, name,
                       objectName, replicas, resources, runtimeRevision, runtimeVersion,
                       runtimeVersionEffective, stoppedAt, tuning, type, typeName, uuid, webServer,
                       webServerEffective))

// The members of the full record that a list shows, under the same names.
struct HostingApplicationSummaryData {
    std::optional<HostingDatabaseData> database;
    std::optional<std::string> hostname;
    std::string label;
    std::string name;
    std::int64_t replicas = 0;
    std::optional<std::string> runtimeVersion;
    std::optional<std::string> runtimeVersionEffective;
    std::string type;
    std::string typeName;
    std::string uuid;
    std::optional<std::string> webServer;
    std::optional<std::string> webServerEffective;
    friend bool operator==(const HostingApplicationSummaryData&,
                           const HostingApplicationSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationSummaryData, (),
                      (database, hostname, label, name, replicas, runtimeVersion,
                       runtimeVersionEffective, type, typeName, uuid, webServer, webServerEffective))

// The whole list of an environment's applications, in the API's order; it is not paged.
struct HostingApplicationPageData {
    std::vector<HostingApplicationSummaryData> applications;
    bool canManage = false;
    std::string environmentUuid;
    friend bool operator==(const HostingApplicationPageData&, const HostingApplicationPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationPageData, (), (applications, canManage, environmentUuid))

}  // namespace harbrix::api
