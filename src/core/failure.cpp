#include "core/failure.hpp"

namespace harbrix {

std::string CommandFailure::display() const {
    if (!request_id) {
        return message;
    }
    std::string text = message;
    text += "\nRequest ";
    text += *request_id;
    return text;
}

CommandFailure make_unusable_failure(std::string_view message) {
    CommandFailure failure;
    failure.message = std::string(message);
    failure.exit_kind = ExitKind::Unusable;
    return failure;
}

CommandFailure make_refused_failure(std::string_view message) {
    CommandFailure failure = make_unusable_failure(message);
    failure.exit_kind = ExitKind::Refused;
    return failure;
}

CommandFailure make_reported_failure(ExitKind kind, std::string_view message) {
    CommandFailure failure = make_unusable_failure(message);
    failure.exit_kind = kind;
    failure.reported = true;
    return failure;
}

}  // namespace harbrix
