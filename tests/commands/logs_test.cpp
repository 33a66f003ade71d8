// `harbrix logs` against the fake API: each history read's path and query (only the members
// given, in order, form-encoded), the live read with no query and its narrowing in both output
// forms, and the failures that name the subject as typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace logs_test {
namespace {

using nlohmann::ordered_json;

const std::string kHistory =
    R"({"detail":"","end":"E","entries":[{"kind":"delivery","message":"bounced","observedAt":"T1",)"
    R"("recipient":"a@b","resource":"mx"},{"container":"php","kind":"app","message":"\u001b[31mred",)"
    R"("observedAt":"T2","resource":"web","status":"500"}],"excludedEntries":4,"source":"loki","start":"S",)"
    R"("truncated":true})";
// `a@b` shows up as a column only in the row that has a recipient, and the second row's container
// and status are not printed at all. An empty detail still leaves `Detail: ` with its trailing
// space.
const std::string kHistoryText =
    "Source: loki  window S to E  truncated (4 line(s) excluded)\nDetail: \nEntries (2):\n"
    "  T1  delivery  mx  a@b  bounced\n  T2  app  web  \x1b[31mred\n";
// With `truncated` false and nothing excluded, the header ends right after the window, and an
// empty `entries` gives a sentence in place of the count.
const std::string kEmptyHistory =
    R"({"detail":"quiet","end":"E","entries":[],"excludedEntries":0,"source":"loki","start":"S","truncated":false})";

// The flags are typed in exactly the reverse of the order expected in the query, so the order on
// the wire cannot come from the command line.
TEST(LogsHistory, QueriesPerSubcommandInOrderAndFormEncoded) {
    FakeApi api;
    // Form encoding is visible in both dates: `:` becomes `%3A`, the `+` of the offset becomes
    // `%2B`, and the space in `E 1` becomes a bare `+`.
    api.expect("GET", kEnvironment + "/log-history")
        .query("start=2026-01-01T00%3A00%3A00%2B02%3A00&end=E+1&limit=500&application=app-1")
        .header("accept", "application/json")
        .respond_json(200, kHistory);
    // This and the next expectation share a path and differ only by query: no flags must give no
    // query at all, and `--end` alone must not bring empty `start` or `limit` members along.
    api.expect("GET", "/api/v1/c/acme/domains/d-1/dns/log-history").query("").respond_json(200, kEmptyHistory);
    api.expect("GET", "/api/v1/c/acme/domains/d-1/dns/log-history").query("end=x").respond_json(200, kEmptyHistory);
    api.expect("GET", "/api/v1/c/acme/email/domains/m-1/log-history").query("limit=3").respond_json(200, kHistory);

    auto environment = run_harbrix(args(api, {"logs", "environment", "env-1", "--application", "app-1", "--limit",
                                              "500", "--end", "E 1", "--start", "2026-01-01T00:00:00+02:00"}));
    EXPECT_EQ(environment.status, 0) << environment.err;
    // A pipe gets the bytes as the API sent them.
    EXPECT_EQ(environment.out, kHistoryText);
    EXPECT_EQ(run_harbrix(args(api, {"logs", "dns", "d-1"})).out,
              "Source: loki  window S to E\nDetail: quiet\nNo entries in this window.\n");
    EXPECT_EQ(run_harbrix(args(api, {"logs", "dns", "d-1", "--end", "x"})).status, 0);

    // `ordered_json` keeps members in the order they were printed. Plain `nlohmann::json` sorts
    // its keys, which would hide a change in output order from the comparisons below.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "logs", "mail", "m-1", "--limit", "3"})).out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"detail", "end", "entries", "excludedEntries", "source", "start",
                                              "truncated"}));
    keys.clear();
    // The API sent this entry with five members, yet seven are printed: the absent `container` and
    // `status` are written out as null.
    for (const auto& item : json["entries"][0].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"container", "kind", "message", "observedAt", "recipient", "resource",
                                              "status"}));
    EXPECT_TRUE(json["entries"][0]["container"].is_null());
    EXPECT_EQ(json["entries"][1]["status"], "500");
}

// The mail subject holds a slash, so it must travel as `a%2Fb` in the path but come back as `a/b`
// in the message. A 422 exits with 1 and names the field `limit` without its text `too big`; a 204
// has no body to parse and exits with 2.
TEST(LogsHistory, FailuresNameTheSubjectAsTyped) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/email/domains/a%2Fb/log-history")
        .respond_json(422, R"({"message":"bad","errors":{"limit":["too big"]}})", {{"X-Request-Id", "r-7"}});
    api.expect("GET", "/api/v1/c/acme/domains/d-1/dns/log-history").respond(204);
    api.expect("GET", kEnvironment + "/logs").respond(204);

    auto refused = run_harbrix(args(api, {"logs", "mail", "a/b", "--limit", "500"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the mail log history for a/b with 422 in limit\nRequest r-7\n");
    auto empty = run_harbrix(args(api, {"logs", "dns", "d-1"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the dns log history for domain d-1 with 204 and a body this client could "
              "not read\n");
    auto live = run_harbrix(args(api, {"logs", "live", "env-1"}));
    EXPECT_EQ(live.status, 2);
    EXPECT_EQ(live.err,
              "harbrix: the API answered the live output of environment env-1 with 204 and a body this client "
              "could not read\n");

    // The parser refuses a live limit outside 1 to 200 before anything is sent.
    EXPECT_EQ(run_harbrix(args(api, {"logs", "live", "env-1", "--limit", "201"})).status, 2);
}

// The `cron` entry has no `applicationUuid`, and the entries hold five, two and two lines, so the
// filter and the line limit each have something to cut and something to leave alone.
const std::string kLive =
    R"({"detail":"","entries":[{"applicationUuid":"app-1","container":"php","lines":["l1","l2","l3","l4","l5"],)"
    R"("name":"web","pod":"pod-a"},{"container":"cron","lines":["c1","c2"],"name":"jobs","pod":"pod-b"},)"
    R"({"applicationUuid":"app-1","container":"nginx","lines":["n1","n2"],"name":"edge","pod":"pod-c"}],)"
    R"("environmentUuid":"env-1","source":"kubernetes"})";

TEST(LogsLive, NarrowsByApplicationAndKeepsTheNewestLines) {
    FakeApi api;
    // Each of the four runs below must ask with an empty query, whatever `--application` and
    // `--limit` say, because the narrowing happens in the client after the answer arrives.
    api.expect("GET", kEnvironment + "/logs").times(4).query("").respond_json(200, kLive);

    // The limit counts per container, not in total: five lines shrink to `l3` to `l5`, while the
    // containers with two lines keep both.
    EXPECT_EQ(run_harbrix(args(api, {"logs", "live", "env-1", "--limit", "3"})).out,
              "Live output for env-1 (kubernetes)\n  pod-a/php (web):\n    l3\n    l4\n    l5\n"
              "  pod-b/cron (jobs):\n    c1\n    c2\n  pod-c/nginx (edge):\n    n1\n    n2\n");
    // An entry without an `applicationUuid` matches no application, so `pod-b` drops out. A limit
    // of 1 keeps the last line, `l5`, not the first.
    EXPECT_EQ(run_harbrix(args(api, {"logs", "live", "env-1", "--application", "app-1", "--limit", "1"})).out,
              "Live output for env-1 (kubernetes)\n  pod-a/php (web):\n    l5\n  pod-c/nginx (edge):\n    n2\n");
    EXPECT_EQ(run_harbrix(args(api, {"logs", "live", "env-1", "--application", "nope"})).out,
              "Live output for env-1 (kubernetes)\n");

    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "logs", "live", "env-1", "--application", "app-1", "--limit", "3"})).out);
    // An assertion rather than an expectation, because the lines below index into both entries.
    ASSERT_EQ(json["entries"].size(), 2u);
    EXPECT_EQ(json["entries"][0]["lines"], ordered_json::parse(R"(["l3","l4","l5"])"));
    EXPECT_EQ(json["entries"][1]["lines"], ordered_json::parse(R"(["n1","n2"])"));
    std::vector<std::string> keys;
    for (const auto& item : json["entries"][0].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"applicationUuid", "container", "lines", "name", "pod"}));
}

// The history test pins raw bytes on a pipe; this one needs a real terminal on the output side,
// which is why it goes through a tmux pane instead of `run_harbrix`. The line carries an escape
// and a bell, and neither may reach the screen.
TEST(LogsLive, ATerminalGetsNoControlCharactersFromTheContainers) {
    FakeApi api;
    api.expect("GET", kEnvironment + "/logs")
        .respond_json(200, R"({"detail":"","entries":[{"container":"php","lines":["\u001b[31mred\u0007 end"],)"
                           R"("name":"web","pod":"pod-a"}],"environmentUuid":"env-1","source":"kubernetes"})");
    TempDir config;
    // The pane takes one shell command line, so the paths and the URL are single-quoted. The fresh
    // config directory keeps any stored profile out of the run.
    TmuxPane pane(fmt::format("HARBRIX_CONFIG_HOME='{}' '{}' --api-url '{}' --token t --company acme logs live env-1",
                              config.str(), harbrix_binary(), api.api_url()));
    // Wait for the command to end before reading its status or searching the screen, or the check
    // could see a half-drawn pane.
    ASSERT_TRUE(pane.wait_for_end()) << pane.screen();
    EXPECT_EQ(pane.status(), 0);
    // The escape is gone, so its letters show as text instead of turning the rest red.
    EXPECT_NE(pane.screen().find("    [31mred end"), std::string::npos) << pane.screen();
}

}  // namespace
}  // namespace logs_test
}  // namespace harbrix::testing
