#include "commands/logs/log_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace harbrix {

std::string render_log_history_text(const api::ClientLogHistoryData& history) {
    std::string note =
        history.truncated ? fmt::format("  truncated ({} line(s) excluded)", history.excludedEntries) : std::string();
    std::string text = fmt::format("Source: {}  window {} to {}{}\nDetail: {}", history.source, history.start,
                                   history.end, note, history.detail);
    if (history.entries.empty()) return text + "\nNo entries in this window.";
    text += fmt::format("\nEntries ({}):", history.entries.size());
    for (const auto& entry : history.entries) {
        text += fmt::format("\n  {}  {}  {}", entry.observedAt, entry.kind, entry.resource);
        if (entry.recipient) text += fmt::format("  {}", *entry.recipient);
        text += fmt::format("  {}", entry.message);
    }
    return text;
}

std::string render_live_output_text(const api::HostingEnvironmentLogsData& live) {
    std::string text = fmt::format("Live output for {} ({})", live.environmentUuid, live.source);
    if (!live.detail.empty()) text += fmt::format("\n  {}", live.detail);
    for (const auto& entry : live.entries) {
        text += fmt::format("\n  {}/{} ({}):", entry.pod, entry.container, entry.name);
        for (const auto& line : entry.lines) text += fmt::format("\n    {}", line);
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
            if (entry.lines.size() > *limit) {
                entry.lines.erase(entry.lines.begin(),
                                  entry.lines.end() - static_cast<std::ptrdiff_t>(*limit));
            }
        }
    }
}

}  // namespace harbrix
