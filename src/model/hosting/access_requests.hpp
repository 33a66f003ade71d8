#pragma once
// The request bodies of the access writes. Each is made against `desiredGeneration`, the
// environment's declared generation as read in the same run.

#include <cstdint>
#include <optional>
#include <string>

#include "json/record.hpp"

namespace harbrix::api {

// A new login and the one public key it authenticates with; only the public half is sent.
struct CreateHostingAccessUserRequestKey {
    std::optional<std::string> name;
    std::optional<std::string> publicKey;
    friend bool operator==(const CreateHostingAccessUserRequestKey&,
                           const CreateHostingAccessUserRequestKey&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingAccessUserRequestKey, (), (name, publicKey))

// May carry a password, so no answer value is built from it and its failures stay quiet.
struct CreateHostingAccessUserRequest {
    static constexpr bool json_secret = true;
    std::int64_t desiredGeneration = 0;
    std::optional<CreateHostingAccessUserRequestKey> key;
    std::string name;
    std::optional<std::string> password;
    std::optional<std::string> passwordConfirmation;
    std::optional<bool> readOnly;
    std::string username;
    friend bool operator==(const CreateHostingAccessUserRequest&,
                           const CreateHostingAccessUserRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CreateHostingAccessUserRequest, (),
                      (desiredGeneration, key, name, password, passwordConfirmation, readOnly,
                       username))

// The whole of a login's changeable state: what the user left out is sent as it already is.
struct UpdateHostingAccessUserRequest {
    std::int64_t desiredGeneration = 0;
    bool enabled = false;
    std::string name;
    bool readOnly = false;
    friend bool operator==(const UpdateHostingAccessUserRequest&,
                           const UpdateHostingAccessUserRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingAccessUserRequest, (), (desiredGeneration, enabled, name, readOnly))

struct StoreHostingAccessKeyRequest {
    std::int64_t desiredGeneration = 0;
    std::string name;
    std::string publicKey;
    friend bool operator==(const StoreHostingAccessKeyRequest&,
                           const StoreHostingAccessKeyRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreHostingAccessKeyRequest, (), (desiredGeneration, name, publicKey))

struct SetHostingAccessPasswordRequest {
    static constexpr bool json_secret = true;
    std::int64_t desiredGeneration = 0;
    std::string password;
    std::string passwordConfirmation;
    friend bool operator==(const SetHostingAccessPasswordRequest&,
                           const SetHostingAccessPasswordRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SetHostingAccessPasswordRequest, (), (desiredGeneration, password, passwordConfirmation))

// Password sign-in and SFTP-only always travel together.
struct UpdateHostingAccessRequest {
    std::int64_t desiredGeneration = 0;
    bool passwordEnabled = false;
    bool sftpOnly = false;
    friend bool operator==(const UpdateHostingAccessRequest&, const UpdateHostingAccessRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateHostingAccessRequest, (), (desiredGeneration, passwordEnabled, sftpOnly))

}  // namespace harbrix::api
