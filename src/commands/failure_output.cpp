/*
 * Writes a failed command's message and picks its exit status: text goes to the error stream, JSON
 * to the output stream.
 */
#include "commands/failure_output.hpp"

#include <nlohmann/json.hpp>

#include "output/failure_text.hpp"
#include "output/json.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::optional<std::string> render_failure_json(const CommandFailure& failure) {
    // Starts as an object so that a failure without field errors shows {} and not null.
    Json errors = Json::object();
    for (const auto& [field, messages] : failure.field_errors) {
        errors[field] = Json(messages);
    }
    Json document = Json::object();
    document["status"] = failure.status;
    document["message"] = failure.message;
    document["errors"] = std::move(errors);
    document["requestId"] = failure.request_id ? Json(*failure.request_id) : Json(nullptr);
    return render_pretty_json(document);
}

int render_failure(platform::Context& context, const CommandFailure& failure, bool json) {
    // A failure that was already reported prints nothing more but still sets the exit status.
    if (failure.reported) {
        return exit_status(failure.exit_kind);
    }
    if (!json) {
        // The message's values stay inside their rows on a terminal, as an answer's do.
        show_text(context.err, text::format("harbrix: {}\n", failure_display_text(failure)));
        return exit_status(failure.exit_kind);
    }
    auto document = render_failure_json(failure);
    // Without a document the notice goes out as plain text on the error stream, and the exit
    // status becomes Unusable instead of the failure's own.
    if (!document) {
        write_text(context.err, "harbrix: the failure could not be rendered as JSON\n");
        return exit_status(ExitKind::Unusable);
    }
    document->push_back('\n');
    write_text(context.out, *document);
    return exit_status(failure.exit_kind);
}

}  // namespace harbrix
