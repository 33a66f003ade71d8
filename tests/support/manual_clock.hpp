#pragma once
// A clock that tests move by hand, so that nothing waits for real time.
//
// Time moves only through advance() and through sleep_for(). By default a sleep moves the
// time forward by its duration and returns at once. A test that drives a background thread
// holds the sleepers back instead, before the thread starts:
//
//   clock.hold_sleepers();                      // sleeps wait for the test to let time pass
//   start_the_thread();
//   ASSERT_TRUE(clock.run_sleepers_until(10s));  // the thread's sleeps carry time to 10 s,
//                                               // then it parks; its output is safe to read
//   clock.freeze();                             // sleeps return at once, time stands still,
//                                               // so a stopping thread can end

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstddef>
#include <mutex>
#include <set>
#include <thread>

#include "platform/clock.hpp"

namespace harbrix::testing {

class ManualClock final : public platform::Clock {
public:
    // 2026-01-01T00:00:00Z
    static constexpr std::chrono::system_clock::time_point kDefaultStart{
        std::chrono::seconds(1767225600)};

    explicit ManualClock(std::chrono::system_clock::time_point system_start = kDefaultStart)
        : system_start_(system_start) {}

    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override {
        std::lock_guard lock(mutex_);
        return system_start_ +
               std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed_);
    }

    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override {
        std::lock_guard lock(mutex_);
        return steady_start() + elapsed_;
    }

    // Like a real sleep, a sleep ends at the time it was asked for plus its duration; a time
    // moved past that by advance() ends it at once.
    void sleep_for(std::chrono::nanoseconds duration) override {
        std::unique_lock lock(mutex_);
        sleepers_.insert(std::this_thread::get_id());
        const std::chrono::nanoseconds wake_at = elapsed_ + duration;
        for (;;) {
            if (mode_ == Mode::Frozen || elapsed_ >= wake_at) {
                return;
            }
            if (mode_ == Mode::Free || wake_at <= limit_) {
                elapsed_ = wake_at;
                changed_.notify_all();
                return;
            }
            parked_in_ = generation_;
            changed_.notify_all();
            changed_.wait(lock);
        }
    }

    // Moves both clocks forward at once.
    void advance(std::chrono::nanoseconds duration) {
        std::lock_guard lock(mutex_);
        elapsed_ += duration;
        changed_.notify_all();
    }

    // Sets the wall-clock time; the monotonic time is left alone.
    void set_system_now(std::chrono::system_clock::time_point now) {
        std::lock_guard lock(mutex_);
        system_start_ =
            now - std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed_);
    }

    // From now on a sleep that would carry the time past its present value waits until
    // run_sleepers_until() lets it.
    void hold_sleepers() {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Held;
        limit_ = elapsed_;
    }

    // Lets sleeping threads carry the time up to `until` (counted from the clock's start) and
    // returns true once one of them is parked, asking to sleep past it. False when no thread
    // parked within a real minute (a thread that never sleeps): that bound only ends a hang.
    [[nodiscard]] bool run_sleepers_until(std::chrono::nanoseconds until) {
        std::unique_lock lock(mutex_);
        mode_ = Mode::Held;
        limit_ = until;
        ++generation_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(60),
                                 [&] { return parked_in_ == generation_; });
    }

    // From now on sleeps return at once and the time stands still.
    void freeze() {
        std::lock_guard lock(mutex_);
        mode_ = Mode::Frozen;
        changed_.notify_all();
    }

    // How many threads have slept on this clock.
    [[nodiscard]] std::size_t sleeping_thread_count() const {
        std::lock_guard lock(mutex_);
        return sleepers_.size();
    }

    // The monotonic time that the clock started at.
    [[nodiscard]] static std::chrono::steady_clock::time_point steady_start() {
        return std::chrono::steady_clock::time_point(std::chrono::hours(1000));
    }

private:
    enum class Mode { Free, Held, Frozen };

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::chrono::system_clock::time_point system_start_;
    std::chrono::nanoseconds elapsed_{0};
    Mode mode_ = Mode::Free;
    std::chrono::nanoseconds limit_{0};
    std::uint64_t generation_ = 0;
    std::uint64_t parked_in_ = 0;
    std::set<std::thread::id> sleepers_;
};

// A clock that moves by hand but lets a part of each sleep pass for real, for a test that waits
// on a child process: a child that answers at once is seen to answer, while a limit of seconds
// costs a fraction of them. Each sleep moves the clock by its whole duration and waits for
// `speedup` times less real time.
class QuickClock final : public platform::Clock {
public:
    explicit QuickClock(int speedup) : speedup_(speedup) {}

    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override { return manual_.system_now(); }
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override { return manual_.steady_now(); }
    void sleep_for(std::chrono::nanoseconds duration) override {
        std::this_thread::sleep_for(duration / speedup_);
        manual_.advance(duration);
    }

private:
    ManualClock manual_;
    int speedup_;
};

// A clock for a command run on the test's own thread while the fake API answers on another:
// only the command's thread moves the time, and any other thread's sleep (the waiting
// indicator's ticks) returns after a real moment without moving it, so every status line
// carries the time the command reached.
class CommandThreadClock final : public platform::Clock {
public:
    [[nodiscard]] std::chrono::system_clock::time_point system_now() const override { return manual_.system_now(); }
    [[nodiscard]] std::chrono::steady_clock::time_point steady_now() const override { return manual_.steady_now(); }
    void sleep_for(std::chrono::nanoseconds duration) override {
        if (std::this_thread::get_id() == command_thread_) {
            manual_.sleep_for(duration);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    [[nodiscard]] std::chrono::nanoseconds elapsed() const { return manual_.steady_now() - ManualClock::steady_start(); }
    // For the fake API's thread: time that passes while a request is answered.
    void advance(std::chrono::nanoseconds duration) { manual_.advance(duration); }

private:
    ManualClock manual_;
    std::thread::id command_thread_ = std::this_thread::get_id();
};

}  // namespace harbrix::testing
