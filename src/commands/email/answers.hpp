#pragma once
// What the email handlers make of one call's answer: the record, or the failure sentence
// naming what was asked.

#include <string_view>
#include <utility>

#include "api/client/call_error.hpp"
#include "api/render_error.hpp"
#include "core/result.hpp"

namespace harbrix::email {

template <typename Answer, typename TypedError>
Result<Answer> answer_or_failure(ApiResult<Answer, TypedError> answer, const FailureMessage& subject) {
    if (!answer)
        return render_api_error(answer.error(), subject);
    return std::move(*answer);
}

}  // namespace harbrix::email
