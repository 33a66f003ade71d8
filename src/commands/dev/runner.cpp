#include "commands/dev/runner.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/process.hpp"

namespace harbrix {
namespace {

// The one Unicode replacement character, for bytes that are no UTF-8.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

std::string decode_lossy_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        std::size_t length = lead < 0x80                    ? 1
                             : (lead >= 0xC2 && lead <= 0xDF) ? 2
                             : (lead >= 0xE0 && lead <= 0xEF) ? 3
                             : (lead >= 0xF0 && lead <= 0xF4) ? 4
                                                              : 0;
        bool valid = length > 0 && at + length <= bytes.size();
        for (std::size_t i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            valid = (next & 0xC0) == 0x80;
            // The second byte's range rules out overlong forms, surrogates and code points past
            // U+10FFFF.
            if (valid && i == 1) {
                valid = !((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F) ||
                          (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next > 0x8F));
            }
        }
        if (valid) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text.append(replacement);
            ++at;
        }
    }
    return text;
}

}  // namespace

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
    run.output = decode_lossy_utf8(result.out);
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
