#pragma once
// A curated component's administrator credential, public key, settings and version, and the
// request that replaces its settings. The credential carries the administrator's password in the
// clear: the reveal and reset commands show it once, and no reading failure ever quotes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/applications/application.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct HostingAdministratorCredentialData {
    static constexpr bool json_quiet = true;
    std::string loginUrl;
    std::string notice;
    std::string password;
    std::int64_t passwordVersion = 0;
    std::string username;
    std::string workloadUuid;
    friend bool operator==(const HostingAdministratorCredentialData&,
                           const HostingAdministratorCredentialData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAdministratorCredentialData, (),
                      (loginUrl, notice, password, passwordVersion, username, workloadUuid))

struct HostingComponentPublicKeyData {
    std::string anonymousKey;
    friend bool operator==(const HostingComponentPublicKeyData&,
                           const HostingComponentPublicKeyData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingComponentPublicKeyData, (), (anonymousKey))

struct HostingComponentSettingsData {
    std::optional<HostingAuthSettingsData> auth;
    std::vector<std::string> schemas;
    friend bool operator==(const HostingComponentSettingsData&,
                           const HostingComponentSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingComponentSettingsData, (), (auth, schemas))

// The version a move left and the one it reached.
struct HostingComponentVersionData {
    std::string image;
    std::string previous;
    std::string version;
    friend bool operator==(const HostingComponentVersionData&,
                           const HostingComponentVersionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingComponentVersionData, (), (image, previous, version))

// The body of a move to another version: the version as the user typed it.
struct UpdateHostingApplicationVersionRequest {
    std::string version;
    friend bool operator==(const UpdateHostingApplicationVersionRequest&,
                           const UpdateHostingApplicationVersionRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingApplicationVersionRequest, (), (version))

// Only what the user's request names is sent: every member left empty stays out of the body,
// inside `auth` too, so a request naming nothing is sent as {}.
struct UpdateHostingComponentSettingsRequestAuth {
    std::optional<bool> mailerAutoconfirm;
    std::optional<std::int64_t> mailerOtpExpirySeconds;
    std::optional<std::int64_t> mailerOtpLength;
    std::optional<bool> signupEnabled;
    friend bool operator==(const UpdateHostingComponentSettingsRequestAuth&,
                           const UpdateHostingComponentSettingsRequestAuth&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingComponentSettingsRequestAuth, (),
                      (mailerAutoconfirm, mailerOtpExpirySeconds, mailerOtpLength, signupEnabled))

struct UpdateHostingComponentSettingsRequest {
    std::optional<UpdateHostingComponentSettingsRequestAuth> auth;
    std::optional<std::vector<std::string>> schemas;
    friend bool operator==(const UpdateHostingComponentSettingsRequest&,
                           const UpdateHostingComponentSettingsRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingComponentSettingsRequest, (), (auth, schemas))

// The request file's whole bytes.
Result<UpdateHostingComponentSettingsRequest> parse_update_hosting_component_settings_request(
    std::string_view body);

}  // namespace harbrix::api
