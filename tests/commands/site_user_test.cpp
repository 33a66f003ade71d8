// `harbrix site-user` against the fake API: the list over pages with its flag tails, one site
// user with the provider's three states and a suspended environment, and disable and enable.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace site_user_test {
namespace {

using nlohmann::ordered_json;

// Each stub below hangs off this path: the list is the path itself, one user adds an encoded
// identifier, and a write adds `/disable` or `/enable` after that.
const std::string kUsers = "/api/v1/c/acme/hosting/site-users";

std::string row(const std::string& email, bool disabled, bool conflict, const std::string& enabled) {
    return fmt::format(R"({{"disabled":{},"email":"{}","instanceCount":2,"providerConflict":{},)"
                       R"("providerEnabled":{},"uuid":"su-{}"}})",
                       disabled, email, conflict, enabled, email.substr(0, 1));
}

// An empty `provider_enabled` leaves the key out altogether, while "null" sends it with a null
// value; the show test needs both. `status` belongs to the single instance and not to the user,
// and `disabled` is false whatever the caller asks for.
std::string user(const std::string& provider_enabled, const std::string& status = "active") {
    return fmt::format(
        R"({{"capabilities":{{"manage":false,"view":true}},"desiredRevision":7,"disabled":false,"email":"ann@x.test",)"
        R"("instances":[{{"applicationName":"shop","assignmentUuid":"as-1","environmentSuspended":true,)"
        R"("environmentUuid":"env-1","providerSyncStatus":"synced","status":"{}"}}],"providerConflict":false,)"
        R"({}"uuid":"su-1"}})",
        status, provider_enabled.empty() ? "" : R"("providerEnabled":)" + provider_enabled + ",");
}

// The text expected for a body from `user()` with status "active", so the two change together:
// revision 7, one environment, and the suspended suffix that `environmentSuspended` brings. There
// is no final newline; callers add it.
std::string detail(const std::string& provider) {
    return "ann@x.test\n  disabled         false\n  provider         " + provider +
           "\n  provider conflict false\n  revision         7\n  environments     1\n"
           "    shop  env-1  active  (environment suspended)";
}

TEST(SiteUserList, FlagTailsOverTwoPages) {
    FakeApi api;
    // Two answers per page, because the text run and the JSON run each walk the whole list.
    // `lastPage` of 2 is what sends the client on to the second page.
    api.expect("GET", kUsers)
        .query("page=1&perPage=100")
        .times(2)
        .respond_json(200, R"({"items":[)" + row("a@x.test", true, true, "null") + "," +
                               row("b@x.test", false, false, "true") +
                               R"(],"meta":{"currentPage":1,"lastPage":2,"perPage":100,"total":120}})");
    api.expect("GET", kUsers)
        .query("page=2&perPage=100")
        .times(2)
        .respond_json(200, R"({"items":[)" + row("c@x.test", false, true, "false") +
                               R"(],"meta":{"currentPage":2,"lastPage":2,"perPage":100,"total":120}})");
    EXPECT_EQ(run_harbrix(args(api, {"site-user", "list"})).out,
              "Site users (120):\n  a@x.test  2 environment(s)  disabled, provider conflict\n"
              "  b@x.test  2 environment(s)\n  c@x.test  2 environment(s)  provider conflict\n");
    // JSON output joins the items of both pages into one array, in page order, and drops the meta
    // block, which leaves two keys.
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "site-user", "list"})).out);
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json["kind"], "page");
    EXPECT_EQ(json["items"].size(), 3u);
    EXPECT_TRUE(json["items"][0]["providerEnabled"].is_null());
    EXPECT_EQ(json["items"][2]["providerEnabled"], false);

    // With no rows the text form is a sentence instead of a heading with zero. The JSON form keeps
    // its usual shape with an empty array, and comparing the raw string also pins indentation, key
    // order and the last newline.
    api.expect("GET", kUsers)
        .times(2)
        .respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})");
    EXPECT_EQ(run_harbrix(args(api, {"site-user", "list"})).out, "No site users.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "site-user", "list"})).out,
              "{\n  \"kind\": \"page\",\n  \"items\": []\n}\n");
}

TEST(SiteUserShow, ProviderStatesSuspendedInstanceAndUnknownWords) {
    FakeApi api;
    struct Case {
        std::string enabled;
        std::string shown;
    };
    // Null and a missing key both print as a dash, so an unknown provider state is never shown as
    // disabled. The streamed value tells which case failed.
    for (const Case& c : std::vector<Case>{{"true", "enabled"}, {"false", "disabled"}, {"null", "\u2014"}, {"", "\u2014"}}) {
        // The argument `su 1` has to reach the server as `su%201`, since a raw space cannot stand
        // in a request path.
        api.expect("GET", kUsers + "/su%201").respond_json(200, user(c.enabled));
        auto run = run_harbrix(args(api, {"site-user", "show", "su 1"}));
        EXPECT_EQ(run.out, detail(c.shown) + "\n") << c.enabled;
    }
    api.expect("GET", kUsers + "/su-1").respond_json(200, user("null"));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "site-user", "show", "su-1"})).out);
    EXPECT_EQ(json["kind"], "user");
    EXPECT_TRUE(json["user"]["providerEnabled"].is_null());
    EXPECT_TRUE(json["user"]["providerSyncedAt"].is_null());
    EXPECT_TRUE(json["user"]["instances"][0]["workloadUuid"].is_null());
    EXPECT_EQ(json["user"]["capabilities"], ordered_json::parse(R"({"manage":false,"view":true})"));

    // A status word the client does not know makes it reject the whole body, with exit status 2,
    // instead of printing the word. `rfind` with position 0 tests for a prefix, leaving the rest
    // of the message free.
    api.expect("GET", kUsers + "/su-1").respond_json(200, user("true", "archived"));
    auto unknown = run_harbrix(args(api, {"site-user", "show", "su-1"}));
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("harbrix: the API answered site user su-1 with 200 and a body this client could not "
                                "read",
                                0),
              0u)
        << unknown.err;

    // The refusal repeats the identifier as typed and the HTTP status; the server's own message
    // "No." is not printed.
    api.expect("GET", kUsers + "/nope").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"site-user", "show", "nope"})).err,
              "harbrix: the API refused site user nope with 404\n");
}

TEST(SiteUserWrites, DryRefusedSentAndA201) {
    FakeApi api;
    const std::string disable = "Disable this site account. It keeps its record and can be enabled again.";
    // `--dry-run` wins over `--confirm`. No stub exists yet at this point, so the three runs
    // before the first `expect` all have to finish without an answer from the API.
    EXPECT_EQ(run_harbrix(args(api, {"--dry-run", "--confirm", "site-user", "disable", "su-1"})).out,
              "Would: " + disable + "\nNothing was sent (--dry-run).\n");
    // Parsing both sides ignores whitespace, but `ordered_json` still compares keys in order.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--dry-run", "--json", "site-user", "enable", "su-2"})).out),
              ordered_json::parse(
                  R"({"kind":"write","outcome":{"sent":false,"description":"Enable this site account again."}})"));
    EXPECT_EQ(run_harbrix(args(api, {"site-user", "disable", "su-1"})).err, "harbrix: " + disable + kNothingSent);

    // A write without input still states its length: the body is empty and the header says 0.
    api.expect("POST", kUsers + "/su-1/disable")
        .header("content-length", "0")
        .body("")
        .respond_json(200, user("true"));
    // After the description comes the user as the API answered it. That is why `disabled` reads
    // false here even after a disable: the command prints the answer and does not assume the
    // effect of its request.
    EXPECT_EQ(run_harbrix(args(api, {"--confirm", "site-user", "disable", "su-1"})).out,
              disable + "\n" + detail("enabled") + "\n");
    api.expect("POST", kUsers + "/su-1/enable").respond_json(200, user("true"));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--confirm", "--json", "site-user", "enable", "su-1"})).out);
    EXPECT_EQ(json["kind"], "write");
    EXPECT_EQ(json["outcome"]["sent"], true);
    EXPECT_EQ(json["outcome"]["result"]["uuid"], "su-1");

    // The body is the same one that was accepted with 200 just above, so the 201 alone makes the
    // answer unreadable. The adoption writes, by contrast, accept both.
    api.expect("POST", kUsers + "/su-1/enable").respond_json(201, user("true"));
    auto created = run_harbrix(args(api, {"--confirm", "site-user", "enable", "su-1"}));
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.err, "harbrix: the API answered site user su-1 with 201 and a body this client could not read\n");
}

}  // namespace
}  // namespace site_user_test
}  // namespace harbrix::testing
