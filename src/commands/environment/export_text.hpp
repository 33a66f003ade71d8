#pragma once
// The texts of an environment's exports, retained export sources and repeating database
// backups, and the two printers of the writes that answer with an export or a schedule.

#include <string>

#include "model/databases/exports.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "Retained source inventory: {status}. ..." until discovery succeeded, then one line per source.
Text render_export_sources(const api::HostingExportSourcePageData& page);
// "No backup exports recorded." or the heading and one line per export.
Text render_database_exports(const api::HostingDatabaseExportPageData& page);
// The file, the restore tool, the signed URL and its expiry: three lines.
Text render_database_export_download(const api::HostingDatabaseExportDownloadData& download);
// Three or four lines: the schedule, its summary, its next run, and a refused last run.
Text render_database_backup_schedule(const api::HostingDatabaseBackupScheduleData& schedule);
// "  {uuid}  {scope:24} {format:5} {status:10}{download state}[  {n} KiB]"
Text render_database_export_line(const api::HostingDatabaseExportData& export_);

// Kind "export-write"; a sent write's text is the description and the export line.
Status print_database_export_write_outcome(platform::Context& context, OutputMode mode,
                                           const WriteOutcome<api::HostingDatabaseExportData>& outcome);
// Kind "backup-schedule-write"; a sent write's text is the description and the schedule's text.
Status print_backup_schedule_write_outcome(
    platform::Context& context, OutputMode mode,
    const WriteOutcome<api::HostingDatabaseBackupScheduleData>& outcome);

}  // namespace harbrix
