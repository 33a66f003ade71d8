#include "platform/interrupted_cleanup.hpp"

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/interrupt.hpp"
#include "platform/io.hpp"
#include "platform/process.hpp"
#include "platform/signals.hpp"
#include "platform/terminal.hpp"
#include "support/child_run.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::platform {
namespace interrupted_cleanup_test {
namespace {

namespace fs = std::filesystem;
using harbrix::testing::TempDir;
using harbrix::testing::in_child;

void touch(const fs::path& path) { std::ofstream(path) << "bytes"; }

// Lists the file or folder at `path` for the handler, with what is there now, as a save lists
// the temporary it has just made: the slot.
int list_at(const fs::path& path, TemporaryKind kind = TemporaryKind::File) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return list_temporary(path.c_str(), FileIdentity{info.st_dev, info.st_ino}, kind);
}

struct SignalCase {
    const char* name;
    int number;
};

// Every signal that ends the process by default, save the two ignored on purpose.
const std::vector<SignalCase> kEndingSignals{
    {"SIGINT", SIGINT},       {"SIGTERM", SIGTERM},     {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
    {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},     {"SIGALRM", SIGALRM}, {"SIGVTALRM", SIGVTALRM},
    {"SIGPROF", SIGPROF},     {"SIGXCPU", SIGXCPU},     {"SIGIO", SIGIO},     {"SIGPWR", SIGPWR},
    {"SIGSTKFLT", SIGSTKFLT}, {"SIGRTMIN", SIGRTMIN},   {"SIGRTMAX", SIGRTMAX}};

// The faults a sanitizer leaves alone (it reports SIGSEGV, SIGBUS and SIGFPE itself).
const std::vector<SignalCase> kFaults{{"SIGABRT", SIGABRT}, {"SIGILL", SIGILL}, {"SIGSYS", SIGSYS}};

// A listed file and a listed folder holding a file, a folder with a file, and a link out of the
// folder; beside them a file given back and one never listed.
struct Temporaries {
    TempDir scratch;
    fs::path listed = scratch.path() / "listed";
    fs::path given_back = scratch.path() / "given-back";
    fs::path other = scratch.path() / "other";
    fs::path outside = scratch.path() / "outside";

    Temporaries() {
        for (const auto& path : {listed, given_back, other, outside}) touch(path);
    }

    // In the child: lists them all, and makes the folder; its path goes to the file "folder".
    std::optional<TemporaryFolder> list() const {
        list_at(listed);
        unlist_temporary(list_at(given_back));
        MapEnvironment env;
        env.set("TMPDIR", scratch.str());
        auto made = TemporaryFolder::create(env, "harbrix-test-folder-");
        if (!std::holds_alternative<TemporaryFolder>(made)) return std::nullopt;
        auto& folder = std::get<TemporaryFolder>(made);
        touch(folder.path() / "project.zip");
        fs::create_directory(folder.path() / "inner");
        touch(folder.path() / "inner" / "deeper");
        fs::create_symlink(outside, folder.path() / "inner" / "link");
        std::ofstream(scratch.path() / "folder") << folder.path().string();
        return std::move(folder);
    }

    [[nodiscard]] std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::vector<std::string> kAllRemoved{"folder", "given-back", "other", "outside"};

// The handler removes what is listed, folders with what they hold (never through a link), and
// nothing else, whether the terminal's handlers are installed too or not.
TEST(InterruptedCleanup, EachSignalRemovesTheListedFilesAndFoldersAndEndsTheProcess) {
    for (const bool with_screen : {false, true}) {
        for (const auto& c : kEndingSignals) {
            SCOPED_TRACE(std::string(c.name) + (with_screen ? " with a screen's handlers" : ""));
            Temporaries temporaries;
            const int status = in_child([&] {
                install_signal_handlers();
                if (with_screen) install_terminal_restore_signals();
                auto folder = temporaries.list();
                if (!folder) ::_exit(4);
                ::raise(c.number);
                ::_exit(3);
            });
            EXPECT_EQ(status, 128 + c.number);
            EXPECT_EQ(temporaries.left(), kAllRemoved);
        }
    }
}

// Sent from outside or raised by the program's own instructions (here an illegal one): the
// handler ends the process by the fault's signal once the temporaries are gone.
TEST(InterruptedCleanup, AFaultStillRemovesTheTemporariesAndEndsWithItsSignal) {
    for (const bool by_instruction : {false, true}) {
        for (const auto& c : kFaults) {
            if (by_instruction && c.number != SIGILL) continue;
            SCOPED_TRACE(std::string(c.name) + (by_instruction ? " of an instruction" : ""));
            Temporaries temporaries;
            const int status = in_child([&] {
                install_signal_handlers();
                auto folder = temporaries.list();
                if (!folder) ::_exit(4);
                if (by_instruction) __builtin_trap();
                ::raise(c.number);
                ::_exit(3);
            });
            EXPECT_EQ(status, 128 + c.number);
            EXPECT_EQ(temporaries.left(), kAllRemoved);
        }
    }
}

// A seccomp filter that has the kernel raise SIGSYS for getppid(2) alone: a fault the process
// would outlive by returning, since the trapped call is not run again but only fails.
bool trap_getppid() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_getppid, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A trapped call ends the process by its SIGSYS once the temporaries are gone: the code after
// the call never runs without them, with a screen's handlers or without.
TEST(InterruptedCleanup, ATrappedCallEndsTheProcessByItsSignal) {
    for (const bool with_screen : {false, true}) {
        SCOPED_TRACE(with_screen ? "with a screen's handlers" : "without a screen");
        Temporaries temporaries;
        const fs::path went_on = temporaries.scratch.path() / "went on";
        const int status = in_child([&] {
            install_signal_handlers();
            if (with_screen) install_terminal_restore_signals();
            auto folder = temporaries.list();
            if (!folder || !trap_getppid()) ::_exit(4);
            ::syscall(__NR_getppid);
            touch(went_on);
            ::_exit(3);
        });
        EXPECT_EQ(status, 128 + SIGSYS);
        EXPECT_EQ(temporaries.left(), kAllRemoved);
    }
}

// A listed file or folder that another process replaced before the signal came is theirs, and
// stays; the temporaries still listed beside it go.
TEST(InterruptedCleanup, APathReplacedSinceItWasListedStays) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a file");
        TempDir scratch;
        const fs::path listed = scratch.path() / "listed";
        const fs::path other = scratch.path() / "other";
        const fs::path beside = scratch.path() / "beside";
        const int status = in_child([&] {
            install_signal_handlers();
            touch(beside);
            list_at(beside);
            if (folder) {
                fs::create_directory(listed);
                touch(listed / "made");
                list_at(listed, TemporaryKind::Folder);
                fs::create_directory(other);
                touch(other / "theirs");
            } else {
                touch(listed);
                list_at(listed);
                std::ofstream(other) << "theirs";
            }
            // Put in its place by rename, as a second save would.
            if (folder) fs::remove_all(listed);
            fs::rename(other, listed);
            ::raise(SIGTERM);
            ::_exit(3);
        });
        EXPECT_EQ(status, 128 + SIGTERM);
        EXPECT_FALSE(fs::exists(beside));
        EXPECT_TRUE(fs::exists(folder ? listed / "theirs" : listed));
        if (!folder) {
            EXPECT_EQ(harbrix::testing::read_file(listed), "theirs");
        }
    }
}

// A temporary folder goes with the object, listed or not by then; one moved from stays.
TEST(InterruptedCleanup, ATemporaryFolderIsPrivateAndGoesWithItsObject) {
    TempDir scratch;
    MapEnvironment env;
    env.set("TMPDIR", scratch.str());
    fs::path path;
    {
        auto made = TemporaryFolder::create(env, "harbrix-setup-");
        ASSERT_TRUE(std::holds_alternative<TemporaryFolder>(made));
        TemporaryFolder moved = std::move(std::get<TemporaryFolder>(made));
        path = moved.path();
        EXPECT_EQ(path.parent_path(), scratch.path());
        EXPECT_TRUE(path.filename().string().starts_with("harbrix-setup-"));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        touch(path / "project.zip");
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(scratch.path()));

    env.set("TMPDIR", (scratch.path() / "missing").string());
    auto refused = TemporaryFolder::create(env, "harbrix-setup-");
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(std::get<std::string>(refused), "No such file or directory");
}

// A signal the process was started ignoring stays ignored, even a Ctrl-C a command catches;
// one that ends the process but had a handler from before keeps that handler; a Ctrl-C a
// command catches itself raises its flag, and the command's own path removes its files.
TEST(InterruptedCleanup, AnIgnoredOrCaughtSignalEndsNothing) {
    TempDir folder;
    const fs::path listed = folder.path() / "listed";
    touch(listed);
    for (const int number : {SIGHUP, SIGINT}) {
        SCOPED_TRACE(number);
        const int ignored = in_child([&] {
            ::signal(number, SIG_IGN);
            install_signal_handlers();
            catch_interrupts();
            list_at(listed);
            ::raise(number);
            ::_exit(interrupt_raised() ? 1 : 0);
        });
        EXPECT_EQ(ignored, 0);
        EXPECT_TRUE(fs::exists(listed));
    }
    static volatile sig_atomic_t own_handler_ran = 0;
    const int kept = in_child([&] {
        ::signal(SIGUSR1, [](int) { own_handler_ran = 1; });
        install_signal_handlers();
        list_at(listed);
        ::raise(SIGUSR1);
        ::_exit(own_handler_ran == 1 ? 0 : 1);
    });
    EXPECT_EQ(kept, 0);
    EXPECT_TRUE(fs::exists(listed));
    const int caught = in_child([&] {
        install_signal_handlers();
        catch_interrupts();
        list_at(listed);
        ::raise(SIGINT);
        ::_exit(interrupt_raised() ? 0 : 1);
    });
    EXPECT_EQ(caught, 0);
    EXPECT_TRUE(fs::exists(listed));
}

// A signal during a hold waits for its end, whichever thread it reaches: the holding one
// (by the mask) or another one (by the handler, which keeps it).
TEST(InterruptedCleanup, AHoldDeliversTheSignalOnceItEnds) {
    for (const int number : {SIGTERM, SIGQUIT, SIGUSR2}) {
        for (const bool other_thread : {false, true}) {
            SCOPED_TRACE(std::to_string(number) + (other_thread ? " in another thread" : " in the holding thread"));
            TempDir folder;
            const fs::path listed = folder.path() / "listed";
            const fs::path held = folder.path() / "held to the end";
            const int status = in_child([&] {
                install_signal_handlers();
                touch(listed);
                list_at(listed);
                {
                    const InterruptHold hold;
                    if (other_thread) {
                        // A thread made during the hold inherits its mask: this one stands for a
                        // thread that was there before, which does not hold the signals back.
                        std::thread([number] {
                            sigset_t set;
                            sigemptyset(&set);
                            sigaddset(&set, number);
                            ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
                            ::raise(number);
                        }).join();
                    } else {
                        ::raise(number);
                    }
                    touch(held);
                }
                ::_exit(3);
            });
            EXPECT_EQ(status, 128 + number);
            EXPECT_TRUE(fs::exists(held));
            EXPECT_FALSE(fs::exists(listed));
        }
    }
}

// A signal that comes to another thread while the ending steps run waits there for the end:
// that thread goes on no further, and the process ends by the first signal once the steps are
// done. The steps are held by a child that outlives its SIGTERM, until it is killed.
TEST(InterruptedCleanup, ASecondSignalWaitsForTheEndTheFirstOneRuns) {
    Temporaries temporaries;
    const TempDir marks;
    const fs::path ready = marks.path() / "ready";
    const fs::path termed = marks.path() / "termed";
    const fs::path went_on = marks.path() / "went on";
    const int status = in_child([&] {
        install_signal_handlers();
        auto folder = temporaries.list();
        ProcessLaunch launch;
        launch.program = "/bin/sh";
        launch.args = {"-c", "trap ': > \"$1\"' TERM; : > \"$0\"; while :; do sleep 0.01; done", ready.string(),
                       termed.string()};
        launch.environment = std::vector<std::string>{"PATH=/usr/bin:/bin"};
        auto child = start_process(launch);
        if (!folder || !std::holds_alternative<StartedProcess>(child)) ::_exit(4);
        while (!fs::exists(ready)) ::usleep(1000);
        std::thread([&] {
            while (!fs::exists(termed)) ::usleep(1000);
            ::raise(SIGUSR1);
            touch(went_on);
        }).detach();
        ::raise(SIGTERM);
        ::_exit(3);
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_TRUE(fs::exists(termed));
    EXPECT_FALSE(fs::exists(went_on));
    EXPECT_EQ(temporaries.left(), kAllRemoved);
}

}  // namespace
}  // namespace interrupted_cleanup_test
}  // namespace harbrix::platform
