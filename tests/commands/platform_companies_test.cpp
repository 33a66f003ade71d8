// `platform companies`, `platform company-activity(-show)` and `platform users` against the fake
// API: every page walked with its filters in order, the empty and failing walks, the entry text
// of an activity and the --company filter of the users list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace platform_companies_test {
namespace {

using nlohmann::ordered_json;

// Both list paths are plain constants; filters and page numbers are given separately through
// query(), so one path serves expectations for different pages.
const std::string kCompanies = "/api/v1/platform/companies";
const std::string kUsers = "/api/v1/platform/users";

// Wraps rows in the list envelope the client walks. The items are raw JSON pasted between
// brackets, so several rows need their commas from the caller and no rows give an empty array. The
// meta numbers are independent of the rows: tests send one row with a total of 150, or a page
// number that contradicts the request. The default of 100 per page agrees with the perPage=100 in
// the expected queries.
std::string page(const std::string& items, int current, int last, int total, int per_page = 100) {
    return R"({"items":[)" + items + R"(],"meta":{"currentPage":)" + std::to_string(current) + R"(,"lastPage":)" +
           std::to_string(last) + R"(,"perPage":)" + std::to_string(per_page) + R"(,"total":)" +
           std::to_string(total) + "}}";
}

// The slug is also worked into the name, so acme yields "Name acme". The admins are raw JSON
// objects placed inside the array.
std::string company(const std::string& slug, const std::string& admins = "") {
    return R"({"admins":[)" + admins + R"(],"createdAt":"2026-01-02T03:04:05Z","environmentCount":2,)"
           R"("memberCount":3,"name":"Name )" + slug + R"(","slug":")" + slug + R"("})";
}

// Page 1 reports a lastPage of 2, which is what makes the client ask for page 2. The heading's 150
// is the total from the meta, not the two rows received. Each page is expected twice because the
// text run and the JSON run both walk the whole list.
TEST(PlatformCompanies, WalksEveryPageWithItsFiltersInOrder) {
    FakeApi api;
    // The search text "a b&c" has to arrive as one value: the space becomes + and the ampersand
    // %26, since a bare & would begin a new parameter. The brackets of the filter names are
    // escaped as well. The leading & joins this onto the paging parameters.
    const std::string filters = "&filter%5Bsearch%5D=a+b%26c&state=active";
    api.expect("GET", kCompanies).query("page=1&perPage=100" + filters).times(2).respond_json(
        200, page(company("acme", R"({"email":"ann@acme.test","name":"Ann","uuid":"u-1"})"), 1, 2, 150));
    api.expect("GET", kCompanies).query("page=2&perPage=100" + filters).times(2).respond_json(
        200, page(company("beta"), 2, 2, 150));
    auto run = run_harbrix(platform(api, {"companies", "--search", "a b&c", "--state", "active"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Companies (150):\n"
              "  acme  Name acme  3 member(s)  2 environment(s)\n"
              "  beta  Name beta  3 member(s)  2 environment(s)\n");

    // This second walk uses up the remaining expected request for each page. ordered_json keeps
    // keys as they were printed, so the dump below also pins their order.
    auto json = ordered_json::parse(
        run_harbrix(platform(api, {"--json", "companies", "--search", "a b&c", "--state", "active"})).out);
    EXPECT_EQ(json["kind"], "companies");
    EXPECT_EQ(json["companies"][0].dump(),
              R"({"admins":[{"email":"ann@acme.test","name":"Ann","uuid":"u-1"}],"createdAt":"2026-01-02T03:04:05Z",)"
              R"("environmentCount":2,"memberCount":3,"name":"Name acme","slug":"acme"})");
    EXPECT_EQ(json["companies"][1]["admins"].dump(), "[]");
    api.verify();
}

// An empty list has its own sentence in text and an empty array in JSON, while a walk that fails
// leaves stdout empty and explains itself on stderr.
TEST(PlatformCompanies, EmptyListAndFailedWalksPrintNothingButTheirSentence) {
    FakeApi api;
    api.expect("GET", kCompanies).query("page=1&perPage=100").times(2).respond_json(200, page("", 1, 1, 0));
    EXPECT_EQ(run_harbrix(platform(api, {"companies"})).out, "No companies matched.\n");
    // Compared as raw text instead of being parsed, so the two-space indent and the final newline
    // are checked too.
    EXPECT_EQ(run_harbrix(platform(api, {"--json", "companies"})).out,
              "{\n  \"kind\": \"companies\",\n  \"companies\": []\n}\n");

    struct Case {
        std::string answer;
        int status;
        std::string err;
    };
    // Three answers with status 200 that still end the walk with exit status 2: a reply to page 1
    // that calls itself page 2, a current page 1 beyond a last page of 0, and a body without an
    // items field.
    const Case cases[] = {
        {page(company("acme"), 2, 2, 1), 2,
         "harbrix: the API answered page 1 of platform companies with page 2 of 2 (1 row(s), 100 per page), "
         "which cannot be followed\n"},
        {page("", 1, 0, 0), 2,
         "harbrix: the API answered page 1 of platform companies with page 1 of 0 (0 row(s), 100 per page), "
         "which cannot be followed\n"},
        {R"({"message":"no"})", 2,
         "harbrix: the API answered the platform companies with 200 and a body this client could not read: "
         "the body carried no `items` field\n"},
    };
    for (const Case& c : cases) {
        // The expectation is added right before its run, so each answer belongs to one command.
        api.expect("GET", kCompanies).respond_json(200, c.answer);
        auto run = run_harbrix(platform(api, {"companies"}));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // A refusal by the API exits with 1, unlike the unusable 200 answers above, which exit with 2.
    api.expect("GET", kCompanies).respond_json(403, R"({"message":"Forbidden."})");
    auto refused = run_harbrix(platform(api, {"companies"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the platform companies with 403\n");
    api.verify();
}

// The answers claim 101 pages (10100 rows at 100 each), one more than the client will follow. It
// fails with no rows printed rather than showing a partial list.
TEST(PlatformCompanies, StopsAfterOneHundredPages) {
    FakeApi api;
    for (int n = 1; n <= 100; ++n) {
        api.expect("GET", kCompanies)
            .query("page=" + std::to_string(n) + "&perPage=100")
            .respond_json(200, page(company("c" + std::to_string(n)), n, 101, 10100));
    }
    auto run = run_harbrix(platform(api, {"companies"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "harbrix: the API reported more than 100 pages of platform companies\n");
    // A count of exactly 100 shows that page 101 was not requested.
    EXPECT_EQ(api.requests().size(), 100u);
}

// The same person serves as actor and as original operator in the activity entries, so the two
// roles are told apart by where the output puts them.
const std::string kUser = R"({"email":"op@x.test","emailVerified":true,"emailVerifiedAt":null,"name":"Olga",)"
                          R"("profilePicture":null,"uuid":"op-1"})";

// The extra text is pasted in front of the uuid member, so when it is not empty it must end with a
// comma to keep the JSON valid. The changes argument is a complete JSON array.
std::string activity(const std::string& uuid, const std::string& extra, const std::string& changes = "[]") {
    return R"({"changes":)" + changes + R"(,"createdAt":"2026-03-01T10:00:00Z","description":"Updated )" + uuid +
           R"(","logName":"company",)" + extra + R"("uuid":")" + uuid + R"("})";
}

// Four entries cover the combinations of actor, impersonation session and original operator that
// decide the "by" line.
TEST(PlatformCompanyActivity, EntriesShowTheActorImpersonationAndChanges) {
    FakeApi api;
    // The slug acme/x must stay one path segment, so its slash is sent as %2F.
    const std::string path = "/api/v1/platform/companies/acme%2Fx/activity";
    // Without an actor the entry is credited to (system). One change has a null old value and the
    // other has no new value at all; both gaps print as a dash.
    const std::string system = activity("a-1", "", R"([{"attribute":"name","new":"Acme","old":null},)"
                                                   R"({"attribute":"plan","old":"small"}])");
    // A session without a named operator prints "on behalf of another operator". The event is
    // joined to the log name, giving company/updated.
    const std::string impersonated =
        activity("a-2", R"("actor":)" + kUser + R"(,"event":"updated","impersonationSessionUuid":"s-1",)");
    // Here the operator is known, so its email replaces the general wording.
    const std::string on_behalf = activity("a-3", R"("actor":)" + kUser +
                                                      R"(,"impersonationSessionUuid":"s-2","originalOperator":)" +
                                                      kUser + ",");
    // An original operator alone changes nothing: with no actor and no session the line stays "by
    // (system)".
    const std::string operator_only = activity("a-4", R"("originalOperator":)" + kUser + ",");
    api.expect("GET", path).query("page=1&perPage=100").respond_json(
        200, page(system + "," + impersonated + "," + on_behalf + "," + operator_only, 1, 1, 4));
    auto run = run_harbrix(platform(api, {"company-activity", "acme/x"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The escapes \xE2\x80\x94 are the UTF-8 bytes of the dash. A hex escape swallows any hex
    // digits that follow it, so the space after \x94 matters.
    EXPECT_EQ(run.out,
              "Activity (4):\n"
              "  2026-03-01T10:00:00Z  Updated a-1\n"
              "  company  by (system)\n"
              "  name: \xE2\x80\x94 -> Acme\n"
              "  plan: small -> \xE2\x80\x94\n"
              "  activity a-1\n"
              "  2026-03-01T10:00:00Z  Updated a-2\n"
              "  company/updated  by Olga <op@x.test> on behalf of another operator\n"
              "  activity a-2\n"
              "  2026-03-01T10:00:00Z  Updated a-3\n"
              "  company  by Olga <op@x.test> on behalf of op@x.test\n"
              "  activity a-3\n"
              "  2026-03-01T10:00:00Z  Updated a-4\n"
              "  company  by (system)\n"
              "  activity a-4\n");

    api.expect("GET", path).respond_json(200, page("", 1, 1, 0));
    EXPECT_EQ(run_harbrix(platform(api, {"company-activity", "acme/x"})).out, "No activity.\n");
    api.expect("GET", path).respond_json(200, page("", 1, 1, 0));
    // Parsing and dumping again drops the whitespace, leaving content and key order to compare.
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "company-activity", "acme/x"})).out).dump(),
              R"({"kind":"activity","activities":[]})");
    api.verify();
}

TEST(PlatformCompanyActivity, OneEntryAsTextAndJson) {
    FakeApi api;
    // In a path the space of "a 1" is sent as %20, whereas in a query the companies test expects
    // +.
    const std::string path = "/api/v1/platform/companies/acme/activity/a%201";
    const std::string entry = activity("a 1", "", R"([{"attribute":"name","new":"B","old":"A"}])");
    api.expect("GET", path).query("").times(2).respond_json(200, entry);
    auto run = run_harbrix(platform(api, {"company-activity-show", "acme", "a 1"}));
    EXPECT_EQ(run.out,
              "  2026-03-01T10:00:00Z  Updated a 1\n  company  by (system)\n  name: A -> B\n  activity a 1\n");
    // Optional members the answer left out, such as actor, event and companySlug, are printed as
    // null instead of being dropped.
    EXPECT_EQ(ordered_json::parse(run_harbrix(platform(api, {"--json", "company-activity-show", "acme", "a 1"})).out)
                  .dump(),
              R"({"kind":"activity-one","activity":{"actor":null,"changes":[{"attribute":"name","new":"B","old":"A"}],)"
              R"("companySlug":null,"createdAt":"2026-03-01T10:00:00Z","description":"Updated a 1","event":null,)"
              R"("impersonationSessionUuid":null,"logName":"company","originalOperator":null,"uuid":"a 1"}})");

    // The message names the id as it was typed, not in its escaped form.
    api.expect("GET", path).respond_json(404, R"({"message":"Not found."})");
    auto missing = run_harbrix(platform(api, {"company-activity-show", "acme", "a 1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "harbrix: the API refused activity a 1 with 404\n");
    api.verify();
}

std::string platform_user(const std::string& name) {
    return R"({"companies":[{"name":"Acme","slug":"acme"}],"createdAt":"c","email":")" + name +
           R"(@x.test","emailVerified":false,"name":")" + name + R"(","platformRoles":["User"],"uuid":"u-)" + name +
           R"("})";
}

// The middle page is empty, yet page 3 is still fetched: the walk is ended by lastPage, not by a
// page without rows.
TEST(PlatformUsers, OnlyTheCompanyOptionFiltersTheList) {
    FakeApi api;
    api.expect("GET", kUsers)
        .query("page=1&perPage=100&filter%5Bsearch%5D=ann&filter%5BcompanySlug%5D=acme")
        .respond_json(200, page(platform_user("ann"), 1, 3, 250));
    api.expect("GET", kUsers)
        .query("page=2&perPage=100&filter%5Bsearch%5D=ann&filter%5BcompanySlug%5D=acme")
        .respond_json(200, page("", 2, 3, 250));
    api.expect("GET", kUsers)
        .query("page=3&perPage=100&filter%5Bsearch%5D=ann&filter%5BcompanySlug%5D=acme")
        .respond_json(200, page(platform_user("bob"), 3, 3, 250));
    // This command line names no company itself, so the acme filter in the expected queries comes
    // from what args() adds; the later runs use platform() and expect no such filter.
    auto run = run_harbrix(args(api, {"platform", "users", "--search", "ann"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Users (250):\n  ann <ann@x.test>\n  bob <bob@x.test>\n");

    api.expect("GET", kUsers).query("page=1&perPage=100").respond_json(200, page(platform_user("ann"), 1, 1, 1));
    // With the company set in the environment alone, the expected query carries no company filter.
    // The role missing from the user's company is printed as null.
    auto json = ordered_json::parse(
        run_harbrix(platform(api, {"--json", "users"}), {.env = {{"HARBRIX_COMPANY", "acme"}}}).out);
    EXPECT_EQ(json.dump(), R"({"kind":"users","users":[{"companies":[{"name":"Acme","role":null,"slug":"acme"}],)"
                           R"("createdAt":"c","email":"ann@x.test","emailVerified":false,"name":"ann",)"
                           R"("platformRoles":["User"],"profilePicture":null,"uuid":"u-ann"}]})");

    api.expect("GET", kUsers).query("page=1&perPage=100").respond_json(200, page("", 1, 1, 0));
    EXPECT_EQ(run_harbrix(platform(api, {"users"})).out, "No users matched.\n");
    api.verify();
}

TEST(PlatformCommands, AMissingCredentialIsReportedBeforeAnything) {
    // Both commands have something else to complain about, a reason not given or a file that does
    // not exist. Neither complaint may appear, which shows that the missing token is noticed
    // first.
    for (const auto& tail : std::vector<std::vector<std::string>>{
             {"company-close", "acme"}, {"user-roles", "set", "--uuid", "u", "--file", "/nonexistent"}}) {
        std::vector<std::string> line{"--api-url", "http://127.0.0.1:9/api/v1", "platform"};
        line.insert(line.end(), tail.begin(), tail.end());
        auto run = run_harbrix(line);
        EXPECT_EQ(run.status, 2) << tail[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find("reason"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("platform roles"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace platform_companies_test
}  // namespace harbrix::testing
