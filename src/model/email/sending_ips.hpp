#pragma once
// Dedicated sending addresses: a pair of IPv4 and IPv6 addresses with their reverse names,
// taken from a pool that platform operators keep. The company's assignments of pairs and, for
// operators, the pool, its pairs, the claims that hold a pair and who held an address when.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/email/sending_domains.hpp"

namespace harbrix::api {

enum class EmailSendingIpClaimState : std::uint8_t {
    requested,
    reserving,
    ready,
    active,
    releasing,
    released,
};
constexpr auto wire_words(EmailSendingIpClaimState) {
    return json::words("requested", "reserving", "ready", "active", "releasing", "released");
}

enum class EmailSendingIpPairStatus : std::uint8_t { available, assigned, retired };
constexpr auto wire_words(EmailSendingIpPairStatus) {
    return json::words("available", "assigned", "retired");
}

// Whose sending identity the address carries.
enum class EmailSendingIpIdentityMode : std::uint8_t { pool, client };
constexpr auto wire_words(EmailSendingIpIdentityMode) {
    return json::words("pool", "client");
}

// `smtpName` is the name the pair greets other mail servers with.
struct HostingEmailSendingIpPairData {
    std::string ipv4Address;
    std::string ipv6Address;
    std::string ptrName;
    std::string smtpName;
    std::string uuid;
    friend bool operator==(const HostingEmailSendingIpPairData&,
                           const HostingEmailSendingIpPairData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpPairData, (),
                      (ipv4Address, ipv6Address, ptrName, smtpName, uuid))

// What the DNS showed for a pair when it was looked at.
struct HostingEmailSendingIpReadinessData {
    bool forwardAVerified = false;
    bool forwardAaaaVerified = false;
    EmailSendingIpIdentityMode identityMode{};
    std::string observedAt;
    std::optional<std::string> observedIpv4Source;
    std::optional<std::string> observedIpv6Source;
    bool ptr4Verified = false;
    bool ptr6Verified = false;
    bool verified = false;
    friend bool operator==(const HostingEmailSendingIpReadinessData&,
                           const HostingEmailSendingIpReadinessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpReadinessData, (),
                      (forwardAVerified, forwardAaaaVerified, identityMode, observedAt,
                       observedIpv4Source, observedIpv6Source, ptr4Verified, ptr6Verified,
                       verified))

// An assignment that is only requested has no pair, no readiness and no instant but
// `requestedAt`.
struct HostingEmailSendingIpAssignmentData {
    std::optional<std::string> activeAt;
    bool canOrder = false;
    std::optional<std::string> endReason;
    EmailSendingIpIdentityMode identityMode{};
    std::optional<std::string> orderUnavailableReason;
    std::optional<HostingEmailSendingIpPairData> pair;
    std::optional<HostingEmailSendingIpReadinessData> readiness;
    std::optional<std::string> readyAt;
    std::optional<std::string> releaseRequestedAt;
    std::optional<std::string> releasedAt;
    std::string requestedAt;
    std::optional<std::string> reservedAt;
    std::optional<std::string> sendingHostname;
    EmailSendingIpClaimState state{};
    std::string stateLabel;
    EmailSendingStream stream{};
    std::string uuid;
    friend bool operator==(const HostingEmailSendingIpAssignmentData&,
                           const HostingEmailSendingIpAssignmentData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpAssignmentData, (),
                      (activeAt, canOrder, endReason, identityMode, orderUnavailableReason, pair,
                       readiness, readyAt, releaseRequestedAt, releasedAt, requestedAt,
                       reservedAt, sendingHostname, state, stateLabel, stream, uuid))

struct HostingEmailSendingIpAssignmentListData {
    bool canOrder = false;
    std::vector<HostingEmailSendingIpAssignmentData> items;
    std::optional<std::string> orderUnavailableReason;
    std::vector<EmailSendingStream> orderableStreams;
    bool poolHasCapacity = false;
    friend bool operator==(const HostingEmailSendingIpAssignmentListData&,
                           const HostingEmailSendingIpAssignmentListData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpAssignmentListData, (),
                      (canOrder, items, orderUnavailableReason, orderableStreams,
                       poolHasCapacity))

// The claim of one company on a pair.
struct HostingEmailSendingIpHoldingClaimData {
    std::string companySlug;
    EmailSendingIpClaimState state{};
    std::string stateLabel;
    EmailSendingStream stream{};
    std::string uuid;
    friend bool operator==(const HostingEmailSendingIpHoldingClaimData&,
                           const HostingEmailSendingIpHoldingClaimData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpHoldingClaimData, (),
                      (companySlug, state, stateLabel, stream, uuid))

// `allocatedOn` is the date as the API writes it.
struct HostingEmailSendingIpPoolPairData {
    std::string allocatedOn;
    std::optional<HostingEmailSendingIpHoldingClaimData> holdingClaim;
    std::string ipv4Address;
    std::string ipv6Address;
    std::string ptrName;
    std::optional<std::string> retiredAt;
    std::string smtpName;
    EmailSendingIpPairStatus status{};
    std::string statusLabel;
    std::string uuid;
    friend bool operator==(const HostingEmailSendingIpPoolPairData&,
                           const HostingEmailSendingIpPoolPairData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpPoolPairData, (),
                      (allocatedOn, holdingClaim, ipv4Address, ipv6Address, ptrName, retiredAt,
                       smtpName, status, statusLabel, uuid))

struct HostingEmailSendingIpPoolData {
    std::int64_t availablePairs = 0;
    std::vector<HostingEmailSendingIpPoolPairData> pairs;
    friend bool operator==(const HostingEmailSendingIpPoolData&,
                           const HostingEmailSendingIpPoolData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpPoolData, (), (availablePairs, pairs))

// Who held an address at the moment `at`; nobody, when there is no assignment or company.
struct HostingEmailSendingIpOwnershipData {
    std::optional<std::string> assignmentUuid;
    std::string at;
    std::optional<std::string> companySlug;
    std::string ipv4Address;
    std::string ipv6Address;
    std::string pairUuid;
    std::optional<std::string> releasedAt;
    std::optional<std::string> reservedAt;
    std::optional<std::string> sendingHostname;
    friend bool operator==(const HostingEmailSendingIpOwnershipData&,
                           const HostingEmailSendingIpOwnershipData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingEmailSendingIpOwnershipData, (),
                      (assignmentUuid, at, companySlug, ipv4Address, ipv6Address, pairUuid,
                       releasedAt, reservedAt, sendingHostname))

}  // namespace harbrix::api
