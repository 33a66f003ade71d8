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
    // The answer's head may have come with a success status before the body was lost.
    return RequestEnding::Unanswered;
}

}  // namespace harbrix
