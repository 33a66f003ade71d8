#pragma once
// Grants of an environment's logins to company users, who then sign in with their personal keys,
// and the logins the signed-in account has received, across companies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/access.hpp"
#include "model/hosting/environment_status.hpp"
#include "model/shared/envelopes.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// A grant's `status` is the API's own word, kept as sent.
struct HostingAccessGrantData {
    std::string accessUserUuid;
    std::optional<std::string> createdAt;
    std::int64_t keyCount = 0;
    std::string status;
    std::string userEmail;
    std::string userName;
    std::string userUuid;
    std::string username;  // the login's name
    std::string uuid;
    friend bool operator==(const HostingAccessGrantData&, const HostingAccessGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessGrantData, (),
                      (accessUserUuid, createdAt, keyCount, status, userEmail, userName, userUuid,
                       username, uuid))

struct HostingAccessGrantPageData {
    std::vector<HostingAccessGrantData> items;
    PageMetaData meta;
    friend bool operator==(const HostingAccessGrantPageData&, const HostingAccessGrantPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessGrantPageData, (), (items, meta))

// A creation carries the new `grant`; a withdrawal carries the three `revoked...` members instead.
struct HostingAccessGrantMutationData {
    std::int64_t desiredGeneration = 0;
    std::optional<HostingAccessGrantData> grant;
    std::int64_t revision = 0;
    std::optional<std::string> revokedGrantUuid;
    std::optional<std::string> revokedUserEmail;
    std::optional<std::string> revokedUsername;
    HostingEnvironmentStatusData status;
    friend bool operator==(const HostingAccessGrantMutationData&,
                           const HostingAccessGrantMutationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessGrantMutationData, (),
                      (desiredGeneration, grant, revision, revokedGrantUuid, revokedUserEmail,
                       revokedUsername, status))

struct HostingAccessReceivedData {
    std::string accessUserUuid;
    std::string companyName;
    std::string companySlug;
    HostingAccessConnectionData connection;
    std::optional<std::string> createdAt;
    std::string environmentName;
    std::string environmentUuid;
    std::string grantUuid;
    HostingEnvironmentStatusData status;
    std::string username;
    friend bool operator==(const HostingAccessReceivedData&, const HostingAccessReceivedData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessReceivedData, (),
                      (accessUserUuid, companyName, companySlug, connection, createdAt,
                       environmentName, environmentUuid, grantUuid, status, username))

struct HostingAccessReceivedPageData {
    std::vector<HostingAccessReceivedData> items;
    PageMetaData meta;
    friend bool operator==(const HostingAccessReceivedPageData&,
                           const HostingAccessReceivedPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessReceivedPageData, (), (items, meta))

// Made against `desiredGeneration`, the generation of the access settings it was composed from.
// The two identifiers are checked as UUIDs before anything is sent.
struct CreateHostingAccessGrantRequest {
    json::Uuid accessUserUuid;
    std::int64_t desiredGeneration = 0;
    json::Uuid userUuid;
    friend bool operator==(const CreateHostingAccessGrantRequest&,
                           const CreateHostingAccessGrantRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingAccessGrantRequest, (), (accessUserUuid, desiredGeneration, userUuid))

// The grant command's value: the failure's message is the first rule the value broke.
Result<CreateHostingAccessGrantRequest> convert_value_to_create_hosting_access_grant_request(
    const json::Json& value);

}  // namespace harbrix::api
