#pragma once
// What hangs on a company's mail service beside its mailboxes: a mail domain's aliases with
// their destinations, a mailbox's application passwords (app tokens), the send-as grants that let
// a mailbox send as another address, and the holds that stop outbound mail.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"
#include "model/shared/envelopes.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

// `mailboxUuid` names the company mailbox behind the address, when there is one.
struct EmailAliasDestinationData {
    std::string address;
    std::optional<std::string> mailboxUuid;
    friend bool operator==(const EmailAliasDestinationData&,
                           const EmailAliasDestinationData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailAliasDestinationData, (), (address, mailboxUuid))

// `status` is the API's own word, not checked against a list.
struct EmailAliasData {
    std::string address;
    std::vector<EmailAliasDestinationData> destinations;
    std::string emailDomainUuid;
    std::string localPart;
    std::string status;
    std::string statusName;
    std::string uuid;
    friend bool operator==(const EmailAliasData&, const EmailAliasData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailAliasData, (),
                      (address, destinations, emailDomainUuid, localPart, status, statusName,
                       uuid))

struct EmailAliasPageData {
    std::vector<EmailAliasData> aliases;
    bool canManage = false;
    std::string emailDomainUuid;
    PageMetaData meta;
    friend bool operator==(const EmailAliasPageData&, const EmailAliasPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailAliasPageData, (), (aliases, canManage, emailDomainUuid, meta))

enum class EmailAppTokenStatus : std::uint8_t { pending, delivered, revoked };
constexpr auto wire_words(EmailAppTokenStatus) {
    return json::words("pending", "delivered", "revoked");
}

// One application password of a mailbox, without its secret.
struct EmailAppTokenData {
    std::optional<std::int64_t> backendTokenId;
    std::string createdAt;
    std::string label;
    std::string mailboxUuid;
    std::optional<std::string> revocationObservedAt;
    std::optional<std::string> revokedAt;
    EmailAppTokenStatus status{};
    std::string uuid;
    friend bool operator==(const EmailAppTokenData&, const EmailAppTokenData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailAppTokenData, (),
                      (backendTokenId, createdAt, label, mailboxUuid, revocationObservedAt,
                       revokedAt, status, uuid))

struct EmailAppTokenPageData {
    std::vector<EmailAppTokenData> appTokens;
    bool canManage = false;
    std::string mailboxUuid;
    PageMetaData meta;
    friend bool operator==(const EmailAppTokenPageData&, const EmailAppTokenPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailAppTokenPageData, (), (appTokens, canManage, mailboxUuid, meta))

// The application password itself, when `revealed`: printed once, as the answer of the command
// that delivers it, and never quoted by a failure to read the body.
struct EmailAppTokenRevealData {
    static constexpr bool json_quiet = true;
    std::string appTokenUuid;
    std::string label;
    bool revealed = false;
    std::optional<std::string> secret;
    friend bool operator==(const EmailAppTokenRevealData&,
                           const EmailAppTokenRevealData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailAppTokenRevealData, (), (appTokenUuid, label, revealed, secret))

// `login` is the login the grant applies to, as the API gives it.
struct EmailSendAsGrantData {
    std::string grantedAddress;
    std::string grantedAddressUuid;
    std::string grantedAt;
    std::string login;
    std::string mailboxUuid;
    std::string uuid;
    friend bool operator==(const EmailSendAsGrantData&, const EmailSendAsGrantData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendAsGrantData, (),
                      (grantedAddress, grantedAddressUuid, grantedAt, login, mailboxUuid, uuid))

// `mailboxUuid` is the mailbox the list was narrowed to, when the request named one.
struct EmailSendAsGrantPageData {
    bool canManage = false;
    std::vector<EmailSendAsGrantData> grants;
    std::optional<std::string> mailboxUuid;
    PageMetaData meta;
    std::string serviceUuid;
    friend bool operator==(const EmailSendAsGrantPageData&,
                           const EmailSendAsGrantPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendAsGrantPageData, (),
                      (canManage, grants, mailboxUuid, meta, serviceUuid))

// The hold reasons are the shared EmailHoldReason words (model/shared/words.hpp).
enum class EmailSendingHoldStatus : std::uint8_t { active, released };
constexpr auto wire_words(EmailSendingHoldStatus) {
    return json::words("active", "released");
}

// `scope` is the reach of the hold as the API words it.
struct EmailSendingHoldData {
    std::string heldAt;
    std::optional<std::string> mailboxUuid;
    EmailSendingHoldReason reason{};
    std::optional<std::string> releasedAt;
    std::string scope;
    EmailSendingHoldStatus status{};
    std::string uuid;
    friend bool operator==(const EmailSendingHoldData&, const EmailSendingHoldData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingHoldData, (),
                      (heldAt, mailboxUuid, reason, releasedAt, scope, status, uuid))

// The holds come whole, without page metadata.
struct EmailSendingHoldListData {
    bool canManage = false;
    std::vector<EmailSendingHoldData> holds;
    std::string serviceUuid;
    friend bool operator==(const EmailSendingHoldListData&,
                           const EmailSendingHoldListData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingHoldListData, (), (canManage, holds, serviceUuid))

}  // namespace harbrix::api
