#pragma once
// How one API call fails: no answer at all, or an answer that is not a readable
// success. The caller words it with render_api_error.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/either.hpp"
#include "http/http_client.hpp"

namespace harbrix {

enum class NoAnswerCause {
    SendFailed,        // not sent, or no answer head came back
    ProxyRefused,      // the proxy on the way refused the tunnel (see detail); nothing reached the API
    ReadFailed,        // the answer's body could not be read to the end
    BodyNotEncodable,  // the request body could not be written; nothing was sent
    BodyTooLarge,      // the answer's body grew past the client's limit
    TimedOut,          // the request's time limit ran out
    RefusedLocally,    // the request could not be formed safely (see detail); nothing was sent
};

struct NoAnswer {
    NoAnswerCause cause;
    // The transport's or writer's words (without the request URL).
    std::string detail;
    // Nothing of the request left this machine: its connection was never made
    // (http::Error::never_sent).
    bool never_sent = false;
    // The status of the final answer's head, where that head came before the answer was lost
    // (a body cut short, too large or too late); 0 where none came.
    std::uint16_t head_status = 0;
};

struct Answered {
    std::uint16_t status = 0;
    http::Headers headers;
    std::string body;
    // The body decoded as UTF-8 with invalid sequences replaced.
    std::string body_text;
    // Why the body was not read as the operation's record, when that was tried.
    std::optional<std::string> decode_error;
};

using ApiCallFailure = std::variant<NoAnswer, Answered>;

// The failure of an operation whose error statuses read into `TypedError` (a variant with one
// case per listed status); the typed case is set only for an answer that read as its record.
template <typename TypedError = std::monostate>
struct ApiCallError {
    ApiCallFailure failure;
    std::optional<TypedError> typed_error;

    [[nodiscard]] const Answered* answered() const { return std::get_if<Answered>(&failure); }
};

}  // namespace harbrix

namespace harbrix {

// What a declared operation gives back: its success record (std::monostate for an answer
// without body) or its ApiCallError.
template <typename T, typename TypedError = std::monostate>
class [[nodiscard]] ApiResult {
public:
    ApiResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
    ApiResult(ApiCallError<TypedError> error)                                 // NOLINT: implicit
        : state_(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return state_.first(); }
    const T& value() const& { return state_.first(); }
    T&& value() && { return std::move(state_).first(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const ApiCallError<TypedError>& error() const& { return state_.second(); }
    ApiCallError<TypedError>&& error() && { return std::move(state_).second(); }

private:
    Either<T, ApiCallError<TypedError>> state_;
};

}  // namespace harbrix
