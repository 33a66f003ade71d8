/*
 * Three plain records carry the tuning as data, with no logic beyond memberwise equality.
 * HostingWorkloadTuningData joins the other two by value, one set of values in effect and one set
 * of overrides, so copying it copies both. Each record is also described to Boost.Describe by a
 * hand-kept member list, which generic code can walk at compile time. Adding, renaming or removing
 * a member therefore means changing the struct and its list together.
 */
#pragma once
// How one application's server software is tuned: the mode, the values in effect, the values
// set over the mode's own, and the tuning revisions. Every value may be missing; none is
// checked against a range.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// Units follow the member names: Seconds, Mib (mebibytes), Kib (kibibytes); the rest count
// workers, children, connections or files.
struct HostingTuningValuesData {
    // An empty optional and a held 0 are different states, in equality too: two empty members
    // match, but empty against 0 does not. Test for presence before reading a number.
    std::optional<std::int64_t> apacheKeepAliveTimeoutSeconds;
    std::optional<std::int64_t> apacheMaxRequestWorkers;
    std::optional<std::int64_t> mariadbBufferPoolMib;
    std::optional<std::int64_t> mariadbMaxConnections;
    std::optional<std::int64_t> mariadbTmpTableMib;
    std::optional<std::int64_t> phpMaxChildren;
    std::optional<std::int64_t> phpMaxExecutionSeconds;
    std::optional<std::int64_t> phpMemoryLimitMib;
    std::optional<std::int64_t> phpOpcacheMaxAcceleratedFiles;
    std::optional<std::int64_t> phpOpcacheMemoryMib;
    std::optional<std::int64_t> phpOpcacheRevalidateSeconds;
    std::optional<std::int64_t> phpPostMaxMib;
    std::optional<std::int64_t> phpRealpathCacheKib;
    std::optional<std::int64_t> phpRealpathCacheTtlSeconds;
    std::optional<std::int64_t> phpUploadMaxMib;
    std::optional<std::int64_t> redisMaxmemoryMib;
    // The one value here held as text rather than as a number; the type limits it to no set of
    // policies.
    std::optional<std::string> redisMaxmemoryPolicy;
    std::optional<std::int64_t> webClientMaxBodyMib;
    friend bool operator==(const HostingTuningValuesData&, const HostingTuningValuesData&) = default;
};
// A member left out of this list still compiles and still counts in equality, but code that walks
// the description never sees it.
BOOST_DESCRIBE_STRUCT(HostingTuningValuesData, (),
                      (apacheKeepAliveTimeoutSeconds, apacheMaxRequestWorkers, mariadbBufferPoolMib,
                       mariadbMaxConnections, mariadbTmpTableMib, phpMaxChildren,
                       phpMaxExecutionSeconds, phpMemoryLimitMib, phpOpcacheMaxAcceleratedFiles,
                       phpOpcacheMemoryMib, phpOpcacheRevalidateSeconds, phpPostMaxMib,
                       phpRealpathCacheKib, phpRealpathCacheTtlSeconds, phpUploadMaxMib,
                       redisMaxmemoryMib, redisMaxmemoryPolicy, webClientMaxBodyMib))

// A value left empty is not overridden.
struct HostingTuningOverridesData {
    std::optional<std::int64_t> apacheKeepAliveTimeoutSeconds;
    std::optional<std::int64_t> apacheMaxRequestWorkers;
    std::optional<std::int64_t> mariadbBufferPoolMib;
    // Has no counterpart in HostingTuningValuesData, and neither has `reset`; the other eighteen
    // members match it in name and type. Code copying between the two records must handle these
    // two apart.
    std::optional<std::string> mariadbConfigCustom;
    std::optional<std::int64_t> mariadbMaxConnections;
    std::optional<std::int64_t> mariadbTmpTableMib;
    std::optional<std::int64_t> phpMaxChildren;
    std::optional<std::int64_t> phpMaxExecutionSeconds;
    std::optional<std::int64_t> phpMemoryLimitMib;
    std::optional<std::int64_t> phpOpcacheMaxAcceleratedFiles;
    std::optional<std::int64_t> phpOpcacheMemoryMib;
    std::optional<std::int64_t> phpOpcacheRevalidateSeconds;
    std::optional<std::int64_t> phpPostMaxMib;
    std::optional<std::int64_t> phpRealpathCacheKib;
    std::optional<std::int64_t> phpRealpathCacheTtlSeconds;
    std::optional<std::int64_t> phpUploadMaxMib;
    std::optional<std::int64_t> redisMaxmemoryMib;
    std::optional<std::string> redisMaxmemoryPolicy;
    // Three states: empty, false and true. Testing the optional itself asks only whether a value
    // is held, so one holding false still passes `if (reset)`; read the contained value to tell
    // them apart.
    std::optional<bool> reset;
    std::optional<std::int64_t> webClientMaxBodyMib;
    friend bool operator==(const HostingTuningOverridesData&,
                           const HostingTuningOverridesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingTuningOverridesData, (),
                      (apacheKeepAliveTimeoutSeconds, apacheMaxRequestWorkers, mariadbBufferPoolMib,
                       mariadbConfigCustom, mariadbMaxConnections, mariadbTmpTableMib,
                       phpMaxChildren, phpMaxExecutionSeconds, phpMemoryLimitMib,
                       phpOpcacheMaxAcceleratedFiles, phpOpcacheMemoryMib,
                       phpOpcacheRevalidateSeconds, phpPostMaxMib, phpRealpathCacheKib,
                       phpRealpathCacheTtlSeconds, phpUploadMaxMib, redisMaxmemoryMib,
                       redisMaxmemoryPolicy, reset, webClientMaxBodyMib))

struct HostingWorkloadTuningData {
    HostingTuningValuesData effective;
    std::int64_t latestRevision = 0;
    std::optional<std::string> mariadbConfig;
    std::string mode;       // the mode's word; any text is accepted
    std::string modeLabel;  // the mode's name for people
    HostingTuningOverridesData overrides;
    // Separate from `latestRevision`, and nothing here keeps the two in order or equal. Both start
    // at 0, so a 0 alone does not show that a number was ever received.
    std::int64_t revision = 0;
    friend bool operator==(const HostingWorkloadTuningData&,
                           const HostingWorkloadTuningData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingWorkloadTuningData, (),
                      (effective, latestRevision, mariadbConfig, mode, modeLabel, overrides, revision))

}  // namespace harbrix::api
