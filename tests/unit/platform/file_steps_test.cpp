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
        const Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        ASSERT_TRUE(fd.valid());
        ASSERT_EQ(write_all(fd.get(), one.held), 0);
        const SavedFile saved{fd.get(), &file};
        EXPECT_EQ(read_back_as(saved, written), one.read);
        EXPECT_EQ(read_back_as(saved, whole), one.read);
        EXPECT_EQ(read_back_as(saved, in_parts), one.read);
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
