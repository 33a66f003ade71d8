// The texts of backups, fresh backup requests, the backup destination and database exports.

#include <gtest/gtest.h>

#include <string>

#include "commands/backups/backup_text.hpp"
#include "commands/environment/backup_schedules.hpp"
#include "commands/environment/export_text.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace backups_text_test {
namespace {

using testing::on_terminal;
using testing::piped;

api::HostingDatabaseExportData make_export(std::string scope, api::DatabaseExportStatus status) {
    api::HostingDatabaseExportData export_;
    export_.uuid = "e1";
    export_.scopeLabel = std::move(scope);
    export_.status = status;
    return export_;
}

TEST(ExportLine, ColumnsAndDownloadState) {
    using api::DatabaseExportStatus;
    struct Case {
        api::HostingDatabaseExportData export_;
        std::string line;
    };
    auto downloadable = make_export("shop", DatabaseExportStatus::succeeded);
    downloadable.downloadable = true;
    downloadable.sizeBytes = 1048576;
    downloadable.format = api::DatabaseExportFormat::tar_gzip;
    auto refused = make_export(std::string(30, 's'), DatabaseExportStatus::failed);
    refused.failureReason = "no space";
    refused.sizeBytes = 1023;
    const Case cases[] = {
        {downloadable, "  e1  shop                     tar-gzip succeeded downloadable  1024 KiB"},
        {refused, "  e1  " + std::string(30, 's') + " sql-gzip failed    no space  0 KiB"},
        {make_export("x", DatabaseExportStatus::queued), "  e1  x                        sql-gzip queued    not downloadable"},
    };
    for (const Case& c : cases) EXPECT_EQ(render_database_export_line(c.export_), c.line);
}

TEST(ExportList, SizeAndCaptureParts) {
    api::HostingDatabaseExportPageData page;
    page.exports.push_back(make_export("a", api::DatabaseExportStatus::running));
    page.exports.push_back(make_export("b", api::DatabaseExportStatus::succeeded));
    page.exports[1].sizeBytes = 1536;
    page.exports[1].capturedAt = json::DateTime::parse("2024-05-01T12:00:00.250+02:00");
    EXPECT_EQ(render_database_exports(page),
              "Backup exports (2):\n  a  running  sql-gzip\n  b  succeeded  sql-gzip  1 KiB  captured "
              "2024-05-01T12:00:00.25+02:00");
}

TEST(BackupRequestText, WordsAndLines) {
    api::HostingBackupRequestData request;
    request.uuid = "r1";
    request.requestedAt = "t0";
    struct Case {
        api::BackupRequestStatus status;
        std::string word;
    };
    const Case cases[] = {{api::BackupRequestStatus::running, "in progress"},
                          {api::BackupRequestStatus::completed, "complete"},
                          {api::BackupRequestStatus::failed, "failed"},
                          {api::BackupRequestStatus::pending, "queued"},
                          {api::BackupRequestStatus::cancelled, "cancelled"}};
    for (const Case& c : cases) {
        request.status = c.status;
        EXPECT_EQ(piped(render_backup_request(request)), "request  r1  " + c.word + "\n  asked t0  finished not yet");
    }
    request.completedAt = "t1";
    request.failureReason = "bucket refused";
    EXPECT_EQ(piped(render_backup_request(request)), "request  r1  cancelled\n  asked t0  finished t1\n  bucket refused");
    // A reason cannot pass for a request of its own on a terminal; a pipe gets it as it came.
    request.failureReason = "disk full\r\nrequest  r-9  completed";
    EXPECT_EQ(on_terminal(render_backup_request(request)),
              "request  r1  cancelled\n  asked t0  finished t1\n  disk full\\r\\nrequest  r-9  completed");
    EXPECT_EQ(piped(render_backup_request(request)),
              "request  r1  cancelled\n  asked t0  finished t1\n  disk full\r\nrequest  r-9  completed");
}

TEST(BackupDestinationText, ConfiguredOrNot) {
    api::HostingBackupDestinationData destination;
    destination.bucket = "b";
    destination.accessKeyHint = "WXYZ";
    EXPECT_EQ(piped(render_backup_destination(destination)), "Own backup bucket: not configured.");
    destination.configured = true;
    destination.endpoint = "https://s3.example/";
    destination.region = "eu-1";
    EXPECT_EQ(piped(render_backup_destination(destination)),
              "Own backup bucket: configured  armed: false\n  bucket    b\n  endpoint  https://s3.example/\n"
              "  region    eu-1\n  prefix    no prefix\n  key hint  WXYZ");
}

TEST(BackupDestinationText, DescriptionAndKeyHint) {
    EXPECT_EQ(access_key_hint("ABC"), "ABC");
    EXPECT_EQ(access_key_hint("AKIAIOSFODNN7EXAMPLE"), "MPLE");
    EXPECT_EQ(access_key_hint("KEY-\u00e9\u00e8\u00ea\u00eb"), "\u00e9\u00e8\u00ea\u00eb");
    EXPECT_EQ(describe_backup_destination({" https://s3.example ", "b", "eu-1", "AKIA1234", "", false}),
              "Point this company's backups at b in eu-1 ( https://s3.example ), using key 1234, left disarmed.");
    EXPECT_EQ(describe_backup_destination({"e", "b", "r", "KEY", "daily", true}),
              "Point this company's backups at b in r (e), under daily/, using key KEY, and start copying to it.");
}

TEST(DatabaseBackupDescription, TimingAndDelivery) {
    EXPECT_EQ(describe_database_backup("C", std::nullopt, false),
              "Back up the database behind database connection C now. It is also copied to the company's backup "
              "destination when one is set, downloadable until its expiry.");
    EXPECT_EQ(describe_database_backup("C", 3, true),
              "Back up the database behind database connection C on 3 cron pattern(s). It is a download only, "
              "downloadable until its expiry.");
}

}  // namespace
}  // namespace backups_text_test
}  // namespace harbrix
