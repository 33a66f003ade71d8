#include "platform/file_steps.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>

#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace {
namespace file_steps_test {

using harbrix::testing::TempDir;

// The one list of flushes forgiven: a file that cannot be flushed at all is no failure, and
// nothing else is forgiven (the save layer's many kinds of file each meet this one answer).
TEST(FlushToDisk, ForgivesOnlyAFileThatCannotBeFlushed) {
    const TempDir scratch;
    const std::string file = (scratch.path() / "file").string();
    int pipe_ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const Fd reading(pipe_ends[0]);
    const Fd writing(pipe_ends[1]);
    struct Case {
        const char* name;
        std::function<int()> open;
        int flushed;
    };
    const Case cases[] = {
        {"a regular file",
         [&] { return ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); }, 0},
        {"a folder",
         [&] { return ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }, 0},
        // A pipe has nothing to flush (EINVAL), and neither has a pseudo file.
        {"a pipe", [&] { return ::fcntl(writing.get(), F_DUPFD_CLOEXEC, 0); }, 0},
        {"a pseudo file", [] { return ::open("/proc/self/stat", O_RDONLY | O_CLOEXEC); }, 0},
        // Anything else is the save's failure.
        {"no file at all", [] { return 1000000; }, EBADF},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const int fd = one.open();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(flush_to_disk(fd), one.flushed);
        if (fd != 1000000) ::close(fd);
    }
}

// A file read back against the bytes written, and against their tally taken in parts of any
// size: only exactly those bytes hold, one byte changed, missing or added differs.
TEST(ReadBackAs, HoldsOnlyExactlyTheBytesWhateverPartsTheTallyTookThem) {
    const TempDir scratch;
    const std::string file = (scratch.path() / "file").string();
    std::string written(200000, '\0');
    for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<char>(i * 7 % 253);
    ByteTally whole;
    whole.add(written);
    ByteTally in_parts;
    for (std::size_t at = 0; at < written.size(); at += 1 + at % 4099) {
        in_parts.add(std::string_view(written).substr(at, 1 + at % 4099));
    }
    EXPECT_TRUE(whole == in_parts);
    struct Case {
        const char* name;
        std::string held;
        ReadBack read;
    };
    std::string changed = written;
    changed[123456] = static_cast<char>(changed[123456] ^ 1);
    const Case cases[] = {
        {"the bytes", written, ReadBack::Holds},
        {"one byte changed", changed, ReadBack::Differs},
        {"the last byte missing", written.substr(0, written.size() - 1), ReadBack::Differs},
        {"a byte more", written + "x", ReadBack::Differs},
        {"nothing", "", ReadBack::Differs},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const SavedFile saved(Fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)),
                              file, PathRule::NoLink);
        ASSERT_TRUE(saved.valid());
        ASSERT_EQ(write_all(saved.fd(), one.held), 0);
        EXPECT_EQ(saved.read_back_as(written), one.read);
        EXPECT_EQ(saved.read_back_as(whole), one.read);
        EXPECT_EQ(saved.read_back_as(in_parts), one.read);
    }
}

// A file whose path, once it is closed, names nothing or another file (moved away, as a synced
// folder may move it) is not saved, whatever it holds, and the end says what is at the path and,
// where /proc tells it, where the file went; a link the save followed to it still names it.
TEST(SavedFile, IsSavedOnlyWhileItsPathNamesIt) {
    const TempDir scratch;
    const std::string path = (scratch.path() / "document").string();
    const std::string moved = (scratch.path() / "moved").string();
    const std::string link = (scratch.path() / "link").string();
    struct Case {
        const char* name;
        // What happens at the path before the close, and the path the save was asked for.
        std::function<void()> meanwhile;
        std::string asked;
        PathRule rule;
        std::string away;
    };
    const Case cases[] = {
        {"still there", [] {}, path, PathRule::NoLink, ""},
        {"reached through a link, followed", [&] { ASSERT_EQ(::symlink("document", link.c_str()), 0); },
         link, PathRule::FollowsLinks, ""},
        {"moved away", [&] { ASSERT_EQ(::rename(path.c_str(), moved.c_str()), 0); }, path,
         PathRule::NoLink, "; nothing is at " + path + " now: the file written there was moved away, to " + moved},
        {"another file put in its place",
         [&] {
             ASSERT_EQ(::rename(path.c_str(), moved.c_str()), 0);
             const Fd other(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
         },
         path, PathRule::NoLink,
         "; another file is at " + path + " now: the file written there was moved away, to " + moved},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        ::unlink(path.c_str());
        ::unlink(moved.c_str());
        ::unlink(link.c_str());
        Fd made(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        one.meanwhile();
        SavedFile saved(std::move(made), one.asked, one.rule);
        ASSERT_EQ(write_all(saved.fd(), "bytes"), 0);
        const SavedFileEnd end = saved.close_and_read_back("bytes");
        EXPECT_EQ(end.away, one.away);
        EXPECT_EQ(end.saved(), one.away.empty());
        EXPECT_EQ(end.error(), one.away.empty() ? 0 : EIO);
    }
}

// A read back cut short by a refused read judges what it saw: every part it saw whole against
// the same part of what was written, and all of it against the whole where it saw every byte.
// Only a part it saw some bytes of cannot tell.
TEST(ByteTally, JudgesThePartsSeenBeforeAReadBackWasCutShort) {
    constexpr std::size_t kPart = ByteTally::kPart;
    std::string written(3 * kPart + 1000, '\0');
    for (std::size_t i = 0; i < written.size(); ++i) written[i] = static_cast<char>(i * 13 % 251);
    ByteTally whole;
    whole.add(written);
    const auto changed_at = [&written](std::size_t at) {
        std::string held = written;
        held[at] = static_cast<char>(held[at] ^ 1);
        return held;
    };
    struct Case {
        const char* name;
        std::string held;
        // How many of its bytes were seen before the read was refused.
        std::size_t seen;
        bool agrees;
    };
    const Case cases[] = {
        {"nothing seen", written, 0, true},
        {"a part and a half seen, the bytes", written, kPart + kPart / 2, true},
        {"a byte changed in the part seen whole", changed_at(10), kPart + kPart / 2, false},
        {"a byte changed in the part seen only in part", changed_at(kPart + 10), kPart + kPart / 2,
         true},
        {"every byte seen, one changed in the last part", changed_at(written.size() - 10),
         written.size(), false},
        {"every byte seen, a byte changed in the first", changed_at(10), written.size(), false},
        {"every byte seen, the bytes", written, written.size(), true},
        {"a byte more seen", written + "x", written.size() + 1, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        ByteTally seen;
        for (std::size_t at = 0; at < one.seen; at += 65536) {
            seen.add(std::string_view(one.held).substr(at, std::min<std::size_t>(65536, one.seen - at)));
        }
        EXPECT_EQ(seen.agrees_so_far_with(whole), one.agrees);
    }
}

}  // namespace file_steps_test
}  // namespace
}  // namespace harbrix::platform
