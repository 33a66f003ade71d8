#include "commands/environment/export_text.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/padding.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace environment_export_text {
namespace {

constexpr std::int64_t kKibibyte = 1024;

std::string size_part(const std::optional<std::int64_t>& bytes) {
    return bytes ? fmt::format("  {} KiB", *bytes / kKibibyte) : std::string();
}

}  // namespace
}  // namespace environment_export_text

std::string render_export_sources(const api::HostingExportSourcePageData& page) {
    if (page.status != api::DatabaseExportStatus::succeeded) {
        return fmt::format(
            "Retained source inventory: {}. {}", json::wire_word(page.status),
            inline_value(page.failureReason.value_or("Read export-sources again once discovery finishes.")));
    }
    std::vector<std::string> lines;
    if (page.failureReason) lines.push_back("Some sources could not be listed: " + inline_value(*page.failureReason));
    for (const api::HostingExportSourceData& source : page.sources) {
        lines.push_back(fmt::format("  {}  {}  captured {}  {} (open with {})  download expires {}",
                                    inline_value(source.id), inline_value(source.scopeLabel), source.capturedAt.text(),
                                    json::wire_word(source.format), inline_value(source.restoreTool),
                                    source.expiresAt.text()));
    }
    if (page.sources.empty()) lines.emplace_back("No retained backups are available to export for this environment.");
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_database_exports(const api::HostingDatabaseExportPageData& page) {
    using namespace environment_export_text;
    if (page.exports.empty()) return "No backup exports recorded.";
    std::string text = fmt::format("Backup exports ({}):", page.exports.size());
    for (const api::HostingDatabaseExportData& export_ : page.exports) {
        text += fmt::format("\n  {}  {}  {}{}{}", inline_value(export_.scopeLabel), json::wire_word(export_.status),
                            json::wire_word(export_.format), size_part(export_.sizeBytes),
                            export_.capturedAt ? "  captured " + export_.capturedAt->text() : std::string());
    }
    return text;
}

std::string render_database_export_download(const api::HostingDatabaseExportDownloadData& download) {
    return fmt::format(
        "{} ({}) \u2014 restore with {}\n  {}\n  This URL expires at {}; it is the customer's copy, not a backup "
        "of record.",
        inline_value(download.fileName), json::wire_word(download.format), inline_value(download.restoreTool),
        inline_value(download.url), download.expiresAt.text());
}

std::string render_database_backup_schedule(const api::HostingDatabaseBackupScheduleData& schedule) {
    std::string text = fmt::format(
        "  {}  {}  {}\n    {}\n    {}", inline_value(schedule.uuid), inline_value(schedule.scopeLabel),
        json::wire_word(schedule.delivery), inline_value(schedule.schedule.summary),
        schedule.schedule.nextRunAt ? "next run " + *schedule.schedule.nextRunAt : std::string("no further runs"));
    if (schedule.lastRefusal) text += "\n    last run refused: " + inline_value(*schedule.lastRefusal);
    return text;
}

std::string render_database_export_line(const api::HostingDatabaseExportData& export_) {
    using namespace environment_export_text;
    std::string state = export_.downloadable ? std::string("downloadable")
                                             : export_.failureReason.value_or("not downloadable");
    return fmt::format("  {}  {} {} {}{}{}", inline_value(export_.uuid),
                       inline_value(pad_right(export_.scopeLabel, 24)), pad_right(json::wire_word(export_.format), 5),
                       pad_right(json::wire_word(export_.status), 10), state, size_part(export_.sizeBytes));
}

Status print_database_export_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::HostingDatabaseExportData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "export-write", outcome,
                                           json::to_json_value<api::HostingDatabaseExportData>,
                                           render_database_export_line);
}

Status print_backup_schedule_write_outcome(
    platform::Context& context, OutputMode mode,
    const WriteOutcome<api::HostingDatabaseBackupScheduleData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "backup-schedule-write", outcome,
                                           json::to_json_value<api::HostingDatabaseBackupScheduleData>,
                                           render_database_backup_schedule);
}

}  // namespace harbrix
