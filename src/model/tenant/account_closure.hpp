#pragma once
// Closing a user account: the review of what it affects and what blocks it, whose digest the
// confirming call carries back, and the closure that call recorded. Nothing is interpreted on
// reading: identifiers, digests, roles, reasons, states and instants stay as the API sent them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// One company whose state keeps the account from closing.
struct AccountClosureBlockerData {
    std::string companyName;
    std::string companySlug;
    std::vector<std::string> outstanding;
    std::string reason;
    std::string role;
    friend bool operator==(const AccountClosureBlockerData&,
                           const AccountClosureBlockerData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureBlockerData, (),
                      (companyName, companySlug, outstanding, reason, role))

struct AccountClosureEnvironmentLoginData {
    std::string companyName;
    std::string companySlug;
    bool enabled = false;
    std::string environmentName;
    std::string environmentUuid;
    std::string name;
    std::string username;
    friend bool operator==(const AccountClosureEnvironmentLoginData&,
                           const AccountClosureEnvironmentLoginData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureEnvironmentLoginData, (),
                      (companyName, companySlug, enabled, environmentName, environmentUuid, name,
                       username))

// Environment access granted to the account personally.
struct AccountClosureGrantData {
    std::string accessUsername;
    std::string companyName;
    std::string companySlug;
    std::string environmentName;
    std::string environmentUuid;
    friend bool operator==(const AccountClosureGrantData&,
                           const AccountClosureGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureGrantData, (),
                      (accessUsername, companyName, companySlug, environmentName, environmentUuid))

// An open invitation, received or sent.
struct AccountClosureInvitationData {
    std::string companyName;
    std::string companySlug;
    std::string email;
    std::string expiresAt;
    std::string role;
    std::string uuid;
    friend bool operator==(const AccountClosureInvitationData&,
                           const AccountClosureInvitationData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureInvitationData, (),
                      (companyName, companySlug, email, expiresAt, role, uuid))

struct AccountClosureMembershipData {
    std::string companyName;
    std::string companySlug;
    std::int64_t environmentCount = 0;
    bool isLastAdministrator = false;
    std::string role;
    friend bool operator==(const AccountClosureMembershipData&,
                           const AccountClosureMembershipData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureMembershipData, (),
                      (companyName, companySlug, environmentCount, isLastAdministrator, role))

// Only `digest` goes back with the confirming call; `expiresAt` is the API's to enforce.
struct AccountClosureReviewData {
    std::vector<AccountClosureBlockerData> blockingReasons;
    std::string digest;
    std::string email;
    std::vector<AccountClosureEnvironmentLoginData> environmentLogins;
    std::string expiresAt;
    std::string generatedAt;
    bool hasProfilePicture = false;
    std::vector<AccountClosureMembershipData> memberships;
    std::string name;
    std::vector<AccountClosureInvitationData> pendingInvitationsReceived;
    std::vector<AccountClosureInvitationData> pendingInvitationsSent;
    std::vector<AccountClosureGrantData> personalGrants;
    std::int64_t personalKeyCount = 0;
    std::vector<std::string> removed;
    std::vector<std::string> retained;
    std::string userUuid;
    friend bool operator==(const AccountClosureReviewData&,
                           const AccountClosureReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureReviewData, (),
                      (blockingReasons, digest, email, environmentLogins, expiresAt, generatedAt,
                       hasProfilePicture, memberships, name, pendingInvitationsReceived,
                       pendingInvitationsSent, personalGrants, personalKeyCount, removed, retained,
                       userUuid))

// Here `outstanding` says whether archive work remains; in the result it lists what remains.
struct ClosureArchiveStatusData {
    std::string detail;
    bool outstanding = false;
    std::optional<std::string> queuedAt;
    std::string status;
    std::optional<std::string> verifiedAt;
    friend bool operator==(const ClosureArchiveStatusData&,
                           const ClosureArchiveStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(ClosureArchiveStatusData, (),
                      (detail, outstanding, queuedAt, status, verifiedAt))

struct AccountClosureResultData {
    std::optional<ClosureArchiveStatusData> archive;
    std::string closedAt;
    std::string closureUuid;
    std::string email;
    std::vector<std::string> outstanding;
    std::string userUuid;
    friend bool operator==(const AccountClosureResultData&,
                           const AccountClosureResultData&) = default;
};
BOOST_DESCRIBE_STRUCT(AccountClosureResultData, (),
                      (archive, closedAt, closureUuid, email, outstanding, userUuid))

// A closure asked for against a review already read: the review's digest travels as the
// operator wrote it, so the API can tell whether the inventory changed since.
struct CloseAccountRequest {
    std::string reason;
    std::string reviewedDigest;
    friend bool operator==(const CloseAccountRequest&, const CloseAccountRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CloseAccountRequest, (), (reason, reviewedDigest))

Result<CloseAccountRequest> parse_close_account_request(std::string_view document);

}  // namespace harbrix::api
