#include "platform/io.hpp"

#include "platform/terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace harbrix::platform {

// terminal_ is worked out from closed_at_start_, so that field must stay declared before it.
FdOutputStream::FdOutputStream(int fd, StreamAtStart start)
    : fd_(fd),
      closed_at_start_(start == StreamAtStart::Closed),
      terminal_(!closed_at_start_ && ::isatty(fd) == 1) {}

void FdOutputStream::write(std::string_view bytes) {
    if (closed_at_start_ && !failed_ && !bytes.empty()) {
        failed_ = true;
        error_ = EBADF;
        return;
    }
    while (!failed_ && !bytes.empty()) {
        if (without_waiting_ && !has_room_now()) return;
        // With PIPE_BUF at 4096, 10000 bytes go as 4096, 4096 and 1808 when each write is taken
        // whole, with room asked for before each.
        const std::size_t piece = without_waiting_ ? std::min<std::size_t>(bytes.size(), PIPE_BUF)
                                                   : bytes.size();
        ssize_t written = ::write(fd_, bytes.data(), piece);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed_ = true;
            error_ = errno;
            return;
        }
        // A write may take fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool FdOutputStream::has_room_now() {
    pollfd output{fd_, POLLOUT, 0};
    int ready = 0;
    do {
        ready = ::poll(&output, 1, 0);
    } while (ready < 0 && errno == EINTR);
    // An output in error (a reader gone) is written all the same, so that the write tells why.
    if (ready > 0 && (output.revents & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0) return true;
    // Reached when poll reports nothing ready or fails itself; both latch EAGAIN.
    failed_ = true;
    error_ = EAGAIN;
    return false;
}

std::optional<std::size_t> FdOutputStream::columns() const {
    if (!terminal_) {
        return std::nullopt;
    }
    auto size = terminal_size(fd_);
    if (!size) {
        return std::nullopt;
    }
    return size->columns;
}

FdInputStream::FdInputStream(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}

long FdInputStream::read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd_, buffer, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return static_cast<long>(got);
    }
}

long StringInputStream::read(char* buffer, std::size_t size) {
    // offset_ never passes the end, so the subtraction cannot wrap; once all is read, count is 0,
    // which callers take as the end.
    std::size_t count = std::min(size, data_.size() - offset_);
    std::memcpy(buffer, data_.data() + offset_, count);
    offset_ += count;
    return static_cast<long>(count);
}

std::optional<std::string> ProcessEnvironment::get(std::string_view name) const {
    // getenv needs a terminated string, which a view does not promise. A variable set to nothing
    // gives an empty string, not nullopt.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> MapEnvironment::get(std::string_view name) const {
    auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

// context_ refers to the other members, so it is valid only while this object lives.
ProcessContext::ProcessContext(const ClosedStandardStreams& closed)
    : out_(STDOUT_FILENO, closed.output ? StreamAtStart::Closed : StreamAtStart::Open),
      err_(STDERR_FILENO),
      in_(STDIN_FILENO),
      context_{out_, err_, in_, env_, clock_} {}

void ignore_broken_pipes() {
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the file-size limit is an error value too (EFBIG), so the writer removes
    // what it half wrote instead of the process dying with the file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool reader_went_away(const OutputStream& stream) {
    return stream.failed() && stream.error() == EPIPE;
}

ClosedStandardStreams hold_closed_standard_streams() {
    ClosedStandardStreams closed;
    bool* const was_closed[] = {&closed.input, &closed.output, &closed.error};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        *was_closed[fd] = true;
        // The lowest free number is this one, the lower ones being open by now. Inherited by
        // the programs we start, as a standard stream is.
        const int opened = ::open("/dev/null", O_RDWR);
        // With 0 open and 1 closed, open gives 1 itself and nothing is moved.
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return closed;
}

std::optional<std::string> read_stream_up_to(InputStream& in, std::uint64_t limit, int* error) {
    std::string bytes;
    char buffer[16384];
    while (bytes.size() < limit) {
        // A limit of 20000 asks for 16384 bytes, then 3616 if the first read was full, so bytes
        // never exceeds the limit.
        const std::uint64_t want = std::min<std::uint64_t>(sizeof buffer, limit - bytes.size());
        const long got = in.read(buffer, static_cast<std::size_t>(want));
        if (got < 0) {
            if (error != nullptr) *error = errno;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace harbrix::platform
