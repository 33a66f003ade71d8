#include "output/waiting.hpp"

#include <fmt/format.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/interrupt_hold.hpp"

namespace harbrix {
namespace output_waiting {
namespace {

using Instant = std::chrono::steady_clock::time_point;

constexpr std::chrono::milliseconds kTick{500};
constexpr std::chrono::seconds kRepeatAfter{10};

// Whole seconds from `from` to `to`; none when `from` is later.
std::chrono::seconds whole_seconds_between(Instant from, Instant to) {
    if (from >= to) {
        return std::chrono::seconds(0);
    }
    return std::chrono::floor<std::chrono::seconds>(to - from);
}

}  // namespace
}  // namespace output_waiting

struct WaitingIndicator::Shared {
    using Instant = output_waiting::Instant;

    Shared(platform::OutputStream& err_stream, platform::Clock& steady_clock)
        : err(err_stream), clock(steady_clock), started_at(clock.steady_now()),
          last_shown(started_at) {}

    platform::OutputStream& err;
    platform::Clock& clock;
    const Instant started_at;

    // Guards the message, the time it was last shown and every write of a line: the output
    // stream is not safe to write from two threads at once.
    std::mutex status_mutex;
    Text message;
    // The message as a pipe gets it, to tell a changed message from the one kept.
    std::string message_bytes;
    Instant last_shown;

    // Set by the handler, polled by the thread once per tick.
    std::atomic<bool> stop{false};

    // Taken only to start and to stop the thread.
    std::mutex thread_mutex;
    std::thread thread;

    // One write per line, so that lines never interleave within themselves. The message
    // carries what the API said of the thing waited for.
    void write_line(const Text& text, Instant now) {
        show_text(err, text::format("{}  ({})\n", text, format_waiting_elapsed(now - started_at)));
    }

    void run() noexcept {
        // A failure inside the thread (memory running out while formatting, say) only ends
        // the repeats; the handler's own updates still show.
        try {
            while (!stop.load()) {
                clock.sleep_for(output_waiting::kTick);
                if (stop.load()) {
                    return;
                }
                std::lock_guard lock(status_mutex);
                const Instant now = clock.steady_now();
                if (message.empty() || output_waiting::whole_seconds_between(last_shown, now) <
                                           output_waiting::kRepeatAfter) {
                    continue;
                }
                write_line(message, now);
                last_shown = clock.steady_now();
            }
        } catch (...) {
        }
    }
};

WaitingIndicator::WaitingIndicator(std::unique_ptr<Shared> shared) : shared_(std::move(shared)) {}

WaitingIndicator::WaitingIndicator(WaitingIndicator&& other) noexcept = default;

WaitingIndicator& WaitingIndicator::operator=(WaitingIndicator&& other) noexcept {
    if (this != &other) {
        stop_waiting_indicator(*this);
        shared_ = std::move(other.shared_);
    }
    return *this;
}

WaitingIndicator::~WaitingIndicator() { stop_waiting_indicator(*this); }

WaitingIndicator create_waiting_indicator(platform::Context& context) {
    return WaitingIndicator(std::make_unique<WaitingIndicator::Shared>(context.err, context.clock));
}

void start_waiting_indicator_thread(WaitingIndicator& indicator) {
    WaitingIndicator::Shared* shared = indicator.shared_.get();
    if (shared == nullptr) {
        return;
    }
    std::lock_guard lock(shared->thread_mutex);
    if (shared->thread.joinable()) {
        return;
    }
    try {
        // The signals that end the process stay blocked in the thread: their handler never
        // runs in it, where it could read the words an end says while the command's own
        // thread is switching them (platform/interrupt_note.hpp).
        shared->thread =
            platform::start_thread_with_ending_signals_blocked([shared] { shared->run(); });
    } catch (const std::system_error&) {
        // No thread to spare: the wait goes on without repeats, and every change still shows.
    }
}

void update_waiting_status(WaitingIndicator& indicator, Text message) {
    using namespace output_waiting;
    WaitingIndicator::Shared* shared = indicator.shared_.get();
    if (shared == nullptr) {
        return;
    }
    const Instant now = shared->clock.steady_now();
    std::lock_guard lock(shared->status_mutex);
    std::string bytes = message.shown(TextTarget::Bytes);
    if (bytes == shared->message_bytes && whole_seconds_between(shared->last_shown, now) < kRepeatAfter) {
        return;
    }
    shared->write_line(message, now);
    shared->message = std::move(message);
    shared->message_bytes = std::move(bytes);
    shared->last_shown = now;
}

void stop_waiting_indicator(WaitingIndicator& indicator) {
    WaitingIndicator::Shared* shared = indicator.shared_.get();
    if (shared == nullptr) {
        return;
    }
    shared->stop.store(true);
    std::thread thread;
    {
        std::lock_guard lock(shared->thread_mutex);
        thread = std::move(shared->thread);
    }
    if (thread.joinable()) {
        thread.join();
    }
}

Text waiting_status_message(const WaitingIndicator& indicator) {
    WaitingIndicator::Shared* shared = indicator.shared_.get();
    if (shared == nullptr) {
        return {};
    }
    std::lock_guard lock(shared->status_mutex);
    return shared->message;
}

std::string format_waiting_elapsed(std::chrono::nanoseconds elapsed) {
    // Halves go away from zero (std::chrono::round would take them to the even second).
    constexpr std::int64_t kHalfSecond = 500'000'000;
    const std::int64_t nanoseconds = elapsed.count();
    std::int64_t total = nanoseconds / 1'000'000'000;
    const std::int64_t rest = nanoseconds % 1'000'000'000;
    if (rest >= kHalfSecond) {
        ++total;
    } else if (rest <= -kHalfSecond) {
        --total;
    }
    if (total < 60) {
        return fmt::format("{}s", total);
    }
    const auto minutes = total / 60;
    const auto seconds = total % 60;
    if (seconds == 0) {
        return fmt::format("{}m", minutes);
    }
    return fmt::format("{}m {:02}s", minutes, seconds);
}

}  // namespace harbrix
