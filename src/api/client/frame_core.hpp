#pragma once
// The non-template half of every declared API operation: forming the request, sending it and
// reading the answer within the client's limit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/client/call_error.hpp"

namespace harbrix::client {

enum class Method : std::uint8_t { Get, Post, Put, Patch, Delete };

std::string_view method_name(Method method);

// A query value as it goes on the wire: integers in decimal, booleans as "true" or "false",
// enumerations as their wire words, texts unchanged. An absent value adds nothing.
class QueryValue {
public:
    QueryValue(std::nullopt_t) {}                                    // NOLINT: implicit
    QueryValue(std::int64_t value) : text_(std::to_string(value)) {}  // NOLINT: implicit
    QueryValue(int value) : text_(std::to_string(value)) {}           // NOLINT: implicit
    QueryValue(bool value) : text_(value ? "true" : "false") {}       // NOLINT: implicit
    QueryValue(std::string_view value) : text_(std::string(value)) {}  // NOLINT: implicit
    QueryValue(const char* value) : text_(std::string(value)) {}      // NOLINT: implicit
    QueryValue(const std::string& value) : text_(value) {}           // NOLINT: implicit
    template <typename T>
    QueryValue(const std::optional<T>& value) {  // NOLINT: implicit
        if (value) *this = QueryValue(*value);
    }
    [[nodiscard]] const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

struct CallPlan {
    Method method = Method::Get;
    std::string_view path_template;
    std::span<const std::string_view> path_args;
    std::span<const std::string_view> query_names;
    std::span<const QueryValue> query_values;
    std::span<const std::string_view> header_names;
    std::span<const std::string_view> header_values;
    // The compact JSON body, when one is sent.
    const std::string* body = nullptr;
    // The operation has a body parameter (given or not); a POST always counts as one.
    bool takes_body = false;
    // The body holds a password, token, code or key: the transport sends it only where a bearer
    // token may go.
    bool carries_credentials = false;
    // The operation answers with a JSON record (false for an answer without body).
    bool json_answer = true;
    // What `accept` asks for when the answer is JSON.
    std::string_view accept = "application/json";
};

// The request URL: base URL, then the template with each argument percent-encoded as one
// segment. Empty, "." and ".." arguments are refused (nothing is sent).
std::variant<std::string, NoAnswer> fill_path(const ApiClient& client, std::string_view path_template,
                                              std::span<const std::string_view> args);

// Sends the call; the whole answer (any status) within the client's body limit, or why not.
std::variant<http::Response, NoAnswer> send_call(const ApiClient& client, const CallPlan& plan);

// The Answered failure for an answer whose status is not to be read as a record.
Answered answered(http::Response response, std::optional<std::string> decode_error = std::nullopt);

// The statuses an operation lists: its successes, and its error statuses in the order of its
// typed error's cases.
struct StatusTable {
    std::span<const std::uint16_t> successes;
    std::span<const std::uint16_t> error_statuses;
};

[[nodiscard]] bool is_success(std::uint16_t status, const StatusTable& statuses);

// The failure of an answer whose status is none of the successes: an unexpected success (its
// decode error says so), or a refusal with the case of the first listed error status it has,
// whose record its body is to be read as.
struct StatusFailure {
    Answered answer;
    std::optional<std::size_t> error_case;
};
StatusFailure status_failure(Answered answer, const StatusTable& statuses);

// A success whose body did not read as the operation's record.
void mark_unreadable_success(Answered& answer, std::string_view reason);

}  // namespace harbrix::client
