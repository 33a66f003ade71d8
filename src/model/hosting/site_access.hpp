#pragma once
// Site access: the sign-in protection in front of an environment's site or one of its
// applications. Whether a visitor must sign in and to which audience, the sign-in client and
// issuer, the gateway that enforces it, and how far the identity provider has caught up.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/hosting/access.hpp"
#include "model/shared/words.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class SiteAccessProtectionState : std::uint8_t { not_required, held };
constexpr auto wire_words(SiteAccessProtectionState) {
    return json::words("not-required", "held");
}

// An update sends `audienceName` and `requiredSignIn`; the rest is the platform's report, carried
// and printed without interpretation.
struct HostingSiteAccessData {
    std::optional<std::string> audienceGroupId;
    std::string audienceGroupPath;
    std::string audienceName;
    HostingAccessCapabilitiesData capabilities;
    std::optional<std::string> clientId;
    std::string environmentUuid;
    std::optional<std::string> gatewayMessage;
    bool gatewayReady = false;
    bool hasLegacyAccess = false;
    std::optional<std::string> issuer;
    SiteAccessProtectionState protectionState{};
    std::optional<std::string> providerSyncMessage;
    ProviderSyncStatus providerSyncStatus{};
    bool requiredSignIn = false;
    std::optional<std::string> workloadUuid;  // set for an application's own site access
    friend bool operator==(const HostingSiteAccessData&, const HostingSiteAccessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSiteAccessData, (),
                      (audienceGroupId, audienceGroupPath, audienceName, capabilities, clientId,
                       environmentUuid, gatewayMessage, gatewayReady, hasLegacyAccess, issuer,
                       protectionState, providerSyncMessage, providerSyncStatus, requiredSignIn,
                       workloadUuid))

// The sign-in rule of an environment's or an application's sites.
struct UpdateHostingSiteAccessRequest {
    std::string audienceName;
    bool requiredSignIn = false;
    friend bool operator==(const UpdateHostingSiteAccessRequest&,
                           const UpdateHostingSiteAccessRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingSiteAccessRequest, (), (audienceName, requiredSignIn))

}  // namespace harbrix::api
