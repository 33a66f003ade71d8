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

// The one look at a temporary's set-aside name counts whatever stands there as standing (a
// file, a folder, a link, a file its maker holds locked) and so does a name that cannot be looked
// at; but a name longer than the folder allows stands nowhere, so a save's sweep takes the
// temporary a dead run left for a long name as it takes a short one's.
TEST(LeftCopies, ASetAsideNameStandsWhateverIsThereButWhereNoNameCanBe) {
    struct Case {
        const char* name;
        // What is put at the set-aside name of `default.tmp.7.1`.
        std::function<void(const fs::path& aside, int& holding)> put;
        bool standing;
        // The temporary is reached by a path longer than the system takes.
        bool too_long_a_path = false;
    };
    const std::vector<Case> cases = {
        {"nothing", [](const fs::path&, int&) {}, false},
        {"a file", [](const fs::path& aside, int&) { write_file(aside, ""); }, true},
        {"a folder", [](const fs::path& aside, int&) { fs::create_directory(aside); }, true},
        {"a link to nothing",
         [](const fs::path& aside, int&) { fs::create_symlink("gone", aside); }, true},
        {"a file its maker holds locked",
         [](const fs::path& aside, int& holding) {
             write_file(aside, "");
             holding = ::open(aside.c_str(), O_RDWR | O_CLOEXEC);
             struct flock lock {};
             lock.l_type = F_WRLCK;
             lock.l_whence = SEEK_SET;
             ASSERT_EQ(::fcntl(holding, F_OFD_SETLK, &lock), 0);
         },
         true},
        {"a name that cannot be looked at", [](const fs::path&, int&) {}, true, true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const TempDir scratch;
        int holding = -1;
        one.put(scratch.path() / "default.unrevoked.7.1", holding);
        std::string temporary = scratch.str() + "/";
        // Each "./" names the folder again, the path growing past PATH_MAX.
        if (one.too_long_a_path) {
            for (int at = 0; at < 2100; ++at) temporary += "./";
        }
        temporary += "default.tmp.7.1";
        EXPECT_EQ(set_aside_beside(temporary), one.standing);
        if (holding >= 0) ::close(holding);
    }

    // A user's file of a 225-byte name: its temporaries are 254 bytes, their set-aside names
    // longer than any name the folder takes.
    const TempDir scratch;
    const std::string name(225, 'x');
    const fs::path left = scratch.path() / (name + ".tmp.4000000.0123456789abcdef");
    write_file(left, "a dead run's");
    ::chmod(left.c_str(), 0600);
    EXPECT_FALSE(set_aside_beside(left.string()));
    EXPECT_EQ(remove_left_by_dead_runs((scratch.path() / (name + ".tmp.4000001.0123456789abcdef")).string(), {}),
              0);
    EXPECT_FALSE(fs::exists(left));
}

// A sweep tells what became of each file it let go, from the removal itself, and names each
// file a running program holds (its maker's lock held), which it does not examine and leaves.
// A name taken whatever its links is examined and removed though a second name links its file,
// which keeps it; a name taken as a dead run's is not, where the file has a second name.
TEST(LeftCopies, ASweepTellsWhatBecameOfEveryFileItMet) {
    const TempDir scratch;
    const auto leave = [&](const std::string& name) {
        write_file(scratch.path() / name, name);
        ::chmod((scratch.path() / name).c_str(), 0600);
    };
    for (const char* name : {"a.1", "b.1", "c.1", "d.1"}) leave(name);
    const TempDir backup;
    fs::create_hard_link(scratch.path() / "c.1", backup.path() / "c");
    fs::create_hard_link(scratch.path() / "d.1", backup.path() / "d");
    const Fd holding(::open((scratch.path() / "b.1").c_str(), O_RDWR | O_CLOEXEC));
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(holding.get(), F_OFD_SETLK, &lock), 0);

    std::vector<std::string> examined;
    std::vector<std::string> held;
    std::vector<std::pair<std::string, int>> gone;
    LeftFileReports reports;
    reports.gone = [&](const std::string& name, int refused) { gone.emplace_back(name, refused); };
    reports.held = [&](int fd, const std::string& name) {
        held.push_back(name + ": " + read_file("/proc/self/fd/" + std::to_string(fd)));
    };
    EXPECT_EQ(remove_left_named(scratch.str(),
                                [](std::string_view name) {
                                    return name == "c.1" ? NameTaken::WhateverItsLinks
                                           : name == "z" ? NameTaken::No
                                                         : NameTaken::LeftByARun;
                                },
                                [&](int, const std::string& name) {
                                    examined.push_back(name);
                                    return true;
                                },
                                reports),
              0);
    EXPECT_EQ(examined, (std::vector<std::string>{"a.1", "c.1"}));
    EXPECT_EQ(held, std::vector<std::string>{"b.1: b.1"});
    EXPECT_EQ(gone, (std::vector<std::pair<std::string, int>>{{"a.1", 0}, {"c.1", 0}}));
    EXPECT_FALSE(fs::exists(scratch.path() / "a.1"));
    EXPECT_EQ(read_file(scratch.path() / "b.1"), "b.1");
    EXPECT_FALSE(fs::exists(scratch.path() / "c.1"));
    EXPECT_EQ(read_file(backup.path() / "c"), "c.1");
    EXPECT_EQ(read_file(scratch.path() / "d.1"), "d.1");
}

}  // namespace
}  // namespace left_copies_test
}  // namespace harbrix::platform
