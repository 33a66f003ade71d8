#pragma once
// The company's sending relay: a sender domain registered on it, the comparison of a sender's
// published DNS with the records the relay expects, and the SMTP sending credentials of a sender
// domain.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/email/domains.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::api {

// The stream a sender, an address or an order belongs to.
enum class EmailSendingStream : std::uint8_t { transactional, bulk };
constexpr auto wire_words(EmailSendingStream) {
    return json::words("transactional", "bulk");
}

// A sender whose relay provisioning is pending has no `relayProvisionedAt`; its SMTP grant may
// still await activation after the identity is provisioned.
struct EmailSendingDomainData {
    std::string domainUuid;
    std::optional<std::string> fromAddress;
    std::string hostname;
    std::optional<std::string> relayProvisionedAt;
    std::optional<std::string> removalRequestedAt;
    std::optional<std::string> smtpGrantActivatedAt;
    std::optional<std::string> smtpIdentityProvisionedAt;
    EmailSendingStream stream{};
    friend bool operator==(const EmailSendingDomainData&, const EmailSendingDomainData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingDomainData, (),
                      (domainUuid, fromAddress, hostname, relayProvisionedAt, removalRequestedAt,
                       smtpGrantActivatedAt, smtpIdentityProvisionedAt, stream))

// No `values` means they could not be determined, which an empty list does not.
struct EmailPublishedDnsValuesData {
    std::optional<std::vector<std::string>> values;
    friend bool operator==(const EmailPublishedDnsValuesData&,
                           const EmailPublishedDnsValuesData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailPublishedDnsValuesData, (), (values))

struct EmailSendingDnsCheckData {
    EmailExpectedDnsRecordData expected;
    EmailPublishedDnsValuesData published;
    EmailCheckResult result{};
    friend bool operator==(const EmailSendingDnsCheckData&,
                           const EmailSendingDnsCheckData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingDnsCheckData, (), (expected, published, result))

struct EmailSendingDnsVerificationData {
    std::vector<EmailSendingDnsCheckData> checks;
    friend bool operator==(const EmailSendingDnsVerificationData&,
                           const EmailSendingDnsVerificationData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingDnsVerificationData, (), (checks))

// One SMTP credential, without its secret.
struct EmailSendingCredentialData {
    std::string createdAt;
    std::string name;
    std::optional<std::string> rotatedAt;
    std::string uuid;
    friend bool operator==(const EmailSendingCredentialData&,
                           const EmailSendingCredentialData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingCredentialData, (), (createdAt, name, rotatedAt, uuid))

struct EmailSendingCredentialListData {
    std::vector<EmailSendingCredentialData> credentials;
    friend bool operator==(const EmailSendingCredentialListData&,
                           const EmailSendingCredentialListData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingCredentialListData, (), (credentials))

// A credential issued or rotated, with its SMTP secret `token`: printed once, as the answer of
// that command, and never quoted by a failure to read the body.
struct EmailSendingCredentialSecretData {
    static constexpr bool json_quiet = true;
    EmailSendingCredentialData credential;
    std::string token;
    friend bool operator==(const EmailSendingCredentialSecretData&,
                           const EmailSendingCredentialSecretData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingCredentialSecretData, (), (credential, token))

// A sender-domain write answers the record or a plain message: {"message": text}.
json::Json write_email_sending_domain_answer_json(
    const std::variant<EmailSendingDomainData, MessageData>& answer);

}  // namespace harbrix::api
