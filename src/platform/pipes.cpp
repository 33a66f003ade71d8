#include "platform/pipes.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

namespace harbrix::platform {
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

// Reads both streams until the child ends; `take` returning false, or a failed wait or read,
// kills the child (not yet reaped, so the pid is still its own) and ends the reading at once.
Watched watch_child(StartedProcess& child, const std::function<bool(std::size_t, std::string_view)>& take,
                    const ChildCancel* cancel) {
    // A stream the child was not given, or one at its end, has a negative descriptor, which
    // poll passes over.
    std::array<pollfd, 2> streams{pollfd{child.output.get(), POLLIN, 0}, pollfd{child.error.get(), POLLIN, 0}};
    std::vector<char> buffer(65536);
    bool stopped = false;
    int read_error = 0;
    // One read of one stream; false once nothing more is there for now.
    const auto take_from = [&](std::size_t index) {
        pollfd& stream = streams[index];
        const auto got = ::read(stream.fd, buffer.data(), buffer.size());
        if (got > 0) {
            stopped = !take(index, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            return !stopped;
        }
        if (got < 0 && errno == EINTR) return true;
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            read_error = errno;
            stopped = true;
        } else if (got == 0) {
            stream.fd = -1;
        }
        return false;
    };
    CancelWatch watch(cancel);
    while (!stopped) {
        const int ready = ::poll(streams.data(), streams.size(), wake_milliseconds);
        if (ready < 0 && errno != EINTR) {
            read_error = errno;
            break;
        }
        for (std::size_t index = 0; ready > 0 && !stopped && index < streams.size(); ++index) {
            if (streams[index].fd >= 0 && streams[index].revents != 0) take_from(index);
        }
        if (stopped) break;
        watch.check(child.pid);
        if (const std::optional<ProcessEnd> end = try_wait_process(child)) {
            for (std::size_t index = 0; !stopped && index < streams.size(); ++index) {
                if (streams[index].fd < 0) continue;
                set_nonblocking(streams[index].fd);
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

ProcessEnd read_until_child_ends(StartedProcess& child,
                                 const std::function<void(std::size_t, std::string_view)>& take) {
    return watch_child(
               child,
               [&](std::size_t stream, std::string_view chunk) {
                   take(stream, chunk);
                   return true;
               },
               nullptr)
        .end;
}

std::variant<StreamingRunEnd, std::string> run_streaming_child(const StreamingRun& run) {
    auto started = start_process(run.launch);
    if (auto* error = std::get_if<std::string>(&started)) return std::move(*error);
    StartedProcess& child = std::get<StartedProcess>(started);
    StreamingRunEnd result;
    if (child.input.valid()) {
        result.input_failed = write_all(child.input.get(), run.input);
        // A child that ends, or closes its input, before it reads what it was given has only
        // declined it: how it ended says the rest.
        if (result.input_failed == system_error_text(EPIPE)) result.input_failed.reset();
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
    const Watched watched = watch_child(child, take, run.cancel ? &*run.cancel : nullptr);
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
