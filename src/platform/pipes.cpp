#include "platform/pipes.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

#include "platform/file_steps.hpp"

namespace harbrix::platform {
namespace platform_pipes {
namespace {

// How often the wait wakes, when no byte comes, to see whether the child has ended while its
// pipes stay open and whether a cancel has come.
constexpr int wake_milliseconds = 50;

struct Watched {
    ProcessEnd end;
    int read_error = 0;
};

// Sends the cancel's signals as its times pass, measured from the first wake that saw it.
class CancelWatch {
public:
    explicit CancelWatch(const ChildCancel* cancel) : cancel_(cancel) {}

    void check(int pid) {
        if (cancel_ == nullptr || killed_ || !cancel_->asked()) return;
        const auto now = cancel_->clock->steady_now();
        if (!seen_) seen_ = now;
        if (!terminated_ && now - *seen_ > cancel_->terminate_after) {
            terminate_process(pid);
            terminated_ = true;
        } else if (terminated_ && now - *seen_ > cancel_->kill_after) {
            kill_process(pid);
            killed_ = true;
        }
    }

private:
    const ChildCancel* cancel_;
    std::optional<std::chrono::steady_clock::time_point> seen_;
    bool terminated_ = false;
    bool killed_ = false;
};

// What watch_child heeds besides the streams: a cancel, what a failed read does, and the read
// that stands in for the system's when a test gives one.
struct WatchRules {
    const ChildCancel* cancel = nullptr;
    ReadFailure on_read_failure = ReadFailure::StopsTheChild;
    const StreamReader* read = nullptr;
};

// Reads both streams until the child ends; `take` returning false, or a failed wait or read
// that stops the child, kills the child (not yet reaped, so the pid is still its own) and ends
// the reading at once. A stream whose read failed while the run drains is no longer polled,
// which might report it ready without end: it is read at every wake instead, without waiting.
Watched watch_child(StartedProcess& child, const std::function<bool(std::size_t, std::string_view)>& take,
                    const WatchRules& rules) {
    // A stream the child was not given, or one at its end, has a negative descriptor.
    std::array<int, 2> descriptors{child.output.get(), child.error.get()};
    std::array<bool, 2> failed{};
    std::vector<char> buffer(65536);
    bool stopped = false;
    int read_error = 0;
    const auto read_piece = [&](int fd) -> long {
        if (rules.read != nullptr && *rules.read) return (*rules.read)(fd, buffer.data(), buffer.size());
        return ::read(fd, buffer.data(), buffer.size());
    };
    const auto fail = [&](int error) {
        if (read_error == 0) read_error = error;
        if (rules.on_read_failure == ReadFailure::StopsTheChild) stopped = true;
    };
    // One read of one stream; false once nothing more is there for now.
    const auto take_from = [&](std::size_t index) {
        const int fd = descriptors[index];
        const auto got = read_piece(fd);
        if (got > 0) {
            if (failed[index]) return true;
            stopped = !take(index, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            return !stopped;
        }
        if (got == 0) {
            descriptors[index] = -1;
            return false;
        }
        if (errno == EINTR) return true;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
        fail(errno);
        if (!stopped && !failed[index]) {
            failed[index] = true;
            set_nonblocking(fd);
        }
        return false;
    };
    CancelWatch watch(rules.cancel);
    while (!stopped) {
        // poll passes over the negative descriptors.
        std::array<pollfd, 2> streams{};
        for (std::size_t index = 0; index < streams.size(); ++index) {
            streams[index] = pollfd{failed[index] ? -1 : descriptors[index], POLLIN, 0};
        }
        const int ready = ::poll(streams.data(), streams.size(), wake_milliseconds);
        if (ready < 0 && errno != EINTR) {
            fail(errno);
            if (stopped) break;
            // Unwatched from here on, both streams are read at every wake.
            for (std::size_t index = 0; index < streams.size(); ++index) {
                if (descriptors[index] >= 0 && !failed[index]) {
                    failed[index] = true;
                    set_nonblocking(descriptors[index]);
                }
            }
        }
        for (std::size_t index = 0; ready > 0 && !stopped && index < streams.size(); ++index) {
            if (streams[index].fd >= 0 && streams[index].revents != 0) take_from(index);
        }
        for (std::size_t index = 0; !stopped && index < streams.size(); ++index) {
            if (failed[index] && descriptors[index] >= 0) {
                while (take_from(index)) {
                }
            }
        }
        if (stopped) break;
        watch.check(child.pid);
        if (const std::optional<ProcessEnd> end = try_wait_process(child)) {
            for (std::size_t index = 0; !stopped && index < descriptors.size(); ++index) {
                if (descriptors[index] < 0) continue;
                set_nonblocking(descriptors[index]);
                while (take_from(index)) {
                }
            }
            return {*end, read_error};
        }
    }
    kill_process(child.pid);
    return {wait_process(child), read_error};
}

}  // namespace
}  // namespace platform_pipes

ProcessEnd read_until_child_ends(StartedProcess& child,
                                 const std::function<void(std::size_t, std::string_view)>& take) {
    using namespace platform_pipes;
    return watch_child(
               child,
               [&](std::size_t stream, std::string_view chunk) {
                   take(stream, chunk);
                   return true;
               },
               WatchRules{})
        .end;
}

std::variant<StreamingRunEnd, std::string> run_streaming_child(const StreamingRun& run) {
    using namespace platform_pipes;
    auto started = start_process(run.launch);
    if (auto* error = std::get_if<std::string>(&started)) return std::move(*error);
    StartedProcess& child = std::get<StartedProcess>(started);
    StreamingRunEnd result;
    if (child.input.valid()) {
        // A child that ends, or closes its input, before it reads what it was given has only
        // declined it: how it ended says the rest.
        if (const int error = write_all(child.input.get(), run.input);
            error != 0 && error != EPIPE) {
            result.input_failed = system_error_text(error);
        }
        child.input.reset();
    }
    const std::array<const ChildStream*, 2> handed{&run.output, &run.error};
    std::array<std::size_t, 2> brought{};
    std::array<std::string, 2> unended;
    const auto take = [&](std::size_t stream, std::string_view chunk) {
        if (chunk.size() > run.stream_cap - brought[stream]) {
            result.over_cap = stream;
            return false;
        }
        brought[stream] += chunk.size();
        const ChildStream& to = *handed[stream];
        if (!to.take) return true;
        if (to.delivery == Delivery::AsTheyCome) {
            to.take(chunk);
            return true;
        }
        std::string& pending = unended[stream];
        pending.append(chunk);
        // The chunk's whole lines are handed on, then dropped from `pending` at once: erasing
        // each line as it goes would move the rest of the chunk once per line.
        std::size_t taken = 0;
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', taken)) {
            to.take(std::string_view(pending).substr(taken, end - taken));
            taken = end + 1;
        }
        pending.erase(0, taken);
        return true;
    };
    const Watched watched = watch_child(
        child, take, WatchRules{run.cancel ? &*run.cancel : nullptr, run.on_read_failure, &run.read});
    result.end = watched.end;
    result.read_error = watched.read_error;
    if (!result.over_cap) {
        for (std::size_t stream = 0; stream < unended.size(); ++stream) {
            if (!unended[stream].empty()) handed[stream]->take(unended[stream]);
        }
    }
    return result;
}

}  // namespace harbrix::platform
