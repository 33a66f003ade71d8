// `harbrix application routes`, `site-users`, `site-user <act>`, `site-access`,
// `site-access-set`, `site-access-rotate`, `updates`, `updates-pause` and `updates-resume`,
// against the fake API.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_site_test {
namespace {

using nlohmann::ordered_json;

// Drives the application's site commands through run_harbrix and compares text, JSON, errors and
// exit status exactly. The helper functions build the JSON bodies the fake API answers with, and
// often the expected JSON as well, so a field passed through unchanged is compared with its own
// source. Answers are registered before the run that uses them, and several for the same method
// and path are used up in the order registered. Exit status 1 stands for a refusal by the API; 2
// stands for a command that stopped itself or an answer it would not accept.
const std::string kSiteApp = kEnvironment + "/applications/app-1";

TEST(ApplicationRoutes, EmptyAndOneRoute) {
    FakeApi api;
    // An environment without routes still answers with its generations. The text form reduces that
    // to one sentence, while the JSON form keeps the whole page.
    const std::string empty =
        R"({"appliedGeneration":3,"desiredGeneration":3,"environmentUuid":"env-1","pending":false,"routes":[]})";
    // The empty query demands a request without parameters. The answer is given twice, once for
    // the text run and once for the JSON run.
    api.expect("GET", kEnvironment + "/application-routes").query("").times(2).respond_json(200, empty);
    EXPECT_EQ(run_harbrix(args(api, {"application", "routes", "env-1"})).out, "This environment has no path routes.\n");
    // ordered_json keeps keys in insertion order and compares them in that order, so this also
    // pins kind before page.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "application", "routes", "env-1"})).out),
              (ordered_json{{"kind", "routes"}, {"page", ordered_json::parse(empty)}}));

    // Desired generation 5 is ahead of applied 4 and pending is true, which gives "generation 5
    // applied 4" and the "(change outstanding)" note in the heading.
    const std::string one =
        R"({"appliedGeneration":4,"desiredGeneration":5,"environmentUuid":"env-1","pending":true,"routes":[)"
        R"({"canonical":true,"domainUuid":null,"path":"/shop","rewrite":"none","sourceWorkloadUuid":"app-1",)"
        R"("targetWorkloadUuid":"app-2","url":"https://example.com/shop","uuid":"r-1"}]})";
    api.expect("GET", kEnvironment + "/application-routes").times(2).respond_json(200, one);
    EXPECT_EQ(run_harbrix(args(api, {"application", "routes", "env-1"})).out,
              "Routes (1):  generation 5 applied 4  (change outstanding)\n"
              "  /shop  app-1 \u2192 app-2  canonical  https://example.com/shop\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "application", "routes", "env-1"})).out);
    EXPECT_EQ(json["kind"], "routes");
    EXPECT_EQ(json["page"]["routes"][0]["uuid"], "r-1");

    // The slash in env/2 must be sent as %2F, or it would split the identifier into two path
    // segments. The error message prints the identifier as typed, and the X-Request-Id header
    // supplies its second line.
    api.expect("GET", "/api/v1/c/acme/hosting/environments/env%2F2/application-routes")
        .respond_json(403, R"({"message":"No."})", {{"X-Request-Id", "req-1"}});
    auto refused = run_harbrix(args(api, {"application", "routes", "env/2"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused environment env/2 application routes with 403\nRequest req-1\n");
}

// Builds one site user's record. The extra text is spliced in just before the closing brace, so it
// must start with a comma, as in ,"providerSyncMessage":"retrying".
std::string assignment(const std::string& email, const std::string& extra = "") {
    return R"({"createdAt":"c","email":")" + email +
           R"(","environmentSuspended":false,"providerSyncStatus":"pending","siteUserUuid":"su-1",)"
           R"("status":"active","updatedAt":"u","uuid":"as-1")" +
           extra + "}";
}

// One answer of the paged listing. The numbers go into its metadata unchecked, so a row can
// describe a page that contradicts itself or the request.
struct Page {
    std::string items;  // the rows, joined by commas
    long current;
    long last;
    long per_page;
    long total;
    int repeat = 1;  // the same answer for this many consecutive pages, numbered on from `current`
};

// A walk lists the answers in the order they are requested, then what the command prints and its
// exit status once it stops.
struct WalkCase {
    const char* name;
    std::vector<Page> pages;
    std::string out;
    std::string err;
    int status;
};

// Turns each walk into a queue of answers and runs the listing once over it. Rows are held back
// until the walk has succeeded: a walk that fails on page 2 or later must still leave standard
// output empty.
TEST(ApplicationSiteUsers, WalksEveryPageAndChecksItsMetadata) {
    const std::string row = assignment("a@example.com");
    const std::string with_message = assignment("b@example.com", R"(,"providerSyncMessage":"retrying")");
    const std::string cannot = " cannot be followed\n";
    // The heading takes its count from the metadata: the three-page walk prints 250 although four
    // rows arrive. A last page of 0, a page size of 0 or a negative total is refused on page 1,
    // and a page that answers with another number is refused too. In the last row repeat is 100,
    // so pages 1 to 100 are served, each claiming 101 pages, and the walk gives up without asking
    // for page 101.
    const WalkCase cases[] = {
        {"empty", {{"", 1, 1, 100, 0}}, "No site users.\n", "", 0},
        {"lastPage 0", {{"", 1, 0, 100, 0}}, "",
         "harbrix: the API answered page 1 of site users with page 1 of 0 (0 row(s), 100 per page), which" + cannot, 2},
        {"perPage 0", {{row, 1, 1, 0, 1}}, "",
         "harbrix: the API answered page 1 of site users with page 1 of 1 (1 row(s), 0 per page), which" + cannot, 2},
        {"negative total", {{row, 1, 1, 100, -1}}, "",
         "harbrix: the API answered page 1 of site users with page 1 of 1 (-1 row(s), 100 per page), which" + cannot,
         2},
        {"three pages counted by the last total",
         {{row, 1, 3, 100, 250}, {row + "," + with_message, 2, 3, 100, 250}, {row, 3, 3, 100, 250}},
         "Site users (250):\n  a@example.com  active  pending\n  a@example.com  active  pending\n"
         "  b@example.com  active  pending  retrying\n  a@example.com  active  pending\n",
         "", 0},
        {"page 2 answered as page 1", {{row, 1, 2, 100, 101}, {row, 1, 2, 100, 101}}, "",
         "harbrix: the API answered page 2 of site users with page 1 of 2 (101 row(s), 100 per page), which" + cannot,
         2},
        {"more than 100 pages", {{row, 1, 101, 100, 10100, 100}}, "",
         "harbrix: the API reported more than 100 pages of site users\n", 2},
    };
    for (const WalkCase& walk : cases) {
        SCOPED_TRACE(walk.name);
        FakeApi api;
        std::vector<std::string> queries;
        for (const Page& page : walk.pages) {
            for (int i = 0; i < page.repeat; ++i) {
                // The number the answer claims, which may differ from the page requested.
                const long number = page.current + i;
                // The requested page comes from how many queries are already queued, not from the
                // answer. In "page 2 answered as page 1" the second query is page=2 while its body
                // says currentPage 1.
                queries.push_back("page=" + std::to_string(queries.size() + 1) + "&perPage=100");
                api.expect("GET", kSiteApp + "/site-access/users")
                    .query(queries.back())
                    .respond_json(200, R"({"items":[)" + page.items + R"(],"meta":{"currentPage":)" +
                                           std::to_string(number) + R"(,"lastPage":)" + std::to_string(page.last) +
                                           R"(,"perPage":)" + std::to_string(page.per_page) + R"(,"total":)" +
                                           std::to_string(page.total) + "}}");
            }
        }
        auto run = run_harbrix(args(api, {"application", "site-users", "env-1", "app-1"}));
        EXPECT_EQ(run.out, walk.out);
        EXPECT_EQ(run.err, walk.err);
        EXPECT_EQ(run.status, walk.status);
        // Too few requests would mean the walk stopped early, too many that it went past the last
        // page or past an answer it should have refused.
        EXPECT_EQ(api.requests().size(), queries.size());
    }
}

TEST(ApplicationSiteUsers, JsonHoldsTheRowsWithoutPaging) {
    FakeApi api;
    api.expect("GET", kSiteApp + "/site-access/users")
        .respond_json(200, R"({"items":[)" + assignment("a@example.com") +
                               R"(],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1}})");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "application", "site-users", "env-1", "app-1"})).out);
    // Two keys, kind and assignments: the paging metadata does not reach the output.
    EXPECT_EQ(json.size(), 2u);
    EXPECT_EQ(json["kind"], "site-users");
    ASSERT_EQ(json["assignments"].size(), 1u);
    // The first key shows that a row keeps the field order of the API's answer.
    EXPECT_EQ(json["assignments"][0].begin().key(), "createdAt");
    EXPECT_TRUE(json["assignments"][0]["providerSyncMessage"].is_null());
}

// One act on a site user. An unset body or content_length leaves that part of the request
// unchecked, whereas an empty body string requires the request to have no content.
struct ActCase {
    std::vector<std::string> act;
    const char* method;
    std::string path;
    std::optional<std::string> body;           // the exact body; none for a bodiless act
    std::optional<std::string> content_length;  // checked when given
    int status;
    std::string out;
    std::string err;
    int exit;
};

// Builds a fresh API for each row, so a stub left over from one act cannot answer the next. A row
// with another status gets the same readable record as the 202 rows, which shows that the status
// alone decides.
TEST(ApplicationSiteUser, EachActSendsItsRequestAndOnly202Succeeds) {
    const std::string users = kSiteApp + "/site-access/users";
    const std::string line = "  a@example.com  active  pending\n";
    // The invited address loses its surrounding blanks, including the ideographic space U+3000,
    // but keeps its capitals. The identifier "as 1" is sent as as%201 and printed as typed. A 200
    // counts as an unreadable answer and exits with 2, while a 404 is a refusal and exits with 1.
    const ActCase cases[] = {
        {{"invite", "--email", " \u3000Ana@Example.COM "}, "POST", users, R"({"email":"Ana@Example.COM"})",
         std::nullopt, 202, "Invite Ana@Example.COM to sign in.\n" + line, "", 0},
        {{"remove", "as 1"}, "DELETE", users + "/as%201", "", std::nullopt, 202,
         "Remove as 1, which withdraws its access.\n" + line, "", 0},
        {{"resend", "as-1"}, "POST", users + "/as-1/resend-invitation", "", "0", 202,
         "Resend the invitation to as-1.\n" + line, "", 0},
        {{"refresh", "as-1"}, "POST", users + "/as-1/refresh", "", "0", 202,
         "Re-sync as-1's identity with the provider.\n" + line, "", 0},
        {{"invite", "--email", "ana@example.com"}, "POST", users, std::nullopt, std::nullopt, 200, "",
         "harbrix: the API answered the invitation of ana@example.com to application app-1 with 200 and a body this "
         "client could not read\n",
         2},
        {{"remove", "as-1"}, "DELETE", users + "/as-1", std::nullopt, std::nullopt, 200, "",
         "harbrix: the API answered site user as-1 of application app-1 with 200 and a body this client could not "
         "read\n",
         2},
        {{"resend", "as-1"}, "POST", users + "/as-1/resend-invitation", std::nullopt, std::nullopt, 404, "",
         "harbrix: the API refused the resent invitation to as-1 of application app-1 with 404\n", 1},
        {{"refresh", "as-1"}, "POST", users + "/as-1/refresh", std::nullopt, std::nullopt, 200, "",
         "harbrix: the API answered the re-sync of as-1 for application app-1 with 200 and a body this client could "
         "not read\n",
         2},
    };
    for (const ActCase& row : cases) {
        SCOPED_TRACE(row.act[0] + " answered " + std::to_string(row.status));
        FakeApi api;
        // Held by reference because the matchers that follow are added just for the fields the row
        // sets.
        Stub& stub = api.expect(row.method, row.path);
        if (row.body) stub.body(*row.body);
        if (row.content_length) stub.header("content-length", *row.content_length);
        // A content type is required just where a body is expected; for an empty body nothing is
        // asked about it.
        if (row.body && !row.body->empty()) stub.header("content-type", "application/json");
        stub.respond_json(row.status, row.status == 404 ? R"({"message":"No."})" : assignment("a@example.com"));
        std::vector<std::string> argv = args(api, {"application", "site-user", "env-1", "app-1"});
        argv.insert(argv.end(), row.act.begin(), row.act.end());
        argv.push_back("--confirm");
        auto run = run_harbrix(argv);
        EXPECT_EQ(run.out, row.out);
        EXPECT_EQ(run.err, row.err);
        EXPECT_EQ(run.status, row.exit);
    }
}

TEST(ApplicationSiteUser, RefusalsBeforeAnythingIsSent) {
    FakeApi api;
    // An address of blanks is treated as missing, and --dry-run does not get past that check.
    auto blank = run_harbrix(args(api, {"application", "site-user", "env-1", "app-1", "invite", "--email", " \t ",
                                        "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: site-user invite needs --email.\n");
    EXPECT_EQ(blank.status, 2);

    // Without --confirm the description goes to standard error and the status is 2, so a script
    // cannot take the unsent act for a success.
    auto unconfirmed = run_harbrix(args(api, {"application", "site-user", "env-1", "app-1", "refresh", "as-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Re-sync as-1's identity with the provider." + kNothingSent);
    EXPECT_EQ(unconfirmed.status, 2);

    // When both flags are given, --dry-run wins: sent is false and the outcome has no result.
    auto dry = run_harbrix(
        args(api, {"--json", "application", "site-user", "env-1", "app-1", "remove", "as-1", "--dry-run", "--confirm"}));
    EXPECT_EQ(ordered_json::parse(dry.out),
              (ordered_json{{"kind", "site-write"},
                            {"outcome", {{"sent", false}, {"description", "Remove as-1, which withdraws its access."}}}}));
    // Covers all three runs above at once, as they share this API.
    EXPECT_TRUE(api.requests().empty());
}

// Builds a site-access record in which the audience and its group path vary. The capabilities are
// fixed at view true and manage false, which is where the "This account may" line in the
// expectations comes from.
std::string access_record(const std::string& audience, const std::string& group_path = "/sites/shop") {
    return R"({"audienceGroupId":null,"audienceGroupPath":")" + group_path + R"(","audienceName":")" + audience +
           R"(","capabilities":{"manage":false,"view":true},"clientId":null,"environmentUuid":"env-1",)"
           R"("gatewayMessage":null,"gatewayReady":true,"hasLegacyAccess":false,"issuer":null,"protectionState":"held",)"
           R"("providerSyncMessage":null,"providerSyncStatus":"synced","requiredSignIn":true,"workloadUuid":"app-1"})";
}

// The first answer has an empty group path, so the text shows empty parentheses after the
// audience. The second answer serves the JSON run, which must return the record whole under
// access.
TEST(ApplicationSiteAccess, ShowInTextAndJson) {
    FakeApi api;
    api.expect("GET", kSiteApp + "/site-access").respond_json(200, access_record("shop-team", ""));
    api.expect("GET", kSiteApp + "/site-access").respond_json(200, access_record("shop-team"));
    EXPECT_EQ(run_harbrix(args(api, {"application", "site-access", "env-1", "app-1"})).out,
              "Audience: shop-team ()\nThis account may: view=true manage=false\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "application", "site-access", "env-1", "app-1"})).out);
    EXPECT_EQ(json.begin().key(), "kind");
    EXPECT_EQ(json["kind"], "site-access");
    EXPECT_EQ(json["access"]["workloadUuid"], "app-1");
    EXPECT_EQ(json["access"], ordered_json::parse(access_record("shop-team")));
}

// Flags for one change of the sign-in rule, the exact body they must lead to, and the sentence
// describing it.
struct SetCase {
    std::vector<std::string> flags;
    std::string body;
    std::string description;
};

// The body carries an audience in all rows, so when no audience is given the command must first
// read the current one and send it back, or the change could lose it.
TEST(ApplicationSiteAccess, SetReadsTheRuleFirstAndKeepsTheAudienceUnlessGivenOne) {
    // An audience taken from the API keeps its leading blank, because trimming it would name a
    // different audience. One given as a flag is trimmed, including the no-break space U+00A0, and
    // one made of blanks counts as not given.
    const SetCase cases[] = {
        {{"--sign-in", "on"}, R"({"audienceName":" shop team","requiredSignIn":true})",
         "Set sign-in required against audience \" shop team\"."},
        {{"--sign-in", "off", "--audience", "  partners\u00a0"}, R"({"audienceName":"partners","requiredSignIn":false})",
         "Set sign-in optional against audience \"partners\"."},
        {{"--sign-in", "on", "--audience", "   "}, R"({"audienceName":" shop team","requiredSignIn":true})",
         "Set sign-in required against audience \" shop team\"."},
    };
    for (const SetCase& row : cases) {
        SCOPED_TRACE(row.description);
        FakeApi api;
        // Three reads, one for each run below: the description names the audience, so even the
        // unconfirmed and dry runs need it. The PUT is registered for a single use.
        api.expect("GET", kSiteApp + "/site-access").times(3).respond_json(200, access_record(" shop team"));
        api.expect("PUT", kSiteApp + "/site-access")
            .body(row.body)
            .header("content-type", "application/json")
            .respond_json(200, access_record("partners"));
        std::vector<std::string> argv = args(api, {"application", "site-access-set", "env-1", "app-1"});
        argv.insert(argv.end(), row.flags.begin(), row.flags.end());

        auto unconfirmed = run_harbrix(argv);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + row.description + kNothingSent);
        EXPECT_EQ(unconfirmed.status, 2);

        argv.push_back("--dry-run");
        EXPECT_EQ(run_harbrix(argv).out, "Would: " + row.description + "\nNothing was sent (--dry-run).\n");
        // Both requests so far are reads; a PUT from either run would raise the count.
        EXPECT_EQ(api.requests().size(), 2u);

        // Replaces --dry-run rather than adding to it, so this run is able to send. The audience
        // printed afterwards comes from the PUT's answer: the first row sends " shop team" and
        // still shows partners.
        argv.back() = "--confirm";
        EXPECT_EQ(run_harbrix(argv).out,
                  row.description + "\nAudience: partners (/sites/shop)\nThis account may: view=true manage=false\n");
    }
}

TEST(ApplicationSiteAccess, SetFailsOnTheReadAndOnAnyStatusBut200) {
    FakeApi api;
    api.expect("GET", kSiteApp + "/site-access").respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "req-9"}});
    // The read comes first even for a dry run, so its 404 ends the command before any description
    // is printed.
    auto unread = run_harbrix(args(api, {"application", "site-access-set", "env-1", "app-1", "--sign-in", "on", "--dry-run"}));
    EXPECT_EQ(unread.err, "harbrix: the API refused the site access for application app-1 with 404\nRequest req-9\n");
    EXPECT_EQ(unread.out, "");
    EXPECT_EQ(unread.status, 1);

    api.expect("GET", kSiteApp + "/site-access").respond_json(200, access_record("shop"));
    // The body is a valid record, yet 201 is not the status this PUT expects, so the answer is
    // reported as unreadable with status 2.
    api.expect("PUT", kSiteApp + "/site-access").respond_json(201, access_record("shop"));
    auto created = run_harbrix(args(api, {"application", "site-access-set", "env-1", "app-1", "--sign-in", "on", "--confirm"}));
    EXPECT_EQ(created.err, "harbrix: the API answered the sign-in rule of application app-1 with 201 and a body this "
                           "client could not read\n");
    EXPECT_EQ(created.status, 2);
}

// Unlike setting the rule, rotating needs nothing from the current record, so its dry run makes no
// request at all. Here 201 is a success, the status that fails when setting the rule.
TEST(ApplicationSiteAccess, RotateAcceptsCreatedAndReadsNothingFirst) {
    const std::string description =
        "Rotate the sign-in edge's credentials. The edge rolls, so a session may re-authenticate.";
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"application", "site-access-rotate", "env-1", "app-1", "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    // A POST without content must still state a length of 0.
    api.expect("POST", kSiteApp + "/site-access/rotate")
        .header("content-length", "0")
        .body("")
        .respond_json(201, access_record("shop"));
    // In JSON a sent write adds the API's record as result, after sent and description.
    auto rotated = run_harbrix(args(api, {"--json", "application", "site-access-rotate", "env-1", "app-1", "--confirm"}));
    EXPECT_EQ(ordered_json::parse(rotated.out),
              (ordered_json{{"kind", "site-write"},
                            {"outcome",
                             {{"sent", true},
                              {"description", description},
                              {"result", ordered_json::parse(access_record("shop"))}}}}));

    // The blank in "app 1" is encoded as %20 in the path and left alone in the message.
    api.expect("POST", "/api/v1/c/acme/hosting/environments/env-1/applications/app%201/site-access/rotate")
        .respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"application", "site-access-rotate", "env-1", "app 1", "--confirm"}));
    EXPECT_EQ(missing.err, "harbrix: the API refused the sign-in edge of application app 1 with 404\n");
    EXPECT_EQ(missing.status, 1);
}

// Builds an update surface. The observation time is inserted as raw JSON, so a timestamp must be
// passed with its own quotes while the default null goes in bare. pausedAt follows the paused
// flag: a fixed time when paused, null otherwise.
std::string surface(bool paused, const std::string& observed_at = "null", bool can_manage = true) {
    return R"({"applicationUuid":"app-1","canManage":)" + std::string(can_manage ? "true" : "false") +
           R"(,"candidate":{"applicationUuid":"app-1","observedAt":)" + observed_at +
           R"(,"offeredRevision":null,"reason":"no_observation","servingRevision":null,"tagDecision":null,)"
           R"("trackedRef":null},"capabilities":{"promotionSupported":false,"unsupportedReason":null},)"
           R"("explanation":"Nothing observed yet.","pause":{"paused":)" +
           (paused ? "true" : "false") + R"(,"pausedAt":)" + (paused ? R"("2026-01-05T12:00:00Z")" : "null") + "}}";
}

TEST(ApplicationUpdates, ShowsFourLinesAndTheWholeSurfaceInJson) {
    FakeApi api;
    api.expect("GET", kSiteApp + "/updates").respond_json(200, surface(false));
    // Used twice, for the text run and the JSON run. The fraction and the +02:00 offset must come
    // out as received, so the time may not be parsed and reformatted; a null time reads "never"
    // instead.
    api.expect("GET", kSiteApp + "/updates").times(2).respond_json(200, surface(true, R"("2026-01-05T09:30:05.5+02:00")", false));
    EXPECT_EQ(run_harbrix(args(api, {"application", "updates", "env-1", "app-1"})).out,
              "Updates paused: false\nCan manage: true\nCandidate observed: never\nExplanation: Nothing observed yet.\n");
    EXPECT_EQ(run_harbrix(args(api, {"application", "updates", "env-1", "app-1"})).out,
              "Updates paused: true\nCan manage: false\nCandidate observed: 2026-01-05T09:30:05.5+02:00\n"
              "Explanation: Nothing observed yet.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "application", "updates", "env-1", "app-1"})).out),
              (ordered_json{{"kind", "updates"},
                            {"surface", ordered_json::parse(surface(true, R"("2026-01-05T09:30:05.5+02:00")", false))}}));

    api.expect("GET", kSiteApp + "/updates").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"application", "updates", "env-1", "app-1"}));
    EXPECT_EQ(missing.err, "harbrix: the API refused the update surface for application app-1 with 404\n");
    EXPECT_EQ(missing.status, 1);
}

// The closing sentence follows the paused field in the answer, not the act requested, so a resume
// that leaves updates paused says so.
TEST(ApplicationUpdates, PauseAndResumeReportTheStateAnswered) {
    const std::string pause =
        "Pause updates for application app-1: a push to its bound ref stops building it, and the release that is "
        "serving is unchanged.";
    const std::string resume =
        "Resume updates for application app-1: it may be a candidate again. Nothing is deployed by resuming.";
    FakeApi api;
    EXPECT_EQ(run_harbrix(args(api, {"application", "updates-pause", "env-1", "app-1", "--dry-run"})).out,
              "Would: " + pause + "\nNothing was sent (--dry-run).\n");
    auto unconfirmed = run_harbrix(args(api, {"application", "updates-resume", "env-1", "app-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + resume + kNothingSent);
    EXPECT_EQ(unconfirmed.status, 2);
    // Neither the dry run nor the unconfirmed one reads the surface first.
    EXPECT_TRUE(api.requests().empty());

    api.expect("POST", kSiteApp + "/updates/pause").header("content-length", "0").respond_json(200, surface(true));
    // The two resume answers are used in this order: the first reports updates running, the second
    // reports them still paused.
    api.expect("POST", kSiteApp + "/updates/resume").header("content-length", "0").respond_json(200, surface(false));
    api.expect("POST", kSiteApp + "/updates/resume").respond_json(200, surface(true));
    EXPECT_EQ(run_harbrix(args(api, {"application", "updates-pause", "env-1", "app-1", "--confirm"})).out,
              pause + "\nUpdates are paused; the release that is serving is unchanged.\n");
    EXPECT_EQ(run_harbrix(args(api, {"application", "updates-resume", "env-1", "app-1", "--confirm"})).out,
              resume + "\nUpdates are not paused; the release that is serving is unchanged.\n");
    // A resume answered as still paused counts as sent, and the result carries that surface for
    // the caller to inspect.
    auto still_paused = run_harbrix(args(api, {"--json", "application", "updates-resume", "env-1", "app-1", "--confirm"}));
    EXPECT_EQ(ordered_json::parse(still_paused.out),
              (ordered_json{{"kind", "updates-write"},
                            {"outcome", {{"sent", true}, {"description", resume}, {"result", ordered_json::parse(surface(true))}}}}));
    // The same answer again, now for the text form, where the description says "Resume" and the
    // sentence below it says updates are paused.
    api.expect("POST", kSiteApp + "/updates/resume").respond_json(200, surface(true));
    EXPECT_EQ(run_harbrix(args(api, {"application", "updates-resume", "env-1", "app-1", "--confirm"})).out,
              resume + "\nUpdates are paused; the release that is serving is unchanged.\n");

    // Pausing accepts 200 and not 201, the reverse of what the rotation test shows, so the
    // expected status belongs to each act.
    api.expect("POST", kSiteApp + "/updates/pause").respond_json(201, surface(true));
    auto created = run_harbrix(args(api, {"application", "updates-pause", "env-1", "app-1", "--confirm"}));
    EXPECT_EQ(created.err, "harbrix: the API answered the update pause of application app-1 with 201 and a body this "
                           "client could not read\n");
    EXPECT_EQ(created.status, 2);
}

}  // namespace
}  // namespace application_site_test
}  // namespace harbrix::testing
