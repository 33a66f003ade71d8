#pragma once
// The failure of an answer whose status is none of the operation's successes, for the senders
// beside call<> (file exports, uploads): an unexpected success, or a refusal whose body is read
// as the record listed for its status.

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "api/client/frame.hpp"

namespace harbrix::client {

template <class Op>
ApiCallError<typename Op::TypedError> failure_of_status(Answered answer) {
    using TypedError = typename Op::TypedError;
    if (answer.status >= 200 && answer.status <= 299) {
        answer.decode_error = fmt::format("unexpected successful status {}; generated return type selects `{}`",
                                          answer.status, join_statuses(Op::success_statuses));
        return {std::move(answer), std::nullopt};
    }
    std::optional<TypedError> typed;
    if constexpr (!std::is_same_v<TypedError, std::monostate>) {
        frame_detail::read_error_case<TypedError>(answer, typed, static_cast<typename Op::ErrorCases*>(nullptr));
    }
    return {std::move(answer), std::move(typed)};
}

}  // namespace harbrix::client
