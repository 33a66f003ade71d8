#pragma once
// The bodies of the mailbox writes beyond its creation: the fallback address, reset links, the
// emailed setup instructions, the owner's own recovery and the confirmation of a bulk import.

#include <optional>
#include <string>

#include "json/record.hpp"
#include "model/email/mailbox_requests.hpp"

namespace harbrix::api {

// The address exactly as typed.
struct UpdateEmailMailboxFallbackRequest {
    std::string address;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailMailboxFallbackRequest, (), (address))

// Without a destination an emailed link goes to the stored fallback address.
struct StoreEmailMailboxRecoveryLinkRequest {
    std::optional<std::string> destination;
    std::string mode;
};
BOOST_DESCRIBE_STRUCT(StoreEmailMailboxRecoveryLinkRequest, (), (destination, mode))

struct SendEmailMailboxSetupInstructionsRequest {
    std::string recipient;
};
BOOST_DESCRIBE_STRUCT(SendEmailMailboxSetupInstructionsRequest, (), (recipient))

struct RequestMailboxRecoveryRequest {
    std::string address;
};
BOOST_DESCRIBE_STRUCT(RequestMailboxRecoveryRequest, (), (address))

struct VerifyMailboxRecoveryRequest {
    static constexpr bool json_secret = true;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(VerifyMailboxRecoveryRequest, (), (token))

struct ResetMailboxRecoveryRequest {
    static constexpr bool json_secret = true;
    std::string password;
    std::string passwordConfirmation;
    std::string token;
};
BOOST_DESCRIBE_STRUCT(ResetMailboxRecoveryRequest, (), (password, passwordConfirmation, token))

// The token is the one of the review this same confirmation has just had made.
struct ConfirmEmailMailboxImportRequest {
    std::string contents;
    MailboxImportFormat format{};
    std::string reviewToken;
};
BOOST_DESCRIBE_STRUCT(ConfirmEmailMailboxImportRequest, (), (contents, format, reviewToken))

}  // namespace harbrix::api
