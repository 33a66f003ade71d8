// The turns on the callback port: one holder at a time, across processes as within one.

#include "support/callback_port_turn.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace callback_port_turn_test {

using namespace std::chrono_literals;

// Another process trying the lock without waiting (util-linux flock): 0 when it got the lock,
// 7 when someone holds it.
int another_process_tries(const std::string& path) {
    return run_program("/usr/bin/flock", {"--nonblock", "--conflict-exit-code", "7", path, "true"}).status;
}

TEST(CallbackPortTurn, OneHolderAtATime) {
    TempDir folder;
    std::string path = folder.str() + "/port.lock";
    std::optional<CallbackPortTurn> first(std::in_place, path);
    EXPECT_EQ(another_process_tries(path), 7);

    // A second holder in this process waits until the first has gone.
    std::atomic<bool> second_holds = false;
    std::thread second([&] {
        CallbackPortTurn turn(path);
        second_holds = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(second_holds);
    first.reset();
    second.join();
    EXPECT_TRUE(second_holds);
    EXPECT_EQ(another_process_tries(path), 0);
}

TEST(CallbackPortTurn, AMissingLockFileIsMadeForEveryUserAndAnExistingOneServesAsItIs) {
    TempDir folder;
    std::string made = folder.str() + "/made.lock";
    // A creator's umask must not lock out the suites of other users.
    mode_t previous = ::umask(077);
    std::optional<CallbackPortTurn> turn(std::in_place, made);
    ::umask(previous);
    EXPECT_TRUE(turn->held());
    struct stat status {};
    ASSERT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    turn.reset();

    // Another user's file, readable only, is opened as it is and left as it was.
    std::string theirs = folder.str() + "/theirs.lock";
    std::ofstream(theirs).close();
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    }
    turn.emplace(theirs);
    EXPECT_TRUE(turn->held());
    EXPECT_EQ(another_process_tries(theirs), 7);
    ASSERT_EQ(::stat(theirs.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

TEST(CallbackPortTurn, WhereNoTurnCanBeHadItSaysSoAndGoesOnWithout) {
    TempDir folder;
    std::string path = folder.str() + "/port.lock";
    std::string link = folder.str() + "/link.lock";
    ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
    CallbackPortTurn first(path);
    struct Case {
        std::string name;
        std::string path;
        std::chrono::milliseconds limit;
        std::string note;
    };
    const Case cases[] = {
        {"held past the limit", path, 200ms,
         "another suite has held " + path + " for longer than 200 ms"},
        {"a missing folder", folder.str() + "/missing/port.lock", 200ms,
         "cannot open " + folder.str() + "/missing/port.lock: No such file or directory"},
        {"a link", link, 200ms, "cannot open " + link + ": Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        std::ostringstream notes;
        auto start = std::chrono::steady_clock::now();
        CallbackPortTurn turn(c.path, c.limit, notes);
        EXPECT_FALSE(turn.held()) << c.name;
        EXPECT_EQ(notes.str(), "no turn on the sign-in callback port: " + c.note + "; this test runs without one\n")
            << c.name;
        if (c.path == path) {
            EXPECT_GE(std::chrono::steady_clock::now() - start, c.limit) << c.name;
        }
    }
    EXPECT_TRUE(first.held());
}

}  // namespace callback_port_turn_test
}  // namespace harbrix::testing
