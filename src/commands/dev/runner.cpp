/*
 * Runs Docker Compose as a child process in a copy's folder, passes on what it prints and reports
 * how it ended. The lower function knows nothing of manifests; the upper one reads the manifest
 * first, so a folder that is no dev copy is refused before Docker starts, and then turns the exit
 * code into a DevOutcome.
 */
#include "commands/dev/runner.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <variant>

#include "core/utf8.hpp"
#include "output/terminal_text.hpp"
#include "platform/pipes.hpp"
#include "platform/process.hpp"

namespace harbrix {

Result<ComposeRun> run_docker_compose(platform::OutputStream& shown, const std::string& folder,
                                      const std::vector<std::string>& arguments, bool capture) {
    platform::ProcessLaunch launch;
    launch.program = "docker";
    launch.args.emplace_back("compose");
    launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
    launch.working_directory = folder;
    launch.stdin_mode = platform::StreamMode::Null;
    launch.stdout_mode = platform::StreamMode::Pipe;
    // Shown whole, its two streams share one pipe and keep their order.
    launch.stderr_mode = capture ? platform::StreamMode::Pipe : platform::StreamMode::ToOutput;
    auto started = platform::start_process(launch);
    auto* child = std::get_if<platform::StartedProcess>(&started);
    if (child == nullptr) {
        return make_unusable_failure("Docker is not available here. Install Docker Desktop or Docker Engine with Compose.");
    }
    std::string captured;
    TerminalTextRelay relay(shown);
    const platform::ProcessEnd end =
        platform::read_until_child_ends(*child, [&](std::size_t stream, std::string_view chunk) {
            // Only stream 0, the standard output, is captured. Each piece is cut to the room left,
            // so the size never passes the limit and the subtraction cannot wrap: with a limit of
            // 100 and 90 held, a piece of 20 adds 10 and the next adds nothing.
            if (!capture || stream != 0) {
                relay.pass(chunk);
                return;
            }
            // Bytes past the capture limit are read and dropped.
            captured.append(chunk.substr(0, std::min(chunk.size(), launch.capture_limit - captured.size())));
        });
    relay.finish();
    ComposeRun run;
    // Lossy decoding keeps the text valid UTF-8 even when the limit cut a character in two.
    run.output = utf8::decode_lossy(captured);
    // A child ended by a signal has no exit code; it did not succeed either.
    run.exit_code = end.exit_code >= 0 ? static_cast<std::uint32_t>(end.exit_code) : 128u + end.signal;
    return run;
}

Result<DevOutcome> run_dev_compose_command(platform::OutputStream& shown, std::string action,
                                           const std::string& folder, const std::vector<std::string>& arguments,
                                           std::string message) {
    HARBRIX_TRY(DevManifest manifest, read_dev_manifest(folder));
    // Nothing is captured, so Compose's output has already been shown when the failure sentence
    // below refers to it.
    HARBRIX_TRY(ComposeRun run, run_docker_compose(shown, folder, arguments, false));
    auto outcome = new_dev_outcome(std::move(action), folder, std::move(manifest), std::move(message));
    if (run.exit_code != 0) {
        outcome = mark_dev_outcome_docker_failed(
            std::move(outcome),
            fmt::format("docker compose {} failed; its output above says why.", fmt::join(arguments, " ")));
    }
    return outcome;
}

}  // namespace harbrix
