/*
 * Takes a parsed command line through its preconditions to its handler, and turns a failure that
 * comes back into output and an exit status. run_command prints nothing itself: it returns a
 * Status, and render_failure does the printing, calling render_failure_json when JSON was asked
 * for.
 */
#include "commands/mod.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "output/json.hpp"
#include "output/terminal_text.hpp"
#include "store/access.hpp"

namespace harbrix {

std::optional<std::string> render_failure_json(const CommandFailure& failure) {
    // Starts as an object, so a failure without field errors gives {} and not null.
    Json errors = Json::object();
    for (const auto& [field, messages] : failure.field_errors) {
        errors[field] = Json(messages);
    }
    Json document = Json::object();
    document["status"] = failure.status;
    document["message"] = failure.message;
    document["errors"] = std::move(errors);
    // The key stays in the document as null when there is no request id, so a reader finds the
    // same four keys each time.
    document["requestId"] = failure.request_id ? Json(*failure.request_id) : Json(nullptr);
    return render_pretty_json(document);
}

int render_failure(platform::Context& context, const CommandFailure& failure, bool json) {
    if (failure.reported) {
        return exit_status(failure.exit_kind);
    }
    if (!json) {
        std::string text = "harbrix: " + failure.display() + "\n";
        write_text(context.err, text);
        return exit_status(failure.exit_kind);
    }
    auto document = render_failure_json(failure);
    // With no document to print, the plain sentence goes to standard error even in JSON mode, and
    // the exit status is Unusable in place of the failure's own kind.
    if (!document) {
        write_text(context.err, "harbrix: the failure could not be rendered as JSON\n");
        return exit_status(ExitKind::Unusable);
    }
    document->push_back('\n');
    write_text(context.out, *document);
    return exit_status(failure.exit_kind);
}

Status run_command(platform::Context& context, cli::ParsedLine& line) {
    const cli::Command& leaf = line.leaf();
    // Nothing is read or sent before these rules have spoken.
    if (line.globals.company && !cli::reads_company(line.path)) {
        return make_unusable_failure(
            "--company only applies to company commands, and this command does not read it");
    }
    if (leaf.handler == nullptr) {
        return make_unusable_failure(fmt::format("{} is not available in this build.",
                                                 leaf.path().substr(leaf.path().find(' ') + 1)));
    }
    if (cli::needs_account(line.path)) {
        HARBRIX_TRY(ApiAccess access, resolve_dispatch_access(context, line.globals));
        // Stored before the call below, because the handler gets its access only through these
        // globals.
        line.globals.resolved_access = std::move(access);
    }
    return leaf.handler(context, line.globals, line.args);
}

}  // namespace harbrix
