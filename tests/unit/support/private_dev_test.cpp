// The /dev of its own that a run saving to a name in /dev is given (see private_dev in
// support/run_harbrix.hpp): a save that a broken refusal lets replace /dev/stdout, or remove
// /dev/null, changes that folder alone, and the machine's /dev, which every process shares,
// stays as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace private_dev_test {
namespace {

namespace fs = std::filesystem;

// What a name in the machine's /dev is: its file, kind, rights and times, and a link's target.
struct Seen {
    dev_t device;
    ino_t inode;
    mode_t mode;
    timespec changed;
    std::string target;

    bool operator==(const Seen& other) const {
        return device == other.device && inode == other.inode && mode == other.mode &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec &&
               target == other.target;
    }
};

Seen seen(const char* path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path, &info), 0) << path;
    std::error_code not_a_link;
    return {info.st_dev, info.st_ino, info.st_mode, info.st_ctim, fs::read_symlink(path, not_a_link).string()};
}

TEST(PrivateDev, ABrokenSaveIntoDevChangesTheRunsOwnDevAlone) {
    if (auto reason = private_dev_refused()) GTEST_SKIP() << *reason;
    const Seen stdout_before = seen("/dev/stdout");
    const Seen null_before = seen("/dev/null");
    ASSERT_TRUE(S_ISLNK(stdout_before.mode));
    const std::vector<std::string> temporaries_before = temporaries_in("/dev");
    TempDir scratch;
    const fs::path dev = scratch.path() / "dev";
    fs::create_directories(dev);
    // The damage is done only where this mark shows the run's own /dev.
    write_file(dev / "private-mark", "");
    const std::string broken =
        "test -e /dev/private-mark || exit 9\n"
        // The nodes and links a run needs are there and work.
        "printf 'through the pipe' > /dev/stdout || exit 10\n"
        "printf x > /dev/null || exit 11\n"
        "test \"$(head -c 4 /dev/urandom | wc -c)\" = 4 || exit 12\n"
        "test -e /dev/fd/0 || exit 13\n"
        // A save whose refusal is gone: its temporary renamed over /dev/stdout, one more left
        // beside it, and /dev/null taken away.
        "printf saved > /dev/stdout.tmp.1.ab && mv -f /dev/stdout.tmp.1.ab /dev/stdout || exit 14\n"
        "printf left > /dev/left.tmp.2.cd && rm -f /dev/null || exit 15\n";
    const RunResult run = run_program("/bin/sh", {"-c", broken}, {.launcher = private_dev(dev)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "through the pipe");
    // The damage is in the test's folder...
    EXPECT_FALSE(fs::is_symlink(dev / "stdout"));
    EXPECT_EQ(read_file(dev / "stdout"), "saved");
    EXPECT_FALSE(fs::exists(fs::symlink_status(dev / "null")));
    EXPECT_EQ(temporaries_in(dev), std::vector<std::string>{"left.tmp.2.cd"});
    // ... and nowhere else.
    EXPECT_TRUE(seen("/dev/stdout") == stdout_before);
    EXPECT_TRUE(seen("/dev/null") == null_before);
    EXPECT_EQ(temporaries_in("/dev"), temporaries_before);
}

}  // namespace
}  // namespace private_dev_test
}  // namespace harbrix::testing
