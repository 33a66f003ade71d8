#pragma once
// Where an application of an environment can be reached and how ready each address is, and the
// environment's storage volumes. Addresses, identifiers and type words hold the API's text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

// Whether a further address serves the application, redirects to it, or is not yet in effect.
enum class AdditionalAddressState : std::uint8_t { served, redirecting, pending };
constexpr auto wire_words(AdditionalAddressState) {
    return json::words("served", "redirecting", "pending");
}

struct HostingApplicationAdditionalAddressData {
    AdditionalAddressState state = AdditionalAddressState::pending;
    std::string stateName;
    std::string url;
    friend bool operator==(const HostingApplicationAdditionalAddressData&,
                           const HostingApplicationAdditionalAddressData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationAdditionalAddressData, (), (state, stateName, url))

struct HostingApplicationAddressData {
    bool active = false;
    std::vector<HostingApplicationAdditionalAddressData> additionalAddresses;
    std::string configuredUrl;  // what the application's own configuration declares
    bool dnsReady = false;
    bool hasCanonicalRoute = false;
    std::optional<std::string> pendingReason;
    std::string publicUrl;
    std::optional<std::string> publishedUrl;
    bool resolves = false;
    bool routePending = false;
    std::string sessionUrl;
    bool temporaryLoginSupported = false;
    std::string temporaryUrl;
    friend bool operator==(const HostingApplicationAddressData&,
                           const HostingApplicationAddressData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingApplicationAddressData, (),
                      (active, additionalAddresses, configuredUrl, dnsReady, hasCanonicalRoute,
                       pendingReason, publicUrl, publishedUrl, resolves, routePending, sessionUrl,
                       temporaryLoginSupported, temporaryUrl))

// Sizes in MiB. `type` is the platform's volume type word; the client keeps no list of them.
struct HostingVolumeData {
    std::string accessMode;
    std::int64_t chargedSizeMib = 0;
    std::string claimName;
    std::int64_t minimumAllowedSizeMib = 0;
    std::int64_t minimumSizeMib = 0;
    std::string name;
    std::int64_t sizeMib = 0;
    std::int64_t storageMultiplier = 0;  // a whole number
    std::string type;
    std::string typeName;
    std::string uuid;
    friend bool operator==(const HostingVolumeData&, const HostingVolumeData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingVolumeData, (),
                      (accessMode, chargedSizeMib, claimName, minimumAllowedSizeMib, minimumSizeMib,
                       name, sizeMib, storageMultiplier, type, typeName, uuid))

}  // namespace harbrix::api
