// `harbrix domain` against the fake API: the list over several pages, one name, and the four
// writes with their gate, their bodies and the picking of the changed name from a page.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace domain_test {
namespace {

using nlohmann::ordered_json;

// The company in this path is `acme`, while the pages built below claim another one. Tests that
// print a company therefore show whether it came from the command's own settings or from the
// answer.
const std::string kDomains = "/api/v1/c/acme/domains";

// Builds one verified name with a current proof. The text in extra is spliced in after the uuid as
// raw JSON, so it has to start with a comma and hold complete members. Nothing is escaped, so the
// uuid and hostname must not contain quotes or backslashes.
std::string domain_json(const std::string& uuid, const std::string& hostname,
                        const std::string& extra = "") {
    return R"({"hostname":")" + hostname +
           R"(","proofCurrent":true,"status":"verified","statusName":"Verified",)" +
           R"("summary":{"managedDns":false,"placement":"none","releaseRefused":false,"websiteAttached":false},)" +
           R"("uuid":")" + uuid + "\"" + extra + "}";
}

// Wraps finished domain objects in a page. The page numbers and the total are passed in and not
// derived from the rows, so a test can state a total of 101 with one row, or a last page of 0. The
// slug "other" and canManage false differ from what the list prints as JSON.
std::string page_json(const std::vector<std::string>& domains, int current, int last, int total) {
    std::string rows;
    // The separator depends on rows still being empty, so the first domain gets no leading comma
    // and an empty list stays a valid [].
    for (const auto& domain : domains)
        rows += (rows.empty() ? "" : ",") + domain;
    return R"({"canManage":false,"companySlug":"other","domains":[)" + rows +
           R"(],"meta":{"currentPage":)" + std::to_string(current) + R"(,"lastPage":)" +
           std::to_string(last) + R"(,"perPage":100,"total":)" + std::to_string(total) + "}}";
}

// States two of the four permissions, one as true and one as false, and leaves the other two out.
// The text output has to keep three cases apart: yes, no and unknown.
const std::string kFull = domain_json(
    "d-1", "example.com",
    R"(,"canManageDns":false,"canViewDomain":true,"expiresAt":"2027-01-01","lastCheckDetail":"TXT found",)"
    R"("lastCheckedAt":"2026-01-02","ownershipRecord":{"instructions":"i","name":"_proof","purpose":"p",)"
    R"("type":"TXT","value":"abc"},"verifiedAt":"2026-01-02T00:00:00Z")");
// What kFull looks like as text. The status line uses statusName, not the lower-case status. Of
// the ownership record only type, name and value are shown. The date in lastCheckedAt does not
// appear here, although the list prints it.
const std::string kFullText =
    "example.com (d-1)\nStatus: Verified\nProof: current\nLast check: TXT found\nVerified: "
    "2026-01-02T00:00:00Z\n"
    "Expires: 2027-01-01\nOwnership record: TXT _proof = abc\n"
    "This account may: view=yes manage=unknown viewDns=unknown manageDns=no\n";

TEST(DomainList, WalksEveryPage) {
    FakeApi api;
    // The answer says page 1 of 2, which is what makes the command ask for a second page.
    api.expect("GET", kDomains)
        .query("page=1&perPage=100")
        .respond_json(
            200, page_json({domain_json("d-1", "a.example", R"(,"lastCheckedAt":"2026-01-01")")}, 1,
                           2, 101));
    // This row is written by hand because domain_json can only produce a verified name with a
    // current proof. It has no lastCheckedAt, which the list prints as "never checked".
    api.expect("GET", kDomains)
        .query("page=2&perPage=100")
        .respond_json(
            200,
            page_json({R"({"hostname":"b.example","proofCurrent":false,"status":"pending",)"
                       R"("statusName":"Pending","summary":{"managedDns":true,"placement":"x",)"
                       R"("releaseRefused":true,"websiteAttached":true},"uuid":"d-2"})"},
                      2, 2, 101));
    auto listed = run_harbrix(args(api, {"domain", "list"}));
    EXPECT_EQ(listed.status, 0) << listed.err;
    // The heading shows the total the API states, 101, although only two rows were delivered. The
    // rows of both pages follow under a single heading.
    EXPECT_EQ(listed.out,
              "Names (101):\na.example  Verified  proof current  2026-01-01\nb.example  Pending  "
              "proof stale  never "
              "checked\n");
}

TEST(DomainList, AnswersWithTheSettledCompany) {
    FakeApi api;
    api.expect("GET", kDomains)
        .query("page=1&perPage=100")
        .respond_json(200, page_json({}, 1, 1, 0));
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "domain", "list"})).out);
    // The page says "other" and canManage false, and the output says acme and true, so neither
    // value is copied from the answer. Comparing the dump also fixes the order of the members.
    EXPECT_EQ(json.dump(),
              R"({"kind":"domains","company":"acme","page":{"companySlug":"acme","canManage":true,)"
              R"("meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0},"domains":[]}})");
}

TEST(DomainList, SaysSoWhenNoNameIsHeld) {
    FakeApi api;
    // Page 1 of 1 without rows is a valid empty list, in contrast to the page in the next test.
    api.expect("GET", kDomains)
        .query("page=1&perPage=100")
        .respond_json(200, page_json({}, 1, 1, 0));
    EXPECT_EQ(run_harbrix(args(api, {"domain", "list"})).out, "No names held.\n");
}

TEST(DomainList, RefusesAPageThatCannotBeFollowed) {
    FakeApi api;
    // A last page of 0 lies before the current page 1, so the page contradicts itself. The command
    // refuses it with status 2 instead of treating it as an empty list, although the HTTP status
    // was 200.
    api.expect("GET", kDomains)
        .query("page=1&perPage=100")
        .respond_json(200, page_json({}, 1, 0, 0));
    auto refused = run_harbrix(args(api, {"domain", "list"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "harbrix: the API answered page 1 of company domains with page 1 of 0 (0 row(s), 100 "
              "per page), which "
              "cannot be followed\n");
}

TEST(DomainShow, TextSaysEveryStatedDetail) {
    FakeApi api;
    // A single name is answered as the bare domain object and not inside a page.
    api.expect("GET", kDomains + "/d-1")
        .header("accept", "application/json")
        .respond_json(200, kFull);
    EXPECT_EQ(run_harbrix(args(api, {"domain", "show", "d-1"})).out, kFullText);
}

// Details and permissions follow different rules in JSON: a detail the API did not state is
// printed as null, while a permission it did not state is left out.
TEST(DomainShow, JsonLeavesOutUnstatedPermissions) {
    FakeApi api;
    // domain_json without extra members states none of the optional details and none of the
    // permissions.
    api.expect("GET", kDomains + "/d-2").respond_json(200, domain_json("d-2", "b.example"));
    auto json =
        ordered_json::parse(run_harbrix(args(api, {"--json", "domain", "show", "d-2"})).out);
    EXPECT_EQ(json["kind"], "domain");
    // The keys are collected before the null check below, because operator[] on a non-const object
    // would create a missing "ownershipRecord" as null and hide its absence.
    std::vector<std::string> keys;
    for (const auto& item : json["domain"].items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "expiresAt", "hostname", "lastCheckDetail", "lastCheckedAt",
                        "ownershipRecord", "proofCurrent", "status", "statusName", "summary",
                        "uuid", "validationOverride", "verifiedAt", "verifiedThrough"}));
    EXPECT_TRUE(json["domain"]["ownershipRecord"].is_null());
}

TEST(DomainShow, ARefusalNamesTheDomainAsGiven) {
    FakeApi api;
    // The slash is sent as %2F so that the argument stays one path segment. The error message
    // shows a/b as it was typed, without the API's own text.
    api.expect("GET", kDomains + "/a%2Fb").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"domain", "show", "a/b"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused domain a/b with 404\n");
}

TEST(DomainReserve, TrimsAndLowerCasesThenPicksTheNameFromThePage) {
    const std::string description =
        "Reserve ex\u00e4mple.com for acme.\n"
        "  The API answers the ownership record to publish; nothing is delegated until it "
        "verifies.";
    FakeApi api;
    auto dry = run_harbrix(
        args(api, {"domain", "reserve", "--hostname", " Ex\u00c4mple.COM ", "--dry-run"}));
    EXPECT_EQ(dry.out, dry_text(description));
    auto unconfirmed =
        run_harbrix(args(api, {"domain", "reserve", "--hostname", "Ex\u00c4mple.COM"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    // A space and a tab trim down to nothing. The missing name is reported even in a dry run, so
    // the check comes before the gate.
    auto blank = run_harbrix(args(api, {"domain", "reserve", "--hostname", " \t", "--dry-run"}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err, "harbrix: Reserving a name needs --hostname.\n");

    // The body carries the lower-cased name as plain characters, neither escaped nor converted to
    // an ASCII form. The answer is a page of names and the new one is second, so the command has
    // to look it up by hostname and cannot take the first row.
    api.expect("POST", kDomains)
        .header("content-type", "application/json")
        .body("{\"hostname\":\"ex\u00e4mple.com\"}")
        .respond_json(201, page_json({domain_json("d-0", "other.example"),
                                      domain_json("d-9", "ex\u00e4mple.com")},
                                     1, 1, 2));
    auto sent = run_harbrix(
        args(api, {"domain", "reserve", "--hostname", " Ex\u00c4mple.COM ", "--confirm"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    // With no details stated, the lines for the last check, the verification and the expiry are
    // missing, while the ownership record and the permissions still get a line saying that nothing
    // is known.
    EXPECT_EQ(sent.out, description +
                            "\nex\u00e4mple.com (d-9)\nStatus: Verified\nProof: current\nOwnership "
                            "record: none held "
                            "yet\nThis account may: view=unknown manage=unknown viewDns=unknown "
                            "manageDns=unknown\n");

    // The answered name differs only in its capital E. The comparison is exact, so it does not
    // count as the reserved one. The API did accept the request, so the message sends the reader
    // to the list, and the exit status is 2.
    api.expect("POST", kDomains)
        .respond_json(201, page_json({domain_json("d-0", "Ex\u00e4mple.com")}, 1, 1, 1));
    auto missing = run_harbrix(
        args(api, {"domain", "reserve", "--hostname", "ex\u00e4mple.com", "--confirm"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "harbrix: The API accepted ex\u00e4mple.com but answered no domain for it; read "
              "`domain list` to see "
              "the result.\n");

    // Reserving succeeds with 201 only, so a readable page sent with 200 is refused.
    api.expect("POST", kDomains).respond_json(200, page_json({}, 1, 1, 0));
    auto wrong_status =
        run_harbrix(args(api, {"domain", "reserve", "--hostname", "a.example", "--confirm"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered the reservation of a.example with 200 and a body this "
              "client could not "
              "read\n");
}

TEST(DomainRelease, PicksTheUuidExactlyAsTyped) {
    const std::string description =
        "Release this name back to its owner.\n"
        "  What the platform holds for it stops being published; the name itself stays registered "
        "wherever it is.";
    FakeApi api;
    // A release posts an empty body and is answered with a page. The name is found by its uuid in
    // the second row.
    api.expect("POST", kDomains + "/d-1/release")
        .header("content-length", "0")
        .body("")
        .respond_json(200, page_json({domain_json("d-0", "x.example"), kFull}, 1, 1, 2));
    auto sent = run_harbrix(args(api, {"domain", "release", "d-1", "--confirm"}));
    EXPECT_EQ(sent.out, description + "\n" + kFullText);

    // The uuid goes into the path as typed, and the page holds d-1, not D-1. No row matches, so
    // the command says the release happened but exits with 2 because it cannot show the result.
    api.expect("POST", kDomains + "/D-1/release").respond_json(200, page_json({kFull}, 1, 1, 1));
    auto missing = run_harbrix(args(api, {"domain", "release", "D-1", "--confirm"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "harbrix: The name was released; read `domain list` to confirm.\n");

    // A dry run in JSON has "sent" and "description" and no "result".
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "domain", "release", "d-1", "--dry-run"})).out);
    // Dumping the description through ordered_json adds the quotes and turns its line break into
    // \n, which a plain concatenation would leave as invalid JSON.
    EXPECT_EQ(json, ordered_json::parse(R"({"sent":false,"description":)" +
                                        ordered_json(description).dump() + "}"));
}

TEST(DomainChallengeAndVerify, OutcomesAndTheirOneSuccessStatus) {
    FakeApi api;
    // A challenge is answered with the domain itself, so there is no page to search.
    api.expect("POST", kDomains + "/d-1/challenge").respond_json(200, kFull);
    EXPECT_EQ(run_harbrix(args(api, {"domain", "challenge", "d-1", "--confirm"})).out,
              "Re-issue this name's ownership proof.\n" + kFullText);
    // The same body with 201 is refused. Here 200 is the success status, the reverse of reserving
    // a name.
    api.expect("POST", kDomains + "/d-1/challenge").respond_json(201, kFull);
    EXPECT_EQ(run_harbrix(args(api, {"domain", "challenge", "d-1", "--confirm"})).status, 2);
    auto unconfirmed = run_harbrix(args(api, {"domain", "challenge", "d-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: Re-issue this name's ownership proof." + kNothingSent);

    // A check that ran but did not find the proof. It has no verifiedAt, which the JSON output
    // below fills in as null.
    const std::string check =
        R"({"checkedAt":"2026-01-03","detail":"no TXT","domainUuid":"d-1","hostname":"example.com",)"
        R"("matched":false,"result":"missing","resultName":"Missing"})";
    api.expect("POST", kDomains + "/d-1/verify").respond_json(200, check);
    auto verified = run_harbrix(args(api, {"domain", "verify", "d-1", "--confirm"}));
    // A proof that does not match is a result and not a failure, so the exit status stays 0.
    // Scripts have to read "matched" to learn the outcome.
    EXPECT_EQ(verified.status, 0);
    EXPECT_EQ(
        verified.out,
        "Check this name's ownership proof now.\n  example.com: not verified (Missing) no TXT\n");
    api.expect("POST", kDomains + "/d-1/verify").respond_json(200, check);
    auto json = ordered_json::parse(
        run_harbrix(args(api, {"--json", "domain", "verify", "d-1", "--confirm"})).out);
    // The result keeps the members as received and appends verifiedAt in its alphabetical place at
    // the end.
    EXPECT_EQ(
        json["result"].dump(),
        R"({"checkedAt":"2026-01-03","detail":"no TXT","domainUuid":"d-1","hostname":"example.com",)"
        R"("matched":false,"result":"missing","resultName":"Missing","verifiedAt":null})");
}

}  // namespace
}  // namespace domain_test
}  // namespace harbrix::testing
