#pragma once
// Running a child while its pipes are read as their bytes arrive: each stream handed on in
// pieces or in lines, within a cap, and a child that outlives a cancel stopped on a clock the
// caller gives, so that a test can move it by hand.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/clock.hpp"
#include "platform/private_files.hpp"
#include "platform/process.hpp"

namespace harbrix::platform {

// Reads the started child's output and error pipes (those it was given) as their bytes arrive,
// handing each chunk to `take` with 0 for output and 1 for error, until the child ends, and
// reaps it. What the child wrote before it ended is still taken, but the pipes' end is not
// waited for: a helper the child left running may hold them open.
ProcessEnd read_until_child_ends(StartedProcess& child,
                                 const std::function<void(std::size_t, std::string_view)>& take);

enum class Delivery {
    AsTheyCome,  // each piece as it was read, so a relay shows a line still being written
    ByLine,      // each whole line without its line feed; what follows the last one at the end
};

struct ChildStream {
    // Nothing is handed on when empty; the stream is still read, so the child never blocks.
    std::function<void(std::string_view)> take;
    Delivery delivery = Delivery::AsTheyCome;
};

// A cancel the run watches for: once `asked` says so, the child has `terminate_after` on
// `clock` to end by itself (it may have had the same Ctrl-C), then gets SIGTERM, and SIGKILL
// once `kill_after` has passed. Both go to the child alone, which shares our process group.
struct ChildCancel {
    std::function<bool()> asked;
    Clock* clock = nullptr;
    std::chrono::nanoseconds terminate_after{};
    std::chrono::nanoseconds kill_after{};
};

// What a failed read of one of the child's streams does to the run.
enum class ReadFailure {
    // The child is killed and the reading ends: the caller should not act on half an answer.
    StopsTheChild,
    // That stream is handed on no more but still read, what comes dropped, so that the child
    // runs to its own end: for a child whose work must not be cut off halfway.
    DrainsTheStream,
};

// Reads at most `size` bytes of a child's stream into `buffer`, as read(2) does: the count,
// 0 at the end, or -1 with errno set.
using StreamReader = std::function<long(int fd, char* buffer, std::size_t size)>;

struct StreamingRun {
    ProcessLaunch launch;
    // With launch.stdin_mode Pipe, written to the child's input, which is then closed; held here
    // rather than in `launch` so that a secret is not copied on its way.
    std::string_view input;
    ChildStream output;
    ChildStream error;
    // What each stream may bring. Past it the child is killed and nothing more is read or handed
    // on: the caller should not act on half an answer.
    std::size_t stream_cap = std::numeric_limits<std::size_t>::max();
    std::optional<ChildCancel> cancel;
    ReadFailure on_read_failure = ReadFailure::StopsTheChild;
    // The system's read when empty; a test gives one that fails.
    StreamReader read;
};

struct StreamingRunEnd {
    ProcessEnd end;
    // The stream (0 output, 1 error) that passed the cap.
    std::optional<std::size_t> over_cap;
    // Why the input could not be written; not that the child closed its input unread.
    PathProblem input_failed;
    // The errno value of the first wait or read that failed. The child was killed then, unless
    // the run drains its streams: it ran to its end, and the stream that failed was handed on
    // no more.
    int read_error = 0;
};

// Starts the child and reads both its streams until it ends, as read_until_child_ends does; the
// error text when it could not be started.
std::variant<StreamingRunEnd, std::string> run_streaming_child(const StreamingRun& run);

}  // namespace harbrix::platform
