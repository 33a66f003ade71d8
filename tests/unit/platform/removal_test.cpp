#include "platform/removal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::platform {
namespace removal_test {
namespace {

namespace fs = std::filesystem;
using harbrix::testing::TempDir;
using harbrix::testing::write_file;

// Changes the mode of the file at `file` until its change time is another than it was: the
// file system's clock moves in ticks, and a change within the tick of the last one keeps its
// time.
void changed(const fs::path& file) {
    struct stat before {};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);
    for (mode_t mode = 0640;; mode ^= 0040) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        struct stat now {};
        ASSERT_EQ(::lstat(file.c_str(), &now), 0);
        if (now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
            now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) {
            return;
        }
        ::sched_yield();
    }
}

// A file closed before its removal goes only while its name is still that file, unchanged to
// its change time; anything else at the name stays.
TEST(Removal, AFileRemovedOnceClosedGoesOnlyUnchanged) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& folder)> meanwhile;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](const fs::path&, const fs::path&) {}, true},
        {"its mode changed since", [](const fs::path& file, const fs::path&) { changed(file); },
         false},
        {"another file put at its name",
         [](const fs::path& file, const fs::path& folder) {
             write_file(folder / "other", "another file");
             fs::rename(folder / "other", file);
         },
         false},
        {"a link to it at its name",
         [](const fs::path& file, const fs::path& folder) {
             fs::rename(file, folder / "kept");
             fs::create_symlink(folder / "kept", file);
         },
         false},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const TempDir scratch;
        const fs::path file = scratch.path() / "made";
        write_file(file, "made");
        struct stat before {};
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        one.meanwhile(file, scratch.path());

        const auto removed = remove_if_unchanged(AT_FDCWD, file.c_str(), before);
        EXPECT_EQ(removed, one.removed ? std::optional<int>(0) : std::nullopt);
        EXPECT_EQ(fs::exists(fs::symlink_status(file)), !one.removed);
    }
}

}  // namespace
}  // namespace removal_test
}  // namespace harbrix::platform
