#pragma once
// One workload of an environment (an application or a service), with its web-server choices,
// its Valkey settings and endpoints, and the runtime last applied to it. Identifiers, names,
// versions, hosts and times hold the API's text; no type, version or web server is checked
// against a list: the web servers a workload may run come with it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/applications/application.hpp"
#include "model/applications/tuning.hpp"
#include "model/hosting/addresses_and_volumes.hpp"
#include "model/hosting/resources.hpp"
#include "json/record.hpp"

namespace harbrix::api {

enum class ValkeyAuth : std::uint8_t { required, none };
constexpr auto wire_words(ValkeyAuth) { return json::words("required", "none"); }

// "aof" keeps an append-only file.
enum class ValkeyPersistence : std::uint8_t { none, aof };
constexpr auto wire_words(ValkeyPersistence) { return json::words("none", "aof"); }

enum class ValkeyTls : std::uint8_t { required, optional };
constexpr auto wire_words(ValkeyTls) { return json::words("required", "optional"); }

struct HostingWebServerOptionData {
    std::string detail;
    std::string label;
    std::string value;  // the word that names the web server
    friend bool operator==(const HostingWebServerOptionData&, const HostingWebServerOptionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebServerOptionData, (), (detail, label, value))

struct HostingWebServerCapabilitiesData {
    std::string default_;
    std::vector<HostingWebServerOptionData> options;
    friend bool operator==(const HostingWebServerCapabilitiesData&,
                           const HostingWebServerCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWebServerCapabilitiesData, (), (default_, options))

struct HostingValkeyEndpointData {
    std::string host;
    std::string kind;
    std::int64_t port = 0;
    std::optional<std::string> warning;
    friend bool operator==(const HostingValkeyEndpointData&, const HostingValkeyEndpointData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingValkeyEndpointData, (), (host, kind, port, warning))

struct HostingValkeySettingsData {
    ValkeyAuth auth = ValkeyAuth::required;
    ValkeyPersistence persistence = ValkeyPersistence::none;
    ValkeyTls tls = ValkeyTls::required;
    friend bool operator==(const HostingValkeySettingsData&, const HostingValkeySettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingValkeySettingsData, (), (auth, persistence, tls))

// Names a secret's key and whether a value is recorded for it, never the value.
struct HostingWorkloadRuntimeSecretData {
    std::string key;
    bool recorded = false;
    bool required = false;
    friend bool operator==(const HostingWorkloadRuntimeSecretData&,
                           const HostingWorkloadRuntimeSecretData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWorkloadRuntimeSecretData, (), (key, recorded, required))

struct HostingWorkloadRuntimeData {
    std::string appliedAt;
    std::vector<std::string> command;
    std::string image;
    std::int64_t port = 0;
    std::string revisionUuid;  // the revision the runtime was applied from
    std::vector<HostingWorkloadRuntimeSecretData> secrets;
    friend bool operator==(const HostingWorkloadRuntimeData&, const HostingWorkloadRuntimeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWorkloadRuntimeData, (),
                      (appliedAt, command, image, port, revisionUuid, secrets))

// The `...Effective` members are what is in effect; `runtimeVersion` and `webServer` what was
// asked for.
struct HostingWorkloadData {
    std::optional<HostingApplicationAddressData> address;
    HostingWorkloadBoundsData bounds;
    HostingApplicationCapabilitiesData capabilities;
    std::vector<std::string> generatedHostnames;
    std::optional<std::string> hostname;
    std::string label;
    std::string name;
    std::string objectName;
    std::int64_t replicas = 0;
    bool requiresBuild = false;
    HostingResourceData resources;
    std::optional<HostingWorkloadRuntimeData> runtime;  // the runtime last applied
    std::optional<std::string> runtimeVersion;
    std::optional<std::string> runtimeVersionEffective;
    HostingWorkloadTuningData tuning;
    std::string type;
    std::string typeName;
    std::string uuid;
    std::optional<HostingValkeySettingsData> valkey;
    std::vector<HostingValkeyEndpointData> valkeyEndpoints;
    std::optional<std::string> webServer;
    std::optional<HostingWebServerCapabilitiesData> webServerCapabilities;
    std::optional<std::string> webServerEffective;
    friend bool operator==(const HostingWorkloadData&, const HostingWorkloadData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWorkloadData, (),
                      (address, bounds, capabilities, generatedHostnames, hostname, label, name,
                       objectName, replicas, requiresBuild, resources, runtime, runtimeVersion,
                       runtimeVersionEffective, tuning, type, typeName, uuid, valkey,
                       valkeyEndpoints, webServer, webServerCapabilities, webServerEffective))

}  // namespace harbrix::api
