#include "oauth/browser.hpp"

#include <chrono>
#include <variant>
#include <vector>

#include "clock/deadline.hpp"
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

namespace oauth_browser {
namespace {

using namespace std::chrono_literals;

// How long a launcher has to say whether it opened the page. One that is still running by then
// may well be the browser itself (`BROWSER=firefox`), so it is left running, not killed; it
// only stops being waited for.
constexpr auto kLauncherLimit = 10s;
constexpr auto kLauncherPoll = 50ms;

bool launcher_opened(const std::string& launcher, std::string_view url, platform::Context& context) {
    platform::ProcessLaunch launch;
    launch.program = launcher;
    launch.args = {std::string(url)};
    // Standard input stays with the paste reader; the launcher's chatter stays off our output.
    launch.stdin_mode = platform::StreamMode::Null;
    launch.stdout_mode = platform::StreamMode::Null;
    launch.stderr_mode = platform::StreamMode::Null;
    auto started = platform::start_process(launch);
    auto* child = std::get_if<platform::StartedProcess>(&started);
    if (child == nullptr) return false;
    const Deadline deadline(context.clock.steady_now() + kLauncherLimit);
    auto ended = poll_until_deadline<bool>(
        context.clock, deadline, PollPace{kLauncherPoll, PollPause::WholeInterval},
        [&]() -> Result<std::optional<bool>> {
            if (auto end = platform::try_wait_process(*child)) {
                return std::optional<bool>(!end->wait_failed && end->signal == 0 && end->exit_code == 0);
            }
            return std::optional<bool>();
        });
    // A launcher still running at the limit has not opened anything we can count on; it may be
    // the browser, which goes on after us.
    if (child->pid > 0) platform::release_process(*child);
    return ended && ended->value_or(false);
}

}  // namespace
}  // namespace oauth_browser

bool open_in_browser(std::string_view url, platform::Context& context) {
    using namespace oauth_browser;
    for (const std::string& launcher : browser_launchers(context.env)) {
        if (launcher_opened(launcher, url, context)) return true;
    }
    return false;
}

}  // namespace harbrix::oauth
