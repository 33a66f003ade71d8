/*
 * Turns export, source and backup schedule records into the text shown to the user. The render
 * functions are pure: they take a decoded record or page and return a Text without a trailing
 * newline. The two print functions join such a renderer with the matching JSON serializer and a
 * kind tag, so that one write outcome can be shown in either output mode.
 */
#include "commands/environment/export_text.hpp"

#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_export_text {
namespace {

constexpr std::int64_t kKibibyte = 1024;

// Integer division rounds down: 1535 bytes give "  1 KiB" and 1023 give "  0 KiB". The two leading
// spaces belong to this part, so an unknown size yields an empty text and leaves no gap in the
// line.
Text size_part(const std::optional<std::int64_t>& bytes) {
    return bytes ? text::format("  {} KiB", *bytes / kKibibyte) : Text();
}

}  // namespace
}  // namespace environment_export_text

Text render_export_sources(const api::HostingExportSourcePageData& page) {
    // Until the status is succeeded the sources are not printed, even if the page holds some; the
    // reader gets the failure reason or, without one, the advice to read again.
    if (page.status != api::DatabaseExportStatus::succeeded) {
        return text::format("Retained source inventory: {}. {}", json::wire_word(page.status),
                            page.failureReason.value_or("Read export-sources again once discovery finishes."));
    }
    std::vector<Text> lines;
    // After success a failure reason means a partial listing, so it heads the lines instead of
    // replacing them. With no sources it is followed by the message below, giving two lines.
    if (page.failureReason) lines.push_back(text::format("Some sources could not be listed: {}", *page.failureReason));
    for (const api::HostingExportSourceData& source : page.sources) {
        lines.push_back(text::format("  {}  {}  captured {}  {} (open with {})  download expires {}", source.id,
                                     source.scopeLabel, source.capturedAt.text(), json::wire_word(source.format),
                                     source.restoreTool, source.expiresAt.text()));
    }
    if (page.sources.empty()) lines.push_back("No retained backups are available to export for this environment.");
    return text::join(lines, "\n");
}

Text render_database_exports(const api::HostingDatabaseExportPageData& page) {
    using namespace environment_export_text;
    if (page.exports.empty()) return "No backup exports recorded.";
    Text text = text::format("Backup exports ({}):", page.exports.size());
    // Each row starts with its own newline, so the heading needs none and the text ends without
    // one.
    for (const api::HostingDatabaseExportData& export_ : page.exports) {
        text += text::format("\n  {}  {}  {}{}{}", export_.scopeLabel, json::wire_word(export_.status),
                             json::wire_word(export_.format), size_part(export_.sizeBytes),
                             export_.capturedAt ? text::format("  captured {}", export_.capturedAt->text()) : Text());
    }
    return text;
}

Text render_database_export_download(const api::HostingDatabaseExportDownloadData& download) {
    return text::format(
        "{} ({}) \u2014 restore with {}\n  {}\n  This URL expires at {}; it is the customer's copy, not a backup "
        "of record.",
        download.fileName, json::wire_word(download.format), download.restoreTool,
        download.url, download.expiresAt.text());
}

Text render_database_backup_schedule(const api::HostingDatabaseBackupScheduleData& schedule) {
    Text text = text::format(
        "  {}  {}  {}\n    {}\n    {}", schedule.uuid, schedule.scopeLabel, json::wire_word(schedule.delivery),
        schedule.schedule.summary,
        schedule.schedule.nextRunAt ? text::format("next run {}", *schedule.schedule.nextRunAt)
                                    : Text("no further runs"));
    if (schedule.lastRefusal) text += text::format("\n    last run refused: {}", *schedule.lastRefusal);
    return text;
}

Text render_database_export_line(const api::HostingDatabaseExportData& export_) {
    using namespace environment_export_text;
    // The downloadable flag wins over a recorded failure reason; the reason is shown when the flag
    // is false, and the fixed words when there is no reason either.
    const std::string state = export_.downloadable ? std::string("downloadable")
                                                   : export_.failureReason.value_or("not downloadable");
    // The widths are minimums: a 10-character scope label gets 14 spaces of padding, while one
    // longer than 24 is kept whole and pushes the later columns right.
    return text::format("  {}  {:<24} {:<5} {:<10}{}{}", export_.uuid, export_.scopeLabel,
                        json::wire_word(export_.format), json::wire_word(export_.status), state,
                        size_part(export_.sizeBytes));
}

Status print_database_export_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::HostingDatabaseExportData>& outcome) {
    // The retained-export and removal commands print under this same kind and serializer, so a
    // change to either here would split the JSON form of export writes.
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
