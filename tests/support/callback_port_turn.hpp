#pragma once
// The registered sign-in callback port is one for the whole machine, and every test that
// listens on it would fail any other that does at the same moment: in another shard of the
// same suite, another suite, or another clone's. Such a test holds a turn for as long as it
// runs; the turns of all of them queue on one lock file.

#include <chrono>
#include <iostream>
#include <string>

namespace harbrix::testing {

// The lock file every suite on the machine shares. Fixed, not under TMPDIR, so that suites
// run with different temporary folders still queue on the same file.
inline constexpr const char* kCallbackPortLockPath = "/tmp/harbrix-test-callback-8477.lock";

// Far beyond what the sign-in tests of all suites on a machine hold the port for together.
inline constexpr std::chrono::milliseconds kCallbackPortWaitLimit = std::chrono::minutes(5);

class CallbackPortTurn {
public:
    // Waits, for at most `wait_limit`, until no other holder of the lock at `lock_path` has its
    // turn. Where no turn can be had (the file cannot be opened or locked, or the wait runs
    // out) it says so on `notes` and the test goes on without one: it may then meet another
    // suite on the port, where failing at once would fail every sign-in test of the suite.
    explicit CallbackPortTurn(const std::string& lock_path = kCallbackPortLockPath,
                              std::chrono::milliseconds wait_limit = kCallbackPortWaitLimit,
                              std::ostream& notes = std::cerr);
    ~CallbackPortTurn();
    CallbackPortTurn(const CallbackPortTurn&) = delete;
    CallbackPortTurn& operator=(const CallbackPortTurn&) = delete;

    [[nodiscard]] bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace harbrix::testing
