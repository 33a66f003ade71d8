// The `company` reads against the fake API: the account's companies, one company, the members
// and the activity log over several pages, the prices document and the signup stage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace company_reads_test {
namespace {

using nlohmann::ordered_json;

// Runs the `company` commands against a fake API and checks what they print and how they exit.
// Each test first registers the requests it expects with their answers, then runs the program,
// then compares the text or the parsed JSON. A path is often registered again with another answer
// later in the same test, so the earlier runs must have used up their answers first, and moving a
// run or changing a `times` count disturbs what follows. JSON answers are parsed as ordered_json
// because the order of the members is part of what is checked. Refusals by the API end with status
// 1, and answers the client cannot use end with status 2.
const std::string kAcme = "/api/v1/c/acme";

// Builds the paging part of a list answer. The page size is fixed at 100 to agree with the
// `perPage=100` the program asks for. Doubled braces are how fmt writes a single one, so meta(1,
// 2, 101) gives currentPage 1, lastPage 2, perPage 100 and total 101.
std::string meta(int current, int last, int total) {
    return fmt::format(R"({{"currentPage":{},"lastPage":{},"perPage":100,"total":{}}})", current, last, total);
}

TEST(CompanyList, KeepsTheOrderAndShowsTheRoleOnlyWhenKnown) {
    FakeApi api;
    // Beta stands before Acme, so a program that sorted the list would fail. Beta also has no
    // `role` member: the text then leaves out the brackets after the name, and the JSON still
    // carries the member, as null.
    const std::string companies =
        R"([{"name":"Beta Ltd","permissions":["company.view","billing.view"],"slug":"beta"},)"
        R"({"name":"Acme","permissions":[],"role":"Company Admin","slug":"acme"}])";
    // --company names no company for the list: the whole list is read, once per run.
    api.expect("GET", "/api/v1/me/companies").header("authorization", "Bearer t").times(2).respond_json(200, companies);
    auto text = run_harbrix(args(api, {"company", "list"}));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "Companies:\n  beta  Beta Ltd\n  acme  Acme  (Company Admin)\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "list"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "companies"}));
    EXPECT_EQ(json["kind"], "list");
    // The members come out in a fixed order with `role` before `slug`, even for the row that
    // arrived without a role.
    EXPECT_EQ(keys_of(json["companies"][0]), (std::vector<std::string>{"name", "permissions", "role", "slug"}));
    EXPECT_TRUE(json["companies"][0]["role"].is_null());
    EXPECT_EQ(json["companies"][0]["permissions"], ordered_json::parse(R"(["company.view","billing.view"])"));
    EXPECT_EQ(json["companies"][1]["slug"], "acme");

    // An empty list gets a sentence of its own in the text form. The JSON form keeps its usual
    // shape with an empty array, so a reader needs no special case.
    api.expect("GET", "/api/v1/me/companies").times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"company", "list"})).out, "This account belongs to no companies.\n");
    EXPECT_EQ(run_harbrix(args(api, {"--json", "company", "list"})).out,
              "{\n  \"kind\": \"list\",\n  \"companies\": []\n}\n");

    // This row has the same members as Beta's, and differs in kind only by a permission the client
    // does not know. That makes the whole answer unreadable, with status 2, rather than dropping
    // the permission or the row.
    api.expect("GET", "/api/v1/me/companies").respond_json(200, R"([{"name":"X","permissions":["nope"],"slug":"x"}])");
    auto unreadable = run_harbrix(args(api, {"company", "list"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err.rfind("harbrix: the API answered the companies list with 200 and a body", 0), 0u)
        << unreadable.err;
}

TEST(CompanyShow, TextJsonAndRefusals) {
    FakeApi api;
    // The logo is an object and the favicon is null, which the text form reduces to `present` and
    // `none`. The logo's addresses appear in the JSON form alone.
    const std::string company =
        R"({"favicon":null,"logo":{"expiresAt":"e","largeUrl":"l","thumbUrl":"t","url":"u"},"name":"Acme",)"
        R"("slug":"acme","strongAuthMode":"required"})";
    api.expect("GET", kAcme).header("accept", "application/json").times(2).respond_json(200, company);
    EXPECT_EQ(run_harbrix(args(api, {"company", "show"})).out, "acme  Acme\n  logo: present\n  favicon: none\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "show"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "company"}));
    EXPECT_EQ(keys_of(json["company"]),
              (std::vector<std::string>{"favicon", "logo", "name", "slug", "strongAuthMode"}));
    EXPECT_TRUE(json["company"]["favicon"].is_null());
    EXPECT_EQ(keys_of(json["company"]["logo"]), (std::vector<std::string>{"expiresAt", "largeUrl", "thumbUrl", "url"}));
    EXPECT_EQ(json["company"]["strongAuthMode"], "required");

    api.expect("GET", "/api/v1/c/my%20co")
        .respond_json(404, R"({"message":"No.","errors":{"slug":["x"],"name":["y"]}})", {{"X-Request-Id", "req-7"}});
    // Written out in full because it needs a different `--company`. The space is encoded as %20 in
    // the request path, but the error shows the name as typed. The fields are listed as `name,
    // slug` although the answer had `slug` first, its message "No." is not repeated, and the
    // X-Request-Id header becomes a line of its own.
    auto refused = run_harbrix({"--api-url", api.api_url(), "--token", "t", "--company", "my co", "company", "show"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused company my co with 404 in name, slug\nRequest req-7\n");
    EXPECT_EQ(refused.out, "");

    // A 204 is a success without a body, but this command needs a document to show, so it ends
    // with status 2 as an unreadable answer and not as a refusal.
    api.expect("GET", kAcme).respond(204);
    auto empty = run_harbrix(args(api, {"company", "show"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "harbrix: the API answered company acme with 204 and a body this client could not read\n");
}

// One member row, with `n` used for the month, the address, the name and the uuid. It must be a
// single digit from 1 to 9, since it follows a fixed 0 in the date: member(1) joined on 2026-01-01
// and is `Person 1` with uuid `u-1`.
std::string member(int n) {
    return fmt::format(R"({{"joinedAt":"2026-0{}-01T00:00:00Z","role":"Company Member","strongAuthEnrolled":false,)"
                       R"("user":{{"email":"p{}@acme.test","emailVerified":true,"name":"Person {}","uuid":"u-{}"}}}})",
                       n, n, n, n);
}

// The first answer says there are two pages, which makes the program ask for the second. Each page
// is registered for two runs, one for the text and one for the JSON.
TEST(CompanyMembers, WalksThePagesAndHeadsWithTheLastTotal) {
    FakeApi api;
    api.expect("GET", kAcme + "/members")
        .query("page=1&perPage=100")
        .times(2)
        .respond_json(200, R"({"items":[)" + member(1) + "]," + R"("meta":)" + meta(1, 2, 101) + "}");
    // The last page reports 3 though only two rows came: the header follows the API's count.
    api.expect("GET", kAcme + "/members")
        .query("page=2&perPage=100")
        .times(2)
        .respond_json(200, R"({"items":[)" + member(2) + "]," + R"("meta":)" + meta(2, 2, 101) + "}");
    auto text = run_harbrix(args(api, {"company", "members"}));
    EXPECT_EQ(text.out,
              "Members (101):\n  Person 1  <p1@acme.test>  (Company Member)\n  Person 2  <p2@acme.test>  (Company "
              "Member)\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "members"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "company", "members"}));
    EXPECT_EQ(json["company"], "acme");
    EXPECT_EQ(json["members"]["items"].size(), 2u);
    // The JSON form joins the rows of both pages into one list, and the paging part beside it is
    // the one from the last page read.
    EXPECT_EQ(json["members"]["meta"], ordered_json::parse(meta(2, 2, 101)));
    // `emailVerifiedAt` and `profilePicture` were not in the answer, yet they are members of the
    // output.
    EXPECT_EQ(keys_of(json["members"]["items"][0]["user"]),
              (std::vector<std::string>{"email", "emailVerified", "emailVerifiedAt", "name", "profilePicture", "uuid"}));

    api.expect("GET", kAcme + "/members").respond_json(200, R"({"items":[],"meta":)" + meta(1, 1, 0) + "}");
    EXPECT_EQ(run_harbrix(args(api, {"company", "members"})).out, "This company has no members.\n");

    // A second page that claims to be the first cannot be followed; nothing is printed.
    api.expect("GET", kAcme + "/members")
        .query("page=1&perPage=100")
        .respond_json(200, R"({"items":[)" + member(1) + "]," + R"("meta":)" + meta(1, 2, 101) + "}");
    api.expect("GET", kAcme + "/members")
        .query("page=2&perPage=100")
        .respond_json(200, R"({"items":[],"meta":)" + meta(1, 2, 101) + "}");
    // The first page was good and held a row, and still nothing reaches standard output. The rows
    // must therefore be held back until the last page has been read, so a reader cannot mistake
    // half a list for a whole one.
    auto stuck = run_harbrix(args(api, {"company", "members"}));
    EXPECT_EQ(stuck.status, 2);
    EXPECT_EQ(stuck.out, "");
    EXPECT_EQ(stuck.err,
              "harbrix: the API answered page 2 of company members with page 1 of 2 (101 row(s), 100 per page), "
              "which cannot be followed\n");
}

TEST(CompanyMember, OneMemberAndTheUserShownUnencoded) {
    FakeApi api;
    api.expect("GET", kAcme + "/members/u-1").respond_json(200, member(1));
    EXPECT_EQ(run_harbrix(args(api, {"company", "member", "u-1"})).out,
              "Person 1 <p1@acme.test>\n  role   Company Member\n  joined 2026-01-01T00:00:00Z\n");
    api.expect("GET", kAcme + "/members/u-1").respond_json(200, member(1));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "member", "u-1"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "member"}));
    EXPECT_EQ(keys_of(json["member"]), (std::vector<std::string>{"joinedAt", "role", "strongAuthEnrolled", "user"}));

    // An unencoded slash would split the identifier into two path segments and ask for something
    // else, hence %2F in the path. The error shows `a/b` as the user typed it.
    api.expect("GET", kAcme + "/members/a%2Fb").respond_json(404, R"({"message":"Not here."})");
    auto missing = run_harbrix(args(api, {"company", "member", "a/b"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused company acme member a/b with 404\n");
}

// One activity row. The actor is inserted as raw JSON, either an object or the word null, so it
// must not be put in quotes. The change has no `old` member, which the single-entry check below
// relies on, and `n` must be a single digit because it completes the day.
std::string entry(int n, bool actor) {
    return fmt::format(
        R"({{"actor":{},"changes":[{{"attribute":"name","new":"B"}}],"createdAt":"2026-05-0{}T10:00:00Z",)"
        R"("description":"Renamed {}","logName":"company","uuid":"a-{}"}})",
        actor ? R"({"email":"o@acme.test","emailVerified":false,"name":"Olive","uuid":"u-o"})" : "null", n, n, n);
}

TEST(CompanyActivity, TheWholeLogOverTwoPagesAndOneEntry) {
    FakeApi api;
    api.expect("GET", kAcme + "/activity")
        .query("page=1&perPage=100")
        .respond_json(200, R"({"items":[)" + entry(1, true) + "]," + R"("meta":)" + meta(1, 2, 150) + "}");
    api.expect("GET", kAcme + "/activity")
        .query("page=2&perPage=100")
        .respond_json(200, R"({"items":[)" + entry(2, false) + "]," + R"("meta":)" + meta(2, 2, 150) + "}");
    // The second entry has a null actor and is therefore shown as done by the platform. As with
    // the members, the number in the heading is the API's total, 150, and not the two rows
    // received.
    EXPECT_EQ(run_harbrix(args(api, {"company", "activity"})).out,
              "Activity (150):\n2026-05-01T10:00:00Z  Renamed 1  by Olive\n"
              "2026-05-02T10:00:00Z  Renamed 2  by the platform\n");

    // A word after `activity` asks for one entry instead of the log, and its space is encoded in
    // the path. Members the answer lacked, such as `event` and the `old` of a change, must appear
    // in the output.
    api.expect("GET", kAcme + "/activity/a%201").respond_json(200, entry(1, false));
    auto one = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "activity", "a 1"})).out);
    EXPECT_EQ(keys_of(one), (std::vector<std::string>{"kind", "company", "activity"}));
    EXPECT_EQ(keys_of(one["activity"]),
              (std::vector<std::string>{"actor", "changes", "companySlug", "createdAt", "description", "event",
                                        "impersonationSessionUuid", "logName", "originalOperator", "uuid"}));
    EXPECT_EQ(one["activity"]["changes"][0], ordered_json::parse(R"({"attribute":"name","new":"B","old":null})"));

    api.expect("GET", kAcme + "/activity").respond_json(200, R"({"items":[],"meta":)" + meta(1, 1, 0) + "}");
    EXPECT_EQ(run_harbrix(args(api, {"company", "activity"})).out, "No activity recorded.\n");
    api.expect("GET", kAcme + "/activity/a-9").respond_json(404, R"({"message":"No."})");
    EXPECT_EQ(run_harbrix(args(api, {"company", "activity", "a-9"})).err,
              "harbrix: the API refused company acme activity a-9 with 404\n");
}

TEST(CompanyPrices, OneDocumentInBothForms) {
    FakeApi api;
    // `yourPrice` arrives as an array and `listPrice` as an object. The array is read by position
    // as gross, net and VAT, so [0,-1,0] becomes grossCents 0, netCents -1 and vatCents 0, and the
    // negative amount is kept. The member `extra` is not known to the client and is dropped.
    const std::string prices =
        R"({"currency":"ZAR","items":[{"listPrice":{"grossCents":115,"netCents":100,"vatCents":15},"name":"Small",)"
        R"("packageKey":"s","priceSource":"free_allowance","product":"SUN","yourPrice":[0,-1,0]}],)"
        R"("quotedAt":"2026-05-01T00:00:00Z","extra":1})";
    api.expect("GET", kAcme + "/billing/prices").times(2).respond_json(200, prices);
    const std::string document =
        "{\n  \"currency\": \"ZAR\",\n  \"items\": [\n    {\n      \"listPrice\": {\n        \"grossCents\": 115,\n"
        "        \"netCents\": 100,\n        \"vatCents\": 15\n      },\n      \"name\": \"Small\",\n"
        "      \"packageKey\": \"s\",\n      \"priceSource\": \"free_allowance\",\n      \"product\": \"SUN\",\n"
        "      \"yourPrice\": {\n        \"grossCents\": 0,\n        \"netCents\": -1,\n        \"vatCents\": 0\n"
        "      }\n    }\n  ],\n  \"quotedAt\": \"2026-05-01T00:00:00Z\"\n}\n";
    // Without `--json` this command prints the document itself, indented. With it, the same
    // document sits under `prices` beside a `kind`.
    EXPECT_EQ(run_harbrix(args(api, {"company", "prices"})).out, document);
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "prices"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "prices"}));
    EXPECT_EQ(json["prices"], ordered_json::parse(document));

    api.expect("GET", kAcme + "/billing/prices")
        .respond_json(200, R"({"currency":"ZAR","items":[],"quotedAt":"q"})");
    EXPECT_EQ(run_harbrix(args(api, {"company", "prices"})).out,
              "{\n  \"currency\": \"ZAR\",\n  \"items\": [],\n  \"quotedAt\": \"q\"\n}\n");
    api.expect("GET", kAcme + "/billing/prices").respond_json(404, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"company", "prices"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the company prices with 404\n");
}

TEST(CompanySignupStatus, TheTwoRequiredMembersOnly) {
    FakeApi api;
    api.expect("GET", kAcme + "/signup-status")
        .times(2)
        .respond_json(200, R"({"nextAction":"choose-package","stage":"started","unknown":true})");
    // The stage is printed first although the answer has it second, and the unknown member is left
    // out. The optional members missing from the answer show as null in the JSON form below.
    EXPECT_EQ(run_harbrix(args(api, {"company", "signup-status"})).out, "started\nchoose-package\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "company", "signup-status"})).out);
    EXPECT_EQ(json, ordered_json::parse(
                        R"({"kind":"signup-status","status":{"blockedReason":null,"currency":null,)"
                        R"("environmentUuid":null,"monthlyPriceCents":null,"nextAction":"choose-package",)"
                        R"("packageKey":null,"stage":"started"}})"));
    EXPECT_EQ(keys_of(json["status"]).front(), "blockedReason");

    // Without `nextAction` the answer is unreadable even though its status is 200. The error names
    // the missing field, and the stage that did arrive is not enough.
    api.expect("GET", kAcme + "/signup-status").respond_json(200, R"({"stage":"started"})");
    auto missing = run_harbrix(args(api, {"company", "signup-status"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "harbrix: the API answered the signup status with 200 and a body this client could not read: the body "
              "carried no `nextAction` field\n");
}

// The stage and the next action are values, each on its own line: a line break in one shows as an
// escape on a terminal, so the next action cannot be forged.
TEST(CompanySignupStatus, ALineBreakInTheStageStaysOnItsLineOnATerminal) {
    FakeApi api;
    api.expect("GET", kAcme + "/signup-status")
        .times(2)
        .respond_json(200, R"({"nextAction":"choose-package","stage":"started\r\npay-now"})");
    const auto command = args(api, {"company", "signup-status"});
    // The body holds JSON escapes, which become a real carriage return and line feed once parsed.
    // On a terminal they are printed as visible backslash sequences, so the output keeps its two
    // lines. When the output is not a terminal, the next check expects the characters unchanged,
    // for a program that reads them.
    EXPECT_EQ(run_on_terminal(command).out, "started\\r\\npay-now\nchoose-package\n");
    EXPECT_EQ(run_harbrix(command).out, "started\r\npay-now\nchoose-package\n");
    api.verify();
}

}  // namespace
}  // namespace company_reads_test
}  // namespace harbrix::testing

namespace harbrix::testing {
namespace company_reads_test {
namespace {

// The list and the single email are separate commands, `sent-email` and `sent-email-show`, over
// the same path. The list is checked for the row's uuid, and its answer carries a `retentionDays`
// beside the usual paging part.
TEST(CompanySentEmail, ReadsTheResolvedCompanysArchive) {
    FakeApi api;
    const std::string row =
        R"({"contentRedacted":false,"kind":"client-alert","recipientAddress":"a@x.test","sentAt":"2026-12-01T10:00:00Z",)"
        R"("subject":"Alert","tags":[],"uuid":"e-1"})";
    api.expect("GET", kAcme + "/sent-emails")
        .respond_json(200, R"({"items":[)" + row + R"(],"meta":)" + meta(1, 1, 1) + R"(,"retentionDays":30})");
    auto list = run_harbrix(args(api, {"--json", "company", "sent-email"}));
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("\"e-1\""), std::string::npos) << list.out;

    // The slash in the identifier is encoded again, and the 404 gives status 1. Only the part of
    // the message that says what was refused is compared.
    api.expect("GET", kAcme + "/sent-emails/e%2F1").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"company", "sent-email-show", "e/1"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("the company sent email"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace company_reads_test
}  // namespace harbrix::testing
