#pragma once
// The program's standard streams and environment, reached through one small Context so that
// tests can replace each of them. Nothing here knows harbrix's own concepts.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.hpp"

namespace harbrix {

namespace platform {
class OutputStream;
}

// The only code that writes bytes to an output stream (src/output/terminal_text.hpp and
// src/output/text.hpp): text from the API or a file could otherwise drive the user's terminal,
// so the rest of the program cannot reach the raw write at all.
void write_text(platform::OutputStream& stream, std::string_view text);
class Text;
void show_text(platform::OutputStream& stream, const Text& text);
class TerminalTextRelay;
// What the answers printed so far tell was carried out (output/answer.hpp).
enum class CarriedOut : std::uint8_t;
// A failure's words, as the entry says them (core/failure.hpp).
class FailureMessage;

}  // namespace harbrix

namespace harbrix::platform {

// A byte sink. Writes never throw: the first failure (a closed pipe, a full disk) is latched
// and later writes are dropped, so a reader that went away ends the command quietly.
class OutputStream {
public:
    virtual ~OutputStream() = default;
    [[nodiscard]] virtual bool is_terminal() const = 0;
    // The width of the terminal behind the stream, when it is one and tells its size.
    [[nodiscard]] virtual std::optional<std::size_t> columns() const { return std::nullopt; }
    [[nodiscard]] virtual bool failed() const = 0;
    // The errno value of the write that failed, or 0.
    [[nodiscard]] virtual int error() const { return 0; }
    // The file descriptor behind the stream, for a screen that drives the terminal through it;
    // nothing for a stream of the program's own making.
    [[nodiscard]] virtual std::optional<int> descriptor() const { return std::nullopt; }
    // While on, a write takes only what the output takes at once, for a printing that a signal
    // waits for: the moment the output would make a write wait (a pipe that nobody reads), the
    // stream fails with EAGAIN and takes nothing more. A stream of the program's own making
    // never waits.
    virtual void write_without_waiting(bool /*on*/) {}

private:
    // The bytes as they are, whatever the stream is: only write_text and the relay, which
    // strip what a terminal would act on, may send them.
    friend void harbrix::write_text(OutputStream& stream, std::string_view text);
    friend void harbrix::show_text(OutputStream& stream, const Text& text);
    friend class harbrix::TerminalTextRelay;
    virtual void write(std::string_view bytes) = 0;
};

// True when the stream failed because nothing reads it any more: a reader that went away (a
// closed pipe). Such a reader wants nothing more, which is no failure of the command. A stream
// the process was started without is not one: nothing could ever be written to it, which is a
// failure, as a full disk is.
bool reader_went_away(const OutputStream& stream);

// A byte source. read returns the number of bytes read, 0 at the end, or -1 on an error
// (with errno set).
class InputStream {
public:
    virtual ~InputStream() = default;
    virtual long read(char* buffer, std::size_t size) = 0;
    [[nodiscard]] virtual bool is_terminal() const = 0;
    // As OutputStream::descriptor.
    [[nodiscard]] virtual std::optional<int> descriptor() const { return std::nullopt; }
};

// Reads until the end of the stream or until `limit` bytes are in; the rest stays unread, so
// a caller that passes its maximum plus one can tell an input that is too large. Nothing when
// a read fails, with the errno value in `error`.
std::optional<std::string> read_stream_up_to(InputStream& in, std::uint64_t limit, int* error = nullptr);

class Environment {
public:
    virtual ~Environment() = default;
    [[nodiscard]] virtual std::optional<std::string> get(std::string_view name) const = 0;
};

// How a standard stream was found at the start: open, or closed (its number then holds
// /dev/null, see hold_closed_standard_streams).
enum class StreamAtStart { Open, Closed };

class FdOutputStream final : public OutputStream {
public:
    // A stream closed at the start takes no bytes: its first write fails as a write to a closed
    // descriptor does (EBADF), where the /dev/null that holds its number would swallow them and
    // an answer would be lost without a word.
    explicit FdOutputStream(int fd, StreamAtStart start = StreamAtStart::Open);
    [[nodiscard]] bool is_terminal() const override { return terminal_; }
    // Asked on every call, so a window resized between two writes is seen.
    [[nodiscard]] std::optional<std::size_t> columns() const override;
    [[nodiscard]] bool failed() const override { return failed_; }
    [[nodiscard]] int error() const override { return error_; }
    // Nothing for a stream closed at the start: the /dev/null behind it is ours, not a file the
    // user gave, so nothing saved there counts as written to this stream.
    [[nodiscard]] std::optional<int> descriptor() const override {
        return closed_at_start_ ? std::nullopt : std::optional<int>(fd_);
    }
    // The descriptor's file description is shared with other processes (a shell's pipe), so
    // its O_NONBLOCK is never set: each piece of at most PIPE_BUF bytes, which a pipe with room
    // takes whole, goes only once poll says the output has room for it, asked with no wait.
    void write_without_waiting(bool on) override { without_waiting_ = on; }

private:
    void write(std::string_view bytes) override;
    // Whether the output takes a piece now; false (the stream failed with EAGAIN) when it
    // would make the write wait.
    bool has_room_now();

    int fd_;
    bool closed_at_start_;
    bool terminal_;
    bool failed_ = false;
    int error_ = 0;
    bool without_waiting_ = false;
};

class FdInputStream final : public InputStream {
public:
    explicit FdInputStream(int fd);
    long read(char* buffer, std::size_t size) override;
    [[nodiscard]] bool is_terminal() const override { return terminal_; }
    [[nodiscard]] std::optional<int> descriptor() const override { return fd_; }

private:
    int fd_;
    bool terminal_;
};

class StringOutputStream final : public OutputStream {
public:
    explicit StringOutputStream(bool terminal = false,
                                std::optional<std::size_t> columns = std::nullopt)
        : terminal_(terminal), columns_(columns) {}
    [[nodiscard]] bool is_terminal() const override { return terminal_; }
    [[nodiscard]] std::optional<std::size_t> columns() const override {
        return terminal_ ? columns_ : std::nullopt;
    }
    [[nodiscard]] bool failed() const override { return false; }
    [[nodiscard]] const std::string& data() const { return data_; }

private:
    void write(std::string_view bytes) override { data_.append(bytes); }

    std::string data_;
    bool terminal_;
    std::optional<std::size_t> columns_;
};

class StringInputStream final : public InputStream {
public:
    explicit StringInputStream(std::string data, bool terminal = false)
        : data_(std::move(data)), terminal_(terminal) {}
    long read(char* buffer, std::size_t size) override;
    [[nodiscard]] bool is_terminal() const override { return terminal_; }

private:
    std::string data_;
    std::size_t offset_ = 0;
    bool terminal_;
};

// The process's own environment variables.
class ProcessEnvironment final : public Environment {
public:
    [[nodiscard]] std::optional<std::string> get(std::string_view name) const override;
};

class MapEnvironment final : public Environment {
public:
    MapEnvironment() = default;
    explicit MapEnvironment(std::map<std::string, std::string, std::less<>> values)
        : values_(std::move(values)) {}
    [[nodiscard]] std::optional<std::string> get(std::string_view name) const override;
    void set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// What a command reaches of the outside world besides the network and its files.
struct Context {
    OutputStream& out;
    OutputStream& err;
    InputStream& in;
    const Environment& env;
    Clock& clock;
    // Kept by the write gate and the one answer printer and read by the entry, which says it
    // where the answers were lost: a value of theirs, nothing the platform looks at.
    CarriedOut carried_out{};
    // What a write that did more than CarriedOut names said it carried out, in its own words,
    // said in place of carried_out's; none for the others.
    std::shared_ptr<const FailureMessage> carried_out_words;
};

// Which of the standard streams the process was started without.
struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// The Context of the running process: standard input, output and error, its environment and
// the system's clock. A standard output closed at the start cannot be written (FdOutputStream);
// closed standard input and error read and take nothing, as /dev/null does, there being no
// other place to say that they are gone.
class ProcessContext {
public:
    explicit ProcessContext(const ClosedStandardStreams& closed = {});
    Context& context() { return context_; }

private:
    FdOutputStream out_;
    FdOutputStream err_;
    FdInputStream in_;
    ProcessEnvironment env_;
    SystemClock clock_;
    Context context_;
};

// Ignore SIGPIPE so that writing to a closed pipe is an error value rather than a signal.
void ignore_broken_pipes();

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the process was started without, so
// that no file or socket of ours can take a standard stream's number and be written to as
// standard output. First thing at start-up, before anything opens a file. Which ones it held.
ClosedStandardStreams hold_closed_standard_streams();

}  // namespace harbrix::platform
