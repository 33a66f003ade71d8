#include "platform/interrupted_cleanup.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/interrupt.hpp"
#include "platform/terminal.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace interrupted_cleanup_test {
namespace {

namespace fs = std::filesystem;
using harbrix::testing::TempDir;

// Runs `body` in a child process, which a signal may end: 128 + the signal, or the exit status.
int in_child(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

void touch(const fs::path& path) { std::ofstream(path) << "bytes"; }

struct SignalCase {
    const char* name;
    int number;
};

const SignalCase kSignals[] = {{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// The handler removes what is listed and nothing else, whether it runs first or after the
// terminal's restore, which hands the signal on to it.
TEST(InterruptedCleanup, EachSignalRemovesTheListedFilesAndEndsTheProcess) {
    for (const bool behind_terminal : {false, true}) {
        for (const auto& c : kSignals) {
            SCOPED_TRACE(std::string(c.name) + (behind_terminal ? " behind the terminal's restore" : ""));
            TempDir folder;
            const fs::path listed = folder.path() / "listed";
            const fs::path given_back = folder.path() / "given-back";
            const fs::path other = folder.path() / "other";
            const int status = in_child([&] {
                remove_temporaries_when_interrupted();
                if (behind_terminal) install_terminal_restore_signals();
                for (const auto& path : {listed, given_back, other}) touch(path);
                list_temporary(listed.c_str());
                unlist_temporary(list_temporary(given_back.c_str()));
                ::raise(c.number);
                ::_exit(3);
            });
            EXPECT_EQ(status, 128 + c.number);
            EXPECT_FALSE(fs::exists(listed));
            EXPECT_TRUE(fs::exists(given_back));
            EXPECT_TRUE(fs::exists(other));
        }
    }
}

// A signal the process was started ignoring stays ignored; a Ctrl-C a command catches itself
// raises its flag, and the command's own path removes its files.
TEST(InterruptedCleanup, AnIgnoredOrCaughtSignalEndsNothing) {
    TempDir folder;
    const fs::path listed = folder.path() / "listed";
    const int ignored = in_child([&] {
        ::signal(SIGHUP, SIG_IGN);
        remove_temporaries_when_interrupted();
        touch(listed);
        list_temporary(listed.c_str());
        ::raise(SIGHUP);
    });
    EXPECT_EQ(ignored, 0);
    EXPECT_TRUE(fs::exists(listed));
    const int caught = in_child([&] {
        remove_temporaries_when_interrupted();
        catch_interrupts();
        list_temporary(listed.c_str());
        ::raise(SIGINT);
        ::_exit(interrupt_raised() ? 0 : 1);
    });
    EXPECT_EQ(caught, 0);
    EXPECT_TRUE(fs::exists(listed));
}

// A signal during a hold waits for its end, whichever thread it reaches: the holding one
// (by the mask) or another one (by the handler, which keeps it).
TEST(InterruptedCleanup, AHoldDeliversTheSignalOnceItEnds) {
    for (const bool other_thread : {false, true}) {
        SCOPED_TRACE(other_thread ? "in another thread" : "in the holding thread");
        TempDir folder;
        const fs::path listed = folder.path() / "listed";
        const fs::path held = folder.path() / "held to the end";
        const int status = in_child([&] {
            remove_temporaries_when_interrupted();
            touch(listed);
            list_temporary(listed.c_str());
            {
                const InterruptHold hold;
                if (other_thread) {
                    // A thread made during the hold inherits its mask: this one stands for a
                    // thread that was there before, which does not hold the signals back.
                    std::thread([] {
                        sigset_t set;
                        sigemptyset(&set);
                        sigaddset(&set, SIGTERM);
                        ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
                        ::raise(SIGTERM);
                    }).join();
                } else {
                    ::raise(SIGTERM);
                }
                touch(held);
            }
            ::_exit(3);
        });
        EXPECT_EQ(status, 128 + SIGTERM);
        EXPECT_TRUE(fs::exists(held));
        EXPECT_FALSE(fs::exists(listed));
    }
}

}  // namespace
}  // namespace interrupted_cleanup_test
}  // namespace harbrix::platform
