#pragma once
// The failure of an answer whose status is none of the operation's successes, for the senders
// beside call<> (file exports, uploads): an unexpected success, or a refusal whose body is read
// as the record listed for its status.

#include <utility>

#include "api/client/frame.hpp"

namespace harbrix::client {

template <class Op>
ApiCallError<typename Op::TypedError> failure_of_status(Answered answer) {
    return frame_detail::typed_failure<typename Op::TypedError>(
        status_failure(std::move(answer), frame_detail::status_table<Op>()), Op::ErrorCases::record_names);
}

}  // namespace harbrix::client
