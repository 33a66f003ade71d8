#pragma once
// The answer envelopes every area of the API shares: plain messages, validation failures,
// refusals with a detail, the paging metadata of page answers and the progress words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// A body of one address: an invitation to sign in, an administrator's address.
struct EmailRequest {
    std::string email;
    friend bool operator==(const EmailRequest&, const EmailRequest&) = default;
};
BOOST_DESCRIBE_STRUCT(EmailRequest, (), (email))

// The body of a plain answer and of most error answers.
struct MessageData {
    std::string message;
    friend bool operator==(const MessageData&, const MessageData&) = default;
};
BOOST_DESCRIBE_STRUCT(MessageData, (), (message))

// The rejected request fields of a validation failure and why.
struct ValidationErrorDataErrors : json::FieldErrorMap {};

struct ValidationErrorData {
    std::optional<ValidationErrorDataErrors> errors;
    std::string message;
    friend bool operator==(const ValidationErrorData&, const ValidationErrorData&) = default;
};
BOOST_DESCRIBE_STRUCT(ValidationErrorData, (), (errors, message))

// A refusal that explains itself.
struct HostingRefusalData {
    std::string detail;
    std::string message;
    friend bool operator==(const HostingRefusalData&, const HostingRefusalData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingRefusalData, (), (detail, message))

// Where one page of a page-numbered list stands. The numbers are taken as sent: no check of
// one against another.
struct PageMetaData {
    std::int64_t currentPage = 0;
    std::int64_t lastPage = 0;
    std::int64_t perPage = 0;
    std::int64_t total = 0;
    friend bool operator==(const PageMetaData&, const PageMetaData&) = default;
};
BOOST_DESCRIBE_STRUCT(PageMetaData, (), (currentPage, lastPage, perPage, total))

// The progress of work the platform applies.
enum class ProgressStatus : std::uint8_t { pending, applying, ready, failed, cancelled };
constexpr auto wire_words(ProgressStatus) {
    return json::words("pending", "applying", "ready", "failed", "cancelled");
}

}  // namespace harbrix::api
