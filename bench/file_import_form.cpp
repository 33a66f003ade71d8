// A hundred kilobytes pasted into the `files import start` form as a terminal delivers them:
// reads of a kilobyte with a frame drawn after each, then a hundred keys at the start of the
// field with a frame after each. A key should cost what it changes and a frame what it shows,
// so the whole stays far under a second; a form that recounts or splits the whole field at
// every key takes about a minute.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/ask/file_import_form.hpp"
#include "tui/cells.hpp"
#include "tui/keys.hpp"

namespace {

using namespace harbrix::tui;

void type_into(AskForm& form, KeyDecoder& decoder, CellBuffer& frame, std::string_view bytes, std::size_t read_size) {
    std::vector<TerminalEvent> events;
    for (std::size_t at = 0; at < bytes.size(); at += read_size) {
        events.clear();
        decoder.feed(bytes.substr(at, read_size), events);
        for (const TerminalEvent& event : events) benchmark::DoNotOptimize(apply_ask_event(form, event));
        frame.clear();
        benchmark::DoNotOptimize(draw_ask_form(form, frame));
    }
}

void BM_FileImportFormHundredKilobytePaste(benchmark::State& state) {
    std::string pasted;
    while (pasted.size() < 100 * 1024) pasted += "/srv/www/site-\u00e9t\u00e9/";
    const std::string keys_at_start = "\x1b[H" + std::string(100, 'x');
    for (auto _ : state) {
        AskForm form = make_file_import_form({3});
        KeyDecoder decoder;
        CellBuffer frame(80, 24);
        type_into(form, decoder, frame, pasted, 1024);
        type_into(form, decoder, frame, keys_at_start, 1);
        benchmark::DoNotOptimize(form.fields[0].field.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pasted.size() + keys_at_start.size()));
}
BENCHMARK(BM_FileImportFormHundredKilobytePaste)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
