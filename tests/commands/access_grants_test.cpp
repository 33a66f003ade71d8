// `harbrix access grants`, `grant`, `un-grant`, `received` and `logins`, against the fake API.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "commands/access_fixtures.hpp"

namespace harbrix::testing {
namespace access_grants_test {
namespace {

using namespace access_fixtures;
using nlohmann::ordered_json;

const std::string kGrants = kAccess + "/grants";
// The text rows below take uuid, userEmail, username and status from it; userName, "Ann", shows up
// only in the JSON.
const std::string kGrant =
    R"({"accessUserUuid":"u-1","createdAt":null,"keyCount":2,"status":"active","userEmail":"ann@example.com",)"
    R"("userName":"Ann","userUuid":"p-1","username":"deploy","uuid":"g-1"})";
// Kept in lower case without braces, the form the expected request body holds; the grant test
// types the same uuid in two other spellings.
const std::string kUserUuid = "0f8e3a52-9c4d-4b1e-8a7f-6d5c4b3a2910";
const std::string kLoginUuid = "7a6b5c4d-3e2f-4a1b-9c8d-7e6f5a4b3c2d";

// `extra` lands right after the status object, so it is either empty or starts with a comma. With
// "" the answer names no grant and no revocation.
std::string grant_mutation(const std::string& extra) {
    return R"({"desiredGeneration":12,"revision":4,"status":)" + kStatus + extra + "}";
}

TEST(AccessGrants, OnePageWithTheApiTotal) {
    FakeApi api;
    // The page is empty although its total says 3: the sentence about no grants follows the items,
    // not the total.
    api.expect("GET", kGrants).query("").respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":15,"total":3}})");
    EXPECT_EQ(run_harbrix(args(api, {"access", "grants", "env-1"})).out, "No logins are granted to anybody yet.\n");

    // One item on page 1 of 17: the heading shows the API's total, 250, above the single row. The
    // answer is served twice, for the text run and the JSON run.
    api.expect("GET", kGrants).times(2).respond_json(
        200, R"({"items":[)" + kGrant + R"(],"meta":{"currentPage":1,"lastPage":17,"perPage":15,"total":250}})");
    EXPECT_EQ(run_harbrix(args(api, {"access", "grants", "env-1"})).out,
              "Login grants (250):\n  g-1  ann@example.com -> deploy  active\n");
    // The JSON form carries the items alone; the total that the text heading shows is not in it.
    auto document = ordered_json::parse(run_harbrix(args(api, {"--json", "access", "grants", "env-1"})).out);
    EXPECT_EQ(document, (ordered_json{{"kind", "grants"}, {"grants", ordered_json::array({ordered_json::parse(kGrant)})}}));
}

TEST(AccessGrant, UuidsAreCheckedOnlyWhenSendingAndSentLowerCase) {
    FakeApi api;
    // Neither "ann" nor "x" is a uuid, yet the dry run succeeds and puts both into the description
    // as typed.
    auto dry = run_harbrix(args(api, {"access", "grant", "env-1", "--user", "ann", "--access-user", "x", "--dry-run"}));
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out, "Would: Grant user ann the login x on this environment.\nNothing was sent (--dry-run).\n");
    EXPECT_TRUE(api.requests().empty());

    // Only the environment read is set up, no POST: the malformed --user has to stop the run
    // before a grant is sent, even though the login's uuid is well formed.
    expect_environment_read(api);
    auto malformed = run_harbrix(args(api, {"access", "grant", "env-1", "--user", "ann", "--access-user", kLoginUuid, "--confirm"}));
    EXPECT_EQ(malformed.status, 2);
    // rfind with position 0 matches at the start only, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(malformed.err.rfind("harbrix: --user and --access-user must be uuids: ", 0), 0u) << malformed.err;

    struct Case {
        std::string user;
        int status;
    };
    // Capitals and braces both have to reach the API as kUserUuid. The answers differ too: 200 and
    // 201 each count as a grant made.
    const Case cases[] = {{"0F8E3A52-9C4D-4B1E-8A7F-6D5C4B3A2910", 200}, {"{" + kUserUuid + "}", 201}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        expect_environment_read(api);
        // The 12 in the body is the desiredGeneration of the environment read set up just above.
        api.expect("POST", kGrants)
            .body(R"({"accessUserUuid":")" + kLoginUuid + R"(","desiredGeneration":12,"userUuid":")" + kUserUuid + R"("})")
            .respond_json(c.status, grant_mutation(R"(,"grant":)" + kGrant));
        auto run = run_harbrix(args(api, {"access", "grant", "env-1", "--user", c.user, "--access-user", kLoginUuid, "--confirm"}));
        // The description repeats the uuid as typed, capitals or braces included, while the body
        // has the plain form. The ending takes deploy and the address from the answer's grant.
        EXPECT_EQ(run.out, "Grant user " + c.user + " the login " + kLoginUuid +
                               " on this environment.\n  status reconciling  generation 12  revision 4  granted deploy "
                               "(ann@example.com)\n");
    }

    // grant_mutation("") holds no grant object. The run must then report the status and both uuids
    // on stderr instead of printing a success line; un-grant takes a body of this shape, under
    // 200, as "recorded".
    expect_environment_read(api);
    api.expect("POST", kGrants).respond_json(202, grant_mutation(""));
    EXPECT_EQ(run_harbrix(args(api, {"access", "grant", "env-1", "--user", kUserUuid, "--access-user", kLoginUuid, "--confirm"})).err,
              "harbrix: the API answered the grant of " + kLoginUuid + " to " + kUserUuid +
                  " with 202 and a body this client could not read\n");
}

TEST(AccessUnGrant, TheEndingSaysWhatTheAnswerDid) {
    FakeApi api;
    const std::string description = "Withdraw grant g-1. The login stays; only this account's access to it ends.";
    // With neither flag the refusal shows the description first, and not even the environment read
    // goes out.
    auto unconfirmed = run_harbrix(args(api, {"access", "un-grant", "env-1", "g-1"}));
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);
    EXPECT_TRUE(api.requests().empty());

    struct Case {
        std::string extra;
        std::string ending;
    };
    // The cases show which field decides the ending: a grant in the answer wins even with
    // revokedGrantUuid beside it, revokedGrantUuid alone gives "withdrawn g-1", and with neither
    // the ending is "recorded".
    const Case cases[] = {
        {R"(,"grant":)" + kGrant + R"(,"revokedGrantUuid":"g-1")", "granted deploy (ann@example.com)"},
        {R"(,"revokedGrantUuid":"g-1","revokedUsername":"deploy")", "withdrawn g-1"},
        {"", "recorded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        expect_environment_read(api);
        // A DELETE carries the generation in its query, where the grant's POST has it in the body;
        // 12 again comes from the environment read.
        api.expect("DELETE", kGrants + "/g-1").query("desiredGeneration=12").respond_json(200, grant_mutation(c.extra));
        EXPECT_EQ(run_harbrix(args(api, {"access", "un-grant", "env-1", "g-1", "--confirm"})).out,
                  description + "\n  status reconciling  generation 12  revision 4  " + c.ending + "\n");
    }

    expect_environment_read(api);
    api.expect("DELETE", kGrants + "/g-1").respond_json(200, grant_mutation(R"(,"revokedGrantUuid":"g-1")"));
    auto document = ordered_json::parse(run_harbrix(args(api, {"--json", "access", "un-grant", "env-1", "g-1", "--confirm"})).out);
    // The answer left out grant, revokedUserEmail and revokedUsername, and the result still lists
    // them as null. Comparing the dumped string pins the order of the keys as well as their
    // values.
    EXPECT_EQ(document["outcome"]["result"].dump(),
              R"({"desiredGeneration":12,"grant":null,"revision":4,"revokedGrantUuid":"g-1","revokedUserEmail":null,)"
              R"("revokedUsername":null,"status":)" + kStatus + "}");
}

// Has no host in its connection and no createdAt; the JSON checks below read both as null.
const std::string kReceived =
    R"({"accessUserUuid":"u-1","companyName":"Other","companySlug":"other","connection":{"available":false,)"
    R"("note":"Paused."},"environmentName":"Blog","environmentUuid":"env-9","grantUuid":"g-1","status":)" +
    kStatus + R"(,"username":"ann"})";

TEST(AccessReceived, NeedsNoCompanyAndRefusesOne) {
    FakeApi api;
    // No --company and no company lookup: the account may belong to any number of them.
    api.expect("GET", "/api/v1/me/hosting-access").query("").times(2).respond_json(
        200, R"({"items":[)" + kReceived + "," + R"({"accessUserUuid":"u-2","companyName":"Third","companySlug":"third",)"
                 R"("connection":{"available":true,"host":"sftp.third","note":""},"environmentName":"Shop",)"
                 R"("environmentUuid":"env-8","grantUuid":"g-2","status":)" +
                 kStatus + R"(,"username":"bob"}],"meta":{"currentPage":1,"lastPage":2,"perPage":2,"total":3}})");
    const std::vector<std::string> base{"--api-url", api.api_url(), "--token", "t"};
    // Copies `base` on each call, so the words of one run never carry over into the next.
    auto with = [&](std::initializer_list<std::string> tail) {
        std::vector<std::string> all = base;
        all.insert(all.end(), tail);
        return all;
    };
    // A row starts with the company's slug and the environment's name. With available false,
    // "unavailable" stands where the host would be, and the note "Paused." is not printed; nor is
    // the total of 3, though only two items came.
    EXPECT_EQ(run_harbrix(with({"access", "received"})).out,
              "  other/Blog  ann  unavailable  reconciling\n  third/Shop  bob  sftp.third  reconciling\n");
    auto document = ordered_json::parse(run_harbrix(with({"--json", "access", "received"})).out);
    EXPECT_EQ(document["kind"], "received");
    EXPECT_EQ(document["grants"].size(), 2u);
    EXPECT_TRUE(document["grants"][0]["connection"]["host"].is_null());
    EXPECT_TRUE(document["grants"][0]["createdAt"].is_null());

    // No answer is set up for this run: the option alone is enough for the refusal.
    auto refused = run_harbrix(with({"--company", "acme", "access", "received"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: --company only applies to company commands, and this command does not read it\n");

    api.expect("GET", "/api/v1/me/hosting-access").respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":15,"total":0}})");
    EXPECT_EQ(run_harbrix(with({"access", "received"})).out, "No environment logins are granted to this account.\n");
}

TEST(AccessLogins, TextJsonAndAMissingEnvironment) {
    FakeApi api;
    const std::string answer =
        R"({"detail":"Last 24 hours.","environmentUuid":"env-1","lines":["a ok","b failed","c ok"],"source":"sshd"})";
    // Served twice, once for the text run and once for the JSON run.
    api.expect("GET", kAccess + "/logins").times(2).respond_json(200, answer);
    EXPECT_EQ(run_harbrix(args(api, {"access", "logins", "env-1"})).out,
              "Source: sshd\nDetail: Last 24 hours.\n  a ok\n  b failed\n  c ok\n");
    // The JSON form equals the API's answer, without the "kind" that grants and received put in
    // front.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "access", "logins", "env-1"})).out),
              ordered_json::parse(answer));

    // With no lines, the source and detail rows stay and a sentence takes the place of the list.
    api.expect("GET", kAccess + "/logins")
        .respond_json(200, R"({"detail":"d","environmentUuid":"env-1","lines":[],"source":"s"})");
    EXPECT_EQ(run_harbrix(args(api, {"access", "logins", "env-1"})).out,
              "Source: s\nDetail: d\nNo login attempts recorded.\n");

    api.expect("GET", kAccess + "/logins").respond_json(404, R"({"message":"Gone."})");
    auto missing = run_harbrix(args(api, {"access", "logins", "env-1"}));
    // A refusal by the API ends with 1, unlike the 2 of a malformed uuid or a misplaced --company.
    // The message names the environment and the status; the API's own "Gone." is not in it.
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused environment env-1 logins with 404\n");
}

}  // namespace
}  // namespace access_grants_test
}  // namespace harbrix::testing
