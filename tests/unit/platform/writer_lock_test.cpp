#include "platform/writer_lock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <variant>

#include "platform/atomic_file.hpp"
#include "platform/file_steps.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/private_files.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace writer_lock_test {
namespace {

namespace fs = std::filesystem;
using harbrix::testing::TempDir;

// Whether another run, opening the file at `path` now, would judge it a dead one's.
bool judged_left(const fs::path& path) {
    const Fd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.valid() && lock_if_left(file.get());
}

// A file made to be a temporary carries its maker's lock from its making for as long as any
// descriptor of its open lives, the one a save keeps across the close before its move included,
// so that no other run takes it for a dead one's, whatever process id its name holds; the lock
// goes with the last descriptor, as it goes when the maker dies.
TEST(WriterLock, AMadeFileIsHeldWhileAnyDescriptorOfItsOpenLives) {
    TempDir dir;
    const std::string path =
        (dir.path() / ("notes.tmp." + std::to_string(::getpid()) + ".0123abcd")).string();
    ListedNewFile made = create_listed_file(AT_FDCWD, path, path, O_WRONLY, 0600);
    ASSERT_TRUE(made.fd.valid()) << made.error;
    EXPECT_FALSE(judged_left(path));
    ASSERT_EQ(close_keeping_open(made.fd), 0);
    EXPECT_FALSE(judged_left(path));
    made.fd.reset();
    made.listed.end();
    EXPECT_TRUE(judged_left(path));
}

// A save's temporary beside its file is held for as long as the save lives, and its lock goes
// with the save once the file is in place.
TEST(WriterLock, ASavesTemporaryIsNeverJudgedLeftWhileItsSaveLives) {
    TempDir dir;
    const std::string target = (dir.path() / "notes.json").string();
    auto created = AtomicFile::create(target, 0600);
    ASSERT_TRUE(std::holds_alternative<AtomicFile>(created));
    auto& file = std::get<AtomicFile>(created);
    ASSERT_FALSE(file.write("{}"));
    EXPECT_FALSE(judged_left(file.temporary_path()));
    ASSERT_FALSE(file.commit());
    EXPECT_TRUE(judged_left(target));
}

}  // namespace
}  // namespace writer_lock_test
}  // namespace harbrix::platform
