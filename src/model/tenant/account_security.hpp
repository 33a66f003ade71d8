#pragma once
// The signed-in user's second factors, the company's self-service sign-up, and the small request
// bodies that commands read from the user's request files before sending them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct PasskeyCredentialData {
    std::string createdAt;
    std::string label;
    std::optional<std::string> lastUsedAt;
    std::string uuid;
    friend bool operator==(const PasskeyCredentialData&, const PasskeyCredentialData&) = default;
};
BOOST_DESCRIBE_STRUCT(PasskeyCredentialData, (), (createdAt, label, lastUsedAt, uuid))

struct StrongAuthFactorInventoryData {
    std::vector<PasskeyCredentialData> passkeys;
    std::optional<std::string> totpConfirmedAt;
    bool totpEnrolled = false;
    std::int64_t unusedRecoveryCodes = 0;
    friend bool operator==(const StrongAuthFactorInventoryData&,
                           const StrongAuthFactorInventoryData&) = default;
};
BOOST_DESCRIBE_STRUCT(StrongAuthFactorInventoryData, (),
                      (passkeys, totpConfirmedAt, totpEnrolled, unusedRecoveryCodes))

struct HostingSelfServiceSignupStatusData {
    std::optional<std::string> blockedReason;
    std::optional<std::string> currency;
    std::optional<std::string> environmentUuid;
    std::optional<std::int64_t> monthlyPriceCents;
    std::string nextAction;
    std::optional<std::string> packageKey;
    std::string stage;
    friend bool operator==(const HostingSelfServiceSignupStatusData&,
                           const HostingSelfServiceSignupStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingSelfServiceSignupStatusData, (),
                      (blockedReason, currency, environmentUuid, monthlyPriceCents, nextAction,
                       packageKey, stage))

// The device's push notification token.
struct StoreExpoTokenRequest {
    static constexpr bool json_secret = true;
    std::string token;
    friend bool operator==(const StoreExpoTokenRequest&, const StoreExpoTokenRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreExpoTokenRequest, (), (token))

// Carries the account's password: never render it or put it in a message.
struct CloseOwnAccountRequest {
    static constexpr bool json_secret = true;
    std::string currentPassword;
    std::string reason;
    std::string reviewedDigest;
    friend bool operator==(const CloseOwnAccountRequest&, const CloseOwnAccountRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CloseOwnAccountRequest, (), (currentPassword, reason, reviewedDigest))

enum class ContactTopic : std::uint8_t { support, billing, sales, privacy, abuse };
constexpr auto wire_words(ContactTopic) {
    return json::words("support", "billing", "sales", "privacy", "abuse");
}

// `company` and `website` reach the API left out, as null or with a text, as the file had them.
struct SendContactMessageRequest {
    json::Tristate<std::string> company;
    std::string email;
    std::string message;
    std::string name;
    ContactTopic topic{};
    json::Tristate<std::string> website;
    friend bool operator==(const SendContactMessageRequest&,
                           const SendContactMessageRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(SendContactMessageRequest, (),
                      (company, email, message, name, topic, website))

// The contents of the user's request files.
Result<StoreExpoTokenRequest> parse_store_expo_token_request(std::string_view file);
Result<CloseOwnAccountRequest> parse_close_own_account_request(std::string_view file);
Result<SendContactMessageRequest> parse_send_contact_message_request(std::string_view file);

}  // namespace harbrix::api
