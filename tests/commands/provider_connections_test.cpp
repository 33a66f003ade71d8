// `harbrix provider-connections` against the fake API: the list with its retention filter, one
// connection, one check (a failed one printed, then failing), and the writes through the gate
// with the private request read only after it, limit options laid over the request, and the
// stored definition restated when only limits change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace provider_connections_test {
namespace {

using nlohmann::ordered_json;

// Base path shared by the expectations below; the tests append an id, an action or `/checks/k-1`
// to it.
const std::string kProviderConnections = "/api/v1/c/acme/hosting/provider/connections";
// Used both as the --environment value and inside check_answer, so the environment asked for and
// the one in the answer agree.
const std::string kConnectionEnvironment = "7d1e3f5a-9b2c-4d6e-8f0a-1b3c5d7e9f20";

// The sparse state: no name, limits partly off, a failed check, a public key still to install. The
// sshConnectionUuid is deliberately no UUID: show prints it as it is, while an update of limits
// alone sends null in its place.
const std::string kDraft =
    R"({"certificateHost":null,"connections":2,"createdAt":"t0","credentialType":"password","credentialVersion":1,)"
    R"("encrypted":false,"hasCredential":true,"host":"old.example","hostImports":1,"kind":"sftp",)"
    R"("lastFailureReason":"wrong-credentials","name":null,"port":22,"publicKey":"ssh-ed25519 AAAA",)"
    R"("requestsPerSecond":null,"retention":"single-use","retryWaitSeconds":30,"speedLimit":null,)"
    R"("sshConnectionUuid":"not-a-uuid","startPath":"/home/shop","status":"draft","updatedAt":"t1",)"
    R"("username":"shop","uuid":"c-1"})";
// Holds 19 members and leaves out certificateHost, lastFailureReason, publicKey, retryWaitSeconds
// and sshConnectionUuid among others, so 29 members in the output mean that the absent ones were
// filled in. Its uuid is c-2 even where it answers a write to c-1, which shows that the printed
// connection comes from the API's answer.
const std::string kVerifiedProvider =
    R"({"connections":1,"createdAt":"t0","credentialType":"private-key","credentialVersion":3,"encrypted":true,)"
    R"("hasCredential":true,"host":"files.example","hostImports":2,"kind":"ftps","name":"Old shop","port":990,)"
    R"("requestsPerSecond":2,"retention":"saved","speedLimit":"1M","startPath":"/","status":"verified",)"
    R"("updatedAt":"t1","username":"www","uuid":"c-2"})";

// With name null the second column falls back to the retention, "(single use)", and encrypted
// false adds ", not encrypted". List and show both start from this line.
const std::string kDraftLine = "  c-1  (single use)  sftp shop@old.example:22  draft, not encrypted";
const std::string kVerifiedLine = "  c-2  Old shop  ftps www@files.example:990  verified";

// The description line, then the connection as pretty JSON with all its 29 members.
void expect_description_then_connection(const std::string& out, const std::string& description,
                                        const std::string& uuid) {
    // rfind with position 0 is a prefix test: it yields 0 only if the output starts with the
    // description and an opening brace. ASSERT leaves this helper on a mismatch, so the substr
    // calls below cannot start past the end of a shorter output; the calling test itself goes on.
    ASSERT_EQ(out.rfind(description + "\n{\n", 0), 0u) << out;
    auto connection = ordered_json::parse(out.substr(description.size() + 1));
    // ASSERT above has made sure of the prefix, and size() + 1 skipped the description and its
    // newline, so the parsed text starts at the brace.
    EXPECT_EQ(connection.size(), 29u);
    EXPECT_EQ(connection["uuid"], uuid);
    // ordered_json keeps the members in the order read, so dumping again with an indent of two
    // must give the same bytes. This pins the indent, the single closing newline and that nothing
    // follows the JSON.
    EXPECT_EQ(out.substr(description.size() + 1), connection.dump(2) + "\n");
}

// Puts the tail after the command word, so a test that wants JSON passes "--json" as the first
// tail element, ahead of the subcommand.
std::vector<std::string> pc(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> all = args(api, {"provider-connections"});
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// Splices raw JSON text between fixed members. The caller passes at least one member, with no
// comma at either end, for example `"finished":true,"stages":[]`; an empty string would leave two
// commas in a row and invalid JSON.
std::string check_answer(const std::string& members) {
    return R"({"connectionUuid":"c-1","createdAt":"t0","environmentUuid":")" + kConnectionEnvironment + R"(",)" + members +
           R"(,"uuid":"k-1"})";
}

TEST(ProviderConnectionsList, RetentionFilterTextAndJson) {
    FakeApi api;
    // Without --retention no query goes out at all. The two equal expectations serve the text run
    // and the JSON run, which show an empty list differently: a sentence in text, `[]` in JSON.
    api.expect("GET", kProviderConnections).query("").header("accept", "application/json").respond_json(200, "[]");
    api.expect("GET", kProviderConnections).query("").respond_json(200, "[]");
    // The answer to the single-use filter also holds a saved connection, and both lines are
    // expected below. Filtering is left to the API; the command prints what it gets without
    // sifting it again.
    api.expect("GET", kProviderConnections)
        .query("retention=single-use")
        .respond_json(200, "[" + kDraft + "," + kVerifiedProvider + "]");
    api.expect("GET", kProviderConnections).query("retention=saved").respond_json(200, "[" + kVerifiedProvider + "]");

    auto none = run_harbrix(pc(api, {"list"}));
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "This company has no provider connections.\n");
    EXPECT_EQ(run_harbrix(pc(api, {"--json", "list"})).out, "[]\n");
    EXPECT_EQ(run_harbrix(pc(api, {"list", "--retention", "single-use"})).out,
              kDraftLine + "\n" + kVerifiedLine + "\n");
    auto saved = ordered_json::parse(run_harbrix(pc(api, {"--json", "list", "--retention", "saved"})).out);
    // Ends the test on an empty array, because a non-const `saved[0]` would then quietly add a
    // null element instead of failing.
    ASSERT_EQ(saved.size(), 1u);
    // Every member is written, an absent one as null, in the record's order.
    EXPECT_EQ(saved[0].size(), 29u);
    // kVerifiedProvider has no certificateHost, so finding it first shows that a filled-in member
    // takes its own place in the order and is not appended at the end.
    EXPECT_EQ(saved[0].begin().key(), "certificateHost");
    EXPECT_TRUE(saved[0]["publicKey"].is_null());
    EXPECT_EQ(saved[0]["kind"], "ftps");

    // No answer is set up for this value: an unknown retention has to end as a usage error with
    // status 2, not as a request.
    auto bad = run_harbrix(pc(api, {"list", "--retention", "kept"}));
    EXPECT_EQ(bad.status, 2);
    api.verify();
}

TEST(ProviderConnectionsShow, TextLinesForEachStateAndFailures) {
    FakeApi api;
    api.expect("GET", kProviderConnections + "/c-1").respond_json(200, kDraft);
    // Asked for twice, once by the text run and once by the JSON run.
    api.expect("GET", kProviderConnections + "/c-2").times(2).respond_json(200, kVerifiedProvider);
    // The id a/b must reach the API as one path segment, so its slash is expected as %2F; sent raw
    // it would name a different path.
    api.expect("GET", kProviderConnections + "/a%2Fb").respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "req-9"}});

    // The lines for the SSH connection, the last failure, the public key and the check to run next
    // depend on the record, and kDraft brings out all of them. A null speed limit or request rate
    // reads "off".
    EXPECT_EQ(run_harbrix(pc(api, {"show", "c-1"})).out,
              kDraftLine +
                  "\n  start folder /home/shop; limits: 2 at once, speed off, requests a second off, 1 import(s) at "
                  "once\n  through SSH connection not-a-uuid\n  last check failed: wrong-credentials\n"
                  "  Add this public key on the old host:\n  ssh-ed25519 AAAA\n"
                  "  Check it: `harbrix provider-connections check c-1 --environment <uuid> --wait --confirm`\n");
    // The verified connection has no SSH connection, failure or public key, so the output stops
    // after the limits line.
    EXPECT_EQ(run_harbrix(pc(api, {"show", "c-2"})).out,
              kVerifiedLine + "\n  start folder /; limits: 1 at once, speed 1M, requests a second 2, 2 import(s) at once\n");
    auto json = ordered_json::parse(run_harbrix(pc(api, {"--json", "show", "c-2"})).out);
    EXPECT_EQ(json["name"], "Old shop");
    EXPECT_TRUE(json["lastFailureReason"].is_null());

    auto missing = run_harbrix(pc(api, {"show", "a/b"}));
    EXPECT_EQ(missing.status, 1);
    // The error is built from the status and the X-Request-Id header; the "No." in the answer's
    // message is not repeated.
    EXPECT_EQ(missing.err, "harbrix: the API refused the provider connection with 404\nRequest req-9\n");
    api.verify();
}

TEST(ProviderConnectionsCheckShow, RunningPassedAndFailedChecks) {
    // In text, sshNeeded true brings the advice to go through SSH, and the password is reported
    // only as "password found".
    const std::string database =
        R"("siteDatabase":{"application":"wordpress","configFile":"wp-config.php","host":"localhost",)"
        R"("kind":"mysql","name":"shop","password":"db-s3cret","port":3306,"sshNeeded":true,"username":"wp"})";
    // `members` goes through check_answer; the other fields are the exact output, error output and
    // exit status. The verdict needs `finished` first: unfinished is "still running" with status 0
    // whatever the stages say. Once finished, a failed stage or a failureReason with no stages at
    // all means status 1.
    struct Case {
        std::string members;
        std::string text;
        std::string err;
        int status;
    } cases[] = {
        // Still running: a stage already failed does not fail the command.
        {R"("finished":false,"stages":[{"passed":true,"stage":"address-found"},{"passed":false,"stage":"reachable"}])",
         "Check k-1 of connection c-1: still running.\n  pass  address-found\n  FAIL  reachable\n"
         "Follow it with `harbrix provider-connections check-show k-1`.\n",
         "", 0},
        {R"("finished":true,"stages":[{"passed":true,"stage":"signed-in"}],)" + database,
         "Check k-1 of connection c-1: passed.\n  pass  signed-in\n"
         "Site database (wordpress, wp-config.php): mysql wp@localhost:3306/shop; password found.\n"
         "It listens only on the old server, so add it through SSH: a database connection with sshConnectionUuid "
         "set to the site's SFTP connection.\n",
         "", 0},
        {R"("finished":true,"stages":[{"passed":false,"stage":"signed-in"}])",
         "Check k-1 of connection c-1: failed.\n  FAIL  signed-in\n", "harbrix: Check k-1 failed.\n", 1},
        {R"("failureReason":"connection-limited","finished":true,"stages":[])",
         "Check k-1 of connection c-1: failed (connection-limited).\n",
         "Your old host is limiting connections. Switch to Gentle and retry: `harbrix provider-connections update "
         "c-1 --preset gentle --confirm`, then check it again.\nharbrix: Check k-1 failed.\n",
         1},
    };
    FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // The cases share one path, so each answer is registered just before the run that uses it.
        api.expect("GET", kProviderConnections + "/checks/k-1").respond_json(200, check_answer(c.members));
        auto run = run_harbrix(pc(api, {"check-show", "k-1"}));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.text);
        EXPECT_EQ(run.err, c.err);
        // Holds for text output in each case, and keeps the rule in place if one of the expected
        // texts is edited.
        EXPECT_EQ(run.out.find("db-s3cret"), std::string::npos);
    }
    // The JSON answer writes all eleven members and carries the database password; the Gentle
    // hint still goes to standard error.
    api.expect("GET", kProviderConnections + "/checks/k-1")
        .respond_json(200, check_answer(R"("failureReason":"connection-limited","finished":true,"stages":[])"));
    auto limited = run_harbrix(pc(api, {"--json", "check-show", "k-1"}));
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(limited.err.find("Switch to Gentle"), std::string::npos);
    // With indented JSON only the outermost closing brace stands at the start of a line, so the
    // first "\n}\n" ends the document. Adding 3 keeps those three characters, and whatever might
    // follow is left out of the parse.
    auto document = ordered_json::parse(limited.out.substr(0, limited.out.find("\n}\n") + 3));
    // The answer carries seven members; the other four, listing and siteDatabase among them, are
    // written as null.
    EXPECT_EQ(document.size(), 11u);
    EXPECT_TRUE(document["listing"].is_null());
    EXPECT_TRUE(document["siteDatabase"].is_null());

    api.expect("GET", kProviderConnections + "/checks/k-1")
        .respond_json(200, check_answer(R"("finished":true,"stages":[],)" + database));
    auto with_password = run_harbrix(pc(api, {"--json", "check-show", "k-1"}));
    // The whole output is parsed here, so extra text around the document would make the parse
    // throw. The password belongs to the JSON on standard output and must stay out of the error
    // output.
    EXPECT_EQ(ordered_json::parse(with_password.out)["siteDatabase"]["password"], "db-s3cret");
    EXPECT_EQ(with_password.err.find("db-s3cret"), std::string::npos);
    api.verify();
}

TEST(ProviderConnectionsWrites, GateDescriptionsAndDryRunsReadNoRequest) {
    // The tails leave out --confirm and --dry-run, since the loop runs each one both ways. The
    // missing file shows that --file is not opened before the gate: reading it would fail instead
    // of giving status 0. " 2m " is trimmed and converted, 2 * 60 = 120s, and the gentle preset
    // spells out as 1 at once, speed off, 2 requests a second.
    struct Case {
        std::vector<std::string> tail;
        std::string description;
    } cases[] = {
        {{"update", "c-1", "--file", "/nonexistent/request.json", "--preset", "gentle"},
         "Replace provider connection c-1's definition from the private JSON request. Limits: 1 at once, speed off, "
         "requests a second 2."},
        {{"update", "c-1", "--connections", "3", "--retry-wait", " 2m "},
         "Change provider connection c-1's old-host limits. Limits: 3 at once, retry wait 120s."},
        {{"check", "c-1", "--environment", kConnectionEnvironment},
         "Check provider connection c-1 from environment " + kConnectionEnvironment + "."},
        {{"rotate", "c-1", "--stdin"}, "Rotate the stored login of provider connection c-1."},
        {{"revoke", "c-1"}, "Revoke the stored login of provider connection c-1."},
        {{"remove", "c-1"}, "Delete provider connection c-1."},
    };
    FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        auto dry = pc(api, c.tail);
        dry.push_back("--dry-run");
        // The input is no JSON, so a command that read and parsed it before the gate could not end
        // with status 0.
        auto run = run_harbrix(dry, {.input = "not read"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Would: " + c.description + "\nNothing was sent (--dry-run).\n");
        // Without either flag the same description is printed as an error with status 2, so the
        // dry run and the refusal must stay worded alike.
        auto unconfirmed = run_harbrix(pc(api, c.tail));
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);
    }
    api.verify();
    // No expectation was registered, and the recorded requests have to be empty too: neither the
    // dry runs nor the unconfirmed runs may contact the API.
    EXPECT_TRUE(api.requests().empty());
}

TEST(ProviderConnectionsUpdate, RefusalsBeforeTheGate) {
    FakeApi api;
    // None of these tails has --confirm, yet the error is the specific refusal and not the gate's
    // description, so options are validated first. The ranges are 1 to 8 connections, 1 to 4 host
    // imports and 1 to 600 seconds; 9, 0 and 601 lie just outside. The unit letter is
    // case-sensitive: 2m is valid, 2M is not.
    struct Case {
        std::vector<std::string> tail;
        std::string err;
    } cases[] = {
        {{"update", "c-1"},
         "harbrix: Pass the provider JSON request through --file <private-path> or --stdin, or the limits to change, "
         "such as --preset gentle.\n"},
        {{"update", "c-1", "--connections", "9"}, "harbrix: --connections must be from 1 to 8 (got 9).\n"},
        {{"update", "c-1", "--host-imports", "0"}, "harbrix: --host-imports must be from 1 to 4 (got 0).\n"},
        {{"update", "c-1", "--retry-wait", "2M"},
         "harbrix: --retry-wait must be seconds such as 30, 30s or 2m (got \"2M\").\n"},
        {{"update", "c-1", "--retry-wait", "601"}, "harbrix: --retry-wait must be from 1 to 600 (got 601).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        auto run = run_harbrix(pc(api, c.tail));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
    }
    api.verify();
}

TEST(ProviderConnectionsUpdate, LimitsOverTheRequestAndOverTheStoredDefinition) {
    // Brings its own limits, 5 requests a second and speed 1M, for the options to override, plus
    // an explicit null and no `connections`, so that null and left out can be told apart.
    const std::string request =
        R"({"username":"shop","port":22,"kind":"sftp","host":"old","credentialType":"password",)"
        R"("credential":"pw-1","requestsPerSecond":5,"retryWaitSeconds":null,"speedLimit":"1M"})";
    FakeApi api;
    // The request's own limits give way to the options; null stays null, a member left out stays out.
    api.expect("PUT", kProviderConnections + "/c-1")
        .header("content-type", "application/json")
        .body(R"({"credential":"pw-1","credentialType":"password","host":"old","kind":"sftp","port":22,)"
              R"("requestsPerSecond":2,"retryWaitSeconds":null,"speedLimit":"1M","username":"shop"})")
        .respond_json(200, kVerifiedProvider);
    // The normal preset sets connections to 2 and turns the speed and request limits off as null,
    // replacing the request's "1M" and 5. It adds connections although the request had none, and
    // leaves retryWaitSeconds as the request gave it.
    api.expect("PUT", kProviderConnections + "/c-1")
        .body(R"({"connections":2,"credential":"pw-1","credentialType":"password","host":"old","kind":"sftp",)"
              R"("port":22,"requestsPerSecond":null,"retryWaitSeconds":null,"speedLimit":null,"username":"shop"})")
        .respond_json(200, kVerifiedProvider);
    // Only requestsPerSecond changes, from 5 to 2; speedLimit stays "1M" because a single option
    // touches nothing else. The newline after the JSON document is accepted.
    auto two = run_harbrix(pc(api, {"update", "c-1", "--stdin", "--requests-per-second", "2", "--confirm"}),
                           {.input = request + "\n"});
    EXPECT_EQ(two.status, 0) << two.err;
    // The credential goes to the API in the body but must not come back in the printed output.
    EXPECT_EQ(two.out.find("pw-1"), std::string::npos);
    auto normal =
        run_harbrix(pc(api, {"update", "c-1", "--stdin", "--preset", "normal", "--confirm"}), {.input = request});
    EXPECT_EQ(normal.status, 0) << normal.err;

    // Limits alone: the stored definition restated, without any credential; what the connection
    // lacks is sent as null.
    api.expect("GET", kProviderConnections + "/c-1").respond_json(200, kDraft);
    // Starting from kDraft, gentle turns connections 2 into 1 and requestsPerSecond null into 2;
    // hostImports 1 and the 30 second wait are kept. The sshConnectionUuid "not-a-uuid" goes out
    // as null, and members that only describe state, such as status or publicKey, are not sent.
    api.expect("PUT", kProviderConnections + "/c-1")
        .body(R"({"certificateHost":null,"connections":1,"credentialType":"password","host":"old.example",)"
              R"("hostImports":1,"kind":"sftp","name":null,"port":22,"requestsPerSecond":2,"retention":"single-use",)"
              R"("retryWaitSeconds":30,"speedLimit":null,"sshConnectionUuid":null,"startPath":"/home/shop",)"
              R"("username":"shop"})")
        .respond_json(200, kVerifiedProvider);
    auto gentle = run_harbrix(pc(api, {"update", "c-1", "--preset", "gentle", "--confirm"}));
    EXPECT_EQ(gentle.status, 0) << gentle.err;
    // The id expected is c-2 although c-1 was updated, because the PUT is answered with
    // kVerifiedProvider.
    expect_description_then_connection(
        gentle.out, "Change provider connection c-1's old-host limits. Limits: 1 at once, speed off, requests a second 2.",
        "c-2");
    // A connection with every optional setting stored sends each of them back as it is.
    ordered_json stored = ordered_json::parse(kDraft);
    // Replaces the members that kDraft holds as null, and the malformed sshConnectionUuid with a
    // valid one, so that each must now survive the round trip from GET to PUT.
    stored["certificateHost"] = "cert.old.example";
    stored["name"] = "Old shop";
    stored["requestsPerSecond"] = 4;
    stored["speedLimit"] = "2M";
    stored["sshConnectionUuid"] = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    api.expect("GET", kProviderConnections + "/c-1").respond_json(200, stored.dump());
    api.expect("PUT", kProviderConnections + "/c-1")
        .body(R"({"certificateHost":"cert.old.example","connections":3,"credentialType":"password",)"
              R"("host":"old.example","hostImports":1,"kind":"sftp","name":"Old shop","port":22,"requestsPerSecond":4,)"
              R"("retention":"single-use","retryWaitSeconds":30,"speedLimit":"2M",)"
              R"("sshConnectionUuid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","startPath":"/home/shop",)"
              R"("username":"shop"})")
        .respond_json(200, kVerifiedProvider);
    // Only connections may differ from the stored definition, going from 2 to 3.
    auto three = run_harbrix(pc(api, {"update", "c-1", "--connections", "3", "--confirm"}));
    EXPECT_EQ(three.status, 0) << three.err;

    // A document off the contract is refused without quoting it, and nothing is sent.
    const std::string off_contract[] = {
        R"({"username":"shop","port":22,"kind":"sftp","host":"old","credential":"pw-1"})",
        R"({"username":"shop","port":22,"kind":"sftp","host":"old","credentialType":"password"} x)",
        R"({"username":"shop","username":"pw-1","port":22,"kind":"sftp","host":"old","credentialType":"password"})",
    };
    // The three documents break the contract in different ways: credentialType is missing, text
    // follows the closing brace, and username appears twice. The duplicate has to be refused, not
    // settled by taking the last value.
    for (const std::string& document : off_contract) {
        auto refused = run_harbrix(pc(api, {"update", "c-1", "--stdin", "--confirm"}), {.input = document});
        EXPECT_EQ(refused.status, 2);
        // One fixed message covers all three, so neither a credential nor a misplaced "pw-1" can
        // show up in it.
        EXPECT_EQ(refused.err, "harbrix: The private provider request does not match the API JSON contract.\n");
    }
    // Empty input is told apart from a malformed document and gets its own message, still with
    // status 2.
    auto empty = run_harbrix(pc(api, {"update", "c-1", "--stdin", "--confirm"}), {.input = ""});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "harbrix: The request read was empty.\n");
    api.verify();
}

TEST(ProviderConnectionsWrites, AddAndUpdateSendEachOptionalMemberInItsState) {
    // A fragment without braces or a leading comma: each non-empty `members` below ends in a comma
    // so that the two can be joined.
    const std::string required =
        R"("credentialType":"password","host":"old","kind":"sftp","port":22,"username":"shop")";
    // `members` goes in and `body` is what the API must receive. In the first case connections,
    // hostImports and retention are null and disappear from the body, while the other nulls are
    // kept. In the second the mixed-case UUID 0A1B2C3D-4E5F-... is sent in lower case. In the
    // third only the required members are sent, with no nulls added.
    struct Case {
        std::string members;
        std::string body;
    } cases[] = {
        // Null is sent as null, except for the three members where null counts as left out.
        {R"("certificateHost":null,"connections":null,"credential":null,"hostImports":null,"name":null,)"
         R"("requestsPerSecond":null,"retention":null,"retryWaitSeconds":null,"speedLimit":null,)"
         R"("sshConnectionUuid":null,"startPath":null,)",
         R"({"certificateHost":null,"credential":null,"credentialType":"password","host":"old","kind":"sftp",)"
         R"("name":null,"port":22,"requestsPerSecond":null,"retryWaitSeconds":null,"speedLimit":null,)"
         R"("sshConnectionUuid":null,"startPath":null,"username":"shop"})"},
        {R"("certificateHost":"cert.old","connections":3,"credential":"pw-1","hostImports":2,"name":"Old",)"
         R"("requestsPerSecond":4,"retention":"single-use","retryWaitSeconds":60,"speedLimit":"2M",)"
         R"("sshConnectionUuid":"0A1B2C3D-4E5F-4a6b-8c7d-9e0f1a2b3c4d","startPath":"/www",)",
         R"({"certificateHost":"cert.old","connections":3,"credential":"pw-1","credentialType":"password",)"
         R"("host":"old","hostImports":2,"kind":"sftp","name":"Old","port":22,"requestsPerSecond":4,)"
         R"("retention":"single-use","retryWaitSeconds":60,"speedLimit":"2M",)"
         R"("sshConnectionUuid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","startPath":"/www","username":"shop"})"},
        {"", "{" + required + "}"},
    };
    FakeApi api;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // Add and update are held to the same body for the same document, so a change in how one
        // treats an optional member must be made for both.
        api.expect("POST", kProviderConnections).body(c.body).respond_json(201, kVerifiedProvider);
        api.expect("PUT", kProviderConnections + "/c-1").body(c.body).respond_json(200, kVerifiedProvider);
        const std::string document = "{" + c.members + required + "}";
        auto added = run_harbrix(pc(api, {"add", "--stdin", "--confirm"}), {.input = document});
        EXPECT_EQ(added.status, 0) << added.err;
        auto updated = run_harbrix(pc(api, {"update", "c-1", "--stdin", "--confirm"}), {.input = document});
        EXPECT_EQ(updated.status, 0) << updated.err;
    }
    api.verify();
}

TEST(ProviderConnectionsRotate, BodylessEmptyObjectAndNewCredential) {
    FakeApi api;
    // Without --stdin rotate sends no body at all, with content length 0; an empty object on
    // standard input is a different request and is sent as {}.
    api.expect("POST", kProviderConnections + "/c-1/rotate").header("content-length", "0").body("").respond_json(200, kDraft);
    api.expect("POST", kProviderConnections + "/c-1/rotate")
        .header("content-type", "application/json")
        .body("{}")
        .respond_json(200, kDraft);
    // The input also holds an "other" member, which is missing here: only the credential is passed
    // on to the API.
    api.expect("POST", kProviderConnections + "/c-1/rotate").body(R"({"credential":"n3w"})").respond_json(200, kDraft);
    api.expect("POST", kProviderConnections + "/c-1/rotate").respond_json(422, R"({"message":"No.","errors":{"credential":["x"]}})");

    auto generated = run_harbrix(pc(api, {"rotate", "c-1", "--confirm"}));
    EXPECT_EQ(generated.status, 0) << generated.err;
    EXPECT_EQ(generated.out.rfind("Rotate the stored login of provider connection c-1.\n{\n", 0), 0u) << generated.out;
    EXPECT_EQ(run_harbrix(pc(api, {"rotate", "c-1", "--stdin", "--confirm"}), {.input = "{}\n"}).status, 0);
    auto fresh = run_harbrix(pc(api, {"--json", "rotate", "c-1", "--stdin", "--confirm"}),
                             {.input = R"({"credential":"n3w","other":1})"});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    auto answer = ordered_json::parse(fresh.out);
    // With --json a confirmed write is wrapped: `sent` tells that it went out, and the API's
    // answer sits under `result`.
    EXPECT_EQ(answer["sent"], true);
    EXPECT_EQ(answer["result"]["uuid"], "c-1");
    // Same arguments as the first run, now answered with 422. The error names the refused field,
    // credential, taken from the keys of `errors`, and leaves out the API's own messages.
    auto refused = run_harbrix(pc(api, {"rotate", "c-1", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused rotating the provider login with 422 in credential\n");
    api.verify();
}

TEST(ProviderConnectionsRevokeAndRemove, AnswersAndRefusals) {
    FakeApi api;
    api.expect("POST", kProviderConnections + "/c-1/revoke").header("content-length", "0").respond_json(200, kVerifiedProvider);
    // Two deletions, one for text and one for JSON. A 204 has no body, so the result is shown as
    // null in both forms.
    api.expect("DELETE", kProviderConnections + "/c-1").times(2).respond(204);
    api.expect("DELETE", kProviderConnections + "/c-2").respond_json(422, R"({"message":"In use.","errors":{"imports":["x"]}})");
    auto revoked = run_harbrix(pc(api, {"revoke", "c-1", "--confirm"}));
    expect_description_then_connection(revoked.out, "Revoke the stored login of provider connection c-1.", "c-2");
    EXPECT_EQ(run_harbrix(pc(api, {"remove", "c-1", "--confirm"})).out, "Delete provider connection c-1.\nnull\n");
    EXPECT_EQ(run_harbrix(pc(api, {"--json", "remove", "c-1", "--confirm"})).out,
              pretty_line(R"({"sent":true,"description":"Delete provider connection c-1.","result":null})"));
    auto in_use = run_harbrix(pc(api, {"remove", "c-2", "--confirm"}));
    EXPECT_EQ(in_use.status, 1);
    // "imports" is the key in the answer's `errors`; the message "In use." is not printed.
    EXPECT_EQ(in_use.err, "harbrix: the API refused deleting the provider connection with 422 in imports\n");
    api.verify();
}

TEST(ProviderConnectionsCheck, StartedCheckBodyAndAFinishedFailure) {
    FakeApi api;
    // The run for this answer passes a --site-folder of two blanks, which trims to nothing, so
    // siteFolder is left out of the body and not sent empty.
    api.expect("POST", kProviderConnections + "/c-1/check")
        .header("content-type", "application/json")
        .body(R"({"environment":")" + kConnectionEnvironment + R"("})")
        .respond_json(201, check_answer(R"("finished":false,"stages":[])"));
    // " public_html " is trimmed before it is sent.
    api.expect("POST", kProviderConnections + "/c-1/check")
        .body(R"({"environment":")" + kConnectionEnvironment + R"(","siteFolder":"public_html"})")
        .respond_json(201, check_answer(R"("failureReason":"connection-limited","finished":true,"stages":[])"));

    auto started = run_harbrix(pc(api, {"check", "c-1", "--environment", kConnectionEnvironment, "--site-folder", "  ", "--confirm"}));
    EXPECT_EQ(started.status, 0) << started.err;
    // A confirmed check prints the gate's description and then the same text as check-show.
    // Without --wait the unfinished check is reported once, with status 0 and a pointer to the
    // command that follows it.
    EXPECT_EQ(started.out, "Check provider connection c-1 from environment " + kConnectionEnvironment +
                               ".\nCheck k-1 of connection c-1: still running.\n"
                               "Follow it with `harbrix provider-connections check-show k-1`.\n");
    auto limited = run_harbrix(
        pc(api, {"check", "c-1", "--environment", kConnectionEnvironment, "--site-folder", " public_html ", "--confirm"}));
    // The API accepted the request with 201, but the check it returned is already finished and
    // failed, so the command fails as well.
    EXPECT_EQ(limited.status, 1);
    EXPECT_EQ(limited.err,
              "Your old host is limiting connections. Switch to Gentle and retry: `harbrix provider-connections "
              "update c-1 --preset gentle --confirm`, then check it again.\nharbrix: Check k-1 failed.\n");
    // The verdict still goes to standard output, while the hint and the error line go to standard
    // error.
    EXPECT_NE(limited.out.find("failed (connection-limited)"), std::string::npos);

    auto no_wait = run_harbrix(pc(api, {"check", "c-1", "--environment", kConnectionEnvironment, "--timeout", "5"}));
    EXPECT_EQ(no_wait.status, 2);
    api.verify();
}

}  // namespace
}  // namespace provider_connections_test
}  // namespace harbrix::testing
