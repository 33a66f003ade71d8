// The turns on the callback port: one holder at a time, across processes as within one.

#include "support/callback_port_turn.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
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

}  // namespace callback_port_turn_test
}  // namespace harbrix::testing
