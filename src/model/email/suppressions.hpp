#pragma once
// Recipient addresses to which managed sending accepts no new submission, and why.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

enum class EmailRecipientSuppressionReasonSlug : std::uint8_t { hard_bounce, complaint, manual };
constexpr auto wire_words(EmailRecipientSuppressionReasonSlug) {
    return json::words("hard-bounce", "complaint", "manual");
}

// `name` is the reason as the API words it for people.
struct EmailRecipientSuppressionReasonData {
    std::string name;
    EmailRecipientSuppressionReasonSlug slug{};
    friend bool operator==(const EmailRecipientSuppressionReasonData&,
                           const EmailRecipientSuppressionReasonData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailRecipientSuppressionReasonData, (), (name, slug))

// A suppression without `releasedAt` still holds; `sourceMessageUuid` names the submitted
// message whose outcome caused it, when there is one.
struct EmailRecipientSuppressionData {
    std::string address;
    EmailRecipientSuppressionReasonData reason;
    std::optional<std::string> releasedAt;
    std::optional<std::string> sourceMessageUuid;
    std::string suppressedAt;
    std::string uuid;
    friend bool operator==(const EmailRecipientSuppressionData&,
                           const EmailRecipientSuppressionData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailRecipientSuppressionData, (),
                      (address, reason, releasedAt, sourceMessageUuid, suppressedAt, uuid))

struct EmailRecipientSuppressionListData {
    std::vector<EmailRecipientSuppressionData> items;
    friend bool operator==(const EmailRecipientSuppressionListData&,
                           const EmailRecipientSuppressionListData&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailRecipientSuppressionListData, (), (items))

}  // namespace harbrix::api
