// `harbrix environment site-insights-page-recheck`, `-page-recheck-status`, `-search`,
// `-search-connect`, `-search-disconnect`, `-verify`, `-audit` and `-fix`, and the site-access
// and storage-choice reads, against the fake API.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace environment_site_checks_test {
namespace {

using nlohmann::ordered_json;

// Stem of the site paths used below; a test adds its own suffix, such as `/search` or
// `/page-rechecks`. It suits ids that need no escaping. Tests with a slash in the site id spell
// out the encoded segment themselves.
const std::string kSite = kEnvironment + "/site-insights/site-1";

// Puts the tail after the environment and site, so a test names just the flags it is about. The
// list is returned by value, which lets connect_args below extend it further.
std::vector<std::string> site_args(const FakeApi& api, const std::string& command,
                                   std::initializer_list<std::string> tail = {}) {
    std::vector<std::string> all = args(api, {"environment", command, "env-1", "--site", "site-1"});
    all.insert(all.end(), tail);
    return all;
}

// Builds the platform's reply by plain concatenation. `state` goes in unescaped, so it must hold
// no quote or backslash, and `rest` follows a comma, so it must hold at least one complete member.
// The default gives two empty rule lists and leaves `checkedAt` out, which the tests below use as
// the case of an absent time.
std::string recheck(const std::string& state, const std::string& rest = R"("fixedRules":[],"openRules":[])") {
    return R"({"recheckUuid":"rc-1","requestedAt":"2026-12-01T10:00:00Z","state":")" + state +
           R"(","url":"https://shop.example/",)" + rest + "}";
}

// --- page rechecks ---------------------------------------------------------------------------

TEST(SitePageRecheck, AnAddressThatDoesNotParseIsRefusedBeforeAnything) {
    FakeApi api;
    // The address is judged ahead of the gate: a dry run gets the same status and message as a
    // confirmed send, and no reply has been set up on the fake for either.
    for (auto gate : {"--dry-run", "--confirm"}) {
        auto refused = run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "shop.example/p", gate}));
        EXPECT_EQ(refused.status, 2) << gate;
        EXPECT_EQ(refused.err, "harbrix: --url shop.example/p is not a page address.\n") << gate;
    }
    // Here the scheme and host are well formed, but a port has to fit in 16 bits, so 99999 is over
    // the limit of 65535 and the whole address fails to parse.
    EXPECT_EQ(run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "http://shop.example:99999/"})).err,
              "harbrix: --url http://shop.example:99999/ is not a page address.\n");
}

TEST(SitePageRecheck, DryRunShowsTheAddressAsTypedAndASendCarriesItsSerialization) {
    FakeApi api;
    // The description repeats the address as the user typed it, with its capitals and without a
    // final slash. The normalized form shows up later, in the request body.
    const std::string description = "check https://Shop.Example again for site site-1 on environment env-1";
    auto unconfirmed = run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "https://Shop.Example"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // With both gates present `--dry-run` wins, so adding it to a confirmed command line turns the
    // write into a preview.
    auto dry = run_harbrix(
        site_args(api, "site-insights-page-recheck", {"--url", "https://Shop.Example", "--dry-run", "--confirm"}));
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    auto dry_json = ordered_json::parse(
        run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "https://Shop.Example", "--dry-run", "--json"}))
            .out);
    // The whole dump is compared, so member order counts as well as content. An unsent outcome has
    // no `result` member at all. Dumping the description through ordered_json adds the quotes and
    // any escapes it needs.
    EXPECT_EQ(dry_json.dump(), R"({"kind":"site-insights-page-recheck","outcome":{"sent":false,"description":)" +
                                   ordered_json(description).dump() + "}}");

    api.expect("POST", kSite + "/page-rechecks")
        .body(R"({"url":"https://shop.example/"})")
        .header("content-type", "application/json")
        .match(one_json_accept)
        .respond_json(202, recheck("queued"));
    auto sent = run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "https://Shop.Example", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The text after the description comes from the reply: its id is repeated as the `--recheck`
    // value for the follow-up read.
    EXPECT_EQ(sent.out, description +
                            "\nCheck rc-1 of https://shop.example/ is queued. Read it with "
                            "site-insights-page-recheck-status --recheck rc-1.\n");

    // Any scheme the parser accepts is for the platform to judge.
    api.expect("POST", kSite + "/page-rechecks").body(R"({"url":"mailto:Web@Shop.Example"})").respond_json(202, recheck("checked"));
    auto other = run_harbrix(
        site_args(api, "site-insights-page-recheck", {"--url", "mailto:Web@Shop.Example", "--confirm", "--json"}));
    auto document = ordered_json::parse(other.out);
    // The reply had no `checkedAt`, and it appears as null instead of being dropped. Members come
    // out in the client's own order, not in the order of the reply, which began with
    // `recheckUuid`.
    EXPECT_EQ(document["outcome"]["result"].dump(),
              R"({"checkedAt":null,"fixedRules":[],"openRules":[],"recheckUuid":"rc-1",)"
              R"("requestedAt":"2026-12-01T10:00:00Z","state":"checked","url":"https://shop.example/"})");
}

TEST(SitePageRecheck, OnlyA202IsAnAnswer) {
    FakeApi api;
    // The body is the same one that is accepted with 202, so the status alone makes this
    // unreadable. Standard output stays empty: not even the description is printed when the
    // outcome is unknown.
    api.expect("POST", kSite + "/page-rechecks").respond_json(200, recheck("queued"));
    auto wrong = run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "https://shop.example/", "--confirm"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, "harbrix: the API answered the page check with 200 and a body this client could not read\n");

    // A refusal by the API exits with 1, where an answer the client cannot use exits with 2. The
    // message takes the field names from the keys of `errors`.
    api.expect("POST", kSite + "/page-rechecks")
        .respond_json(422, R"({"message":"Not on the site.","errors":{"url":["elsewhere"]}})", {{"X-Request-Id", "req-7"}});
    auto refused = run_harbrix(site_args(api, "site-insights-page-recheck", {"--url", "https://other.example/", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    // Compares the first line alone, so the lines that may follow it are left open. If there is no
    // newline, find returns npos and substr keeps the whole text.
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "harbrix: the API refused the page check with 422 in url");
}

TEST(SitePageRecheckStatus, ReadsEvenUnderDryRunAndReportsEveryState) {
    FakeApi api;
    // `--dry-run` does not hold back a read: the request goes out and its answer is printed. A
    // check in state `failed` is still a successful read, hence status 0.
    api.expect("GET", kSite + "/page-rechecks/rc-1").match(one_json_accept).respond_json(200, recheck("failed"));
    auto failed = run_harbrix(site_args(api, "site-insights-page-recheck-status", {"--recheck", "rc-1", "--dry-run"}));
    EXPECT_EQ(failed.status, 0);
    EXPECT_EQ(failed.out, "The check of https://shop.example/ failed. Try again later.\n");

    // Passing `rest` replaces the default rule lists, so both have to be given again beside
    // `checkedAt`. Fixed rules are joined with a comma, and an empty list prints as `none`.
    api.expect("GET", kSite + "/page-rechecks/rc-1")
        .respond_json(200, recheck("checked", R"("checkedAt":"2026-12-01T10:05:00Z","fixedRules":["a","b"],"openRules":[])"));
    EXPECT_EQ(run_harbrix(site_args(api, "site-insights-page-recheck-status", {"--recheck", "rc-1"})).out,
              "Checked https://shop.example/ at 2026-12-01T10:05:00Z\n  fixed  a, b\n  open   none\n");
    // The default reply has no `checkedAt`, so even a finished check must cope without a time and
    // prints `unknown`.
    api.expect("GET", kSite + "/page-rechecks/rc-1").respond_json(200, recheck("checked"));
    EXPECT_EQ(run_harbrix(site_args(api, "site-insights-page-recheck-status", {"--recheck", "rc-1"})).out,
              "Checked https://shop.example/ at unknown\n  fixed  none\n  open   none\n");

    api.expect("GET", kSite + "/page-rechecks/rc-1").respond_json(200, recheck("queued"));
    auto json = ordered_json::parse(
        run_harbrix(site_args(api, "site-insights-page-recheck-status", {"--recheck", "rc-1", "--json"})).out);
    // The read puts the check directly under `recheck`, where the write has it under
    // `outcome.result`.
    EXPECT_EQ(json["kind"], "site-insights-page-recheck-status");
    EXPECT_EQ(json["recheck"]["state"], "queued");

    // A state the client does not know makes the whole reply unreadable instead of being passed
    // through, so a new state on the platform needs a change in the client first.
    api.expect("GET", kSite + "/page-rechecks/rc-1").respond_json(200, recheck("paused"));
    auto unknown = run_harbrix(site_args(api, "site-insights-page-recheck-status", {"--recheck", "rc-1"}));
    EXPECT_EQ(unknown.status, 2);
    // Calling rfind with position 0 is a prefix test: it can match at the very start or not at
    // all. The rest of the message is left open, and the full text is shown on failure.
    EXPECT_EQ(unknown.err.rfind("harbrix: the API answered the page check with 200", 0), 0u) << unknown.err;
}

// --- search connections ----------------------------------------------------------------------

const std::string kSearchConnection =
    R"({"property":"sc-domain:shop.example","provider":"google","status":"active","importedThrough":"2026-11-30",)"
    R"("lastImportedAt":"2026-12-01T03:00:00Z"})";

TEST(SiteSearch, ShowsProvidersTheGrantLineAndEachConnection) {
    FakeApi api;
    // The grant line appears because the reply carries a service account address, even though
    // Google itself is not configured. An empty connection list gets a line of its own.
    api.expect("GET", kSite + "/search")
        .match(one_json_accept)
        .respond_json(200, R"({"account":{"bingConfigured":true,"googleConfigured":false,)"
                           R"("googleServiceAccountEmail":"import@kestrin.example"},"connections":[]})");
    EXPECT_EQ(run_harbrix(site_args(api, "site-insights-search")).out,
              "Google: unavailable\n"
              "  Grant import@kestrin.example access in Search Console before connecting a property.\n"
              "Bing: weekly imports\n"
              "No connected search providers.\n");

    // The same data in other shapes: `account` as an array read by position (Bing flag, Google
    // flag, address), and a status written as an object whose single key is the state. Both must
    // decode like the plain forms, so reordering the account members in the client would swap the
    // two providers here.
    const std::string two = R"({"account":[false,true,null],"connections":[)" + kSearchConnection +
                            R"(,{"property":"https://shop.example/","provider":"bing","status":{"pending":null}}]})";
    // Two uses, one for the text run and one for the JSON run.
    api.expect("GET", kSite + "/search").times(2).respond_json(200, two);
    // With a null address the grant line is gone. The last line of a connection depends on its
    // status: an active one points to the report, a pending one says to wait. Absent import dates
    // print as `unknown`.
    EXPECT_EQ(run_harbrix(site_args(api, "site-insights-search")).out,
              "Google: daily imports\n"
              "Bing: unavailable\n"
              "google \u00b7 active \u00b7 sc-domain:shop.example\n"
              "  Imported through 2026-11-30 \u00b7 last imported 2026-12-01T03:00:00Z\n"
              "  Read the site report for search coverage.\n"
              "bing \u00b7 pending \u00b7 https://shop.example/\n"
              "  Imported through unknown \u00b7 last imported unknown\n"
              "  Wait for the first import.\n");
    auto json = ordered_json::parse(run_harbrix(site_args(api, "site-insights-search", {"--json"})).out);
    EXPECT_EQ(json["kind"], "site-insights-search");
    // The array has become named members again, so a script reading the JSON sees one shape
    // whichever form the platform sent.
    EXPECT_EQ(json["search"]["account"].dump(),
              R"({"bingConfigured":false,"googleConfigured":true,"googleServiceAccountEmail":null})");
    // The object status is flattened to the string `pending`, and the two dates the reply left out
    // are present as null.
    EXPECT_EQ(json["search"]["connections"][1].dump(),
              R"({"importedThrough":null,"lastImportedAt":null,"property":"https://shop.example/","provider":"bing",)"
              R"("status":"pending"})");

    // A missing `connections` is not taken for an empty list. Otherwise a broken reply would look
    // like a site with no search providers.
    api.expect("GET", kSite + "/search").respond_json(200, R"({"account":{"bingConfigured":true,"googleConfigured":true}})");
    EXPECT_EQ(run_harbrix(site_args(api, "site-insights-search")).err,
              "harbrix: the API answered the site's search configuration with 200 and a body this client could not "
              "read: the body carried no `connections` field\n");
}

// The tail has no default here, so a caller has to say which gate it means. Provider and property
// are passed on untouched, including blanks, which the trimming cases rely on.
std::vector<std::string> connect_args(const FakeApi& api, const std::string& provider, const std::string& property,
                                      std::initializer_list<std::string> tail) {
    std::vector<std::string> all = site_args(api, "site-insights-search-connect", {"--provider", provider, "--property", property});
    all.insert(all.end(), tail);
    return all;
}

TEST(SiteSearchConnect, GoogleSendsNoKeyAndBingReadsItOnlyToSend) {
    FakeApi api;
    // Blanks and a tab surround the key and blanks lie inside it. The outer ones must go and the
    // inner ones stay, giving `bing key 1`.
    const RunOptions with_key{.env = {{"HARBRIX_BING_API_KEY", "  bing key 1 \t"}}};
    // The key is in the environment of this run too, yet the exact body match allows nothing but
    // the property. That property was typed with a blank on either side and is sent trimmed.
    api.expect("PUT", kSite + "/search/google")
        .body(R"({"property":"sc-domain:shop.example"})")
        .header("content-type", "application/json")
        .match(one_json_accept)
        .respond_json(200, kSearchConnection);
    auto google = run_harbrix(connect_args(api, "google", " sc-domain:shop.example ", {"--confirm"}), with_key);
    EXPECT_EQ(google.err, "");
    EXPECT_EQ(google.out,
              "connect google search for site site-1 on environment env-1\n"
              "google \u00b7 active \u00b7 sc-domain:shop.example\n"
              "  Imported through 2026-11-30 \u00b7 last imported 2026-12-01T03:00:00Z\n"
              "  Read the site report for search coverage.\n");

    // No key is passed to this run, and it still succeeds: a preview does not need the secret, so
    // it does not ask for it.
    auto dry = run_harbrix(connect_args(api, "bing", "https://shop.example/", {"--dry-run"}));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "Would: connect bing search for site site-1 on environment env-1\nNothing was sent (--dry-run).\n");

    // A key that is empty or becomes empty after trimming counts as missing. The expectation for
    // the Bing path is added only after these runs.
    for (const char* unset : {"", " \t "}) {
        const RunOptions blank{.env = {{"HARBRIX_BING_API_KEY", unset}}};
        auto missing = run_harbrix(connect_args(api, "bing", "https://shop.example/", {"--confirm"}), blank);
        EXPECT_EQ(missing.status, 2);
        EXPECT_EQ(missing.err, "harbrix: Set HARBRIX_BING_API_KEY to connect Bing.\n");
    }
    EXPECT_EQ(run_harbrix(connect_args(api, "bing", "https://shop.example/", {"--confirm"})).status, 2);

    // Key and property travel together in the body, the key already trimmed. The reply is a good
    // connection with status 201, and this command reads 200 alone.
    api.expect("PUT", kSite + "/search/bing")
        .body(R"({"apiKey":"bing key 1","property":"https://shop.example/"})")
        .respond_json(201, kSearchConnection);
    auto created = run_harbrix(connect_args(api, "bing", "https://shop.example/", {"--confirm"}), with_key);
    EXPECT_EQ(created.status, 2);
    EXPECT_EQ(created.out, "");
    EXPECT_EQ(created.err,
              "harbrix: the API answered the search connection with 201 and a body this client could not read\n");
    // States the rule apart from the wording above: whatever the error says, it must not contain
    // the key.
    EXPECT_EQ(created.err.find("bing key"), std::string::npos);

    // A property of blanks is trimmed to nothing and then counts as not given. Unlike the missing
    // Bing key, this stops a dry run as well.
    for (const char* gate : {"--confirm", "--dry-run"}) {
        auto blank = run_harbrix(connect_args(api, "google", "  ", {gate}));
        EXPECT_EQ(blank.status, 2) << gate;
        EXPECT_EQ(blank.err, "harbrix: --property is required.\n") << gate;
    }
}

TEST(SiteSearchConnect, TheBingKeyNeverCrossesThePlainNetwork) {
    // This key has no blanks at its ends, so trimming leaves it as it is and the search for it in
    // the error text covers the exact value.
    const RunOptions with_key{.env = {{"HARBRIX_BING_API_KEY", "bing-secret-key"}}};
    // The arguments are written out because the plain `http` address is the point of the test. The
    // refusal has status 2, the client's own, not the 1 of an API refusal.
    auto refused = run_harbrix({"--api-url", "http://api.example/api/v1", "--token", "t", "--company", "acme",
                                "environment", "site-insights-search-connect", "env-1", "--site", "site-1",
                                "--provider", "bing", "--property", "p", "--confirm"},
                               with_key);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.find("bing-secret-key"), std::string::npos) << refused.err;
}

TEST(SiteSearchDisconnect, SendsNoAcceptAndReadsOnly204) {
    FakeApi api;
    // The text keeps the site id as typed, `s/1`, and names the data that will be lost, so the
    // warning is seen both before and after the gate.
    const std::string description =
        "disconnect bing search for site s/1 on environment env-1. Imported search numbers for this provider will be "
        "deleted.";
    // Builds its own argument list because the site here is `s/1`, while site_args is fixed to
    // `site-1`.
    auto disconnect = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> all =
            args(api, {"environment", "site-insights-search-disconnect", "env-1", "--site", "s/1", "--provider", "bing"});
        all.insert(all.end(), tail);
        return run_harbrix(all);
    };
    EXPECT_EQ(disconnect({}).err, "harbrix: " + description + kNothingSent);
    EXPECT_EQ(disconnect({"--dry-run"}).out, "Would: " + description + "\nNothing was sent (--dry-run).\n");

    // The slash in the id must be sent as `%2F`. Left bare, it would split the id into two path
    // segments and address something else.
    const std::string path = kEnvironment + "/site-insights/s%2F1/search/bing";
    // The matcher wants no Accept header and no body. It covers two requests, the text run and the
    // JSON run that follow.
    api.expect("DELETE", path)
        .match([](const RecordedRequest& r) { return r.header_count("accept") == 0 && r.body.empty(); })
        .times(2)
        .respond(204);
    EXPECT_EQ(disconnect({"--confirm"}).out, description + "\nSearch provider disconnected.\n");
    // A 204 has no content, so `result` is null. It is still present, which tells a sent write
    // from a dry run, where the member is missing.
    EXPECT_EQ(ordered_json::parse(disconnect({"--confirm", "--json"}).out).dump(),
              R"({"kind":"site-insights-search-disconnect","outcome":{"sent":true,"description":)" +
                  ordered_json(description).dump() + R"(,"result":null}})");

    // An empty JSON object parses well enough, but with 200 it is not the answer a deletion
    // expects, so the command does not claim that the provider was disconnected.
    api.expect("DELETE", path).respond(200, "{}");
    auto wrong = disconnect({"--confirm"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "harbrix: the API answered the search disconnection with 200 and a body this client could not read\n");
}

// --- verify, audit and fix -------------------------------------------------------------------

const std::string kInsightsOff = R"({"canManage":true,"enabled":false,"environmentUuid":"env-1","sites":[]})";

// One row of the table below. `command` holds the subcommand first and then any extra flags; it
// must not be empty, since the loop reads its first element and starts copying from the second.
// `path` is added to kSite, and `description` is the exact text the gate prints.
struct SiteWrite {
    std::vector<std::string> command;
    std::string path;
    std::string description;
};

TEST(SiteInsightsWrite, EachWriteIsGatedSentAndReadAsTheRefreshedInsights) {
    const SiteWrite writes[] = {
        {{"site-insights-verify"}, "/verify", "check the domain verification record of site site-1 on environment env-1"},
        {{"site-insights-audit"}, "/audit", "request a new site audit of site site-1 on environment env-1"},
        {{"site-insights-fix", "--fix", "compression"},
         "/fixes/compression",
         "apply the Hosting fix compression to site site-1 on environment env-1"},
    };
    for (const SiteWrite& write : writes) {
        // A new fake for each row, so expectations set for one write cannot answer another.
        FakeApi api;
        // Puts the environment and site between the subcommand and its extra flags. For the last
        // row this gives `environment site-insights-fix env-1 --site site-1 --fix compression`,
        // followed by the tail.
        auto run = [&](std::initializer_list<std::string> tail) {
            std::vector<std::string> all = args(api, {"environment", write.command[0], "env-1", "--site", "site-1"});
            all.insert(all.end(), write.command.begin() + 1, write.command.end());
            all.insert(all.end(), tail);
            return run_harbrix(all);
        };
        auto unconfirmed = run({});
        EXPECT_EQ(unconfirmed.status, 2) << write.path;
        EXPECT_EQ(unconfirmed.err, "harbrix: " + write.description + kNothingSent);
        EXPECT_EQ(run({"--dry-run", "--confirm"}).out, "Would: " + write.description + "\nNothing was sent (--dry-run).\n");
        // The three subcommands share the kind `site-insights-write`, so a script has to tell them
        // apart by the description.
        EXPECT_EQ(ordered_json::parse(run({"--dry-run", "--json"}).out).dump(),
                  R"({"kind":"site-insights-write","outcome":{"sent":false,"description":)" +
                      ordered_json(write.description).dump() + "}}");

        // The POST has no body but still declares a length of 0, so the receiving side need not
        // guess whether content follows.
        api.expect("POST", kSite + write.path)
            .match([](const RecordedRequest& r) { return r.body.empty() && r.header("content-length") == "0"; })
            .match(one_json_accept)
            .respond_json(200, kInsightsOff);
        // The reply is the site insights after the write, printed as the overview read prints
        // them. With `enabled` false that comes down to one line.
        EXPECT_EQ(run({"--confirm"}).out,
                  write.description + "\n  Site insights are not turned on for this platform.\n");
        api.expect("POST", kSite + write.path).respond_json(200, kInsightsOff);
        auto json = ordered_json::parse(run({"--confirm", "--json"}).out);
        EXPECT_EQ(json["kind"], "site-insights-write");
        EXPECT_EQ(json["outcome"]["result"]["enabled"], false);

        // Both codes mean success in HTTP and come with a good body, yet the command takes 200
        // alone. The message names the site, not the action that was tried.
        for (int status : {201, 204}) {
            api.expect("POST", kSite + write.path).respond_json(status, kInsightsOff);
            auto wrong = run({"--confirm"});
            EXPECT_EQ(wrong.status, 2);
            EXPECT_EQ(wrong.err, "harbrix: the API answered site site-1 on environment env-1 with " +
                                     std::to_string(status) + " and a body this client could not read\n");
        }
        // A 404 without a body still gives a full sentence, because the status is all the message
        // needs.
        api.expect("POST", kSite + write.path).respond(404);
        auto missing = run({"--confirm"});
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "harbrix: the API refused site site-1 on environment env-1 with 404\n");
    }
}

TEST(SiteInsightsWrite, SegmentsAreEncodedWhole) {
    FakeApi api;
    // Each id is encoded as a single segment: `e 1` becomes `e%201` and `s/1` becomes `s%2F1`,
    // while the hyphen in `http-cache` stays. The message below uses the raw ids. The refusal body
    // is not JSON, which must not hide the 403.
    api.expect("POST", "/api/v1/c/acme/hosting/environments/e%201/site-insights/s%2F1/fixes/http-cache")
        .respond_json(403, "not json");
    auto refused = run_harbrix(args(api, {"environment", "site-insights-fix", "e 1", "--site", "s/1", "--fix",
                                          "http-cache", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused site s/1 on environment e 1 with 403\n");
}

// --- the site-access and storage-choice reads ------------------------------------------------

const std::string kSiteAccess =
    R"({"audienceGroupPath":"/sites/shop","audienceName":"shop-team","capabilities":{"manage":true,"view":true},)"
    R"("environmentUuid":"env-1","gatewayReady":true,"hasLegacyAccess":false,"protectionState":"held",)"
    R"("providerSyncStatus":"synced","requiredSignIn":true})";

// One read and the ways it can fail. `what` is the phrase the errors use for it, and
// `missing_member_body` is a 200 reply that lacks just the member named in `missing_member`.
struct ReadCase {
    std::vector<std::string> command;  // the environment argument follows
    std::string path;
    std::string what;
    std::string missing_member_body;
    std::string missing_member;
};

TEST(EnvironmentReads, SiteAccessAndStorageChoiceFailAlike) {
    std::string without_audience = kSiteAccess;
    const std::string audience = R"("audienceName":"shop-team",)";
    // Cuts the member out together with its trailing comma, so what remains is valid JSON and the
    // missing member is the only fault. The text must match kSiteAccess exactly: if it is not
    // found, erase throws out_of_range.
    without_audience.erase(without_audience.find(audience), audience.size());
    const ReadCase reads[] = {
        {{"environment", "site-access"}, "/site-access", "environment e/1 site access", without_audience, "audienceName"},
        {{"environment", "storage", "get"}, "/storage", "the storage classes of environment e/1",
         R"([{"classes":[]}])", "volumeType"},
    };
    for (const ReadCase& read : reads) {
        FakeApi api;
        const std::string path = "/api/v1/c/acme/hosting/environments/e%2F1" + read.path;
        // The environment goes last, after one or two subcommand words, so the same lambda serves
        // `site-access` and `storage get`.
        auto run = [&] {
            std::vector<std::string> all = args(api, {});
            all.insert(all.end(), read.command.begin(), read.command.end());
            all.push_back("e/1");
            return run_harbrix(all);
        };
        // The message in the reply body is not repeated: the error is made from `what` and the
        // status.
        api.expect("GET", path).match(one_json_accept).respond_json(404, R"({"message":"No such environment."})");
        auto missing = run();
        EXPECT_EQ(missing.status, 1) << read.path;
        EXPECT_EQ(missing.err, "harbrix: the API refused " + read.what + " with 404\n");

        // A 204 is a success code but carries no data to show, so it counts as unreadable and
        // exits with 2.
        api.expect("GET", path).respond_json(204, "");
        auto empty = run();
        EXPECT_EQ(empty.status, 2) << read.path;
        EXPECT_EQ(empty.err, "harbrix: the API answered " + read.what + " with 204 and a body this client could not read\n");

        // The storage body fails inside an array element, yet the message names the field alone,
        // in the same form as for a top-level member.
        api.expect("GET", path).respond_json(200, read.missing_member_body);
        auto unreadable = run();
        EXPECT_EQ(unreadable.status, 2) << read.path;
        EXPECT_EQ(unreadable.err, "harbrix: the API answered " + read.what +
                                      " with 200 and a body this client could not read: the body carried no `" +
                                      read.missing_member + "` field\n");
    }

    FakeApi api;
    // An empty array is a proper answer, unlike the 204 above: it exits with 0 and says so in
    // words.
    api.expect("GET", kEnvironment + "/storage").respond_json(200, "[]");
    auto none = run_harbrix(args(api, {"environment", "storage", "get", "env-1"}));
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "This environment holds no claim yet.\n");
}

}  // namespace
}  // namespace environment_site_checks_test
}  // namespace harbrix::testing
