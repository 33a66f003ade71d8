#include "api/request_ending.hpp"

#include <variant>

namespace harbrix {

RequestEnding request_ending(const ApiCallFailure& failure) {
    if (const auto* answer = std::get_if<Answered>(&failure)) {
        return answer->status >= 200 && answer->status <= 299 ? RequestEnding::CarriedOut
                                                              : RequestEnding::Refused;
    }
    const auto& lost = std::get<NoAnswer>(failure);
    if (lost.never_sent) return RequestEnding::NotSent;
    // The final answer's head came with a success status before the rest was lost.
    if (lost.head_status >= 200 && lost.head_status <= 299) return RequestEnding::CarriedOut;
    switch (lost.cause) {
        case NoAnswerCause::RefusedLocally:
        case NoAnswerCause::BodyNotEncodable:
        case NoAnswerCause::ProxyRefused:
            return RequestEnding::NotSent;
        case NoAnswerCause::SendFailed:
        case NoAnswerCause::ReadFailed:
        case NoAnswerCause::BodyTooLarge:
        case NoAnswerCause::TimedOut:
            break;
    }
    // No answer's head came, or one that refused the request came without the rest of it.
    return RequestEnding::Unanswered;
}

}  // namespace harbrix
