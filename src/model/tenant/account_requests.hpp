#pragma once
// The signed-in account's own requests and the answers that only its commands read: sign-up,
// the password-reset journey, the password and profile changes, and the second-factor
// material. Every password member is a secret: never render it or put it in a message.

#include <string>
#include <optional>
#include <vector>

#include "json/record.hpp"
#include "model/tenant/users.hpp"

namespace harbrix::api {

struct RegisterAccountRequest {
    static constexpr bool json_secret = true;
    std::string email;
    std::string name;
    std::string password;
    std::string passwordConfirmation;
};
BOOST_DESCRIBE_STRUCT(RegisterAccountRequest, (), (email, name, password, passwordConfirmation))

struct ForgotPasswordRequest {
    std::string email;
};
BOOST_DESCRIBE_STRUCT(ForgotPasswordRequest, (), (email))

struct ResetPasswordRequest {
    static constexpr bool json_secret = true;
    std::string email;
    std::string password;
    std::string passwordConfirmation;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(ResetPasswordRequest, (), (email, password, passwordConfirmation, token))

struct ChangePasswordRequest {
    static constexpr bool json_secret = true;
    std::string currentPassword;
    std::string password;
    std::string passwordConfirmation;
};
BOOST_DESCRIBE_STRUCT(ChangePasswordRequest, (), (currentPassword, password, passwordConfirmation))

// `currentPassword` is always written, as null when no password was given.
struct UpdateProfileRequest {
    static constexpr bool json_secret = true;
    json::Nullable<std::string> currentPassword;
    std::string email;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(UpdateProfileRequest, (), (currentPassword, email, name))

struct ConfirmTotpRequest {
    static constexpr bool json_secret = true;
    std::string code;
};
BOOST_DESCRIBE_STRUCT(ConfirmTotpRequest, (), (code))

struct RegistrationData {
    std::string message;
    UserData user;
};
BOOST_DESCRIBE_STRUCT(RegistrationData, (), (message, user))

struct ProfileUpdatedData {
    bool requiresReauthentication = false;
    UserData user;
};
BOOST_DESCRIBE_STRUCT(ProfileUpdatedData, (), (requiresReauthentication, user))

// Second-factor material: it only ever goes into a new private file, so a read failure never
// quotes what it found.
struct TotpEnrolmentData {
    static constexpr bool json_quiet = true;
    std::string expiresAt;
    std::string provisioningUri;
    std::string secret;
};
BOOST_DESCRIBE_STRUCT(TotpEnrolmentData, (), (expiresAt, provisioningUri, secret))

struct RecoveryCodeSetData {
    static constexpr bool json_quiet = true;
    std::vector<std::string> codes;
};
BOOST_DESCRIBE_STRUCT(RecoveryCodeSetData, (), (codes))

}  // namespace harbrix::api
