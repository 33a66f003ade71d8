/*
 * Formats log records as indented text and trims live output in place. Rendering only reads its
 * record, while narrow_live_output changes the one it is given, so a caller must narrow before it
 * renders or serialises.
 */
#include "commands/logs/log_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace harbrix {

Text render_log_history_text(const api::ClientLogHistoryData& history) {
    // The excluded count appears only when the history is marked as truncated.
    Text note = history.truncated
                    ? text::format("  truncated ({} line(s) excluded)", history.excludedEntries)
                    : Text();
    Text text = text::format("Source: {}  window {} to {}{}\nDetail: {}", history.source,
                             history.start, history.end, note, history.detail);
    // The source, window and detail are kept, so an empty answer still shows what was searched.
    if (history.entries.empty()) return text + "\nNo entries in this window.";
    text += text::format("\nEntries ({}):", history.entries.size());
    for (const auto& entry : history.entries) {
        text += text::format("\n  {}  {}  {}", entry.observedAt, entry.kind, entry.resource);
        if (entry.recipient)
            text += text::format("  {}", *entry.recipient);
        text += text::format("  {}", entry.message);
    }
    return text;
}

Text render_live_output_text(const api::HostingEnvironmentLogsData& live) {
    Text text = text::format("Live output for {} ({})", live.environmentUuid, live.source);
    if (!live.detail.empty())
        text += text::format("\n  {}", live.detail);
    // A container without lines still gets its heading.
    for (const auto& entry : live.entries) {
        text += text::format("\n  {}/{} ({}):", entry.pod, entry.container, entry.name);
        // The container's own output: a log keeps its line breaks.
        for (const auto& line : entry.lines)
            text += "\n    " + Text::block(line);
    }
    return text;
}

void narrow_live_output(api::HostingEnvironmentLogsData& live, const std::optional<std::string>& application,
                        std::optional<std::uint16_t> limit) {
    if (application) {
        std::erase_if(live.entries, [&](const api::HostingEnvironmentLogEntryData& entry) {
            return entry.applicationUuid != *application;
        });
    }
    if (limit) {
        for (auto& entry : live.entries) {
            // This test keeps the start of the kept range inside the vector. With 5 lines and a
            // limit of 2 the first 3 are erased; a limit of 0 empties the lines but leaves the
            // container listed.
            if (entry.lines.size() > *limit) {
                entry.lines.erase(entry.lines.begin(),
                                  entry.lines.end() - static_cast<std::ptrdiff_t>(*limit));
            }
        }
    }
}

}  // namespace harbrix
