#pragma once
// Messages sent through the company's managed sending: the cursor-paged list of recent
// submissions, the delivery outcomes of one message per recipient, and the receipt of an
// accepted submission.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

struct EmailSendingActivitySummaryData {
    std::string messageId;
    std::string recordedAt;
    friend bool operator==(const EmailSendingActivitySummaryData&,
                           const EmailSendingActivitySummaryData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingActivitySummaryData, (), (messageId, recordedAt))

// The last page has no `nextCursor`.
struct EmailSendingActivityPageData {
    std::vector<EmailSendingActivitySummaryData> items;
    std::optional<std::string> nextCursor;
    friend bool operator==(const EmailSendingActivityPageData&,
                           const EmailSendingActivityPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingActivityPageData, (), (items, nextCursor))

// `status` is the outcome as the API words it; any text reads.
struct EmailSendingRecipientActivityData {
    std::string observedAt;
    std::string recipientId;
    std::string status;
    friend bool operator==(const EmailSendingRecipientActivityData&,
                           const EmailSendingRecipientActivityData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingRecipientActivityData, (), (observedAt, recipientId, status))

// `recipients` holds the outcomes reported so far, which may be fewer than `recipientCount`.
struct EmailSendingMessageActivityData {
    std::string acceptedAt;
    std::string messageId;
    std::int64_t recipientCount = 0;
    std::vector<EmailSendingRecipientActivityData> recipients;
    friend bool operator==(const EmailSendingMessageActivityData&,
                           const EmailSendingMessageActivityData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingMessageActivityData, (),
                      (acceptedAt, messageId, recipientCount, recipients))

// The submit command judges the receipt's contents itself (an empty `recipientIds` reads).
struct EmailSendingMessageReceiptData {
    std::string acceptedAt;
    std::string messageId;
    std::vector<std::string> recipientIds;
    friend bool operator==(const EmailSendingMessageReceiptData&,
                           const EmailSendingMessageReceiptData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailSendingMessageReceiptData, (), (acceptedAt, messageId, recipientIds))

}  // namespace harbrix::api
