// Keys typed ahead while a screen waits on the API, as on `watch` during a held reread: 0.5 and
// 2 MB of keys typed into a pseudo-terminal, then "q". The wait's watch takes every byte for its
// judge until the "q", then the screen reads the keys one by one as it does after the wait. The
// ratio of the two sizes shows the growth: 4 when the cost is linear in what was typed.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

#include "platform/terminal.hpp"
#include "ratio_reporter.hpp"
#include "tui/screen.hpp"
#include "tui/terminal_guard.hpp"

namespace harbrix::bench {
namespace {

// A piece of what the writer types at a time: a few keys, an arrow among them.
constexpr std::string_view kTypedPiece = "jk\x1b[Bxy";

void type_ahead(benchmark::State& state, std::size_t size) {
    int controller = -1;
    int terminal = -1;
    if (::openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const platform::TerminalPorts ports{terminal, terminal};
    const tui::QuitKeys quit = [](const tui::KeyEvent& key) { return key == tui::make_char_key(U'q'); };
    if (!tui::take_terminal(/*bracketed_paste=*/false, ports, quit).ok()) state.SkipWithError("raw mode refused");
    std::string typed;
    while (typed.size() < size) typed += kTypedPiece;
    typed += 'q';
    // What the terminal echoes back to the controller is drained, so that its writes never block.
    std::size_t keys = 0;
    for (auto _ : state) {
        std::thread writer([&] {
            std::string_view rest = typed;
            while (!rest.empty()) {
                const ssize_t written = ::write(controller, rest.data(), std::min<std::size_t>(rest.size(), 4096));
                if (written <= 0) break;
                rest.remove_prefix(static_cast<std::size_t>(written));
            }
        });
        {
            platform::TypedKeysWatch watch;
            for (;;) {
                pollfd watched{watch.descriptor(), POLLIN, 0};
                ::poll(&watched, 1, static_cast<int>(watch.next_look(std::chrono::milliseconds(1000)).count()));
                if (watch.stop_asked()) break;
            }
        }
        writer.join();
        tui::TerminalInput input(ports);
        keys = 0;
        for (;;) {
            auto event = input.next();
            if (!event.ok()) {
                state.SkipWithError("the terminal could not be read");
                break;
            }
            ++keys;
            const auto* key = std::get_if<tui::KeyEvent>(&*event);
            if (key != nullptr && quit(*key)) break;
        }
    }
    tui::release_terminal(ports);
    ::close(controller);
    ::close(terminal);
    state.counters["keys"] = static_cast<double>(keys);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * typed.size()));
}

void BM_TypedAheadDuringAWait500KB(benchmark::State& state) { type_ahead(state, 500 * 1000); }
BENCHMARK(BM_TypedAheadDuringAWait500KB)->Unit(benchmark::kMillisecond);

void BM_TypedAheadDuringAWait2MB(benchmark::State& state) { type_ahead(state, 2000 * 1000); }
BENCHMARK(BM_TypedAheadDuringAWait2MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace harbrix::bench

int main(int argc, char** argv) {
    return harbrix::bench::run_with_ratio(argc, argv, "2 MB / 0.5 MB typed ahead during a wait",
                                          "BM_TypedAheadDuringAWait2MB", "BM_TypedAheadDuringAWait500KB");
}
