// Feeds arbitrary bytes, cut into lines, to the readers of the copy engine's log: the
// statistics record of each line with the time-left estimate built from them as the progress
// line does, then the summary of the whole log and its last plain error. What the summary
// keeps stays within its caps.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/files/engine/engine_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace harbrix;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::vector<ProgressSample> samples;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto stats = parse_copy_engine_stats_line(lines.back());
        if (!stats) continue;
        // A sample a minute, as the engine reports them.
        samples.push_back({60.0 * static_cast<double>(samples.size() + 1), stats->transfers, stats->bytes});
        if (estimate_time_left(samples, *stats).empty()) std::abort();
    }
    CopyEngineRun run;
    summarize_copy_engine_log(lines, run);
    if (run.notices.size() > 10000 || run.failed.size() > 100) std::abort();
    if (run.last_error && run.last_error->size() > 500) std::abort();
    const auto plain = plain_engine_error(lines);
    if (plain && plain->size() > 500) std::abort();
    return 0;
}
