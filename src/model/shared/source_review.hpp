#pragma once
// What the platform found when it looked at application source: the Node.js packaging of an
// uploaded archive, and how a selected repository would be built and run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

// Nested in a source upload's answer as its `review`.
struct HostingSourceUploadReviewData {
    bool hasLockfile = false;
    bool hasPackageJson = false;
    std::optional<std::string> lockfileName;
    std::vector<std::string> missing;
    std::optional<std::string> nodeEngine;
    friend bool operator==(const HostingSourceUploadReviewData&,
                           const HostingSourceUploadReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSourceUploadReviewData, (),
                      (hasLockfile, hasPackageJson, lockfileName, missing, nodeEngine))

// One setting the detected application reads.
struct HostingDetectedSettingData {
    std::string example;
    std::string name;
    friend bool operator==(const HostingDetectedSettingData&,
                           const HostingDetectedSettingData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDetectedSettingData, (), (example, name))

struct HostingDetectedRuntimeVersionData {
    std::string label;
    std::optional<std::string> reason;
    std::string version;
    friend bool operator==(const HostingDetectedRuntimeVersionData&,
                           const HostingDetectedRuntimeVersionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingDetectedRuntimeVersionData, (), (label, reason, version))

// The platform's guess at a repository. `kind` is free text: a kind this program has never
// heard of still reads.
struct HostingRepositoryDetectionData {
    std::optional<std::string> buildCommand;
    std::optional<std::string> command;
    std::optional<std::string> commitSha;
    std::optional<std::string> configPath;
    std::optional<std::string> documentRoot;
    std::optional<std::string> installCommand;
    std::optional<std::string> kind;
    bool needsDatabase = false;
    std::optional<std::int64_t> port;
    std::string reason;
    std::optional<std::string> releaseCommand;
    std::optional<HostingDetectedRuntimeVersionData> runtimeVersion;
    std::vector<HostingDetectedSettingData> settings;
    std::string suggestedName;
    friend bool operator==(const HostingRepositoryDetectionData&,
                           const HostingRepositoryDetectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRepositoryDetectionData, (),
                      (buildCommand, command, commitSha, configPath, documentRoot, installCommand,
                       kind, needsDatabase, port, reason, releaseCommand, runtimeVersion, settings,
                       suggestedName))

}  // namespace harbrix::api
