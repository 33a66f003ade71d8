#pragma once
// How a request ended, as far as its answer tells: what an ending after its sending says of it
// follows from this (api/request_note.hpp).

#include "api/client/call_error.hpp"

namespace harbrix {

enum class RequestEnding {
    NotSent,     // refused before it went out (by this client, or by a proxy): nothing was done
    Refused,     // the API refused it with its status (4xx, 5xx): nothing was done
    Unanswered,  // no answer's head, or a refusal's cut short, too large or too late: it may
                 // have been done
    CarriedOut,  // a success status in its head, its body read whole or not: it was done
};

// How an API call that did not give its record ended.
RequestEnding request_ending(const ApiCallFailure& failure);

template <typename T, typename TypedError>
RequestEnding request_ending(const ApiResult<T, TypedError>& answer) {
    return answer ? RequestEnding::CarriedOut : request_ending(answer.error().failure);
}

}  // namespace harbrix
