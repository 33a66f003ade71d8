#pragma once
// An environment's SFTP access: how to reach its SSH server, whether logins may use passwords
// or only SFTP, what the calling account may change, and the logins ("access users") with the
// public keys that authenticate them. The connection and capabilities records are nested by the
// grant, site-access and site-user records as well.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hosting/deployment_identity.hpp"
#include "model/hosting/environment_status.hpp"
#include "model/shared/envelopes.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// What the calling account may do with the record that carries this.
struct HostingAccessCapabilitiesData {
    bool manage = false;
    bool view = false;
    friend bool operator==(const HostingAccessCapabilitiesData&,
                           const HostingAccessCapabilitiesData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessCapabilitiesData, (), (manage, view))

// The environment's SSH/SFTP endpoint. The three command lines are texts to show the user,
// never to run; the host key and port are carried as sent for whoever connects, which checks
// them itself. No host while the endpoint is not yet published; `note` says why.
struct HostingAccessConnectionData {
    bool available = false;
    std::optional<std::string> fingerprintCommand;
    std::optional<std::string> host;
    std::optional<std::string> hostKeyFingerprint;
    std::optional<std::string> hostKeyPublic;
    std::string note;
    std::optional<std::int64_t> port;  // taken as sent, no range check
    std::optional<std::string> sftpCommand;
    std::optional<std::string> sshCommand;
    friend bool operator==(const HostingAccessConnectionData&,
                           const HostingAccessConnectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessConnectionData, (),
                      (available, fingerprintCommand, host, hostKeyFingerprint, hostKeyPublic, note,
                       port, sftpCommand, sshCommand))

struct HostingAccessKeyData {
    std::string algorithm;
    std::optional<std::int64_t> bits;
    std::optional<std::string> createdAt;
    std::string fingerprint;
    std::string name;
    std::string uuid;
    friend bool operator==(const HostingAccessKeyData&, const HostingAccessKeyData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessKeyData, (), (algorithm, bits, createdAt, fingerprint, name, uuid))

// One login. `keyCount` is the API's count and is not compared with `keys`.
struct HostingAccessUserData {
    std::optional<std::string> createdAt;
    bool enabled = false;
    std::int64_t keyCount = 0;
    std::vector<HostingAccessKeyData> keys;
    std::string name;
    bool passwordSet = false;
    bool readOnly = false;
    std::optional<std::string> updatedAt;
    std::string username;  // the name the environment's SSH server holds
    std::string uuid;
    friend bool operator==(const HostingAccessUserData&, const HostingAccessUserData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessUserData, (),
                      (createdAt, enabled, keyCount, keys, name, passwordSet, readOnly, updatedAt,
                       username, uuid))

struct HostingAccessUserSummaryData {
    std::optional<std::string> createdAt;
    bool enabled = false;
    std::int64_t keyCount = 0;
    std::string name;
    bool passwordSet = false;
    bool readOnly = false;
    std::string username;
    std::string uuid;
    friend bool operator==(const HostingAccessUserSummaryData&,
                           const HostingAccessUserSummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessUserSummaryData, (),
                      (createdAt, enabled, keyCount, name, passwordSet, readOnly, username, uuid))

struct HostingAccessUserPageData {
    std::vector<HostingAccessUserSummaryData> items;
    PageMetaData meta;
    friend bool operator==(const HostingAccessUserPageData&, const HostingAccessUserPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessUserPageData, (), (items, meta))

// The access settings of one environment, with the deployment identity behind its sign-in.
struct HostingAccessData {
    HostingAccessCapabilitiesData capabilities;
    HostingAccessConnectionData connection;
    HostingDeploymentIdentityData deploymentIdentity;
    std::string environmentName;
    std::string environmentUuid;
    bool passwordAuthEnabled = false;
    std::int64_t revision = 0;
    bool sftpOnly = false;
    HostingEnvironmentStatusData status;
    std::int64_t storedPasswordCount = 0;
    std::int64_t userCount = 0;
    friend bool operator==(const HostingAccessData&, const HostingAccessData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessData, (),
                      (capabilities, connection, deploymentIdentity, environmentName,
                       environmentUuid, passwordAuthEnabled, revision, sftpOnly, status,
                       storedPasswordCount, userCount))

// The answer of every write that changes the settings as a whole, and of removing a login or a
// key: the removal answers with the settings, not with what was removed.
struct HostingAccessMutationData {
    std::int64_t desiredGeneration = 0;
    bool passwordAuthEnabled = false;
    std::int64_t revision = 0;
    bool sftpOnly = false;
    HostingEnvironmentStatusData status;
    friend bool operator==(const HostingAccessMutationData&, const HostingAccessMutationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessMutationData, (),
                      (desiredGeneration, passwordAuthEnabled, revision, sftpOnly, status))

struct HostingAccessUserMutationData {
    HostingEnvironmentStatusData status;
    HostingAccessUserData user;
    friend bool operator==(const HostingAccessUserMutationData&,
                           const HostingAccessUserMutationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessUserMutationData, (), (status, user))

struct HostingAccessKeyMutationData {
    HostingAccessKeyData key;
    HostingEnvironmentStatusData status;
    friend bool operator==(const HostingAccessKeyMutationData&,
                           const HostingAccessKeyMutationData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessKeyMutationData, (), (key, status))

// The recorded login attempts, one line each, and where the API took them from.
struct HostingAccessLoginAttemptsData {
    std::string detail;
    std::string environmentUuid;
    std::vector<std::string> lines;
    std::string source;
    friend bool operator==(const HostingAccessLoginAttemptsData&,
                           const HostingAccessLoginAttemptsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingAccessLoginAttemptsData, (), (detail, environmentUuid, lines, source))

}  // namespace harbrix::api
