#pragma once
// Caching as the platform reports it: an application's HTTP cache (stored settings and rules,
// what is offered, what is in force), a purge of it, the cache switched on for a whole
// environment, an environment's WordPress object cache, and the rotation of its cache purge
// tokens. Times are in seconds, memory and storage in MiB.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/hosting/environment_status.hpp"
#include "model/shared/prices.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class CacheRuleAction : std::uint8_t { bypass, respect_origin, public_assets, public_pages };
constexpr auto wire_words(CacheRuleAction) {
    return json::words("bypass", "respect_origin", "public_assets", "public_pages");
}

struct HostingCacheRuleData {
    CacheRuleAction action = CacheRuleAction::bypass;
    std::int64_t backgroundSeconds = 0;  // stale-while-revalidate
    bool enabled = false;
    std::int64_t freshSeconds = 0;
    std::optional<std::string> hostname;  // none: every host name
    std::string label;
    PathMatchMode match = PathMatchMode::exact;
    std::string path;
    friend bool operator==(const HostingCacheRuleData&, const HostingCacheRuleData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCacheRuleData, (),
                      (action, backgroundSeconds, enabled, freshSeconds, hostname, label, match, path))

// Stored settings; the same record is the body that updates them. The rules apply in the order
// given, and the platform's bound on their number (`maxRules`) is its own to enforce.
struct HostingCacheSettingsData {
    std::optional<std::int64_t> backgroundSeconds;
    std::optional<std::int64_t> browserMaxAgeSeconds;
    bool enabled = false;
    std::optional<std::int64_t> freshSeconds;
    std::optional<bool> reset;  // back to the platform's defaults
    std::vector<HostingCacheRuleData> rules;
    std::optional<std::string> template_;  // "template"
    friend bool operator==(const HostingCacheSettingsData&, const HostingCacheSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCacheSettingsData, (),
                      (backgroundSeconds, browserMaxAgeSeconds, enabled, freshSeconds, reset, rules,
                       template_))

struct HostingCacheOptionData {
    std::string label;
    std::string value;
    friend bool operator==(const HostingCacheOptionData&, const HostingCacheOptionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCacheOptionData, (), (label, value))

struct HostingHttpCacheCapabilitiesData {
    std::vector<HostingCacheOptionData> actions;
    std::vector<std::string> availableHostnames;
    std::int64_t defaultBackgroundSeconds = 0;
    std::int64_t defaultFreshSeconds = 0;
    std::int64_t effectiveMemoryMib = 0;
    std::int64_t effectiveStorageMib = 0;
    std::vector<HostingCacheOptionData> matches;
    std::int64_t maxBackgroundSeconds = 0;
    std::int64_t maxBrowserMaxAgeSeconds = 0;
    std::int64_t maxFreshSeconds = 0;
    std::int64_t maxObjectBytes = 0;
    std::int64_t maxRules = 0;
    bool supported = false;
    std::optional<std::string> unsupportedReason;
    friend bool operator==(const HostingHttpCacheCapabilitiesData&,
                           const HostingHttpCacheCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingHttpCacheCapabilitiesData, (),
                      (actions, availableHostnames, defaultBackgroundSeconds, defaultFreshSeconds,
                       effectiveMemoryMib, effectiveStorageMib, matches, maxBackgroundSeconds,
                       maxBrowserMaxAgeSeconds, maxFreshSeconds, maxObjectBytes, maxRules,
                       supported, unsupportedReason))

// The `effective...` members are what is in force, which may lag the stored `settings`.
struct HostingHttpCacheData {
    bool applied = false;  // the stored settings are in force
    HostingHttpCacheCapabilitiesData capabilities;
    std::optional<std::string> disabledReason;
    std::int64_t effectiveBackgroundSeconds = 0;
    std::optional<std::int64_t> effectiveBrowserMaxAgeSeconds;  // none: no browser max age set
    std::int64_t effectiveFreshSeconds = 0;
    bool enabled = false;
    std::int64_t maximumReuseSeconds = 0;
    HostingCacheSettingsData settings;
    friend bool operator==(const HostingHttpCacheData&, const HostingHttpCacheData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingHttpCacheData, (),
                      (applied, capabilities, disabledReason, effectiveBackgroundSeconds,
                       effectiveBrowserMaxAgeSeconds, effectiveFreshSeconds, enabled,
                       maximumReuseSeconds, settings))

struct HostingCachePurgeData {
    std::string applicationUuid;
    bool cleared = false;
    std::optional<std::string> completedAt;
    std::string message;
    bool retryable = false;
    friend bool operator==(const HostingCachePurgeData&, const HostingCachePurgeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCachePurgeData, (), (applicationUuid, cleared, completedAt, message, retryable))

// `outcome` is the API's word for what the write did, any text accepted.
struct HostingCacheEnablementApplicationData {
    std::string name;
    std::string outcome;
    std::optional<std::string> reason;
    std::string uuid;
    friend bool operator==(const HostingCacheEnablementApplicationData&,
                           const HostingCacheEnablementApplicationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCacheEnablementApplicationData, (), (name, outcome, reason, uuid))

struct HostingCacheEnablementData {
    std::vector<HostingCacheEnablementApplicationData> applications;
    std::int64_t desiredGeneration = 0;
    std::string environmentUuid;
    friend bool operator==(const HostingCacheEnablementData&, const HostingCacheEnablementData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCacheEnablementData, (), (applications, desiredGeneration, environmentUuid))

struct HostingObjectCacheCapabilityData {
    bool available = false;
    std::optional<std::string> reason;  // why not, when it is not
    friend bool operator==(const HostingObjectCacheCapabilityData&,
                           const HostingObjectCacheCapabilityData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingObjectCacheCapabilityData, (), (available, reason))

// `enabled` is the recorded choice; `status` its rollout.
struct HostingObjectCacheSettingsData {
    HostingObjectCacheCapabilityData capability;
    std::int64_t desiredGeneration = 0;
    bool enabled = false;
    std::string environmentUuid;
    HostingEnvironmentStatusData status;
    friend bool operator==(const HostingObjectCacheSettingsData&,
                           const HostingObjectCacheSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingObjectCacheSettingsData, (),
                      (capability, desiredGeneration, enabled, environmentUuid, status))

// The applications keep serving while the purge tokens rotate.
struct HostingCachePurgeRotationData {
    std::int64_t appliedVersion = 0;
    bool canRotate = false;
    std::string message;
    bool pending = false;
    std::int64_t version = 0;
    friend bool operator==(const HostingCachePurgeRotationData&,
                           const HostingCachePurgeRotationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingCachePurgeRotationData, (), (appliedVersion, canRotate, message, pending, version))

// Whole answer bodies: the application cache answers its show and update, the object cache its
// show and update, the purge rotation its show and start.
// The HTTP cache turned on for every application that can carry it, from a named pattern.
struct UpdateHostingEnvironmentCacheRequest {
    bool enabled = true;
    std::string template_;
    friend bool operator==(const UpdateHostingEnvironmentCacheRequest&,
                           const UpdateHostingEnvironmentCacheRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentCacheRequest, (), (enabled, template_))

// The object-cache choice, made against the environment generation the user read.
struct UpdateHostingEnvironmentObjectCacheRequest {
    std::int64_t desiredGeneration = 0;
    bool enabled = false;
    friend bool operator==(const UpdateHostingEnvironmentObjectCacheRequest&,
                           const UpdateHostingEnvironmentObjectCacheRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingEnvironmentObjectCacheRequest, (), (desiredGeneration, enabled))

}  // namespace harbrix::api
