// Standard output written without waiting takes only what its output takes at once: a pipe
// with room gets every byte, in whole pieces, and the moment it has none the stream fails with
// EAGAIN and returns, where a write would wait for a reader.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform/io.hpp"

namespace harbrix::platform {
namespace output_stream_test {
namespace {

// A pipe whose reading end the test holds, read by nobody while the stream writes.
struct HeldPipe {
    HeldPipe() {
        if (::pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << std::strerror(errno);
    }
    ~HeldPipe() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    HeldPipe(const HeldPipe&) = delete;
    HeldPipe& operator=(const HeldPipe&) = delete;

    // Everything in the pipe, read without waiting.
    std::string drained() const {
        ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
        std::string bytes;
        char buffer[PIPE_BUF];
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    int ends[2] = {-1, -1};
};

TEST(OutputStream, WrittenWithoutWaitingTakesOnlyWhatItsOutputTakesAtOnce) {
    struct Case {
        const char* name;
        // Pages of the pipe left free before the write, and how much is written.
        int free_pages;
        std::size_t size;
        // What the pipe then holds of it, and whether the stream failed.
        std::size_t taken;
        bool failed;
    };
    const std::size_t page = PIPE_BUF;
    const Case cases[] = {
        {"room for all of it", 16, 10 * page + 7, 10 * page + 7, false},
        {"room for one piece", 1, 3 * page, page, true},
        {"no room", 0, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldPipe pipe;
        ASSERT_EQ(::fcntl(pipe.ends[1], F_GETPIPE_SZ), 16 * static_cast<int>(page));
        const std::string filler((16 - c.free_pages) * page, 'x');
        ASSERT_EQ(::write(pipe.ends[1], filler.data(), filler.size()),
                  static_cast<ssize_t>(filler.size()));
        FdOutputStream stream(pipe.ends[1]);
        stream.write_without_waiting(true);
        std::string text;
        for (std::size_t i = 0; i < c.size; ++i) text.push_back(static_cast<char>('a' + i % 26));
        write_text(stream, text);
        EXPECT_EQ(stream.failed(), c.failed);
        EXPECT_EQ(stream.error(), c.failed ? EAGAIN : 0);
        EXPECT_EQ(pipe.drained(), filler + text.substr(0, c.taken));
    }
}

}  // namespace
}  // namespace output_stream_test
}  // namespace harbrix::platform
