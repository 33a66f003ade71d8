// `harbrix environment` on copies of an environment's data: the retained export sources, the
// database exports with their download links, the repeating database backups, the backups and
// exports taken now or on a schedule, and the purchase of extra retention days.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace backups_exports_test {
namespace {

using nlohmann::ordered_json;

// Lower-case, hyphenated spelling of the UUID that other tests type in capitals or in braces.
// Request bodies are expected to hold this form whichever way it was typed. The retention tests
// reuse it as an agreement UUID.
const std::string kConnection = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Both arguments are spliced in without JSON escaping, so callers must pass text that needs none.
// databaseUuid and engine are left out on purpose of the JSON case below, which expects them back
// as null.
std::string source(const std::string& id, const std::string& captured) {
    return R"({"capturedAt":")" + captured + R"(","expiresAt":"2024-06-01T10:00:00Z","format":"pg-custom","id":")" + id +
           R"(","kind":"database","label":"L","restoreTool":"pg_restore","scopeLabel":"shop db"})";
}

// Runs the text form once per page, then the --json form once. The status decides the wording:
// while the inventory is unfinished or failed a single status line is printed, and a succeeded
// page is printed source by source.
TEST(ExportSources, TextPerInventoryStatus) {
    struct Case {
        std::string page;
        std::string text;
    };
    // The queued page carries a source that must not be printed, because the list counts as
    // incomplete until discovery finishes. A succeeded page can still have a failureReason, which
    // is then reported as a partial listing before the empty-list sentence. In the last case the
    // fraction .250 is printed as .25, while the +02:00 offset stays unconverted.
    const Case cases[] = {
        {R"({"environmentUuid":"env-1","sources":[],"status":"running"})",
         "Retained source inventory: running. Read export-sources again once discovery finishes.\n"},
        {R"({"environmentUuid":"env-1","failureReason":"Bucket unreachable","sources":[],"status":"failed"})",
         "Retained source inventory: failed. Bucket unreachable\n"},
        {R"({"environmentUuid":"env-1","sources":[)" + source("s1", "2024-05-01T10:00:00Z") + R"(],"status":"queued"})",
         "Retained source inventory: queued. Read export-sources again once discovery finishes.\n"},
        {R"({"environmentUuid":"env-1","failureReason":"one volume skipped","sources":[],"status":"succeeded"})",
         "Some sources could not be listed: one volume skipped\n"
         "No retained backups are available to export for this environment.\n"},
        {R"({"environmentUuid":"env-1","sources":[)" + source("s1", "2024-05-01T10:00:00Z") + "," +
             source("s 2", "2024-05-01T12:00:00.250+02:00") + R"(],"status":"succeeded"})",
         "  s1  shop db  captured 2024-05-01T10:00:00Z  pg-custom (open with pg_restore)  download expires "
         "2024-06-01T10:00:00Z\n"
         "  s 2  shop db  captured 2024-05-01T12:00:00.25+02:00  pg-custom (open with pg_restore)  download expires "
         "2024-06-01T10:00:00Z\n"},
    };
    for (const Case& c : cases) {
        // A new fake per case keeps one page's expectation from answering the next, since every
        // case reads the same path.
        FakeApi api;
        api.expect("GET", kEnvironment + "/export-sources").respond_json(200, c.page);
        EXPECT_EQ(run_harbrix(args(api, {"environment", "export-sources", "env-1"})).out, c.text) << c.page;
    }
    FakeApi api;
    api.expect("GET", kEnvironment + "/export-sources")
        .respond_json(200, R"({"environmentUuid":"env-1","sources":[)" + source("s1", "2024-05-01T10:00:00Z") +
                               R"(],"status":"succeeded"})");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "export-sources", "env-1"})).out);
    // ordered_json keeps the key order of the parsed output, so this dump checks order as well as
    // values. Optional fields that the response omitted, here failureReason, databaseUuid and
    // engine, must come out as explicit nulls rather than disappear.
    EXPECT_EQ(json.dump(),
              R"({"kind":"sources","page":{"environmentUuid":"env-1","failureReason":null,"sources":[{)"
              R"("capturedAt":"2024-05-01T10:00:00Z","databaseUuid":null,"engine":null,"expiresAt":"2024-06-01T10:00:00Z",)"
              R"("format":"pg-custom","id":"s1","kind":"database","label":"L","restoreTool":"pg_restore",)"
              R"("scopeLabel":"shop db"}],"status":"succeeded"}})");
}

// Shared answer for the export tests. 1536 bytes is one and a half KiB and is expected as "1 KiB",
// so sizes are rounded down. There is no capturedAt, which leaves the "captured" part out of the
// listing.
const std::string kExport =
    R"({"downloadable":true,"format":"sql-gzip","requestedAt":"2026-12-01T10:00:00Z","restoreTool":"psql",)"
    R"("scopeLabel":"shop database","sizeBytes":1536,"status":"succeeded","uuid":"EXP-1"})";

TEST(ExportSources, RefreshAndCreateWrites) {
    const std::string refresh = "Refresh the retained backup inventory. Read export-sources to see its progress and "
                                "available sources.";
    FakeApi api;
    // With both flags given, --dry-run wins over --confirm: the outcome says sent is false, and no
    // request has been registered on the fake at this point.
    auto dry = ordered_json::parse(
        run_harbrix(args(api, {"--json", "--dry-run", "--confirm", "environment", "export-sources-refresh", "env-1"})).out);
    EXPECT_EQ(dry.dump(), ordered_json({{"kind", "source-refresh"},
                                        {"outcome", {{"sent", false}, {"description", refresh}}}})
                              .dump());
    // The refresh is a POST without a body, and it must still announce a content length of zero.
    api.expect("POST", kEnvironment + "/export-sources/refresh")
        .header("content-length", "0")
        .respond_json(200, R"({"environmentUuid":"env-1","sources":[],"status":"running"})");
    // After a write, the sentence describing it comes first and the answer's status second. The
    // hint is worded differently from the one export-sources prints for the same running status.
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "environment", "export-sources-refresh", "env-1"})).out,
              refresh + "\nRetained source inventory: running. Run export-sources to read it.\n");

    const std::string create = "Prepare a download from retained source s/1 x. Its capture, scope and expiry remain "
                               "those recorded by the platform.";
    // With neither --confirm nor --dry-run the write is refused locally with exit status 2, and
    // the description goes to stderr so the user sees what would have been done. No export POST is
    // registered yet.
    auto refused = run_harbrix(args(api, {"environment", "export-create", "env/1", "s/1 x"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + create + kNothingSent);

    // The same kind of character is treated differently by position: the slash in env/1 becomes
    // %2F in the path, so it cannot split the segment, while s/1 x travels unchanged inside the
    // JSON body.
    api.expect("POST", "/api/v1/c/acme/hosting/environments/env%2F1/exports")
        .header("content-type", "application/json")
        .body(R"({"sourceId":"s/1 x"})")
        .respond_json(201, kExport);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "environment", "export-create", "env/1", "s/1 x"})).out,
              create + "\n  EXP-1  shop database  sql-gzip  succeeded\n");

    // The body is the one accepted above with 201, so the 200 status alone causes the refusal. A
    // create must be answered with 201. The failure leaves stdout empty, without even the
    // description, and exits with 2.
    api.expect("POST", kEnvironment + "/exports").respond_json(200, kExport);
    auto wrong = run_harbrix(args(api, {"--confirm", "environment", "export-create", "env-1", "s1"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "harbrix: the API answered requesting the retained export with 200 and a body this client "
                         "could not read\n");
}

TEST(DatabaseExports, ListDownloadAndRemove) {
    FakeApi api;
    // The second export covers the other side of two choices: 1023 bytes is just short of 1024 and
    // prints as 0 KiB, and a capturedAt that is present adds a trailing part with its offset kept.
    api.expect("GET", kEnvironment + "/database-exports")
        .respond_json(200, R"({"environmentUuid":"env-1","exports":[)" + kExport +
                               R"(,{"capturedAt":"2026-12-01T09:00:00+02:00","downloadable":false,"format":"tar-gzip",)"
                               R"("requestedAt":"2026-12-01T10:00:00Z","restoreTool":"tar","scopeLabel":"files",)"
                               R"("sizeBytes":1023,"status":"running","uuid":"e2"}]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database-exports", "env-1"})).out,
              "Backup exports (2):\n  shop database  succeeded  sql-gzip  1 KiB\n"
              "  files  running  tar-gzip  0 KiB  captured 2026-12-01T09:00:00+02:00\n");
    // Two uses are allowed because the text run and the --json run each fetch the list. The JSON
    // form wraps just the exports array and drops the environmentUuid of the page.
    api.expect("GET", kEnvironment + "/database-exports").times(2).respond_json(200, R"({"environmentUuid":"env-1","exports":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database-exports", "env-1"})).out, "No backup exports recorded.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "database-exports", "env-1"})).out).dump(),
              R"({"kind":"exports","exports":[]})");

    // The file name holds a parent-directory prefix and the expiry a fraction of a second. Both
    // are expected in the output exactly as the API sent them, in text and in JSON.
    const std::string download = R"({"expiresAt":"2026-12-02T10:00:00.5Z","fileName":"../shop.sql.gz",)"
                                 R"("format":"sql-gzip","restoreTool":"psql","url":"https://files.example/x?sig=1"})";
    api.expect("GET", kEnvironment + "/database-exports/e1/download").times(2).respond_json(200, download);
    auto text = run_harbrix(args(api, {"environment", "database-export-download", "env-1", "e1"}));
    EXPECT_EQ(text.out,
              "../shop.sql.gz (sql-gzip) \u2014 restore with psql\n  https://files.example/x?sig=1\n"
              "  This URL expires at 2026-12-02T10:00:00.5Z; it is the customer's copy, not a backup of record.\n");
    EXPECT_EQ(text.err, "");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "database-export-download", "env-1", "e1"})).out);
    EXPECT_EQ(json.dump(), R"({"kind":"download","download":{"expiresAt":"2026-12-02T10:00:00.5Z","fileName":)"
                           R"("../shop.sql.gz","format":"sql-gzip","restoreTool":"psql","url":"https://files.example/x?sig=1"}})");

    // The response names url before format, yet the message lists "format, url", so the field
    // names come out in alphabetical order. Neither the API's message nor the per-field texts are
    // repeated.
    api.expect("GET", kEnvironment + "/database-exports/e1/download")
        .respond_json(422, R"({"message":"No.","errors":{"url":["x"],"format":["y"]}})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database-export-download", "env-1", "e1"})).err,
              "harbrix: the API refused the download for export e1 in environment env-1 with 422 in format, url\n");

    const std::string retire = "Retire export e/1. Its URL stops working once it is gone.";
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "environment", "database-export-remove", "env-1", "e/1"})).out,
              "Would: " + retire + "\nNothing was sent (--dry-run).\n");
    // The id typed as e/1 is encoded in the path, and the description repeats it as typed. The
    // closing line takes its uuid from the answer instead, hence EXP-1.
    api.expect("DELETE", kEnvironment + "/database-exports/e%2F1").respond_json(200, kExport);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "environment", "database-export-remove", "env-1", "e/1"})).out,
              retire + "\nRetired EXP-1.\n");
    // A refusal by the API exits with 1, unlike the 2 used for local refusals and unreadable
    // answers. When the response has an X-Request-Id header, its value is added on a line of its
    // own.
    api.expect("DELETE", kEnvironment + "/database-exports/e%2F1")
        .respond_json(404, R"({"message":"Gone."})", {{"X-Request-Id", "r-7"}});
    auto missing = run_harbrix(args(api, {"--confirm", "environment", "database-export-remove", "env-1", "e/1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused retiring export e/1 with 404\nRequest r-7\n");
}

// A schedule with a last refusal and a next run but without lastExportUuid, lastRunAt, pausedAt,
// timezone or untilAt. The stop test relies on those gaps to see them turned into nulls.
const std::string kSchedule =
    R"({"connectionUuid":"c-1","createdAt":"2026-12-01T10:00:00Z","delivery":"download-and-bucket",)"
    R"("lastRefusal":"quota reached","schedule":{"failedRuns":0,"nextRunAt":"2026-12-02 02:00 UTC","nextRuns":[],)"
    R"("patterns":["0 2 * * *"],"summary":"Every day at 02:00","type":"cron"},"scopeLabel":"legacy db","uuid":"sch-1"})";
// Text form of kSchedule. It ends without a newline, so each use adds its own.
const std::string kScheduleText = "  sch-1  legacy db  download-and-bucket\n    Every day at 02:00\n"
                                  "    next run 2026-12-02 02:00 UTC\n    last run refused: quota reached";

TEST(BackupSchedules, ListAndStop) {
    FakeApi api;
    // Counterpart of kSchedule: with no nextRunAt the text says "no further runs", and with no
    // lastRefusal the refusal line is left out.
    const std::string quiet =
        R"({"connectionUuid":"c-2","createdAt":"2026-12-01T10:00:00Z","delivery":"download","schedule":{"failedRuns":0,)"
        R"("nextRuns":[],"patterns":[],"summary":"Ended","type":"cron-until"},"scopeLabel":"old","uuid":"sch-2"})";
    api.expect("GET", kEnvironment + "/database-backup-schedules")
        .respond_json(200, R"({"environmentUuid":"env-1","schedules":[)" + kSchedule + "," + quiet + "]}");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database-backup-schedules", "env-1"})).out,
              kScheduleText + "\n  sch-2  old  download\n    Ended\n    no further runs\n");
    api.expect("GET", kEnvironment + "/database-backup-schedules").times(2).respond_json(200, R"({"environmentUuid":"env-1","schedules":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"environment", "database-backup-schedules", "env-1"})).out,
              "This environment has no repeating database backups.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "environment", "database-backup-schedules", "env-1"})).out).dump(),
              R"({"kind":"backup-schedules","schedules":[]})");

    const std::string stop = "Stop repeating database backup sch-1. No further backup starts; its exports stay.";
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "environment", "database-backup-schedule-stop", "env-1", "sch-1"})).out,
              "Would: " + stop + "\nNothing was sent (--dry-run).\n");
    // Stopping answers with the schedule that was stopped, which is printed in the same layout as
    // the list. Two uses are allowed, one for the text run and one for the --json run.
    api.expect("DELETE", kEnvironment + "/database-backup-schedules/sch-1").times(2).respond_json(200, kSchedule);
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "environment", "database-backup-schedule-stop", "env-1", "sch-1"})).out,
              stop + "\n" + kScheduleText + "\n");
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "--confirm", "environment", "database-backup-schedule-stop", "env-1", "sch-1"})).out);
    EXPECT_EQ(json["kind"], "backup-schedule-write");
    // The result is the whole schedule as the client models it, not a copy of the response: the
    // absent optional fields appear as null, both at the top level and inside the nested schedule.
    EXPECT_EQ(json["outcome"]["result"].dump(),
              R"({"connectionUuid":"c-1","createdAt":"2026-12-01T10:00:00Z","delivery":"download-and-bucket",)"
              R"("lastExportUuid":null,"lastRefusal":"quota reached","lastRunAt":null,"schedule":{"failedRuns":0,)"
              R"("nextRunAt":"2026-12-02 02:00 UTC","nextRuns":[],"patterns":["0 2 * * *"],"pausedAt":null,)"
              R"("summary":"Every day at 02:00","timezone":null,"type":"cron","untilAt":null},"scopeLabel":"legacy db",)"
              R"("uuid":"sch-1"})");
    // This 404 comes without a request id header, so the message ends after the status and no
    // "Request" line follows.
    api.expect("DELETE", kEnvironment + "/database-backup-schedules/sch-9").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"--confirm", "environment", "database-backup-schedule-stop", "env-1", "sch-9"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the backup schedule sch-9 with 404\n");
}

TEST(DatabaseBackup, NowSendsTheConnectionLowerCased) {
    // The connection is typed in braces and capitals. The body must carry the plain lower-case
    // form, while the sentence shown to the user repeats what was typed.
    const std::string typed = "{" + std::string("0F8FAD5B-D9CB-469F-A165-70867728950E") + "}";
    struct Case {
        std::vector<std::string> extra;
        std::string body;
        std::string sentence;
    };
    // Without --download-only the body has no delivery key at all, so the choice is left to the
    // API. With the flag it says "download" explicitly, and the sentence changes to match.
    const Case cases[] = {
        {{}, R"({"connection":")" + kConnection + R"("})",
         "It is also copied to the company's backup destination when one is set"},
        {{"--download-only"}, R"({"connection":")" + kConnection + R"(","delivery":"download"})", "It is a download only"},
    };
    for (const Case& c : cases) {
        FakeApi api;
        api.expect("POST", kEnvironment + "/database-exports")
            .header("content-type", "application/json")
            .body(c.body)
            .respond_json(201, kExport);
        std::vector<std::string> line = args(api, {"--confirm", "environment", "database-backup", "env-1", typed});
        line.insert(line.end(), c.extra.begin(), c.extra.end());
        // A single export after a backup is laid out in padded columns with a "downloadable" mark,
        // unlike the line printed by export-create for the same kExport.
        EXPECT_EQ(run_harbrix(line).out, "Back up the database behind database connection " + typed + " now. " +
                                             c.sentence + ", downloadable until its expiry.\n"
                                             "  EXP-1  shop database            sql-gzip succeeded downloadable  1 KiB\n");
    }
    FakeApi api;
    // The connection is parsed before either mode takes effect, so a dry run refuses a bad UUID
    // just as a confirmed run does. No request is registered on this fake yet.
    for (const char* flag : {"--dry-run", "--confirm"}) {
        auto refused = run_harbrix(args(api, {flag, "environment", "database-backup", "env-1", "not-a-uuid"}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: not-a-uuid is not a connection UUID.\n");
    }
    api.expect("POST", kEnvironment + "/database-exports").respond_json(422, R"({"message":"m","errors":{"connection":["x"]}})");
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "environment", "database-backup", "env-1", kConnection})).err,
              "harbrix: the API refused the backup of connection " + kConnection + " with 422 in connection\n");
}

// Checks how the schedule options become the nested schedule object. The patterns field is the
// count expected in the printed sentence, and it must equal the number of --schedule options in
// the case.
TEST(DatabaseBackup, ScheduleBodies) {
    struct Case {
        std::vector<std::string> options;
        std::string schedule;
        int patterns;
    };
    // Patterns and time zone are trimmed, and the zone defaults to UTC. Giving --until changes the
    // type from cron to cron-until and adds untilAt, converted to UTC: 20:00:00.5+02:00 becomes
    // 18:00:00.5Z, and 18:00Z gains its seconds. Patterns such as "a" pass, so the client does not
    // check cron syntax itself.
    const Case cases[] = {
        {{"--schedule", " 0 2 * * 1-5 "}, R"({"patterns":["0 2 * * 1-5"],"timezone":"UTC","type":"cron"})", 1},
        {{"--schedule", "0 2 * * *", "--until", "2026-12-01T18:00Z", "--timezone", " Africa/Johannesburg "},
         R"({"patterns":["0 2 * * *"],"timezone":"Africa/Johannesburg","type":"cron-until","untilAt":"2026-12-01T18:00:00Z"})",
         1},
        {{"--schedule", "a", "--schedule", "b", "--schedule", "c", "--until", "2026-12-01T20:00:00.5+02:00"},
         R"({"patterns":["a","b","c"],"timezone":"UTC","type":"cron-until","untilAt":"2026-12-01T18:00:00.5Z"})", 3},
    };
    for (const Case& c : cases) {
        FakeApi api;
        // A backup with --schedule goes to the schedules path, not to database-exports as an
        // immediate one does. Every case passes --download-only, so delivery is always in the
        // expected body.
        api.expect("POST", kEnvironment + "/database-backup-schedules")
            .body(R"({"connection":")" + kConnection + R"(","delivery":"download","schedule":)" + c.schedule + "}")
            .respond_json(201, kSchedule);
        std::vector<std::string> line =
            args(api, {"--confirm", "environment", "database-backup", "env-1", kConnection, "--download-only"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.err, "") << c.schedule;
        // The fake answers each case with the same kSchedule, so the lines after the sentence stay
        // fixed and do not reflect the options sent.
        EXPECT_EQ(run.out, "Back up the database behind database connection " + kConnection + " on " +
                               std::to_string(c.patterns) +
                               " cron pattern(s). It is a download only, downloadable until its expiry.\n" +
                               kScheduleText + "\n")
            << c.schedule;
    }
}

// Pins the order of the local checks: a bad schedule option is reported even though the connection
// is bad too, and under --dry-run as well.
TEST(DatabaseBackup, ScheduleRefusalsComeFirst) {
    struct Case {
        std::vector<std::string> options;
        std::string err;
    };
    const std::string need = "harbrix: --until and --timezone need at least one --schedule '<cron>'.\n";
    // A blank pattern is an error, not an absent option. Six patterns are one over the limit of
    // five. --until and --timezone without a --schedule are refused even when their value is
    // blank, so it is giving the option that counts. A bare date fails because it has neither time
    // nor zone.
    const Case cases[] = {
        {{"--schedule", " "}, "harbrix: --schedule needs a cron pattern.\n"},
        {{"--schedule", "1", "--schedule", "2", "--schedule", "3", "--schedule", "4", "--schedule", "5", "--schedule",
          "6"},
         "harbrix: A schedule takes at most 5 --schedule patterns.\n"},
        {{"--timezone", "Africa/Johannesburg"}, need},
        {{"--timezone", " "}, need},
        {{"--until", "  "}, need},
        {{"--schedule", "x", "--until", "2026-12-01"},
         "harbrix: --until must be a date and time with a zone, such as 2026-12-01T18:00Z (got \"2026-12-01\").\n"},
    };
    for (const Case& c : cases) {
        FakeApi api;
        // The connection is no UUID either: the schedule options are checked before it.
        std::vector<std::string> line = args(api, {"--dry-run", "environment", "database-backup", "env-1", "nope"});
        line.insert(line.end(), c.options.begin(), c.options.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(DatabaseExportCreate, DryRunSendAndFailure) {
    const std::string description = "Take a portable export of this database now. It is downloadable until its expiry.";
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "environment", "database-export-create", "env-1", "db-1"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // An export that was created but failed: it has a failureReason and no sizeBytes, so the
    // printed line ends in the reason instead of a size.
    const std::string failed =
        R"({"downloadable":false,"failureReason":"disk full","format":"pg-custom","requestedAt":"2026-12-01T10:00:00Z",)"
        R"("restoreTool":"pg_restore","scopeLabel":"a database with a rather long scope","status":"failed","uuid":"e3"})";
    api.expect("POST", kEnvironment + "/databases/db-1/exports").header("content-length", "0").respond_json(201, failed);
    // The long scope is printed in full and pushes the later columns to the right rather than
    // being cut. "failed" is padded to the nine characters of "succeeded", which gives the wide
    // gap before the reason.
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "environment", "database-export-create", "env-1", "db-1"})).out,
              description + "\n  e3  a database with a rather long scope pg-custom failed    disk full\n");
    // The same body with 200 in place of 201 is refused, so this create also insists on the exact
    // status.
    api.expect("POST", kEnvironment + "/databases/db-1/exports").respond_json(200, failed);
    auto wrong = run_harbrix(args(api, {"--confirm", "environment", "database-export-create", "env-1", "db-1"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "harbrix: the API answered the export of database db-1 in environment env-1 with 200 and a "
                         "body this client could not read\n");
}

// The closing brace is left off so that each use can either append a pendingChange or just close
// the object. The numbers agree with each other: 30 included days plus 14 extra make 44 effective.
const std::string kRetention =
    R"({"agreementEffectiveAt":"2026-01-01","agreementUuid":"agr-1","capabilities":{"request":true,"view":true},)"
    R"("effectiveDays":44,"environmentUuid":"env-1","extraDays":14,"includedDays":30,"maxTotalDays":90,"packages":[])";

// Unlike --until on a backup schedule, --effective-at is not converted to UTC: +02:00 must reach
// the API as typed, with the surrounding spaces removed. The agreement is lower-cased in the body
// but repeated as typed in the text.
TEST(RetentionSet, SendsTheOffsetAsGiven) {
    const std::string agreement = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    FakeApi api;
    api.expect("POST", kEnvironment + "/retention")
        .header("content-type", "application/json")
        .body(R"({"baselineAgreementUuid":")" + kConnection +
              R"(","effectiveAt":"2026-07-01T08:00:00+02:00","extraDays":14})")
        .respond_json(201, kRetention + R"(,"pendingChange":{"effectiveAt":"e","removedDays":0,"requestUuid":"q",)"
                                         R"("requestedDays":1,"requestedExtraDays":1,"requestedIncludedDays":0,"status":"open"}})");
    // The blank --package counts as not given, so the body has no package key and the sentence
    // names no package. The pendingChange values are placeholders, because the text reports just
    // that a change exists.
    auto run = run_harbrix(args(api, {"--confirm", "environment", "retention-set", "env-1", "--extra-days", "14",
                                      "--effective-at", " 2026-07-01T08:00:00+02:00 ", "--agreement", agreement,
                                      "--package", "  "}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Buy 14 extra retention days from 2026-07-01T08:00:00+02:00.\n"
                       "  Priced against agreement " + agreement + ".\n"
                       "  included 30 days, extra 14, effective 44 (max 90)\n"
                       "  agreement agr-1, effective 2026-01-01\n  a change is pending\n");

    // Here the package has a value: it is trimmed to "gold", sent in the body and shown in
    // brackets after the agreement.
    api.expect("POST", kEnvironment + "/retention")
        .body(R"({"baselineAgreementUuid":")" + kConnection +
              R"(","effectiveAt":"2026-07-01T06:00:00Z","extraDays":2,"package":"gold"})")
        .respond_json(201, kRetention + "}");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "--confirm", "environment", "retention-set", "env-1",
                                                           "--extra-days", "2", "--effective-at", "2026-07-01T06:00:00Z",
                                                           "--agreement", kConnection, "--package", " gold "}))
                                        .out);
    EXPECT_EQ(json["kind"], "write");
    EXPECT_EQ(json["outcome"]["description"],
              "Buy 2 extra retention days from 2026-07-01T06:00:00Z.\n  Priced against agreement " + kConnection +
                  " (gold).");
    // With no pendingChange in the answer, the JSON result still has to give it as null.
    EXPECT_TRUE(json["outcome"]["result"]["pendingChange"].is_null());
}

TEST(RetentionSet, LocalRefusals) {
    struct Case {
        std::string flag;
        std::string effective;
        std::string agreement;
        std::string err;  // empty: the dry run is printed
    };
    // The first case has a bare date and a blank agreement, and its message shows that
    // --effective-at is checked first. A malformed agreement passes the dry run and is refused
    // once --confirm is given, so its UUID is parsed just when a request is about to be built.
    const Case cases[] = {
        {"--dry-run", "2026-01-01", " ", "harbrix: retention-set needs --effective-at as an ISO date.\n"},
        {"--dry-run", "2026-01-01T00:00:00Z", " \t", "harbrix: retention-set needs --agreement.\n"},
        {"--dry-run", "2026-01-01T00:00:00Z", "not-a-uuid", ""},
        {"--confirm", "2026-01-01T00:00:00Z", "not-a-uuid",
         "harbrix: --agreement must be an agreement uuid and --effective-at an ISO instant: UUID parsing failed: "},
    };
    for (const Case& c : cases) {
        FakeApi api;
        auto run = run_harbrix(args(api, {c.flag, "environment", "retention-set", "env-1", "--extra-days", "3",
                                          "--effective-at", c.effective, "--agreement", c.agreement}));
        if (c.err.empty()) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, "Would: Buy 3 extra retention days from 2026-01-01T00:00:00Z.\n"
                               "  Priced against agreement not-a-uuid.\nNothing was sent (--dry-run).\n");
        } else {
            EXPECT_EQ(run.status, 2) << c.err;
            // Compares the start of the message because the last expected text stops where the
            // UUID parser's own explanation begins. For the other messages this means that extra
            // trailing text would go unnoticed.
            EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        }
    }
}

}  // namespace
}  // namespace backups_exports_test
}  // namespace harbrix::testing
