#include "platform/left_copies.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fd.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::platform {
namespace left_copies_test {
namespace {

namespace fs = std::filesystem;
using harbrix::testing::read_file;
using harbrix::testing::TempDir;
using harbrix::testing::write_file;

// A copy held open, and what becomes of its name before the move.
struct MoveCase {
    const char* name;
    std::function<void(const fs::path& copy, const fs::path& folder)> meanwhile;
    bool moved;
    // What the copy's name holds after the call, where it still names a file.
    const char* left_at_the_copy;
};

// A copy is moved over the file in place only while its name is still the very file held open,
// and only where it is private: another file put at its name is never moved in its place.
TEST(LeftCopies, ACopyIsMovedIntoPlaceOnlyWhileItsNameIsTheOpenFile) {
    const std::vector<MoveCase> cases = {
        {"its own name", [](const fs::path&, const fs::path&) {}, true, nullptr},
        {"another file put at its name",
         [](const fs::path& copy, const fs::path& folder) {
             write_file(folder / "other", "another file");
             ::chmod((folder / "other").c_str(), 0600);
             fs::rename(folder / "other", copy);
         },
         false, "another file"},
        {"its name taken away", [](const fs::path& copy, const fs::path&) { fs::remove(copy); },
         false, nullptr},
        {"open to others",
         [](const fs::path& copy, const fs::path&) { ::chmod(copy.c_str(), 0644); }, false,
         "the copy"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const TempDir scratch;
        const fs::path copy = scratch.path() / "default.tmp.1.2";
        const fs::path target = scratch.path() / "default.json";
        write_file(target, "in place");
        write_file(copy, "the copy");
        ::chmod(copy.c_str(), 0600);
        const Fd open(::open(copy.c_str(), O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(open.valid());
        one.meanwhile(copy, scratch.path());

        EXPECT_EQ(move_open_file_over(open.get(), copy.string(), target.string()), one.moved);
        EXPECT_EQ(read_file(target), one.moved ? "the copy" : "in place");
        if (one.left_at_the_copy != nullptr) {
            EXPECT_EQ(read_file(copy), one.left_at_the_copy);
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
        }
    }
}

// A sweep takes a dead run's temporary, but never one beside a set-aside file of its name, which
// is kept for the one command that acts on it, whatever that file holds; nor the set-aside file.
// That command is shown such a temporary alone.
TEST(LeftCopies, ASweepSparesATemporaryBesideASetAsideFileOfItsName) {
    const TempDir scratch;
    const auto leave = [&](const std::string& name, const std::string& bytes) {
        write_file(scratch.path() / name, bytes);
        ::chmod((scratch.path() / name).c_str(), 0600);
    };
    leave("default.tmp.7.1", "kept by its name");
    leave("default.unrevoked.7.1", "");
    leave("default.tmp.7.2", "left alone");
    EXPECT_EQ(remove_left_by_dead_runs((scratch.path() / "default.tmp.8.3").string(), {}), 0);
    EXPECT_EQ(read_file(scratch.path() / "default.tmp.7.1"), "kept by its name");
    EXPECT_TRUE(fs::exists(scratch.path() / "default.unrevoked.7.1"));
    EXPECT_FALSE(fs::exists(scratch.path() / "default.tmp.7.2"));
    // The one command that acts on it reaches it, and only it.
    std::vector<std::string> shown;
    EXPECT_EQ(remove_left_and_spared((scratch.path() / "default.tmp.8.3").string(),
                                     [&](int, const std::string& name) {
                                         shown.push_back(name);
                                         return true;
                                     }),
              0);
    EXPECT_EQ(shown, std::vector<std::string>{"default.tmp.7.1"});
    EXPECT_FALSE(fs::exists(scratch.path() / "default.tmp.7.1"));
    EXPECT_EQ(set_aside_name_of("default.tmp.7.1"), "default.unrevoked.7.1");
    EXPECT_EQ(temporary_set_aside_as("default.unrevoked.7.1"), "default.tmp.7.1");
    EXPECT_EQ(set_aside_name_of("default.json"), "");
}

}  // namespace
}  // namespace left_copies_test
}  // namespace harbrix::platform
