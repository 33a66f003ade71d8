#pragma once
// The bodies of the writes on dedicated sending address claims, on the operators' pool of
// address pairs, and on a sender's application credentials.

#include <string>

#include "json/record.hpp"
#include "model/email/sending_domains.hpp"

namespace harbrix::api {

// `requestKey` makes the order repeatable: a retry with the same key gets the same claim back.
struct StoreEmailSendingIpAssignmentRequest {
    std::string requestKey;
    EmailSendingStream stream{};
    friend bool operator==(const StoreEmailSendingIpAssignmentRequest&,
                           const StoreEmailSendingIpAssignmentRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendingIpAssignmentRequest, (), (requestKey, stream))

struct UpdateEmailSendingIpHostnameRequest {
    std::string sendingHostname;
    friend bool operator==(const UpdateEmailSendingIpHostnameRequest&,
                           const UpdateEmailSendingIpHostnameRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailSendingIpHostnameRequest, (), (sendingHostname))

struct ReleaseEmailSendingIpAssignmentRequest {
    std::string reason;
    friend bool operator==(const ReleaseEmailSendingIpAssignmentRequest&,
                           const ReleaseEmailSendingIpAssignmentRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(ReleaseEmailSendingIpAssignmentRequest, (), (reason))

// The addresses and names exactly as the operator typed them, trimmed.
struct StoreEmailSendingIpPoolPairRequest {
    json::CalendarDate allocatedOn;
    std::string ipv4Address;
    std::string ipv6Address;
    std::string ptrName;
    std::string smtpName;
    friend bool operator==(const StoreEmailSendingIpPoolPairRequest&,
                           const StoreEmailSendingIpPoolPairRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendingIpPoolPairRequest, (),
                      (allocatedOn, ipv4Address, ipv6Address, ptrName, smtpName))

// Both are stated by the operator; neither is ever assumed.
struct CompleteEmailSendingIpReleaseRequest {
    bool bindingsRemoved = false;
    bool queueDrained = false;
    friend bool operator==(const CompleteEmailSendingIpReleaseRequest&,
                           const CompleteEmailSendingIpReleaseRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(CompleteEmailSendingIpReleaseRequest, (), (bindingsRemoved, queueDrained))

struct StoreEmailSendingCredentialRequest {
    std::string name;
    friend bool operator==(const StoreEmailSendingCredentialRequest&,
                           const StoreEmailSendingCredentialRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(StoreEmailSendingCredentialRequest, (), (name))

}  // namespace harbrix::api
