// `system info`, `system orphans` and `diagnostics` against the fake API: the API status as the
// same JSON in both modes, the orphans text with its holder and the record as JSON, a 409 of the
// orphans read, and the diagnostics summary with the whole record under --json.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace system_diagnostics_test {
namespace {

using nlohmann::ordered_json;

// Puts the address of the test's own fake API and the token ahead of the words under test, so a
// global flag named in the tail lands after them: {"--json", "system", "info"} runs as --api-url
// <url> --token t --json system info.
std::vector<std::string> line(const FakeApi& api, std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t"};
    all.insert(all.end(), tail);
    return all;
}

TEST(SystemInfo, PrintsTheSameJsonWithAndWithoutTheJsonFlag) {
    FakeApi api;
    // One expectation serves both runs below, and its authorization header ties the request to the
    // token t that line() passes.
    api.expect("GET", "/api/v1/")
        .header("accept", "application/json")
        .header("authorization", "Bearer t")
        .times(2)
        .respond_json(200, R"({"message":"Harbour API","unknown":1})");
    // The output is a fixed shape, not the body passed through: the key `unknown` is dropped, and
    // `revision`, which the body lacks, is printed as null.
    const std::string expected = "{\n  \"message\": \"Harbour API\",\n  \"revision\": null\n}\n";
    EXPECT_EQ(run_harbrix(line(api, {"system", "info"})).out, expected);
    EXPECT_EQ(run_harbrix(line(api, {"--json", "system", "info"})).out, expected);

    // The reverse case: a missing `message` is an error where a missing `revision` was not, and it
    // ends with status 2 although the HTTP answer was 200.
    api.expect("GET", "/api/v1/").respond_json(200, R"({"revision":"abc"})");
    auto unreadable = run_harbrix(line(api, {"system", "info"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the API status with 200 and a body this client could not read: the body "
              "carried no `message` field\n");
    // No answer is set up for this run: the error is about the option itself, not about the API.
    auto scoped = run_harbrix(line(api, {"--company", "acme", "system", "info"}));
    EXPECT_EQ(scoped.status, 2);
    EXPECT_EQ(scoped.err,
              "harbrix: --company only applies to company commands, and this command does not read it\n");
    api.verify();
}

TEST(SystemOrphans, PrintsTheHolderAndEachOrphan) {
    FakeApi api;
    // The golden record is both what the API serves and what --json must give back. Both sides are
    // compared as parsed JSON, so whitespace does not matter, but ordered_json keeps the order of
    // keys and compares it too.
    auto orphans = ordered_json::parse(golden("system_orphans.json"));
    api.expect("GET", "/api/v1/platform/hosting/orphans").times(2).respond_json(200, orphans.dump());
    auto run = run_harbrix(line(api, {"system", "orphans"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The escaped bytes are a UTF-8 em dash, standing where a holder with a run id shows that id,
    // as `r-2` below.
    EXPECT_EQ(run.out,
              "Cluster: fsn1-a\nState: scanned  cleanup running: true\n"
              "Cleanup holder: orphan-sweeper (run \xE2\x80\x94, 42s old)\n"
              "Orphaned namespaces: 2\nOrphaned secret folders: 1\n"
              "  namespace t-gone  claimed=false owned=false protected=true\n"
              "  namespace t-half  claimed=true owned=true protected=false\n"
              "  secret folder gone  tenants/gone  unclaimed\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(line(api, {"--json", "system", "orphans"})).out), orphans);

    struct Case {
        std::string holder;
        std::string text;
    };
    // Each holder is spliced into the body as raw JSON, so `null` arrives as a JSON null and not
    // as a string. The second case has `stale` true, which adds ", stale" after the age.
    for (const Case& c : {Case{"null", "none"}, Case{R"({"ageSeconds":7,"name":"op","run":"r-2","stale":true})",
                                                     "op (run r-2, 7s old, stale)"}}) {
        api.expect("GET", "/api/v1/platform/hosting/orphans")
            .respond_json(200, R"({"cleanup":false,"cluster":"c","holder":)" + c.holder +
                                   R"(,"namespaces":[],"state":"idle","tenantSecretFolders":[]})");
        // Empty arrays still print their counts as 0, with no detail lines after them.
        EXPECT_EQ(run_harbrix(line(api, {"system", "orphans"})).out,
                  "Cluster: c\nState: idle  cleanup running: false\nCleanup holder: " + c.text +
                      "\nOrphaned namespaces: 0\nOrphaned secret folders: 0\n");
    }

    // A refusal ends with status 1, unlike the 2 of an unreadable body. Standard output stays
    // empty, and the API's own "Busy." is not repeated in the error.
    api.expect("GET", "/api/v1/platform/hosting/orphans").respond_json(409, R"({"message":"Busy."})");
    auto busy = run_harbrix(line(api, {"system", "orphans"}));
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.out, "");
    EXPECT_EQ(busy.err, "harbrix: the API refused the platform orphans with 409\n");
    api.verify();
}

TEST(Diagnostics, SummarisesTheDoctorAndTheFailedStages) {
    FakeApi api;
    auto diagnostics = ordered_json::parse(golden("platform_diagnostics.json"));
    api.expect("GET", "/api/v1/platform/diagnostics").times(2).respond_json(200, diagnostics.dump());
    auto run = run_harbrix(line(api, {"diagnostics"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Doctor: not ok  environment production  channel stack (not writable)\n"
              "Incomplete profiles: 3 recorded, 4 expected\nFailing backups: 2 track(s)\n"
              "Failed stages source: scheduler\nFailed stages (2):\n  backup:restore-check\n  dns:sync\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(line(api, {"--json", "diagnostics"})).out), diagnostics);

    // These edits build on one another: each later body is the golden record with all the changes
    // made so far.
    diagnostics["doctor"]["ok"] = true;
    diagnostics["doctor"]["logWritable"] = true;
    // An explicit empty array keeps the field present with its type; the summary then says "none
    // recorded" instead of a count of 0.
    diagnostics["failedStages"] = ordered_json::array();
    api.expect("GET", "/api/v1/platform/diagnostics").respond_json(200, diagnostics.dump());
    auto healthy = run_harbrix(line(api, {"diagnostics"}));
    // The first line is compared whole, so a leftover "(not writable)" would fail here.
    EXPECT_EQ(healthy.out.substr(0, healthy.out.find('\n')), "Doctor: ok  environment production  channel stack");
    EXPECT_NE(healthy.out.find("\nFailed stages: none recorded\n"), std::string::npos) << healthy.out;

    // Only `unready` is removed from a body that was just read without trouble, so the error must
    // come from that field alone.
    diagnostics.erase("unready");
    api.expect("GET", "/api/v1/platform/diagnostics").respond_json(200, diagnostics.dump());
    auto unreadable = run_harbrix(line(api, {"diagnostics"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the platform diagnostics with 200 and a body this client could not read: "
              "the body carried no `unready` field\n");
    api.expect("GET", "/api/v1/platform/diagnostics").respond_json(403, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(line(api, {"diagnostics"})).err,
              "harbrix: the API refused the platform diagnostics with 403\n");
    api.verify();
}

}  // namespace
}  // namespace system_diagnostics_test
}  // namespace harbrix::testing
