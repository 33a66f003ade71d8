#pragma once
// What an application's type allows and offers: its sizing bounds and its capabilities, with the
// sign-in settings and published outputs of a curated component. Workloads of an environment
// carry the same records.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

// CPU in millicores, memory in MiB. Minimum, recommended and maximum are not compared with each
// other: the platform's figures are shown as it sent them.
struct HostingWorkloadBoundsData {
    std::int64_t maximumCpuLimitMillicores = 0;
    std::int64_t maximumReplicas = 0;
    std::int64_t minimumCpuLimitMillicores = 0;
    std::int64_t minimumMemoryLimitMib = 0;
    std::int64_t minimumReplicas = 0;
    std::int64_t recommendedCpuLimitMillicores = 0;
    std::int64_t recommendedMemoryLimitMib = 0;
    friend bool operator==(const HostingWorkloadBoundsData&, const HostingWorkloadBoundsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWorkloadBoundsData, (),
                      (maximumCpuLimitMillicores, maximumReplicas, minimumCpuLimitMillicores,
                       minimumMemoryLimitMib, minimumReplicas, recommendedCpuLimitMillicores,
                       recommendedMemoryLimitMib))

struct HostingAuthSettingsData {
    bool mailerAutoconfirm = false;
    std::int64_t mailerOtpExpirySeconds = 0;
    std::int64_t mailerOtpLength = 0;
    bool signupEnabled = false;
    friend bool operator==(const HostingAuthSettingsData&, const HostingAuthSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAuthSettingsData, (),
                      (mailerAutoconfirm, mailerOtpExpirySeconds, mailerOtpLength, signupEnabled))

// The record names an output and says whether it is a secret; it never carries the value.
struct HostingCuratedComponentOutputData {
    std::string description;
    std::string name;
    bool secret = false;
    friend bool operator==(const HostingCuratedComponentOutputData&,
                           const HostingCuratedComponentOutputData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCuratedComponentOutputData, (), (description, name, secret))

struct HostingApplicationCapabilitiesData {
    std::optional<HostingAuthSettingsData> auth;
    bool backups = false;
    std::vector<HostingCuratedComponentOutputData> outputs;
    bool pause = false;
    std::vector<std::string> schemas;
    std::vector<std::string> unsupported;
    std::vector<std::string> upgradableVersions;
    std::optional<std::string> version;
    friend bool operator==(const HostingApplicationCapabilitiesData&,
                           const HostingApplicationCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationCapabilitiesData, (),
                      (auth, backups, outputs, pause, schemas, unsupported, upgradableVersions,
                       version))

}  // namespace harbrix::api
