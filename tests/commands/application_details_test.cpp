// `harbrix application` reads and small writes against the fake API: migrate-htaccess (offline),
// component-settings, administrator and its reset and reveal, public-key, capacity, speed-check,
// runs and run-log, the WordPress import staging, removal and url-repair-preview.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_details_test {
namespace {

using nlohmann::ordered_json;

// Runs the harbrix command line and compares its exit status, stdout and stderr with exact
// expected text. Tests that reach the API register the expected request and its canned reply on a
// FakeApi before the run, and app_args builds the command line that points at that fake. The
// migrate-htaccess tests use no API and work only on files in a TempDir. Across the tests, exit 1
// stands for a review that is needed or a refusal by the API, while exit 2 stands for input the
// command rejects or a reply it cannot accept.
const std::string kDetailsApp = "/api/v1/c/acme/hosting/environments/env-1/applications/app-1";

// Puts the environment and application first and the tail after them, so flags follow the
// positional arguments. The ids env-1 and app-1 must stay the same as those in kDetailsApp, or the
// expected paths no longer match.
std::vector<std::string> app_args(const FakeApi& api, const std::string& command,
                                  std::initializer_list<std::string> tail = {}) {
    std::vector<std::string> all = args(api, {"application", command, "env-1", "app-1"});
    all.insert(all.end(), tail);
    return all;
}

// --- migrate-htaccess ---------------------------------------------------------------------

const std::string kCanonical =
    "RewriteEngine On\nRewriteCond %{REQUEST_FILENAME} !-f\nRewriteCond %{REQUEST_FILENAME} !-d\n"
    "RewriteRule ^ /index.php [L]\n";

// The command line is a plain list not built by args, so the run is given no fake API to talk to.
TEST(MigrateHtaccess, NeedsNoAccountAndEndsWithTheRoutingSection) {
    TempDir dir;
    const std::string file = write_file(dir, ".htaccess", kCanonical + "ErrorDocument 404 /404.php\n");
    auto text = run_harbrix({"application", "migrate-htaccess", file});
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.status, 0);
    // The text output ends in two newlines: one closes the YAML itself and one is added by
    // printing. The JSON form below carries the YAML with its single newline.
    EXPECT_EQ(text.out, "routing:\n  mode: front-controller\n  entry: index.php\n  notFound: 404.php\n\n");

    auto json = run_harbrix({"--json", "application", "migrate-htaccess", file});
    EXPECT_EQ(json.status, 0);
    // Parsing and dumping again drops the whitespace, while ordered_json keeps the key order, so
    // this pins the order of the fields but not the layout.
    EXPECT_EQ(ordered_json::parse(json.out).dump(),
              R"({"routingYaml":"routing:\n  mode: front-controller\n  entry: index.php\n  notFound: 404.php\n",)"
              R"("reviewLines":[]})");
}

TEST(MigrateHtaccess, AReviewIsPrintedOnceAndExitsOne) {
    TempDir dir;
    const std::string wrong = write_file(dir, "wrong", "RewriteEngine on\n" + kCanonical.substr(17));
    auto text = run_harbrix({"application", "migrate-htaccess", wrong});
    EXPECT_EQ(text.status, 1);
    // A needed review goes to stdout with exit 1 and leaves stderr empty, unlike the refused files
    // further down, which use stderr and exit 2.
    EXPECT_EQ(text.out, "Review required before replacing .htaccess. Check directive lines 1.\n");
    EXPECT_EQ(text.err, "");

    // A file with only a comment has no directive line to point at, so reviewLines is empty and
    // routingYaml is null. The exit status still says 1, so a script cannot take an empty list for
    // success.
    const std::string empty = write_file(dir, "empty", "# nothing\n");
    auto json = run_harbrix({"--json", "application", "migrate-htaccess", empty});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out, "{\n  \"routingYaml\": null,\n  \"reviewLines\": []\n}\n");
    EXPECT_EQ(json.err, "");
    EXPECT_EQ(run_harbrix({"application", "migrate-htaccess", empty}).out,
              "Review required before replacing .htaccess. No supported front-controller rule found.\n");
}

TEST(MigrateHtaccess, FilesItRefuses) {
    TempDir dir;
    // 65536 bytes is exactly 64 KiB. The newline at index 100 splits the text into two lines that
    // both start with '#', so the content holds only comments.
    std::string limit(65536, '#');
    limit[100] = '\n';
    const std::string at_limit = write_file(dir, "at-limit", limit);
    const std::string over_limit = write_file(dir, "over-limit", limit + "#");
    // The byte E9 opens a multi-byte sequence in UTF-8, but a newline follows in place of a
    // continuation byte, so the text is invalid.
    const std::string not_utf8 = write_file(dir, "latin1", "# caf\xE9\n");
    std::filesystem::create_directory(dir.path() / "folder");
    // Reading a FIFO would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);

    // Exit 1 means the file was read and merely held no rule. A size refusal would give 2, so this
    // shows that the limit itself is still allowed.
    EXPECT_EQ(run_harbrix({"application", "migrate-htaccess", at_limit}).status, 1);
    struct Case {
        std::string path;
        std::string message;
    };
    // A folder, a FIFO and a missing path share one message, so the user sees the same advice
    // whichever of them was named.
    const Case cases[] = {
        {over_limit, ".htaccess exceeds the 64 KiB limit."},
        {not_utf8, ".htaccess must contain UTF-8 text."},
        {(dir.path() / "folder").string(), "Choose a regular .htaccess file."},
        {(dir.path() / "fifo").string(), "Choose a regular .htaccess file."},
        {(dir.path() / "missing").string(), "Choose a regular .htaccess file."},
    };
    for (const Case& c : cases) {
        auto refused = run_harbrix({"application", "migrate-htaccess", c.path});
        EXPECT_EQ(refused.status, 2) << c.path;
        EXPECT_EQ(refused.err, "harbrix: " + c.message + "\n");
        EXPECT_EQ(refused.out, "");
    }
}

// --- component-settings -------------------------------------------------------------------

const std::string kSettingsPath = kDetailsApp + "/component-settings";

// The path does not exist, so an attempt to open it would show up as a file error. Both the dry
// run and the run without --confirm must finish before that point, and neither may send a request.
TEST(ComponentSettings, TheFileIsOpenedOnlyWhenTheWriteIsSent) {
    FakeApi api;
    auto dry = run_harbrix(app_args(api, "component-settings", {"--file", "/nowhere/settings.json", "--dry-run", "--json"}));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "{\n  \"sent\": false,\n  \"description\": \"Replace component settings for application app-1.\"\n}\n");

    auto unconfirmed = run_harbrix(app_args(api, "component-settings", {"--file", "/nowhere/settings.json"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: Replace component settings for application app-1." + kNothingSent);
    EXPECT_TRUE(api.requests().empty());
}

// Pairs each input file with the exact body expected in the PUT, to show how the file is reduced
// before it is sent.
TEST(ComponentSettings, TheBodyHoldsOnlyWhatTheFileGives) {
    struct Case {
        std::string file;
        std::string body;
    };
    // A null member is left out at both levels, but an empty auth object is kept, so {"auth":{}}
    // and {"auth":null} give different bodies. The unknown key "later" is dropped. A top-level
    // array is read by position: the first element becomes auth and the second schemas.
    const Case cases[] = {
        {"{}", "{}"},
        {R"({"auth":null,"schemas":null})", "{}"},
        {R"({"auth":{}})", R"({"auth":{}})"},
        {R"({"auth":{"signupEnabled":false,"mailerOtpLength":null}})", R"({"auth":{"signupEnabled":false}})"},
        {R"({"later":[1,2],"schemas":["public"]})", R"({"schemas":["public"]})"},
        {R"([{"mailerOtpLength":6},["a","b"]])", R"({"auth":{"mailerOtpLength":6},"schemas":["a","b"]})"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        FakeApi api;
        // The reply is the same for every case, so the printed result stays constant and only the
        // request body varies.
        api.expect("PUT", kSettingsPath).body(c.body).header("content-type", "application/json")
            .respond_json(200, R"({"auth":null,"schemas":["public"]})");
        auto sent = run_harbrix(app_args(api, "component-settings",
                                         {"--file", write_file(dir, "settings.json", c.file), "--confirm"}));
        EXPECT_EQ(sent.status, 0) << c.file << sent.err;
        EXPECT_EQ(sent.out, "Replace component settings for application app-1.\n"
                            "{\n  \"auth\": null,\n  \"schemas\": [\n    \"public\"\n  ]\n}\n");
    }
}

TEST(ComponentSettings, RequestFilesItRefuses) {
    TempDir dir;
    // Two braces and 262142 spaces make 262144 bytes, the largest size accepted. Trailing spaces
    // are valid JSON whitespace, so the document still reads as {}.
    const std::string padded = "{}" + std::string(262142, ' ');
    const std::string at_limit = write_file(dir, "at-limit.json", padded);
    std::filesystem::create_symlink(at_limit, dir.path() / "link.json");
    FakeApi api;
    // Two replies are needed, one for the file itself and one for the symbolic link to it. The
    // link passes because its target is a regular file.
    api.expect("PUT", kSettingsPath).body("{}").times(2).respond_json(200, R"({"schemas":[]})");
    for (const std::string& file : {at_limit, (dir.path() / "link.json").string()}) {
        EXPECT_EQ(run_harbrix(app_args(api, "component-settings", {"--file", file, "--confirm"})).status, 0) << file;
    }

    // One more space gives 262145 bytes, the smallest size that must be refused.
    const std::string over = write_file(dir, "over.json", padded + " ");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
    struct Case {
        std::string file;
        std::string ending;
    };
    // The first three fail on the kind or size of the file, the others on its content: nothing at
    // all, a repeated key, a string where a number belongs, and a second document after the first.
    // These content errors share one message that does not say which rule was broken.
    const Case cases[] = {
        {over, "is not a regular file of at most 262144 bytes"},
        {dir.str(), "is not a regular file of at most 262144 bytes"},
        {(dir.path() / "fifo.json").string(), "is not a regular file of at most 262144 bytes"},
        {write_file(dir, "empty.json", ""), "is not valid JSON for this request"},
        {write_file(dir, "twice.json", R"({"auth":{},"auth":{}})"), "is not valid JSON for this request"},
        {write_file(dir, "text.json", R"({"auth":{"mailerOtpLength":"6"}})"), "is not valid JSON for this request"},
        {write_file(dir, "two.json", "{} {}"), "is not valid JSON for this request"},
    };
    for (const Case& c : cases) {
        auto refused = run_harbrix(app_args(api, "component-settings", {"--file", c.file, "--confirm"}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: the component settings file [" + c.file + "] " + c.ending + "\n");
    }

    // A 200 reply is not enough for success. Without schemas the result cannot be read, so the
    // command exits 2 and names the missing field, although the request file was valid and the
    // write had been sent.
    api.expect("PUT", kSettingsPath).respond_json(200, R"({"auth":null})");
    auto unreadable = run_harbrix(app_args(api, "component-settings", {"--file", at_limit, "--confirm"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered component settings with 200 and a body this client could "
                              "not read: the body carried no `schemas` field\n");
}

// --- administrator ------------------------------------------------------------------------

const std::string kCredential =
    R"({"loginUrl":"https://shop.example/wp-admin","notice":"Sign in and change it.","password":"s3cret-Pw",)"
    R"("passwordVersion":4,"username":"admin","workloadUuid":"app-1"})";

// The fixture holds a password version but no password, and the text says so with "(not shown)".
// The JSON form wraps the same eight fields under "administrator", so a field added to or lost
// from that object changes the size checked here.
TEST(ApplicationAdministrator, TheShowNeverCarriesThePassword) {
    FakeApi api;
    api.expect("GET", kDetailsApp + "/administrator").times(2).respond_json(
        200, R"({"canManage":false,"email":"a@shop.example","loginUrl":"https://shop.example/wp-admin",)"
             R"("name":"Ann","passwordVersion":3,"type":"wordpress","username":"admin","workloadUuid":"app-1"})");
    EXPECT_EQ(run_harbrix(app_args(api, "administrator")).out,
              "Ann <a@shop.example>\n  sign in   https://shop.example/wp-admin\n"
              "  password  version 3 (not shown)\n  can manage false\n");
    auto json = ordered_json::parse(run_harbrix(app_args(api, "administrator", {"--json"})).out);
    EXPECT_EQ(json["kind"], "administrator");
    EXPECT_EQ(json["administrator"].size(), 8U);
}

TEST(ApplicationAdministrator, ResetAndRevealShowThePasswordOnce) {
    FakeApi api;
    // The reset sends an explicit confirm flag in its body, whereas the reveal below sends no body
    // at all.
    api.expect("POST", kDetailsApp + "/administrator/reset").body(R"({"confirm":true})").respond_json(200, kCredential);
    auto reset = run_harbrix(app_args(api, "administrator-reset", {"--confirm"}));
    EXPECT_EQ(reset.out,
              "Set a new administrator password and return it once.\n"
              "  A password changed inside the application is not this one; this credential is the platform's.\n"
              "  https://shop.example/wp-admin  admin: s3cret-Pw\n  Sign in and change it.\n"
              "  This is the only time it is shown.\n");

    api.expect("POST", kDetailsApp + "/administrator/reveal")
        .match([](const RecordedRequest& r) { return r.header("content-length") == "0" && !r.header("content-type"); })
        .respond_json(200, kCredential);
    auto reveal = ordered_json::parse(run_harbrix(app_args(api, "administrator-reveal", {"--confirm", "--json"})).out);
    EXPECT_EQ(reveal["kind"], "app-write");
    EXPECT_EQ(reveal["outcome"]["result"]["password"], "s3cret-Pw");
    // ordered_json keeps the order in which keys arrive, so the first key shows that the result
    // starts with loginUrl as the reply does.
    EXPECT_EQ(reveal["outcome"]["result"].begin().key(), "loginUrl");

    auto dry = run_harbrix(app_args(api, "administrator-reveal", {"--dry-run"}));
    EXPECT_EQ(dry.out, "Would: Return the current administrator password once, recorded as its own audited action.\n"
                       "Nothing was sent (--dry-run).\n");

    // This reply has the other credential fields but lacks password. The command must fail with
    // exit 2 and name both the application and the missing field, since there is no password to
    // hand over.
    api.expect("POST", kDetailsApp + "/administrator/reveal").respond_json(200, R"({"loginUrl":"u","notice":"n",)"
                                                                         R"("passwordVersion":1,"username":"a",)"
                                                                         R"("workloadUuid":"app-1"})");
    auto unreadable = run_harbrix(app_args(api, "administrator-reveal", {"--confirm"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.err.find("the administrator password of application app-1"), std::string::npos);
    EXPECT_NE(unreadable.err.find("no `password` field"), std::string::npos);
}

// --- public-key ---------------------------------------------------------------------------

TEST(ApplicationPublicKey, TheKeyAloneOrARefusal) {
    FakeApi api;
    // The reply also carries serviceKey. Comparing the whole output shows that only the anonymous
    // key is printed, with nothing around it, so it can be piped into another command.
    api.expect("GET", kDetailsApp + "/public-key").respond_json(200, R"({"anonymousKey":"anon-123","serviceKey":"no"})");
    EXPECT_EQ(run_harbrix(app_args(api, "public-key")).out, "anon-123\n");

    api.expect("GET", kDetailsApp + "/public-key").respond_json(409, R"({"message":"No key for this type."})");
    auto refused = run_harbrix(app_args(api, "public-key"));
    // A refusal by the API exits 1, and the error gives the status code but not the message from
    // the reply.
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the anonymous key for application app-1 with 409\n");
    EXPECT_EQ(refused.out, "");
}

// --- capacity and speed-check -------------------------------------------------------------

TEST(ApplicationCapacity, TheRungAndEachContainerInTrouble) {
    // Three containers cover the branches of the text: web has no next action, so its owner is
    // named as "you"; worker has one, so it is printed as "What to do"; pull belongs to the
    // platform, so its own "Wait." gives way to the line that the platform acts next.
    const std::string issues =
        R"([{"container":"web","message":"Killed at its limit.","owner":"client","restartCount":3,"state":"out-of-memory"},)"
        R"({"container":"worker","process":"queue","lastExitCode":-1,"message":"Keeps exiting.","nextAction":"Fix the )"
        R"(worker.","owner":"client","restartCount":12,"state":"crash-loop"},)"
        R"({"container":"pull","message":"Registry down.","nextAction":"Wait.","owner":"platform","restartCount":0,)"
        R"("state":"image-unavailable"}])";
    // Builds a reply by splicing text. container_issues lands inside signals, right after
    // unmeasured, so it must be empty or start with a comma. The closing braces end signals and
    // then the whole document.
    auto finding = [](const std::string& rung, const std::string& unmeasured, const std::string& container_issues) {
        return R"({"decision":{"reason":"OOM kills in the last hour.","recommendation":"Raise the memory limit.",)"
               R"("rung":")" + rung + R"("},"signals":{"application":"shop","cpuCommittedRatio":0.5,)"
               R"("environment":"env-1","memoryCommittedRatio":1.0,"memoryLimitMib":512,"tenant":"acme",)"
               R"("unmeasured":)" + unmeasured + container_issues + "}}";
    };
    struct Case {
        std::string body;
        std::string text;
    };
    const std::string head = "shop: stopped by its memory limit\n  reason             OOM kills in the last hour.\n"
                             "  next step          Raise the memory limit.\n";
    // An absent containerIssues and a null one both read as "not measured", while an empty list
    // means that the containers were looked at and are ready. Mixing these up would report an
    // unmeasured application as healthy.
    const Case cases[] = {
        {finding("oom", R"(["cpu","disk"])", ""),
         head + "  Nothing was measured for cpu, disk. That is not the same as healthy.\n"
                "  container health: not measured\n"},
        {finding("oom", "[]", R"(,"containerIssues":null)"), head + "  container health: not measured\n"},
        {finding("oom", "[]", R"(,"containerIssues":[])"), head + "  container health: every container is ready\n"},
        {finding("oom", "[]", R"(,"containerIssues":)" + issues),
         head + "  container web: out-of-memory\n    Why: Killed at its limit.\n    Who acts next: you\n"
                "    Restarts: 3\n"
                "  container worker (process queue): crash-loop\n    Why: Keeps exiting.\n"
                "    What to do: Fix the worker.\n    Restarts: 12  last exit code -1\n"
                "  container pull: image-unavailable\n    Why: Registry down.\n"
                "    Who acts next: the platform \u2014 this is ours to fix\n    Restarts: 0\n"},
    };
    for (const Case& c : cases) {
        FakeApi api;
        api.expect("GET", kDetailsApp + "/capacity").respond_json(200, c.body);
        auto shown = run_harbrix(app_args(api, "capacity"));
        EXPECT_EQ(shown.err, "");
        EXPECT_EQ(shown.out, c.text);
    }

    FakeApi api;
    api.expect("GET", kDetailsApp + "/capacity").respond_json(200, finding("oom", "[]", ""));
    auto json = ordered_json::parse(run_harbrix(app_args(api, "capacity", {"--json"})).out);
    EXPECT_TRUE(json["signals"]["containerIssues"].is_null());
    EXPECT_TRUE(json["signals"]["oomKills"].is_null());
    // "stopped" is not accepted as a rung, so the command exits 2 instead of showing a finding it
    // has no wording for.
    api.expect("GET", kDetailsApp + "/capacity").respond_json(200, finding("stopped", "[]", ""));
    EXPECT_EQ(run_harbrix(app_args(api, "capacity")).status, 2);
}

// The first sample is complete and the second has neither a status code nor a timing, so the two
// together show the normal wording and the fallback for each missing value.
TEST(ApplicationSpeedCheck, SamplesFindingsAndMilliseconds) {
    const std::string check =
        R"({"checkedAt":"2026-12-01T10:00:00Z","findings":[{"code":"no-cache","message":"Pages are not cached."}],)"
        R"("measurement":"3 HEAD requests","medianHeadersMs":120.0,"samples":[)"
        R"({"headersMs":84.25,"number":1,"setsCookies":true,"statusCode":200,"tlsVerified":true,)"
        R"("cacheControl":"no-store","cacheStatus":"MISS","contentEncoding":"br"},)"
        R"({"number":2,"setsCookies":false,"tlsVerified":false,"redirectHost":"www.shop.example",)"
        R"("failure":"Timed out after 10 s."}],"timeoutSeconds":10,"url":"https://shop.example/"})";
    FakeApi api;
    api.expect("GET", kDetailsApp + "/speed-check").respond_json(200, check);
    // Milliseconds lose a needless fraction but keep a real one: 120.0 prints as 120 and 84.25
    // stays as it is. The redirect and failure lines appear only under the sample that has those
    // fields.
    EXPECT_EQ(run_harbrix(app_args(api, "speed-check")).out,
              "https://shop.example/\nChecked: 2026-12-01T10:00:00Z\nMedian HEAD response: 120 ms\n3 HEAD requests\n"
              "  1: HTTP 200 \u00b7 84.25 ms \u00b7 TLS verified\n"
              "     Cache-Control: no-store; cache status: MISS; encoding: br; sets cookies: yes\n"
              "  2: no response \u00b7 no timing \u00b7 TLS not verified\n"
              "     Cache-Control: not sent; cache status: not reported; encoding: not reported; sets cookies: no\n"
              "     Redirect host: www.shop.example\n     Timed out after 10 s.\n"
              "  Pages are not cached.\n");

    // With a null median and no samples or findings, the output is just the four heading lines,
    // and the median is put into words rather than shown as 0.
    api.expect("GET", kDetailsApp + "/speed-check")
        .respond_json(200, R"({"checkedAt":"c","findings":[],"measurement":"m","medianHeadersMs":null,"samples":[],)"
                           R"("timeoutSeconds":10,"url":"u"})");
    EXPECT_EQ(run_harbrix(app_args(api, "speed-check")).out, "u\nChecked: c\nMedian HEAD response: no completed response\nm\n");
}

// --- runs and run-log ---------------------------------------------------------------------

TEST(ApplicationRuns, OneLinePerScheduleAndTheRunsCounted) {
    FakeApi api;
    api.expect("GET", kDetailsApp + "/runs").respond_json(
        200, R"({"detail":"Last 24 hours.","runs":[{"kind":"cron","name":"r1","status":"ok"},)"
             R"({"kind":"cron","name":"r2","status":"ok"}],"schedules":[)"
             R"({"activeRuns":0,"concurrencyPolicy":"Forbid","cpuRequestMillicores":250,"intervalSeconds":300,)"
             R"("key":"cron","memoryRequestMib":512,"name":"WP cron","schedule":"*/5 * * * *","source":"platform",)"
             R"("suspended":false,"timezone":"UTC","lastSucceededAt":"2026-12-01T09:55:00Z"},)"
             R"({"activeRuns":1,"concurrencyPolicy":"Allow","cpuRequestMillicores":100,"key":"report",)"
             R"("memoryRequestMib":128,"name":"Report","schedule":"0 6 * * 1","source":"declared","suspended":true,)"
             R"("timezone":"Africa/Johannesburg"}],"source":"cluster"})");
    EXPECT_EQ(run_harbrix(app_args(api, "runs")).out,
              "Source: cluster\nSchedules: 2\n"
              "  cron  every 300s  active  run by the platform  last success 2026-12-01T09:55:00Z  250m/512Mi while running\n"
              "  report  0 6 * * 1 Africa/Johannesburg  paused  yours  last success never  100m/128Mi while running\n"
              "Runs: 2\nDetail: Last 24 hours.\n");
}

TEST(ApplicationRunLog, UnavailableOnlyWhenTheSourceSaysSoExactly) {
    FakeApi api;
    // The space in "run 1" is percent-encoded in the path, while the messages keep the name as it
    // was typed.
    const std::string path = kDetailsApp + "/runs/run%201/log";
    // Although the reply still holds output "old", a source of exactly "unavailable" makes the
    // command print the detail instead.
    api.expect("GET", path).respond_json(200, R"({"detail":"Pruned.","name":"run 1","output":"old","source":"unavailable"})");
    EXPECT_EQ(run_harbrix(args(api, {"application", "run-log", "env-1", "app-1", "run 1"})).out,
              "Run run 1 output is unavailable: Pruned.\n");
    // The capital U makes this an ordinary source, so the output is shown. Its own newline and the
    // one added by printing give the blank line at the end.
    api.expect("GET", path).respond_json(200, R"({"detail":"","name":"run 1","output":"line\n","source":"Unavailable"})");
    EXPECT_EQ(run_harbrix(args(api, {"application", "run-log", "env-1", "app-1", "run 1"})).out, "  run 1\nline\n\n");
    api.expect("GET", path).respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"application", "run-log", "env-1", "app-1", "run 1"})).err,
              "harbrix: the API refused the output of run run 1 with 404\n");
}

// --- imports, removal and URL repair ------------------------------------------------------

const std::string kStaged =
    R"({"expiresAt":"2026-12-08T10:00:00Z","inputLocation":"connection","omissions":[],"status":"staging","uuid":"im-1"})";

// The body field serves two purposes: with status 0 it is the JSON that must be sent, otherwise it
// is the full text expected on stderr.
TEST(ApplicationImportFetch, ExactlyOneSourceAndCanonicalUuids) {
    const std::string connection = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    const std::string lower = "0f8fad5b-d9cb-469f-a165-70867728950e";
    struct Case {
        std::vector<std::string> flags;
        int status;
        std::string body;  // the body sent, or the failure shown
    };
    const std::string neither = "harbrix: import-fetch needs exactly one of --connection or --archive-url.\n";
    // Values are trimmed first and a blank one counts as not given, so a connection of two spaces
    // beside an archive URL is still exactly one source. The UUID is sent in lower case, and a
    // blank --database-connection leaves no field in the body.
    const Case cases[] = {
        {{}, 2, neither},
        {{"--connection", connection, "--archive-url", "https://old.example/site.zip"}, 2, neither},
        {{"--connection", "  ", "--archive-url", " https://old.example/site.zip ", "--source-path", " /www "}, 0,
         R"({"archiveUrl":"https://old.example/site.zip","sourcePath":"/www"})"},
        {{"--connection", connection, "--database-connection", " "}, 0, R"({"connectionUuid":")" + lower + R"("})"},
        {{"--connection", "not-a-uuid"}, 2, "harbrix: --connection [not-a-uuid] is not a UUID.\n"},
    };
    for (const Case& c : cases) {
        FakeApi api;
        // The request is registered only for accepted cases, since a refused command line has no
        // body to compare.
        if (c.status == 0) api.expect("POST", kDetailsApp + "/import/fetch").body(c.body).respond_json(202, kStaged);
        std::vector<std::string> all = app_args(api, "import-fetch", {"--confirm"});
        // app_args takes its tail as an initializer list, which cannot be made from a vector, so
        // the flags of the case are appended by hand.
        all.insert(all.end(), c.flags.begin(), c.flags.end());
        auto run = run_harbrix(all);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status != 0) {
            EXPECT_EQ(run.err, c.body);
        }
    }

    FakeApi api;
    auto dry = run_harbrix(app_args(api, "import-fetch", {"--dry-run", "--json", "--connection", connection}));
    auto document = ordered_json::parse(dry.out);
    EXPECT_EQ(document["kind"], "import-write");
    // The description repeats the connection in upper case as it was typed, unlike the body of a
    // real request, where it is lower case.
    EXPECT_EQ(document["outcome"].dump(),
              R"({"sent":false,"description":"Fetch a site import from connection )" + connection +
                  R"(, folder (its start path). The import is staged for review; nothing is applied yet."})");

    // The body is the same staged import as in the accepted cases, but the status is 200 instead
    // of 202, and the command must exit 2.
    api.expect("POST", kDetailsApp + "/import/fetch").respond_json(200, kStaged);
    EXPECT_EQ(run_harbrix(app_args(api, "import-fetch", {"--confirm", "--archive-url", "u"})).status, 2);
}

TEST(ApplicationImportFetch, TheRefreshSendsNoBodyAndTheReadNamesTheImport) {
    FakeApi api;
    api.expect("POST", kDetailsApp + "/import/refresh")
        .match([](const RecordedRequest& r) { return r.header("content-length") == "0"; })
        .respond_json(202, kStaged);
    auto refreshed = run_harbrix(app_args(api, "import-refresh", {"--confirm"}));
    EXPECT_EQ(refreshed.status, 0) << refreshed.err;
    // Only the first line is compared, which leaves the layout of the staged import below it free
    // to change.
    EXPECT_EQ(refreshed.out.substr(0, refreshed.out.find('\n')),
              "Refresh from the old host: fetch this site's last source again into a new import for review. "
              "Nothing is applied yet.");

    // The slash inside the import id is sent as %2F, so the id stays a single path segment. Left
    // as it is, it would address a different path.
    api.expect("GET", kDetailsApp + "/import/a%2Fb%20c").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"application", "import", "env-1", "app-1", "a/b c"})).err,
              "harbrix: the API refused import a/b c with 404\n");
}

TEST(ApplicationRemoval, TheReviewInTenLines) {
    FakeApi api;
    // Empty lists are printed as "none", the two membership lists are reduced to counts, and the
    // absent database reads "none attached". The BLOCKED line comes from blockedReason.
    api.expect("GET", kDetailsApp + "/removal").respond_json(
        200, R"({"blockedReason":"A backup is running.","certificateHosts":["shop.example"],"codePaths":[],)"
             R"("desiredGeneration":7,"environmentUuid":"env-1","hosts":["shop.example","www.shop.example"],)"
             R"("interruption":"The site goes offline.","inventoryDigest":"sha256:ab","label":"Shop",)"
             R"("membershipAfter":[],"membershipBefore":[],"name":"shop","retained":[],"type":"wordpress",)"
             R"("typeName":"WordPress","workloadUuid":"app-1"})");
    EXPECT_EQ(run_harbrix(app_args(api, "removal")).out,
              "Removal review for Shop (shop) at generation 7:\n  type         WordPress\n"
              "  hosts        shop.example, www.shop.example\n  code paths   none\n  retained     none\n"
              "  interruption The site goes offline.\n  shared       before 0 member(s), after 0\n"
              "  digest       sha256:ab\n  database     none attached\n  BLOCKED      A backup is running.\n");
}

TEST(ApplicationUrlRepairPreview, TheUrlIsSentAsABrowserWouldWriteIt) {
    const std::string recovery =
        R"({"action":"url-repair","actionName":"URL repair","canCancel":true,"completedSteps":[],"holdsWriters":false,)"
        R"("isOpen":true,"isRunning":false,"phase":"review","phaseName":"review","recoveringState":false,)"
        R"("status":"pending","statusName":"pending","uuid":"rec-1","workloadName":"shop","workloadUuid":"app-1",)"
        R"("writeAttempt":0,"writeRetryRequested":false})";
    FakeApi api;
    api.expect("POST", kDetailsApp + "/url-repair/preview").body(R"({"sourceUrl":"http://old.example/"})")
        .respond_json(201, recovery);
    // The preview is sent even with --dry-run and without --confirm: the output shows recovery
    // rec-1, which can only come from the reply.
    auto sent = run_harbrix(app_args(api, "url-repair-preview", {"--source-url", "  HTTP://OLD.Example:80  ", "--dry-run"}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, "  URL repair pending  phase review\n  recovery rec-1\n");

    // A host without a scheme is refused as no URL, while a value of spaces only is treated as a
    // missing flag and gets a different message.
    for (const auto& [typed, message] :
         std::vector<std::pair<std::string, std::string>>{{"old.example", "--source-url [old.example] is not a URL."},
                                                          {"  ", "url-repair-preview needs --source-url."}}) {
        auto refused = run_harbrix(app_args(api, "url-repair-preview", {"--source-url", typed}));
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: " + message + "\n");
    }
}

}  // namespace
}  // namespace application_details_test
}  // namespace harbrix::testing
