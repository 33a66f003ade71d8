#include "commands/update/manager.hpp"

#include <fmt/format.h>

#include <array>
#include <variant>

#include "commands/update/query.hpp"
#include "core/failure.hpp"
#include "output/terminal_text.hpp"
#include "platform/file_steps.hpp"
#include "platform/pipes.hpp"
#include "platform/private_files.hpp"

namespace harbrix::update {

std::string_view install_method_word(InstallMethod method) {
    switch (method) {
        case InstallMethod::Npm:
            return "npm";
        case InstallMethod::Pnpm:
            return "pnpm";
        case InstallMethod::Yarn:
            return "yarn";
        case InstallMethod::Bun:
            return "bun";
        case InstallMethod::Npx:
            return "npx";
        case InstallMethod::Development:
            return "development";
        case InstallMethod::Unknown:
            break;
    }
    return "unknown";
}

std::string_view install_scope_word(InstallScope scope) {
    switch (scope) {
        case InstallScope::Global:
            return "global";
        case InstallScope::Local:
            return "local";
        case InstallScope::Unproved:
            break;
    }
    return "unproved";
}

namespace update_manager {
namespace {

struct InstallWords {
    InstallMethod method;
    std::string_view program;
    std::array<std::string_view, 2> global;
    std::string_view local;
};

constexpr std::array<InstallWords, 4> kInstallWords{{
    {InstallMethod::Npm, "npm", {"i", "-g"}, "i"},
    {InstallMethod::Pnpm, "pnpm", {"add", "-g"}, "add"},
    {InstallMethod::Yarn, "yarn", {"global", "add"}, "add"},
    {InstallMethod::Bun, "bun", {"add", "-g"}, "add"},
}};

}  // namespace
}  // namespace update_manager

InstallCommand build_install_command(InstallMethod method, std::string_view package, bool global) {
    using namespace update_manager;
    // The other kinds have no package manager of their own; no caller asks for them.
    const InstallWords* words = &kInstallWords[0];
    for (const InstallWords& row : kInstallWords) {
        if (row.method == method)
            words = &row;
    }
    InstallCommand command{std::string(words->program), {}};
    if (global) {
        command.args.assign(words->global.begin(), words->global.end());
    } else {
        command.args.emplace_back(words->local);
    }
    command.args.push_back(std::string(package) + "@latest");
    return command;
}

std::string format_command_line(std::string_view program, const std::vector<std::string>& args) {
    std::string line(program);
    for (const std::string& arg : args) {
        line += ' ';
        line += arg;
    }
    return line;
}

std::string format_command_line(const InstallCommand& command) {
    return format_command_line(command.program, command.args);
}

PackageManagerRun run_package_manager(platform::Context& context, const InstallCommand& command,
                                      bool stdout_to_stderr, const platform::StreamReader& read) {
    const std::optional<std::filesystem::path> program = find_program(context, command.program);
    if (!program)
        return {};
    // Relayed as they come, so a long install shows its progress while it runs.
    TerminalTextRelay shown_out(stdout_to_stderr ? context.err : context.out);
    TerminalTextRelay shown_err(context.err);
    platform::StreamingRun install;
    platform::ProcessLaunch& launch = install.launch;
    launch.program = program->string();
    launch.args = command.args;
    launch.working_directory = tools_folder(context);
    // The package manager may ask the user something, and Ctrl-C must reach it as it reaches us.
    launch.stdin_mode = platform::StreamMode::Inherit;
    launch.stdout_mode = platform::StreamMode::Pipe;
    // Bound for one stream of ours, its two streams share one pipe and keep their order.
    launch.stderr_mode = stdout_to_stderr ? platform::StreamMode::ToOutput : platform::StreamMode::Pipe;
    launch.own_process_group = false;
    // An install cut off halfway may leave a half-changed tree; one we cannot show is let finish.
    install.on_read_failure = platform::ReadFailure::DrainsTheStream;
    install.read = read;
    install.output.take = [&](std::string_view chunk) { shown_out.pass(chunk); };
    install.error.take = [&](std::string_view chunk) { shown_err.pass(chunk); };
    const auto ran = platform::run_streaming_child(install);
    const auto* ended = std::get_if<platform::StreamingRunEnd>(&ran);
    if (ended == nullptr || ended->end.wait_failed)
        return {};
    PackageManagerRun result;
    result.status = platform::exit_status(ended->end);
    if (ended->read_error != 0)
        result.output_lost = platform::system_error_text(ended->read_error);
    return result;
}

Status install_with_package_manager(platform::Context& context, const InstallCommand& command,
                                    bool stdout_to_stderr, const platform::StreamReader& read) {
    const PackageManagerRun ran = run_package_manager(context, command, stdout_to_stderr, read);
    const std::string line = format_command_line(command);
    if (ran.status != 0 && !ran.output_lost) {
        return make_refused_failure(
            failure_format("{} exited with status {}.\n\nNothing was changed by this command; the "
                        "package manager's own output above says why.",
                        line, ran.status));
    }
    if (ran.status != 0) {
        return make_refused_failure(
            failure_format("{} exited with status {}.\n\nNothing was changed by this command; the "
                        "package manager's output could not be shown ({}), so run it by hand to "
                        "see why.",
                        line, ran.status, *ran.output_lost));
    }
    if (ran.output_lost) {
        write_text(context.err,
                   fmt::format("The package manager's output could not be shown ({}); it exited "
                               "with status 0.\n",
                               *ran.output_lost));
    }
    return {};
}

}  // namespace harbrix::update
