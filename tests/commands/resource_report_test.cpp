// `harbrix resource-report` against the fake API: the environment reports through both
// endpoints, the window's query, the CSV exports saved byte for byte into new private files, and
// the operator's clusters and cluster reports.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace resource_report_test {
namespace {

using nlohmann::ordered_json;

// The CSV exports below use this same path with `.csv` added, so the JSON and CSV expectations
// cannot drift apart on the base.
const std::string kEnvReport = "/api/v1/c/acme/hosting/environments/env-1/resource-report";
const std::string kOperatorReport = "/api/v1/platform/companies/acme/hosting/environments/env-1/resource-report";
const std::string kCluster = "/api/v1/platform/hosting/clusters/k-1/resource-report";
const std::string kClusters = "/api/v1/platform/hosting/resource-report/clusters";
// An export must ask with this Accept value, where the plain reads ask with `application/json`.
const std::string kCsvAccept = "text/csv; charset=UTF-8";

// There is no memory figure here, only its coverage word, so the text output has to print "Memory
// missing" where CPU prints "0.5 cores (complete)".
const std::string kPoint =
    R"({"cpuCores":0.5,"cpuCoverage":"complete","memoryCoverage":"missing","storageCoverage":"partial",)"
    R"("storageUsedBytes":2048,"timestamp":"t"})";
// One environment holding one app, enough to show nesting. The same body answers the environment,
// operator and cluster reads, so all three must print the same text.
const std::string kReport =
    R"({"end":"E","events":[],"page":2,"pageSize":10,"start":"S","stepSeconds":300,"summary":{"children":[)"
    R"({"children":[],"current":)" + kPoint + R"(,"history":[],"key":"web","kind":"app","label":"Web","members":[]}],)"
    R"("current":)" + kPoint + R"(,"history":[],"key":"env","kind":"environment","label":"Shop","members":[]},)"
    R"("total":31})";
// Each level of children is indented by two more spaces, and the bracket after the label holds the
// node's `key`, not its `kind`: "Shop [env]", not "Shop [environment]".
const std::string kReportText =
    "S to E (page 2, 31 total)\n"
    "Shop [env]  CPU 0.5 cores (complete)  Memory missing  Storage 2048 bytes (partial)\n"
    "  Web [web]  CPU 0.5 cores (complete)  Memory missing  Storage 2048 bytes (partial)\n";
// Bytes a text reader would change: a CR LF, a byte that is not UTF-8, a NUL.
const std::string kCsv = std::string("a,b\r\n1,\xff\n") + '\0' + "end";

// Covers reading the report without `--out`, as text and as JSON. The first two expectations share
// a path and differ in their query, so each run has to send exactly the window it was given.
TEST(ResourceReportEnvironment, BothEndpointsAndTheWindowQuery) {
    FakeApi api;
    api.expect("GET", kEnvReport).query("").header("accept", "application/json").respond_json(200, kReport);
    // The run gives `--end` before `--range`, yet the query starts with `range`: its order is the
    // client's own, not that of the command line. The colons of the time travel as `%3A`.
    api.expect("GET", kEnvReport).query("range=7d&end=2026-01-01T00%3A00%3A00Z").respond_json(200, kReport);
    // An `--end` given as an empty string is still sent, as `end=`. Only an option left out
    // altogether leaves the query empty, as in the first expectation.
    api.expect("GET", kOperatorReport).query("end=").respond_json(200, kReport);
    // The slash in `a/b c` must arrive as `%2F`; left as it is, it would split the id into two
    // path segments.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/a%2Fb%20c/resource-report").respond(204);

    auto text = run_harbrix(args(api, {"resource-report", "environment", "env-1"}));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, kReportText);

    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "resource-report", "environment", "env-1",
                                                           "--end", "2026-01-01T00:00:00Z", "--range", "7d"}))
                                        .out);
    // `ordered_json` keeps keys in the order they were read, so this holds the printed order as
    // well as the set of keys.
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"end", "events", "page", "pageSize", "start", "stepSeconds",
                                                       "summary", "total"}));
    // An empty list must come out as `[]`, neither dropped nor turned into null.
    EXPECT_EQ(json["events"], ordered_json::array());
    EXPECT_EQ(json["summary"]["children"][0]["label"], "Web");

    EXPECT_EQ(run_harbrix(args(api, {"resource-report", "operator-environment", "env-1", "--end", ""})).out,
              kReportText);

    // 204 is a success status but brings no report, so the command fails with status 2 and does
    // not print an empty report.
    auto empty = run_harbrix(args(api, {"resource-report", "environment", "a/b c"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the environment resource report with 204 and a body this client could not "
              "read\n");

    // The parser knows the three windows.
    EXPECT_EQ(run_harbrix(args(api, {"resource-report", "environment", "env-1", "--range", "7D"})).status, 2);
}

TEST(ResourceReportExport, SavedByteForByteIntoANewPrivateFile) {
    FakeApi api;
    TempDir dir;
    const auto text_path = dir.path() / "report.csv";
    const auto json_path = dir.path() / "op.csv";
    const auto empty_path = dir.path() / "empty.csv";
    // Saved as it came, whatever type the answer declares.
    api.expect("GET", kEnvReport + ".csv")
        .query("range=30d")
        .header("accept", kCsvAccept)
        .respond(200, kCsv, {{"Content-Type", "application/json"}});
    // The operator's export goes to its own path but is saved by the same rules; this run also
    // checks the JSON form of the confirmation.
    api.expect("GET", kOperatorReport + ".csv").header("accept", kCsvAccept).respond(200, kCsv,
                                                                                      {{"Content-Type", "text/csv"}});
    // A 200 with no bytes is a valid export, unlike the 204 that the next test expects to fail.
    api.expect("GET", kEnvReport + ".csv").respond(200, "", {{"Content-Type", "text/csv"}});

    auto saved = run_harbrix(
        args(api, {"resource-report", "environment", "env-1", "--range", "30d", "--out", text_path.string()}));
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "Saved CSV to " + text_path.string() + ".\n");
    // `kCsv` is 13 bytes: nine up to the line feed, the NUL, then `end`. A save that stopped at
    // the NUL would come out four bytes short and fail here.
    EXPECT_EQ(read_file(text_path), kCsv);
    struct stat info {};
    // This is an ASSERT because after a failed `stat` the mode check below would only be reading
    // the zeroed struct.
    ASSERT_EQ(::stat(text_path.c_str(), &info), 0);
    // `st_mode` also carries the file type; the mask leaves the permission bits, so a regular
    // file's 0100600 becomes 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto json = run_harbrix(
        args(api, {"--json", "resource-report", "operator-environment", "env-1", "--out", json_path.string()}));
    EXPECT_EQ(json.status, 0) << json.err;
    // With `--json`, standard output holds only the path, indented by two spaces; the CSV itself
    // goes to the file alone.
    EXPECT_EQ(json.out, "{\n  \"savedTo\": \"" + json_path.string() + "\"\n}\n");
    EXPECT_EQ(read_file(json_path), kCsv);

    auto empty = run_harbrix(args(api, {"resource-report", "environment", "env-1", "--out", empty_path.string()}));
    EXPECT_EQ(empty.out, "Saved CSV to " + empty_path.string() + ".\n");
    EXPECT_TRUE(std::filesystem::exists(empty_path));
    EXPECT_EQ(std::filesystem::file_size(empty_path), 0u);

    // The three saves account for `report.csv`, `op.csv` and `empty.csv`, so a fourth entry could
    // only be something a save left over.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 3u) << "no temporary left behind";
}

// Two ways for an export to fail: the path is already taken, or the answer has no body to save.
// Neither may change what the folder held before.
TEST(ResourceReportExport, ExistingFileUntouchedFailedRequestLeavesNoFile) {
    FakeApi api;
    TempDir dir;
    const auto existing = dir.path() / "kept.csv";
    { std::ofstream(existing) << "mine"; }
    const auto never = dir.path() / "never.csv";
    // The request is still made; the save then refuses the path.
    api.expect("GET", kEnvReport + ".csv").respond(200, kCsv);
    // This answers the second run, whose path is free, so the failure there comes from the answer
    // and not from the file.
    api.expect("GET", kEnvReport + ".csv").respond(204);

    auto refused = run_harbrix(args(api, {"resource-report", "environment", "env-1", "--out", existing.string()}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    // The private-file writer's own words, whatever the file holds.
    EXPECT_EQ(refused.err, "harbrix: credential " + existing.string() + " \u2014 CreateEmptyFile failed: File exists\n");
    // The refused save must not truncate or replace the file, although the CSV had already been
    // answered with 200.
    EXPECT_EQ(read_file(existing), "mine");

    auto failed = run_harbrix(args(api, {"resource-report", "environment", "env-1", "--out", never.string()}));
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.err,
              "harbrix: the API answered the environment resource report CSV with 204 and a body this client could "
              "not read\n");
    // Only `kept.csv` may remain; an empty `never.csv` or a temporary would make the count two.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

// A file system that takes the private mode and keeps the file open to everyone is refused,
// in either way of making the new file, and nothing is left.
TEST(ResourceReportExport, AFileSystemThatKeepsNoPrivateAccessIsRefused) {
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        SCOPED_TRACE(seam == SaveSeam::Machine ? "nameless files" : "no nameless files");
        // The API and the folder are made anew in each pass, so the single expected request and
        // the empty-folder check belong to that pass alone.
        FakeApi api;
        TempDir dir;
        const std::string out = dir.str() + "/report.csv";
        api.expect("GET", kEnvReport + ".csv").respond(200, kCsv);
        // `NoPrivateModes` is set in both passes; only the second seam changes, and the error text
        // must be the same either way.
        auto refused = run_harbrix(args(api, {"resource-report", "environment", "env-1", "--out", out}),
                                   {.env = save_seams_environment({SaveSeam::NoPrivateModes, seam})});
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "harbrix: credential " + out +
                                   " \u2014 CreateEmptyFile failed: its file system keeps no private access (the "
                                   "file stays mode 0777)\n");
        // The whole folder is checked, not just `report.csv`, so a leftover under another name is
        // caught too.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        api.verify();
    }
}

TEST(ResourceReportExport, ANameThatIsNotUtf8IsReportedAsSaved) {
    FakeApi api;
    TempDir dir;
    // The byte 0xff never occurs in valid UTF-8, while a Linux file name may hold it.
    const std::string name = "r\xff.csv";
    api.expect("GET", kEnvReport + ".csv").respond(200, kCsv);
    auto saved =
        run_harbrix(args(api, {"--json", "resource-report", "environment", "env-1", "--out", dir.str() + "/" + name}));
    EXPECT_EQ(saved.status, 0) << saved.err;
    // JSON text has to be UTF-8, so the bad byte is reported as U+FFFD, the bytes ef bf bd. The
    // file on disk keeps the raw byte, as the read below shows, so `savedTo` is here not the exact
    // name to open.
    EXPECT_EQ(ordered_json::parse(saved.out)["savedTo"], dir.str() + "/r\xef\xbf\xbd.csv");
    EXPECT_EQ(read_file(dir.path() / name), kCsv);
}

TEST(ResourceReportClusters, ListTextJsonAndUnreadableAnswer) {
    FakeApi api;
    // The extra field `x` on the first cluster is there to be dropped: the JSON output below must
    // hold just the three known fields.
    const std::string two =
        R"({"clusters":[{"baseDomain":"a.example","name":"Alpha","uuid":"k-1","x":1},)"
        R"({"baseDomain":"b.example","name":"Beta","uuid":"k-2"}]})";
    // Five answers wait on one path, and the runs below rely on meeting them in this order: the
    // full list twice, the empty list twice, then a body without the list.
    api.expect("GET", kClusters).query("").header("accept", "application/json").respond_json(200, two);
    api.expect("GET", kClusters).respond_json(200, two);
    api.expect("GET", kClusters).respond_json(200, R"({"clusters":[]})");
    api.expect("GET", kClusters).respond_json(200, R"({"clusters":[]})");
    api.expect("GET", kClusters).respond_json(200, R"({})");
    // The command line is built by hand without a company, since these reads refuse `--company`,
    // as the end of the test shows.
    const std::vector<std::string> base{"--api-url", api.api_url(), "--token", "t"};
    auto run = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = base;
        all.insert(all.end(), tail.begin(), tail.end());
        return run_harbrix(all);
    };

    EXPECT_EQ(run({"resource-report", "clusters"}).out, "k-1  Alpha\nk-2  Beta\n");
    auto json = ordered_json::parse(run({"--json", "resource-report", "clusters"}).out);
    EXPECT_EQ(json, ordered_json::parse(R"({"clusters":[{"baseDomain":"a.example","name":"Alpha","uuid":"k-1"},)"
                                        R"({"baseDomain":"b.example","name":"Beta","uuid":"k-2"}]})"));
    EXPECT_EQ(run({"resource-report", "clusters"}).out, "No clusters.\n");
    EXPECT_EQ(run({"--json", "resource-report", "clusters"}).out, "{\n  \"clusters\": []\n}\n");
    // A missing `clusters` field is an error even with status 200, while an empty list is a normal
    // answer that prints "No clusters."
    auto unreadable = run({"resource-report", "clusters"});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the resource report clusters with 200 and a body this client could not "
              "read: the body carried no `clusters` field\n");

    // The operator reads take no company.
    for (const char* leaf : {"clusters", "cluster"}) {
        std::vector<std::string> tail{"--company", "acme", "resource-report", leaf};
        // `cluster` also needs an id; with it the line is complete and `--company` is the only
        // thing left to refuse.
        if (std::string(leaf) == "cluster") tail.push_back("k-1");
        auto refused = run(tail);
        EXPECT_EQ(refused.status, 2) << leaf;
        EXPECT_EQ(refused.err,
                  "harbrix: --company only applies to company commands, and this command does not read it\n");
    }
}

// Paging and grouping belong to the cluster report. The runs below follow the order of the
// expectations, apart from the `--per-page 20` run, which has none because it must not reach the
// API.
TEST(ResourceReportCluster, QueryPerPageRefusalExportAndRefusal) {
    FakeApi api;
    TempDir dir;
    const auto out = dir.path() / "k.csv";
    api.expect("GET", kCluster).query("").respond_json(200, kReport);
    api.expect("GET", kCluster).query("range=7d&group=web").respond_json(200, kReport);
    // The options are given as per-page, end, page and arrive as end, page, perPage: again the
    // client sets the order.
    api.expect("GET", kCluster).query("end=x&page=2&perPage=25").respond_json(200, kReport);
    // The export carries the paging options too, so it asks for the CSV of a page with the same
    // query names as the JSON read.
    api.expect("GET", kCluster + ".csv").query("perPage=50").header("accept", kCsvAccept).respond(200, kCsv);
    api.expect("GET", kCluster).respond_json(422, R"({"message":"bad","errors":{"end":["old"]}})",
                                             {{"X-Request-Id", "q-1"}});
    const std::vector<std::string> base{"--api-url", api.api_url(), "--token", "t", "resource-report", "cluster", "k-1"};
    auto run = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = base;
        all.insert(all.end(), tail.begin(), tail.end());
        return run_harbrix(all);
    };

    EXPECT_EQ(run({}).out, kReportText);
    EXPECT_EQ(run({"--group", "web", "--range", "7d"}).status, 0);
    EXPECT_EQ(run({"--per-page", "25", "--end", "x", "--page", "2"}).status, 0);

    // Refused before anything is sent.
    auto per_page = run({"--per-page", "20"});
    EXPECT_EQ(per_page.status, 2);
    EXPECT_EQ(per_page.err, "harbrix: --per-page must be 10, 25 or 50.\n");

    // `--json` is accepted after the command's own options as well as in front of the command,
    // where the other tests put it.
    auto saved = run({"--per-page", "50", "--out", out.string(), "--json"});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(ordered_json::parse(saved.out)["savedTo"], out.string());
    EXPECT_EQ(read_file(out), kCsv);

    auto refused = run({});
    // A refusal by the API ends with status 1, while bad options, unreadable answers and failed
    // saves end with 2. The message names the refused field, `end`, and the request id, but not
    // the API's own words "bad" or "old".
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the cluster resource report with 422 in end\nRequest q-1\n");
}

// The report is fetched before the path is looked at, and refused there once it is taken.
std::string taken_report_path(const std::string& out) {
    // Serves as both the `.existing` and the `.replaced` expectation below, so those two cases
    // must fail with the same text.
    return "harbrix: credential " + out + " \u2014 CreateEmptyFile failed: File exists\n";
}

TEST(ResourceReportCsv, ANewPathTakesTheReportWhateverItsNameOrFolder) {
    // The shared helper picks the paths and run options; this row supplies the command, the bytes
    // and mode to expect, and the texts for success and for a taken path.
    expect_saves_new_files({
        .name = "report.csv",
        .bytes = kCsv,
        .mode = 0600,
        .save =
            [](const std::string& out, const RunOptions& options, NewFileRow) {
                // Each save gets its own API with one expected request. It is verified inside the
                // lambda, because it is gone once the lambda returns.
                FakeApi api;
                api.expect("GET", kEnvReport + ".csv").respond(200, kCsv, {{"Content-Type", "text/csv"}});
                auto run = run_harbrix(args(api, {"resource-report", "environment", "env-1", "--out", out}), options);
                api.verify();
                return run;
            },
        .out = [](const std::string& out) { return "Saved CSV to " + out + ".\n"; },
        .existing = taken_report_path,
        .replaced = taken_report_path,
    });
}

}  // namespace
}  // namespace resource_report_test
}  // namespace harbrix::testing
