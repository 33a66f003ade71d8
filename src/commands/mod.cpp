#include "commands/mod.hpp"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

#include "commands/environments/list.hpp"
#include "commands/session/login.hpp"
#include "commands/session/whoami_status.hpp"
#include "commands/completions/completions.hpp"
#include "commands/reference/reference.hpp"
#include "output/json.hpp"
#include "store/access.hpp"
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
        write_text(context.err, text);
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

template <typename T, typename Variant>
struct alternative_index;
template <typename T, typename... Alternatives>
struct alternative_index<T, std::variant<Alternatives...>> {
    static constexpr std::size_t value = [] {
        constexpr bool same[] = {std::is_same_v<T, Alternatives>...};
        std::size_t index = 0;
        while (!same[index]) ++index;
        return index;
    }();
};

template <typename T>
constexpr std::size_t command_number = alternative_index<T, cli::CliCommand>::value;

// One entry per top-level command, in the order of cli::CliCommand. An empty entry is a
// command whose handler is not in this build yet.
constexpr auto make_handlers() {
    std::array<CommandHandler, std::variant_size_v<cli::CliCommand>> handlers{};
    handlers[command_number<cli::Login>] = run_login_command;
    handlers[command_number<cli::Whoami>] = run_whoami_command;
    handlers[command_number<cli::Status>] = run_status_command;
    handlers[command_number<cli::Environments>] = run_environments_command;
    handlers[command_number<cli::Reference>] = run_reference_command;
    handlers[command_number<cli::Completions>] = run_completions_command;
    return handlers;
}
constexpr auto kHandlers = make_handlers();

}  // namespace

Status run_command(platform::Context& context, cli::Cli& cli,
                   const std::vector<const cli::Command*>& path) {
    // Nothing is read or sent before these two rules have spoken.
    if (cli.company && !cli::reads_company(path)) {
        return make_unusable_failure(
            "--company only applies to company commands, and this command does not read it");
    }
    if (cli::needs_account(path)) {
        HARBRIX_TRY(ApiAccess access, resolve_dispatch_access(context, cli));
        cli.resolved_access = std::move(access);
    }
    CommandHandler handler = kHandlers[cli.command.index()];
    if (handler == nullptr) {
        const cli::Command& chosen = *path.back();
        return make_unusable_failure(
            fmt::format("{} is not available in this build.",
                        chosen.path().substr(chosen.path().find(' ') + 1)));
    }
    return handler(context, cli);
}

}  // namespace harbrix
