#include "commands/dev/runner.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/utf8.hpp"
#include "platform/process.hpp"

namespace harbrix {

Result<ComposeRun> run_docker_compose(const std::string& folder, const std::vector<std::string>& arguments,
                                      bool capture) {
    platform::ProcessLaunch launch;
    launch.program = "docker";
    launch.args.emplace_back("compose");
    launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
    launch.working_directory = folder;
    launch.stdin_mode = platform::StreamMode::Null;
    launch.stdout_mode = capture ? platform::StreamMode::Pipe : platform::StreamMode::ToError;
    launch.stderr_mode = platform::StreamMode::Inherit;
    const auto result = platform::run_process(launch);
    if (result.spawn_error) {
        return make_unusable_failure("Docker is not available here. Install Docker Desktop or Docker Engine with Compose.");
    }
    ComposeRun run;
    run.output = utf8::decode_lossy(result.out);
    // A child ended by a signal has no exit code; it did not succeed either.
    run.exit_code = result.exit_code >= 0 ? static_cast<std::uint32_t>(result.exit_code) : 128u + result.signal;
    return run;
}

Result<DevOutcome> run_dev_compose_command(std::string action, const std::string& folder,
                                           const std::vector<std::string>& arguments, std::string message) {
    HARBRIX_TRY(DevManifest manifest, read_dev_manifest(folder));
    HARBRIX_TRY(ComposeRun run, run_docker_compose(folder, arguments, false));
    auto outcome = new_dev_outcome(std::move(action), folder, std::move(manifest), std::move(message));
    if (run.exit_code != 0) {
        outcome = mark_dev_outcome_docker_failed(
            std::move(outcome),
            fmt::format("docker compose {} failed; its output above says why.", fmt::join(arguments, " ")));
    }
    return outcome;
}

}  // namespace harbrix
