#pragma once
// A screen's events in the batches a terminal would deliver them, and a screen whose frames go
// nowhere, so that a test runs a screen's own loop and counts what each batch cost: the frames
// it drew and the clusters those frames split.
//
//   testing::ScriptedEvents events;
//   events.add_reads(bytes, 4096);               // one batch per read of the terminal
//   events.add_batch({tui::make_key(tui::KeyCode::Esc)});
//   testing::DiscardedScreen screen;
//   auto answer = tui::drive_connection_wizard(state, screen.screen(), events);
//   // screen.screen().frames_presented(), events.split_per_wait() ...

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/failure.hpp"
#include "core/width.hpp"
#include "tui/keys.hpp"
#include "tui/screen.hpp"

namespace harbrix::testing {

class ScriptedEvents final : public tui::ScreenEvents {
  public:
    // Events that arrive together, after the screen drew its frame and waited. An empty batch
    // adds nothing.
    void add_batch(std::vector<tui::TerminalEvent> batch) {
        if (!batch.empty()) batches_.push_back(std::move(batch));
    }

    // Bytes as a terminal sends them, decoded in reads of `read_size` bytes, one batch per
    // read; a lone Esc at the end is settled as the short wait would settle it.
    void add_reads(std::string_view bytes, std::size_t read_size) {
        tui::KeyDecoder decoder;
        for (std::size_t at = 0; at < bytes.size(); at += read_size) {
            std::vector<tui::TerminalEvent> events;
            decoder.feed(bytes.substr(at, read_size), events);
            add_batch(std::move(events));
        }
        std::vector<tui::TerminalEvent> settled;
        decoder.flush(settled);
        add_batch(std::move(settled));
    }

    // The first event of the next batch; once every batch is taken, the failure a terminal
    // that hung up gives.
    Result<tui::TerminalEvent> next() override {
        split_at_waits_.push_back(graphemes_split());
        // Events of the batch still unread come first, as a terminal's decoded events do.
        if (current_.empty()) {
            if (batches_.empty()) return make_unusable_failure("the terminal closed its input");
            current_.assign(batches_.front().begin(), batches_.front().end());
            batches_.pop_front();
        }
        tui::TerminalEvent first = std::move(current_.front());
        current_.pop_front();
        return first;
    }

    // The rest of the batch being taken, then nothing.
    Result<std::optional<tui::TerminalEvent>> next_pending() override {
        if (current_.empty()) return std::optional<tui::TerminalEvent>();
        tui::TerminalEvent event = std::move(current_.front());
        current_.pop_front();
        return std::optional<tui::TerminalEvent>(std::move(event));
    }

    // How many times the screen waited for a new batch.
    [[nodiscard]] std::size_t waits() const { return split_at_waits_.size(); }

    // The clusters split between one wait and the next: taking a batch and drawing its frame
    // (the first, the opening frame alone).
    [[nodiscard]] std::vector<std::size_t> split_per_wait() const {
        std::vector<std::size_t> per_wait;
        std::size_t before = start_;
        for (std::size_t at : split_at_waits_) {
            per_wait.push_back(at - before);
            before = at;
        }
        return per_wait;
    }

    // Events not taken: the rest of a batch after the screen stopped, and the batches after it.
    [[nodiscard]] std::size_t events_left() const {
        std::size_t left = current_.size();
        for (const auto& batch : batches_) left += batch.size();
        return left;
    }

  private:
    std::size_t start_ = graphemes_split();
    std::deque<std::vector<tui::TerminalEvent>> batches_;
    std::deque<tui::TerminalEvent> current_;
    std::vector<std::size_t> split_at_waits_;
};

// A Screen that writes its frames to /dev/null, so it draws for the classic 80x24 terminal; or,
// made with `writable` false, one whose every frame fails to be written.
class DiscardedScreen {
  public:
    explicit DiscardedScreen(bool writable = true)
        : fd_(::open("/dev/null", (writable ? O_WRONLY : O_RDONLY) | O_CLOEXEC)), screen_({-1, fd_}) {}
    ~DiscardedScreen() { ::close(fd_); }
    DiscardedScreen(const DiscardedScreen&) = delete;
    DiscardedScreen& operator=(const DiscardedScreen&) = delete;

    tui::Screen& screen() { return screen_; }

  private:
    int fd_;
    tui::Screen screen_;
};

}  // namespace harbrix::testing
