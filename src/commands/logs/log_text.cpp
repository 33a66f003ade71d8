#include "commands/logs/log_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_log_history_text(const api::ClientLogHistoryData& history) {
    std::string note =
        history.truncated ? fmt::format("  truncated ({} line(s) excluded)", history.excludedEntries) : std::string();
    std::string text =
        fmt::format("Source: {}  window {} to {}{}\nDetail: {}", inline_value(history.source),
                    inline_value(history.start), inline_value(history.end), note, inline_value(history.detail));
    if (history.entries.empty()) return text + "\nNo entries in this window.";
    text += fmt::format("\nEntries ({}):", history.entries.size());
    for (const auto& entry : history.entries) {
        text += fmt::format("\n  {}  {}  {}", inline_value(entry.observedAt), inline_value(entry.kind),
                            inline_value(entry.resource));
        if (entry.recipient) text += fmt::format("  {}", inline_value(*entry.recipient));
        text += fmt::format("  {}", inline_value(entry.message));
    }
    return text;
}

std::string render_live_output_text(const api::HostingEnvironmentLogsData& live) {
    std::string text =
        fmt::format("Live output for {} ({})", inline_value(live.environmentUuid), inline_value(live.source));
    if (!live.detail.empty()) text += fmt::format("\n  {}", inline_value(live.detail));
    for (const auto& entry : live.entries) {
        text += fmt::format("\n  {}/{} ({}):", inline_value(entry.pod), inline_value(entry.container),
                            inline_value(entry.name));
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
