// `harbrix provider-connections add` against the fake API: the private request sent as given,
// member by member, with the limit options over it; the gate before anything is read; and the
// guided setup's refusals where nobody can answer its questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace provider_connections_add_test {
namespace {

using nlohmann::ordered_json;

// Feeds connection requests to the command through standard input or a file path, and checks what
// reaches the fake API and what is printed. Control passes through stages in a fixed order: limit
// options are checked, then the confirmation gate, then the request is read and validated, and
// only then is it posted. Each test stops at or passes one of these stages, and where nothing may
// be sent it ends by checking that the API saw no request. `add()` builds the command line for all
// of them.
const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";
const std::string kCreateDescription = "Create a provider connection from the private JSON request.";
// The description used when neither `--file` nor `--stdin` is given.
const std::string kSetupDescription = "Set up and verify a saved provider connection.";
// A fixed answer that does not echo the request: it has the name `Old shop` and the speed `1M`
// although the tests send neither. It reports `hasCredential` but carries no credential.
const std::string kCreated =
    R"({"connections":1,"createdAt":"t0","credentialType":"password","credentialVersion":1,"encrypted":true,)"
    R"("hasCredential":true,"host":"files.example","hostImports":2,"kind":"ftps","name":"Old shop","port":990,)"
    R"("requestsPerSecond":2,"retention":"saved","speedLimit":"1M","startPath":"/","status":"draft",)"
    R"("updatedAt":"t1","username":"www","uuid":"c-9"})";

// Appends the options after the subcommand and returns a fresh vector, so a caller can push more
// flags onto it without affecting the next run.
std::vector<std::string> add(const FakeApi& api, std::vector<std::string> tail) {
    std::vector<std::string> all = args(api, {"provider-connections", "add"});
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

TEST(ProviderConnectionsAdd, GateComesBeforeTheRequestAndTheGuidedSetup) {
    FakeApi api;
    // The first row names a file that does not exist, so it can only pass if the file is not
    // opened. The second shows `gentle` spelled out as limits. The last gives a limit without a
    // request source, and its description stays free of limits.
    struct Case {
        std::vector<std::string> tail;
        std::string description;
    } cases[] = {
        {{"--file", "/nonexistent/request.json"}, kCreateDescription},
        {{"--stdin", "--preset", "gentle"},
         kCreateDescription + " Limits: 1 at once, speed off, requests a second 2."},
        {{}, kSetupDescription},
        {{"--no-input", "--connections", "2"}, kSetupDescription},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        auto dry = add(api, c.tail);
        dry.push_back("--dry-run");
        // This input is not JSON, so the `--stdin` row would fail if the dry run tried to parse
        // it.
        auto run = run_harbrix(dry, {.input = "not read"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Would: " + c.description + "\nNothing was sent (--dry-run).\n");
        // Added to the same vector, so this run has both `--dry-run` and `--json`.
        dry.push_back("--json");
        auto json = run_harbrix(dry);
        EXPECT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(ordered_json::parse(json.out), (ordered_json{{"sent", false}, {"description", c.description}}));
        // Built anew from the row, so it has neither `--dry-run` nor `--confirm`.
        auto unconfirmed = run_harbrix(add(api, c.tail));
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + c.description + kNothingSent);
    }
    // A limit option out of range ends the command before the gate.
    auto range = run_harbrix(add(api, {"--connections", "9"}));
    EXPECT_EQ(range.status, 2);
    // An unconfirmed run also ends with status 2, so it is the text that shows the range check
    // came first: 9 is above the maximum of 8.
    EXPECT_EQ(range.err, "harbrix: --connections must be from 1 to 8 (got 9).\n");
    api.verify();
    EXPECT_TRUE(api.requests().empty());
}

TEST(ProviderConnectionsAdd, GuidedSetupRefusesWithoutSomeoneToAsk) {
    FakeApi api;
    // `--confirm` is passed in each run below to get beyond the gate; without it the setup
    // description would be printed in place of this refusal.
    const std::string refusal =
        "Pass --file <private-request.json> or --stdin with the connection details; guided setup requires an "
        "interactive terminal without --no-input or --json.";
    // The test's standard streams are pipes, so even a plain --confirm has no terminal.
    for (const std::vector<std::string>& tail :
         std::vector<std::vector<std::string>>{{"--confirm"}, {"--confirm", "--no-input"}}) {
        auto run = run_harbrix(add(api, tail));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + refusal + "\n");
        EXPECT_EQ(run.out, "");
    }
    // Under --json the failure is the JSON document on standard output.
    auto json = run_harbrix(add(api, {"--confirm", "--json"}));
    EXPECT_EQ(json.status, 2);
    // Only `message` is compared, and it lacks the `harbrix: ` prefix that the text on standard
    // error has.
    EXPECT_EQ(ordered_json::parse(json.out)["message"], refusal);
    api.verify();
    EXPECT_TRUE(api.requests().empty());
}

TEST(ProviderConnectionsAdd, SendsTheRequestAsGivenWithTheLimitsOverIt) {
    // The member `unknown` is missing from the bodies expected below: it is dropped, not forwarded
    // and not an error. The limit of 5 is there to be replaced by 2.
    const std::string request =
        R"({"username":"www","port":990,"kind":"ftps","host":"files.example","credentialType":"password",)"
        R"("credential":"pw-1","name":null,"requestsPerSecond":5,"retention":null,"unknown":[1,{"a":2}]})";
    FakeApi api;
    // A member left out stays out, a null name is sent as null, a null retention counts as left
    // out, and an option replaces the request's own limit.
    api.expect("POST", kConnections)
        .header("content-type", "application/json")
        .body(R"({"credential":"pw-1","credentialType":"password","host":"files.example","kind":"ftps",)"
              R"("name":null,"port":990,"requestsPerSecond":2,"username":"www"})")
        .respond_json(201, kCreated);
    // `gentle` sets three limits: one connection, two requests a second, and a speed of null,
    // which the description words as `speed off`.
    api.expect("POST", kConnections)
        .body(R"({"connections":1,"credential":"pw-1","credentialType":"password","host":"files.example",)"
              R"("kind":"ftps","name":null,"port":990,"requestsPerSecond":2,"speedLimit":null,"username":"www"})")
        .respond_json(201, kCreated);
    // `port` stands before `credential` here, but the error printed below lists them
    // alphabetically.
    api.expect("POST", kConnections)
        .respond_json(422, R"({"message":"No.","errors":{"port":["x"],"credential":["y"]}})");

    // The newline after the object is accepted; a second JSON value after it is not, as the next
    // test shows.
    auto created = run_harbrix(add(api, {"--stdin", "--requests-per-second", "2", "--confirm"}),
                               {.input = request + "\n"});
    EXPECT_EQ(created.status, 0) << created.err;
    // The first line names only the limit given as an option. The limits further down come from
    // the answer, hence the speed of 1M that was never requested.
    EXPECT_EQ(created.out, kCreateDescription + " Limits: requests a second 2.\n" +
                               "  c-9  Old shop  ftps www@files.example:990  draft\n"
                               "  start folder /; limits: 1 at once, speed 1M, requests a second 2, 2 import(s) at "
                               "once\n"
                               "  Check it: `harbrix provider-connections check c-9 --environment <uuid> --wait --confirm`\n");

    auto json = run_harbrix(add(api, {"--json", "--stdin", "--preset", "gentle", "--confirm"}), {.input = request});
    EXPECT_EQ(json.status, 0) << json.err;
    auto answer = ordered_json::parse(json.out);
    EXPECT_EQ(answer["sent"], true);
    EXPECT_EQ(answer["description"], kCreateDescription + " Limits: 1 at once, speed off, requests a second 2.");
    EXPECT_EQ(answer["result"]["uuid"], "c-9");

    auto refused = run_harbrix(add(api, {"--stdin", "--confirm"}), {.input = request});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused creating the provider connection with 422 in credential, port\n");
    // The credential was in the input of all three runs, so neither stream may repeat it, whether
    // the API accepted or refused the request.
    for (const auto& run : {created, json, refused}) {
        EXPECT_EQ(run.out.find("pw-1"), std::string::npos);
        EXPECT_EQ(run.err.find("pw-1"), std::string::npos);
    }
    api.verify();
}

TEST(ProviderConnectionsAdd, RequestsOffTheContractSendNothing) {
    FakeApi api;
    // In order: `credentialType` left out, a second value after the object, a `kind` of gopher, a
    // port given as a string, and an array where an object is needed.
    const std::string documents[] = {
        R"({"username":"www","port":990,"kind":"ftps","host":"files.example","credential":"pw-1"})",
        R"({"username":"www","port":990,"kind":"ftps","host":"h","credentialType":"password"} {})",
        R"({"username":"www","port":990,"kind":"gopher","host":"h","credentialType":"password"})",
        R"({"username":"www","port":"990","kind":"ftps","host":"h","credentialType":"password"})",
        R"([1,2])",
    };
    for (const std::string& document : documents) {
        SCOPED_TRACE(document);
        auto refused = run_harbrix(add(api, {"--stdin", "--confirm"}), {.input = document});
        EXPECT_EQ(refused.status, 2);
        // The message is the same for each document and does not name the member at fault, so the
        // trace above is what identifies a failing row.
        EXPECT_EQ(refused.err, "harbrix: The private provider request does not match the API JSON contract.\n");
    }
    // With `--confirm` the file is really opened and its absence matters, while the same path went
    // unnoticed in the dry run of the gate test.
    auto missing = run_harbrix(add(api, {"--file", "/nonexistent/request.json", "--confirm"}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("request"), std::string::npos) << missing.err;
    api.verify();
    EXPECT_TRUE(api.requests().empty());
}

}  // namespace
}  // namespace provider_connections_add_test
}  // namespace harbrix::testing
