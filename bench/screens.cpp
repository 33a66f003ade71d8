// The connection setup wizard taking a long value typed key by key, as a terminal without
// bracketed paste delivers a paste: 100 KB into the address and into the password, in reads of
// the size the terminal input takes, each read's keys taken before one frame. Beside it the
// same wizard drawing a frame after every key, at three lengths, to show that a frame costs the
// same however long the value has grown, and Step 2's value field taking a long paste key by
// key. Counters: the frames drawn and the most clusters one
// frame (with the keys before it) laid out.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "core/failure.hpp"
#include "core/width.hpp"
#include "tui/screen.hpp"
#include "tui/wizard/connection.hpp"

namespace harbrix::bench {
namespace {

// A read of the terminal, as the terminal input takes it.
constexpr std::size_t kReadSize = 4096;

std::string typed_text(std::size_t size) {
    std::string text;
    while (text.size() < size) text += "site-\u00e9t\u00e9.example/\u65e5\u672c/";
    return text;
}

// Batches of decoded keys, one per read of `read_size` bytes (a read size of 0: one key each),
// and Esc at the end, which leaves the wizard.
std::vector<std::vector<tui::TerminalEvent>> batches_of(const std::string& bytes, std::size_t read_size) {
    std::vector<std::vector<tui::TerminalEvent>> batches;
    tui::KeyDecoder decoder;
    const std::size_t step = read_size == 0 ? bytes.size() : read_size;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        std::vector<tui::TerminalEvent> events;
        decoder.feed(std::string_view(bytes).substr(at, step), events);
        if (read_size == 0) {
            for (tui::TerminalEvent& event : events) batches.push_back({std::move(event)});
        } else if (!events.empty()) {
            batches.push_back(std::move(events));
        }
    }
    batches.push_back({tui::make_key(tui::KeyCode::Esc)});
    return batches;
}

// Hands out the batches in order and notes the clusters laid out between two waits.
class BatchedEvents final : public tui::ScreenEvents {
  public:
    explicit BatchedEvents(const std::vector<std::vector<tui::TerminalEvent>>& batches) : batches_(batches) {}

    Result<tui::TerminalEvent> next() override {
        const std::size_t now = graphemes_split();
        most_per_wait_ = std::max(most_per_wait_, now - last_);
        last_ = now;
        if (batch_ >= batches_.size()) return make_unusable_failure("no more events");
        at_ = 0;
        return batches_[batch_++][at_++];
    }

    Result<std::optional<tui::TerminalEvent>> next_pending() override {
        const std::vector<tui::TerminalEvent>& batch = batches_[batch_ - 1];
        if (at_ >= batch.size()) return std::optional<tui::TerminalEvent>();
        return std::optional<tui::TerminalEvent>(batch[at_++]);
    }

    [[nodiscard]] std::size_t most_per_wait() const { return most_per_wait_; }

  private:
    const std::vector<std::vector<tui::TerminalEvent>>& batches_;
    std::size_t batch_ = 0;
    std::size_t at_ = 0;
    std::size_t last_ = graphemes_split();
    std::size_t most_per_wait_ = 0;
};

void type_into_wizard(benchmark::State& state, std::uint8_t field, std::size_t size, std::size_t read_size) {
    const std::string typed = typed_text(size);
    const std::vector<std::vector<tui::TerminalEvent>> batches = batches_of(typed, read_size);
    const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::size_t frames = 0;
    std::size_t most = 0;
    for (auto _ : state) {
        tui::Screen screen({-1, discard});
        BatchedEvents events(batches);
        tui::ConnectionWizardState wizard;
        tui::focus_field_kind(wizard.form.focus, field);
        auto answer = tui::drive_connection_wizard(wizard, screen, events);
        if (!answer.ok() || answer->has_value()) state.SkipWithError("the wizard did not end on Esc");
        frames = screen.frames_presented();
        most = events.most_per_wait();
        benchmark::DoNotOptimize(wizard);
    }
    ::close(discard);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["clusters_per_frame_max"] = static_cast<double>(most);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * typed.size()));
}

void BM_WizardAddressTyped100KB(benchmark::State& state) {
    type_into_wizard(state, tui::kAddressField, 100 * 1024, kReadSize);
}
BENCHMARK(BM_WizardAddressTyped100KB)->Unit(benchmark::kMillisecond);

void BM_WizardPasswordTyped100KB(benchmark::State& state) {
    type_into_wizard(state, tui::kPasswordField, 100 * 1024, kReadSize);
}
BENCHMARK(BM_WizardPasswordTyped100KB)->Unit(benchmark::kMillisecond);

// A frame after every key: the time per key stays flat as the value grows.
void BM_WizardAddressFramePerKey(benchmark::State& state) {
    type_into_wizard(state, tui::kAddressField, static_cast<std::size_t>(state.range(0)), 0);
}
BENCHMARK(BM_WizardAddressFramePerKey)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Step 2's value field taking a paste typed key by key: the time per key stays flat as the
// field grows, so the time grows with the length, not with its square.
void BM_WizardLimitValueTyped(benchmark::State& state) {
    const std::string typed(static_cast<std::size_t>(state.range(0)), '7');
    std::vector<std::vector<tui::TerminalEvent>> batches = batches_of(typed, kReadSize);
    // The first Esc goes back to Step 1, the second leaves.
    batches.push_back({tui::make_key(tui::KeyCode::Esc)});
    const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (auto _ : state) {
        tui::Screen screen({-1, discard});
        BatchedEvents events(batches);
        tui::ConnectionWizardState wizard{.step = tui::WizardStep::Limits,
                                          .answers = tui::AddressLoginAnswers{},
                                          .limits = tui::build_old_host_limits_step(tui::OldHostLimits{})};
        tui::set_advanced_visibility(wizard.limits, true);
        tui::focus_field_kind(wizard.limits.focus, tui::kLimitsConnectionsField);
        auto answer = tui::drive_connection_wizard(wizard, screen, events);
        if (!answer.ok()) state.SkipWithError("the wizard failed");
        benchmark::DoNotOptimize(wizard);
    }
    ::close(discard);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * typed.size()));
}
BENCHMARK(BM_WizardLimitValueTyped)->Arg(400 * 1000)->Arg(1000 * 1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrix::bench

BENCHMARK_MAIN();
