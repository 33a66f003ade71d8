#include "commands/update/query.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <variant>

#include "clock/deadline.hpp"
#include "core/failure.hpp"
#include "core/utf8.hpp"
#include "platform/files.hpp"
#include "platform/open_file.hpp"
#include "platform/process.hpp"

namespace harbrix::update {
namespace update_query {
namespace {

constexpr std::chrono::milliseconds kQueryLimit{2000};
constexpr std::chrono::milliseconds kPollStep{20};
constexpr std::size_t kQueryAnswerBytes = 4096;

enum class Drained { Waiting, Ended, Failed };

// Reads what the pipe holds now, without waiting: the first `max_bytes` are kept and the rest
// read and dropped. One call reads at most a mebibyte, so a writer that never pauses cannot
// keep it from returning.
Drained drain_pipe(const platform::Fd& fd, std::size_t max_bytes, std::string& bytes) {
    std::array<char, 8192> buffer{};
    for (std::size_t taken = 0; taken < (1U << 20U);) {
        const long got = platform::read_some(fd, buffer.data(), buffer.size());
        if (got > 0) {
            taken += static_cast<std::size_t>(got);
            const std::size_t keep = std::min(static_cast<std::size_t>(got), max_bytes - bytes.size());
            bytes.append(buffer.data(), keep);
        } else if (got == 0) {
            return Drained::Ended;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Drained::Waiting;
        } else {
            return Drained::Failed;
        }
    }
    return Drained::Waiting;
}

}  // namespace
}  // namespace update_query

std::vector<std::filesystem::path> search_folders(const platform::Context& context) {
    std::vector<std::filesystem::path> folders;
    const std::optional<std::string> search = context.env.get("PATH");
    if (!search)
        return folders;
    for (std::string& folder : platform::absolute_search_folders(*search))
        folders.emplace_back(std::move(folder));
    return folders;
}

std::optional<std::filesystem::path> find_program(const platform::Context& context,
                                                  std::string_view name) {
    if (name.find('/') != std::string_view::npos)
        return std::filesystem::path(name);
    const std::optional<std::string> search = context.env.get("PATH");
    if (!search)
        return std::nullopt;
    if (std::optional<std::string> found = platform::find_on_search_path(*search, name))
        return std::filesystem::path(std::move(*found));
    return std::nullopt;
}

std::string tools_folder(const platform::Context& context) {
    // A relative HOME would lead back into the caller's folder; a missing one could not be
    // entered, and the tool would not start at all.
    if (const std::optional<std::string> home = context.env.get("HOME");
        home && home->starts_with('/') &&
        platform::path_kind(*home, platform::Links::Follow) == platform::PathKind::Folder)
        return *home;
    return "/";
}

std::optional<ToolAnswer> run_tool_within(platform::Context& context, const std::string& tool,
                                          const std::vector<std::string>& args,
                                          std::chrono::milliseconds limit, std::size_t max_bytes) {
    using namespace update_query;
    const std::optional<std::filesystem::path> program = find_program(context, tool);
    if (!program)
        return std::nullopt;
    platform::ProcessLaunch launch;
    launch.program = program->string();
    launch.args = args;
    launch.working_directory = tools_folder(context);
    launch.stdin_mode = platform::StreamMode::Null;
    launch.stdout_mode = platform::StreamMode::Pipe;
    launch.stderr_mode = platform::StreamMode::Null;
    auto started = platform::start_process(launch);
    if (!std::holds_alternative<platform::StartedProcess>(started))
        return std::nullopt;
    auto& child = std::get<platform::StartedProcess>(started);

    // The pipe is read while the tool runs, so a tool with much to say never blocks on a full
    // pipe. Once the tool has ended, what it wrote before is in the pipe; reading stops there
    // rather than at the end of the stream, which a helper the tool left running may hold open.
    platform::set_nonblocking(child.output.get());
    std::string output;
    bool open = true;
    const auto read_now = [&] {
        if (!open)
            return true;
        const Drained state = drain_pipe(child.output, max_bytes, output);
        open = state == Drained::Waiting;
        return state != Drained::Failed;
    };
    const Deadline deadline(context.clock.steady_now() + limit);
    auto ended = poll_until_deadline<platform::ProcessEnd>(
        context.clock, deadline, PollPace{kPollStep, PollPause::WholeInterval},
        [&]() -> Result<std::optional<platform::ProcessEnd>> {
            if (auto end = platform::try_wait_process(child)) return end;
            // The wording goes nowhere: a tool that cannot be heard is a tool that did not answer.
            if (!read_now()) return make_unusable_failure("The tool's output could not be read.");
            return std::optional<platform::ProcessEnd>();
        });
    if (!ended || !*ended) {
        platform::kill_process_group(child);
        (void)platform::wait_process(child);
        return std::nullopt;
    }
    const platform::ProcessEnd& end = **ended;
    if (end.wait_failed || end.signal != 0 || !read_now())
        return std::nullopt;
    return ToolAnswer{end.exit_code, std::move(output)};
}

std::optional<std::string> query_tool_output(platform::Context& context, const std::string& tool,
                                             const std::vector<std::string>& args) {
    using namespace update_query;
    std::optional<ToolAnswer> answer =
        run_tool_within(context, tool, args, kQueryLimit, kQueryAnswerBytes);
    if (!answer || answer->exit_code != 0 || !utf8::is_valid(answer->output))
        return std::nullopt;
    const std::string_view trimmed = utf8::trim_white_space(answer->output);
    if (trimmed.empty())
        return std::nullopt;
    return std::string(trimmed);
}

}  // namespace harbrix::update
