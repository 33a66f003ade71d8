#pragma once
// An environment's standing: its cluster, its mode and the protection that goes with it, its
// certificate issuer and the platform's last reconcile of it. Identifiers, status words and
// times hold the API's text unparsed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// Live is the environment in service; test is a protected copy with mail, outside services and
// scheduled tasks held back.
enum class EnvironmentMode : std::uint8_t { live, test };
constexpr auto wire_words(EnvironmentMode) { return json::words("live", "test"); }

enum class EnvironmentProtectionState : std::uint8_t { live, applying, protected_ };
constexpr auto wire_words(EnvironmentProtectionState) {
    return json::words("live", "applying", "protected");
}

enum class CertificateIssuer : std::uint8_t { letsencrypt, letsencrypt_staging, zerossl };
constexpr auto wire_words(CertificateIssuer) {
    return json::words("letsencrypt", "letsencrypt-staging", "zerossl");
}

struct HostingClusterData {
    std::string baseDomain;
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingClusterData&, const HostingClusterData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingClusterData, (), (baseDomain, name, uuid))

struct HostingEnvironmentProtectionData {
    std::vector<std::string> limitations;
    std::optional<std::string> mailToolUrl;
    EnvironmentMode mode = EnvironmentMode::live;
    std::int64_t modeGeneration = 0;
    bool previewSignInRequired = false;
    EnvironmentProtectionState state = EnvironmentProtectionState::live;
    friend bool operator==(const HostingEnvironmentProtectionData&,
                           const HostingEnvironmentProtectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEnvironmentProtectionData, (),
                      (limitations, mailToolUrl, mode, modeGeneration, previewSignInRequired, state))

// `status` is the platform's own word; the client keeps no list of them.
struct HostingLastReconcileData {
    std::int64_t generation = 0;
    std::string observedAt;
    std::string status;
    friend bool operator==(const HostingLastReconcileData&, const HostingLastReconcileData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingLastReconcileData, (), (generation, observedAt, status))

}  // namespace harbrix::api
