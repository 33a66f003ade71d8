#include "oauth/browser.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/manual_clock.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"
#include "support/test_files.hpp"

namespace harbrix::oauth {
namespace browser_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path write_launcher(const fs::path& folder, const std::string& name, const std::string& body) {
    const auto path = folder / name;
    testing::write_file(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

TEST(OpenInBrowser, ALauncherThatNeverReportsIsGivenUpAfterTenSecondsAndLeftRunning) {
    testing::TempDir dir;
    const auto pid_file = dir.path() / "pid";
    // Standing in for a browser that is its own launcher: it runs until it is closed.
    const auto hanging = write_launcher(dir.path(), "hanging", "echo $$ > '" + pid_file.string() + "'\nexec sleep 30\n");
    const auto opened = dir.path() / "opened";
    const auto next = write_launcher(dir.path(), "next", "echo \"$1\" > '" + opened.string() + "'\n");
    testing::TestContext test;
    test.env().set("BROWSER", hanging.string() + ":" + next.string());
    // Ten seconds of waiting cost half a second, and a launcher that answers at once is seen to.
    testing::QuickClock clock(20);
    platform::Context context{test.context().out, test.context().err, test.context().in, test.env(), clock};

    const auto before = clock.steady_now();
    EXPECT_TRUE(open_in_browser("https://example.test/authorize", context));
    EXPECT_GE(clock.steady_now() - before, 10s);
    EXPECT_LT(clock.steady_now() - before, 11s);
    EXPECT_EQ(testing::read_file(opened), "https://example.test/authorize\n");

    const auto pid = std::stoi(testing::read_file(pid_file));
    EXPECT_EQ(::kill(pid, 0), 0) << "the hanging launcher was killed";
    ::kill(pid, SIGKILL);
}

}  // namespace
}  // namespace browser_test
}  // namespace harbrix::oauth
