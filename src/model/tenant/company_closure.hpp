/*
 * Holds plain value records for the two answers and the one request body of a company's closure.
 * The review record gathers nested lists of domains, mail services, environments and repository
 * connections; its digest is then carried, with a reason, in the store request, and the recorded
 * answer gives the resulting request's UUID. Each struct is followed by a describe macro naming
 * its members, which is how reflection code can walk them without per-type code. The structs hold
 * no logic, so agreement between related members is not checked here.
 */
#pragma once
// Closing a company: the review an operator requests the closure against, with what the company
// still holds, and the request the platform recorded. Nothing is interpreted on reading:
// identifiers, digests, names, states and instants stay as the API sent them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"

namespace harbrix::api {

struct CompanyClosureDomainData {
    bool active = false;
    std::int64_t activeAttachments = 0;
    std::string hostname;
    std::string status;
    std::string uuid;
    friend bool operator==(const CompanyClosureDomainData&,
                           const CompanyClosureDomainData&) = default;
};
// Boost.Describe sees just the members listed here, and the empty parentheses mean no base
// classes. A member added to the struct but not to this list still compiles and still counts in
// `==`, yet stays invisible to reflection.
BOOST_DESCRIBE_STRUCT(CompanyClosureDomainData, (),
                      (active, activeAttachments, hostname, status, uuid))

// One mail domain of a mail service.
struct CompanyClosureEmailDomainData {
    std::string hostname;
    bool released = false;
    std::string uuid;
    friend bool operator==(const CompanyClosureEmailDomainData&,
                           const CompanyClosureEmailDomainData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyClosureEmailDomainData, (), (hostname, released, uuid))

struct CompanyClosureEmailServiceData {
    std::int64_t activeAttachmentCount = 0;
    bool current = false;
    // Order matters to `==`: the same two domains in swapped order make two services unequal.
    std::vector<CompanyClosureEmailDomainData> domains;
    // Text, unlike the numeric counts around it, so it can't be summed or compared with zero.
    std::string outstanding;
    std::string status;
    std::int64_t unfinishedTaskCount = 0;
    std::int64_t unreleasedAddressCount = 0;
    std::string uuid;
    friend bool operator==(const CompanyClosureEmailServiceData&,
                           const CompanyClosureEmailServiceData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyClosureEmailServiceData, (),
                      (activeAttachmentCount, current, domains, outstanding, status,
                       unfinishedTaskCount, unreleasedAddressCount, uuid))

// The approval and cancellation members are there once the environment has one.
struct CompanyClosureEnvironmentData {
    // An empty optional means there is no value, which differs from a present but empty string.
    std::optional<std::string> approvalInventoryDigest;
    std::optional<std::string> approvalUuid;
    std::optional<std::string> cancellationStatus;
    std::optional<std::string> cancellationUuid;
    std::string name;
    std::string outstanding;
    // Three states: absent, false and true. With a held false, `if (retainBackups)` is taken
    // because it tests presence, while `*retainBackups` is false, so check presence first and then
    // the value.
    std::optional<bool> retainBackups;
    std::optional<bool> retainTenantSecrets;
    std::string slug;
    std::string state;
    std::string uuid;
    friend bool operator==(const CompanyClosureEnvironmentData&,
                           const CompanyClosureEnvironmentData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyClosureEnvironmentData, (),
                      (approvalInventoryDigest, approvalUuid, cancellationStatus, cancellationUuid,
                       name, outstanding, retainBackups, retainTenantSecrets, slug, state, uuid))

struct CompanyClosureRepositoryConnectionData {
    std::string accountLogin;
    std::int64_t installationId = 0;
    bool revoked = false;
    std::int64_t selectionCount = 0;
    std::string uuid;
    friend bool operator==(const CompanyClosureRepositoryConnectionData&,
                           const CompanyClosureRepositoryConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyClosureRepositoryConnectionData, (),
                      (accountLogin, installationId, revoked, selectionCount, uuid))

// Only `digest` goes back with the request; `expiresAt` is the API's to enforce.
struct CompanyClosureReviewData {
    std::optional<std::string> acceptedByEmail;
    std::int64_t adminCount = 0;
    std::vector<std::string> blockingReasons;
    // Stored independently of `blockingReasons`; nothing here derives one from the other or keeps
    // them consistent.
    bool canFinalise = false;
    std::string companyName;
    std::string companySlug;
    // Opaque text: any change of case or spacing makes it a different digest.
    std::string digest;
    std::vector<CompanyClosureDomainData> domains;
    std::vector<CompanyClosureEmailServiceData> emailServices;
    std::vector<CompanyClosureEnvironmentData> environments;
    std::string expiresAt;
    std::string generatedAt;
    bool hasFavicon = false;
    bool hasLogo = false;
    std::int64_t memberCount = 0;
    std::int64_t pendingInvitationCount = 0;
    std::vector<CompanyClosureRepositoryConnectionData> repositoryConnections;
    // Optional here, whereas `CompanyClosureRecordedData` holds its `requestUuid` as a plain
    // string.
    std::optional<std::string> requestUuid;
    std::vector<std::string> retained;
    // Compares every member, including `generatedAt` and `expiresAt`, so two reviews with the same
    // holdings but different instants are unequal. To ask whether two reviews share a digest,
    // compare `digest` alone.
    friend bool operator==(const CompanyClosureReviewData&,
                           const CompanyClosureReviewData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyClosureReviewData, (),
                      (acceptedByEmail, adminCount, blockingReasons, canFinalise, companyName,
                       companySlug, digest, domains, emailServices, environments, expiresAt,
                       generatedAt, hasFavicon, hasLogo, memberCount, pendingInvitationCount,
                       repositoryConnections, requestUuid, retained))

struct CompanyClosureRecordedData {
    std::optional<std::string> acceptedByEmail;
    std::string message;
    std::string requestUuid;
    friend bool operator==(const CompanyClosureRecordedData&,
                           const CompanyClosureRecordedData&) = default;
};
BOOST_DESCRIBE_STRUCT(CompanyClosureRecordedData, (), (acceptedByEmail, message, requestUuid))

// The request names the review it was made against through that review's digest.
struct StoreCompanyClosureRequest {
    std::string reason;
    // Takes `CompanyClosureReviewData::digest` unchanged. It starts empty and nothing here rejects
    // that, so the caller must fill it.
    std::string reviewedDigest;
    friend bool operator==(const StoreCompanyClosureRequest&,
                           const StoreCompanyClosureRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreCompanyClosureRequest, (), (reason, reviewedDigest))

}  // namespace harbrix::api
