/*
 * Asks the engine for a dry run of a one-way sync and turns its report into lists of paths. The
 * report arrives on the engine's standard output, one marked path per line, and is parsed only
 * after the run has ended.
 */
#include "commands/files/engine/sync_preview.hpp"

#include "commands/files/engine/locations.hpp"

namespace harbrix {

LocalFilesPreview read_combined_report(std::string_view report, bool deleting) {
    LocalFilesPreview preview;
    std::size_t at = 0;
    while (at < report.size()) {
        auto end = report.find('\n', at);
        if (end == std::string_view::npos) end = report.size();
        auto line = report.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Too short to hold a mark and its blank. In "+ docs/a.txt" the mark is "+ " and the path
        // starts at the third character; lines with other marks are passed over.
        if (line.size() < 2) continue;
        const std::string path{line.substr(2)};
        const auto mark = line.substr(0, 2);
        if (mark == "+ ") {
            preview.adds.push_back(path);
        } else if (mark == "* ") {
            preview.updates.push_back(path);
        } else if (mark == "- ") {
            (deleting ? preview.deletes : preview.kept).push_back(path);
        }
    }
    return preview;
}

Result<LocalFilesAnswer> preview_one_way_sync(platform::Context& context, const CopyEngineSession& session,
                                              const OneWaySyncRequest& request, bool deleting) {
    // "--dry-run" is what keeps this from changing files, and "-" after "--combined" sends the
    // report to standard output, where run.output picks it up.
    std::vector<std::string> arguments{"sync",          request.source, request.destination, "--dry-run",
                                       "--check-first", "--combined",   "-"};
    for (auto& argument : filter_arguments(request.rules)) arguments.push_back(std::move(argument));
    HARBRIX_TRY(CopyEngineRun run, run_copy_engine(context, session, arguments, EngineProgress::Hidden));
    auto answer = classify_copy_engine_run(request.command_word, run);
    // Filled in whatever the outcome, so after a failed run the lists may be partial and the
    // outcome has to be read with them.
    answer.preview = read_combined_report(run.output, deleting);
    return answer;
}

}  // namespace harbrix
