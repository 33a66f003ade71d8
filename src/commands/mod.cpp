#include "commands/mod.hpp"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

#include "commands/completions.hpp"
#include "commands/reference.hpp"
#include "output/json.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::optional<std::string> render_failure_json(const CommandFailure& failure) {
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
    if (failure.reported) {
        return exit_status(failure.exit_kind);
    }
    if (!json) {
        std::string text = "harbrix: " + failure.display() + "\n";
        context.err.write(context.err.is_terminal() ? strip_terminal_controls(text) : text);
        return exit_status(failure.exit_kind);
    }
    auto document = render_failure_json(failure);
    if (!document) {
        context.err.write("harbrix: the failure could not be rendered as JSON\n");
        return exit_status(ExitKind::Unusable);
    }
    document->push_back('\n');
    context.out.write(*document);
    return exit_status(failure.exit_kind);
}

namespace {

// The number of the top-level command whose record is T.
template <typename T, typename V>
struct CommandNumber;
template <typename T, typename... Ts>
struct CommandNumber<T, std::variant<Ts...>> {
    static constexpr std::size_t value = [] {
        std::size_t number = 0;
        ((std::is_same_v<T, Ts> ? false : (++number, true)) && ...);
        return number;
    }();
};

template <typename T>
constexpr std::size_t kCommandNumber = CommandNumber<T, cli::CliCommand>::value;

// One entry per top-level command, in the order of cli::CliCommand. An empty entry is a
// command whose handler is not in this build yet.
constexpr auto kHandlers = [] {
    std::array<CommandHandler, std::variant_size_v<cli::CliCommand>> handlers{};
    handlers[kCommandNumber<cli::Reference>] = run_reference_command;
    handlers[kCommandNumber<cli::Completions>] = run_completions_command;
    return handlers;
}();

}  // namespace

Status run_command(platform::Context& context, const cli::Cli& cli, const cli::Command& chosen) {
    CommandHandler handler = kHandlers[cli.command.index()];
    if (handler == nullptr) {
        return make_unusable_failure(
            fmt::format("{} is not available in this build.",
                        chosen.path().substr(chosen.path().find(' ') + 1)));
    }
    return handler(context, cli);
}

}  // namespace harbrix
