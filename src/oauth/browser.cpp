#include "oauth/browser.hpp"

#include <vector>

#include "platform/process.hpp"

namespace harbrix::oauth {

std::vector<std::string> browser_launchers(const platform::Environment& env) {
    std::vector<std::string> launchers;
    std::string listed = env.get("BROWSER").value_or("");
    std::string_view rest = listed;
    while (!rest.empty()) {
        auto colon = rest.find(':');
        std::string_view entry = rest.substr(0, colon);
        if (!entry.empty()) launchers.emplace_back(entry);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (launchers.empty()) launchers.emplace_back("xdg-open");
    return launchers;
}

bool open_in_browser(std::string_view url, const platform::Environment& env) {
    for (const std::string& launcher : browser_launchers(env)) {
        platform::ProcessLaunch launch;
        launch.program = launcher;
        launch.args = {std::string(url)};
        // Standard input stays with the paste reader; the launcher's chatter stays off our output.
        launch.stdin_mode = platform::StreamMode::Null;
        launch.stdout_mode = platform::StreamMode::Null;
        launch.stderr_mode = platform::StreamMode::Null;
        platform::ProcessResult result = platform::run_process(launch);
        if (!result.spawn_error && result.signal == 0 && result.exit_code == 0) return true;
    }
    return false;
}

}  // namespace harbrix::oauth
