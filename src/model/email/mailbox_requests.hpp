#pragma once
// The bodies of the mailbox, name and import-preview writes. Each is built from the command's
// own checked values, never read from a document, so only the request-body writer needs them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "json/record.hpp"
#include "model/shared/words.hpp"

namespace harbrix::api {

enum class MailboxStatus : std::uint8_t { enabled, suspended };
constexpr auto wire_words(MailboxStatus) {
    return json::words("enabled", "suspended");
}

enum class MailboxImportFormat : std::uint8_t { csv, yaml };
constexpr auto wire_words(MailboxImportFormat) {
    return json::words("csv", "yaml");
}

struct StoreEmailMailboxRequest {
    std::string localPart;
    MailboxQuota quota{};
};
BOOST_DESCRIBE_STRUCT(StoreEmailMailboxRequest, (), (localPart, quota))

// A member not given is left out, so the API keeps what the mailbox has.
struct UpdateEmailMailboxRequest {
    std::optional<MailboxQuota> quota;
    std::optional<MailboxStatus> status;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailMailboxRequest, (), (quota, status))

// The whole set of preferences: every member is sent, an unset text or day as null.
struct UpdateEmailMailboxPreferencesRequest {
    bool spamMarkAsRead = false;
    std::int64_t spamThreshold = 0;
    json::Nullable<std::string> vacationBody;
    bool vacationEnabled = false;
    json::Nullable<json::CalendarDate> vacationEndDate;
    json::Nullable<json::CalendarDate> vacationStartDate;
    json::Nullable<std::string> vacationSubject;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailMailboxPreferencesRequest, (),
                      (spamMarkAsRead, spamThreshold, vacationBody, vacationEnabled,
                       vacationEndDate, vacationStartDate, vacationSubject))

// The complete new forwarding list; an empty one stops forwarding.
struct UpdateEmailMailboxForwardingRequest {
    std::vector<std::string> destinationAddresses;
};
BOOST_DESCRIBE_STRUCT(UpdateEmailMailboxForwardingRequest, (), (destinationAddresses))

// The import file's text as it was read, unchanged.
struct PreviewEmailMailboxImportRequest {
    std::string contents;
    MailboxImportFormat format{};
};
BOOST_DESCRIBE_STRUCT(PreviewEmailMailboxImportRequest, (), (contents, format))

struct StoreEmailDomainRequest {
    std::string hostname;
};
BOOST_DESCRIBE_STRUCT(StoreEmailDomainRequest, (), (hostname))

// `observedAt` is when the command ran, in UTC to the second; this client never knows the
// provider's own reference, so it always sends null for it.
struct ReleaseEmailDomainRequest {
    std::string observedAt;
    json::Nullable<std::string> providerReference;
};
BOOST_DESCRIBE_STRUCT(ReleaseEmailDomainRequest, (), (observedAt, providerReference))

}  // namespace harbrix::api
