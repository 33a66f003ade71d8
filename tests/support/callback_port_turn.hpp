#pragma once
// The registered sign-in callback port is one for the whole machine, and every test that
// listens on it would fail any other that does at the same moment: in another shard of the
// same suite, another suite, or another clone's. Such a test holds a turn for as long as it
// runs; the turns of all of them queue on one lock file.

#include <string>

namespace harbrix::testing {

// The lock file every suite on the machine shares. Fixed, not under TMPDIR, so that suites
// run with different temporary folders still queue on the same file.
inline constexpr const char* kCallbackPortLockPath = "/tmp/harbrix-test-callback-8477.lock";

class CallbackPortTurn {
public:
    // Waits until no other holder of the lock at `lock_path` has its turn.
    explicit CallbackPortTurn(const std::string& lock_path = kCallbackPortLockPath);
    ~CallbackPortTurn();
    CallbackPortTurn(const CallbackPortTurn&) = delete;
    CallbackPortTurn& operator=(const CallbackPortTurn&) = delete;

private:
    int fd_ = -1;
};

}  // namespace harbrix::testing
