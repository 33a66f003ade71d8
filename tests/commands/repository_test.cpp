// `harbrix repository` against the fake API: the connection list, the GitHub hand-off with its
// callback read from a private file or standard input, the gated revoke and resync, the
// repositories and selections, source detection from a selection or an uploaded archive, and
// branches.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/multipart_form.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace repository_test {
namespace {

using nlohmann::ordered_json;

// The root that the connection calls share. The fake API matches on the full path, so the company
// slug here has to agree with the one that the shared arguments carry.
const std::string kRepositoryConnections = "/api/v1/c/acme/hosting/repository-connections";

// A selection as the API may answer it, with seven of the twelve members. The five left out
// (branch, lastCommitSha, lastFetchedAt, tag, tagRule) are the ones that kSelectionJson expects as
// null, so the two strings must change together.
const std::string kSelection =
    R"({"configPath":"","defaultBranch":"main","name":"web","owner":"acme","private":true,"repositoryId":42,"uuid":"s-1"})";
// The same selection as every answer writes it: all twelve members, the absent ones null.
const std::string kSelectionJson =
    R"({"branch":null,"configPath":"","defaultBranch":"main","lastCommitSha":null,"lastFetchedAt":null,"name":"web",)"
    R"("owner":"acme","private":true,"repositoryId":42,"tag":null,"tagRule":null,"uuid":"s-1"})";

// Carries no lastDelivery, so the JSON output has to fill in a null for it.
const std::string kActive = R"({"accountLogin":"acme","installationId":7,"repositories":[],"revoked":false,"uuid":"c-1"})";
// The counterpart to kActive: its login is too long for the text column, its delivery lacks action
// and processedAt, and it embeds kSelection, so one answer exercises null filling at three levels.
const std::string kRevoked =
    R"({"accountLogin":"a-very-long-organisation-name","installationId":8,)"
    R"("lastDelivery":{"event":"installation","processed":true,"receivedAt":"2026-03-01T10:00:00Z"},)"
    R"("repositories":[)" + kSelection + R"(],"revoked":true,"uuid":"c-2"})";

// Puts the shared arguments first and the tail after them. Global options such as --json or
// --dry-run therefore go at the head of the tail, before the word repository.
std::vector<std::string> repository_args(const FakeApi& api, const std::vector<std::string>& tail) {
    return with(testing::args(api, {}), tail);
}

// Each answer is registered for two calls because the text run and the JSON run both fetch the
// list again.
TEST(RepositoryList, PrintsEachConnectionOnOneLineAndEverySelectionInJson) {
    FakeApi api;
    api.expect("GET", kRepositoryConnections).times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(repository_args(api, {"repository", "list"})).out, "No GitHub connections yet.\n");
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "list"})).out,
              pretty_line(R"({"kind":"connections","connections":[]})"));

    api.expect("GET", kRepositoryConnections).times(2).respond_json(200, "[" + kActive + "," + kRevoked + "]");
    auto text = run_harbrix(repository_args(api, {"repository", "list"}));
    EXPECT_EQ(text.status, 0) << text.err;
    // The login is padded to a column but never cut: the long one pushes its status to the right
    // and keeps a single space before it. The selection count comes from the length of the
    // repositories array, 0 and 1 here.
    EXPECT_EQ(text.out,
              "  c-1  acme                     active  0 selection(s)\n"
              "  c-2  a-very-long-organisation-name revoked  1 selection(s)\n");
    // The JSON form is not a copy of the answer. Members that the API left out come back as null,
    // down to the delivery and the selection inside the connection.
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "list"})).out,
              pretty_line(R"({"kind":"connections","connections":[)"
                     R"({"accountLogin":"acme","installationId":7,"lastDelivery":null,"repositories":[],"revoked":false,"uuid":"c-1"},)"
                     R"({"accountLogin":"a-very-long-organisation-name","installationId":8,)"
                     R"("lastDelivery":{"action":null,"event":"installation","processed":true,"processedAt":null,)"
                     R"("receivedAt":"2026-03-01T10:00:00Z"},"repositories":[)" +
                     kSelectionJson + R"(],"revoked":true,"uuid":"c-2"}]})"));
    api.verify();
}

// Separates the two kinds of failure: a refusal by the API exits with 1, while a success status
// whose body cannot be used exits with 2.
TEST(RepositoryList, FailuresNameTheConnections) {
    FakeApi api;
    struct Case {
        int status;
        std::string body;
        std::string err;
        int exit;
    };
    // The 204 has no body to read and the 200 lacks uuid, so both exit with 2, and only the second
    // names a field. Every case is answered with the X-Request-Id header, yet only the 403 prints
    // the Request line, and the API's own "Not yours." is not repeated.
    const Case cases[] = {
        {204, "", "harbrix: the API answered the GitHub connections with 204 and a body this client could not read\n", 2},
        {403, R"({"message":"Not yours."})", "harbrix: the API refused the GitHub connections with 403\nRequest r-1\n", 1},
        {200, R"([{"accountLogin":"a","installationId":1,"repositories":[],"revoked":false}])",
         "harbrix: the API answered the GitHub connections with 200 and a body this client could not read: the body "
         "carried no `uuid` field\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        api.expect("GET", kRepositoryConnections).respond_json(c.status, c.body, {{"X-Request-Id", "r-1"}});
        auto run = run_harbrix(repository_args(api, {"repository", "list"}));
        EXPECT_EQ(run.status, c.exit);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    api.verify();
}

// The state appears twice, as its own member and inside the url, so a change to one needs the same
// change in the other.
const std::string kInstallStart =
    R"({"expiresAt":"2026-03-01T10:10:00Z","state":"st-secret","url":"https://github.com/apps/hosting/installations/new?state=st-secret"})";

// The text form prints the url and the expiry but gives the state no line of its own, while --json
// hands back the whole answer under start.
TEST(RepositoryConnect, PrintsTheUrlAndKeepsTheStateToJson) {
    FakeApi api;
    // Both runs must post an empty JSON object with its content type, not an empty body. Resync
    // below is the opposite case and sends no body at all.
    api.expect("POST", kRepositoryConnections + "/start").body("{}").header("content-type", "application/json").times(2)
        .respond_json(201, kInstallStart);
    // A hand-off start changes nothing the user would preview: it goes out under --dry-run too.
    auto text = run_harbrix(repository_args(api, {"--dry-run", "repository", "connect"}));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "Open this URL to install the GitHub App and choose repositories:\n"
              "  https://github.com/apps/hosting/installations/new?state=st-secret\n"
              "  Its state expires at 2026-03-01T10:10:00Z.\n"
              "Then run `harbrix repository complete` with the callback GitHub redirects to.\n");
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "connect"})).out,
              pretty_line(R"({"kind":"start","start":)" + kInstallStart + "}"));
    api.verify();
}

// GoogleTest builds a new fixture object for each test, so the directory and the fake API, with
// its expectations, are not shared between the tests that use it.
class RepositoryComplete : public ::testing::Test {
protected:
    TempDir dir;
    FakeApi api;

    // Replaces the callback file and returns its path. The path is the same on every call, so a
    // test holds one callback at a time and must run the command before writing the next.
    std::string file(const std::string& bytes) {
        auto path = dir.path() / "callback.txt";
        // Binary mode keeps the \r\n of a sample as written on every platform. The stream is a
        // temporary, so it is closed and flushed at the end of this statement, before the command
        // can open the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path.string();
    }
};

// Checks the path from callback URL to request body: the query is decoded, three values are picked
// out, and they are sent in a fixed member order whatever their order in the URL.
TEST_F(RepositoryComplete, SendsWhatTheCallbackQueryCarried) {
    struct Case {
        std::string callback;
        std::string body;
    };
    const std::string base = "https://app.example.test/github/callback?";
    // Trailing line ends are dropped. For a repeated code the last one counts, so a then b sends
    // b. The same holds for installation_id: 42 then x gives null, while x then %2B42 decodes to
    // +42 and gives 42. An id that is not a number becomes null and does not fail the command. In
    // values %2B is a plus and a bare + is a space, so a+b sends "a b", and the fragment's code=x
    // is ignored. The scheme needs no slashes after it.
    const Case cases[] = {
        {base + "code=c1&state=s1\n", R"({"code":"c1","installationId":null,"state":"s1"})"},
        {base + "code=c1&state=s1&installation_id=42\r\n", R"({"code":"c1","installationId":42,"state":"s1"})"},
        {base + "installation_id=abc&code=c1&state=s1", R"({"code":"c1","installationId":null,"state":"s1"})"},
        {base + "installation_id=42&installation_id=x&code=c1&state=s1",
         R"({"code":"c1","installationId":null,"state":"s1"})"},
        {base + "installation_id=x&installation_id=%2B42&code=c1&state=s1",
         R"({"code":"c1","installationId":42,"state":"s1"})"},
        {base + "code=a&code=b&state=s", R"({"code":"b","installationId":null,"state":"s"})"},
        {base + "code=c1&state=a%2Bb", R"({"code":"c1","installationId":null,"state":"a+b"})"},
        {base + "code=c1&state=a+b#code=x", R"({"code":"c1","installationId":null,"state":"a b"})"},
        {"myapp:done?code=c1&state=s1", R"({"code":"c1","installationId":null,"state":"s1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        // The expectation is registered inside the loop so that each callback is tied to its own
        // body. Registered all at once, a mix-up between cases would be harder to see.
        api.expect("POST", kRepositoryConnections + "/complete").body(c.body).respond_json(200, kActive);
        auto run = run_harbrix(repository_args(api, {"repository", "complete", "--callback-file", file(c.callback)}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "  c-1  acme  0 repository(ies)\n");
    }

    // Standard input serves the same, a 201 is a success, and --dry-run stops nothing.
    api.expect("POST", kRepositoryConnections + "/complete")
        .body(R"({"code":"c9","installationId":-3,"state":"s9"})")
        .respond_json(201, kRevoked);
    // The callback goes in through the child's input, and the id -3 shows that a negative whole
    // number is passed on as a number and not turned into null.
    RunOptions input;
    input.input = base + "state=s9&code=c9&installation_id=-3\n";
    auto piped = run_harbrix(repository_args(api, {"--json", "--dry-run", "repository", "complete", "--callback-stdin"}), input);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Parsed rather than compared as text, since only three points matter here: the kind, the
    // uuid, and that the selection inside a connection is filled up to its twelve members.
    auto answer = ordered_json::parse(piped.out);
    EXPECT_EQ(answer["kind"], "connection");
    EXPECT_EQ(answer["connection"]["uuid"], "c-2");
    EXPECT_EQ(answer["connection"]["repositories"][0], ordered_json::parse(kSelectionJson));
    api.verify();
}

// The loop registers no answer on the fake API, because each of these callbacks has to be turned
// down locally with exit code 2.
TEST_F(RepositoryComplete, RefusesBadCallbacksBeforeSendingAndNeverEchoesThem) {
    // Must name the same file that file() writes. It is built here because the case table needs
    // the path, in its flags and in one message, before anything has been written.
    const std::string big = dir.str() + "/callback.txt";
    struct Case {
        std::vector<std::string> flags;
        std::string callback;
        std::string err;
    };
    // The order runs from the flags to the content: no source, two sources, too large, empty, not
    // a URL, no usable values. The large sample is 23 + 4980 + 15 = 5018 bytes, over the limit of
    // 4096. A lone newline counts as empty once trimmed, an empty code counts as missing, and
    // values in the fragment do not count as a query.
    const Case cases[] = {
        {{}, "", "The callback must come from --callback-file <path> or --callback-stdin; it is never taken from an argument."},
        {{"--callback-stdin", "--callback-file", big}, "x", "Pass the callback one way only: --callback-file or --callback-stdin."},
        {{"--callback-file", big}, "https://a.test/cb?code=" + std::string(4980, 'c') + "&state=secret-s",
         "The callback file [" + big + "] must be a regular file of at most 4096 bytes."},
        {{"--callback-file", big}, "\n", "The callback read was empty."},
        {{"--callback-file", big}, "code=secret-c&state=secret-s", "That is not a callback URL."},
        {{"--callback-file", big}, "https://a.test/cb?code=&state=secret-s", "The callback carried no code and state."},
        {{"--callback-file", big}, "https://a.test/cb?state=secret-s&other=1", "The callback carried no code and state."},
        {{"--callback-file", big}, "https://a.test/cb#code=secret-c&state=secret-s", "The callback carried no code and state."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        // Written for every case, even the one without a callback flag, so that no case sees the
        // callback of the one before.
        file(c.callback);
        auto run = run_harbrix(repository_args(api, with({"repository", "complete"}, c.flags)));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.err + "\n");
        EXPECT_EQ(run.out, "");
        // The sample values are spelled with the word secret so that this one search catches an
        // echo of any of them. Keep that word in new samples, or the check proves nothing.
        EXPECT_EQ(run.err.find("secret"), std::string::npos);
    }
    // The company comes first: without one, the callback is not even read.
    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    // Built by hand because repository_args would supply the company. No callback flag is given
    // either, so the message shows which check runs first: with a company, this command would
    // complain about the callback. The failed company lookup ends in the same plain advice, not in
    // the 401.
    auto no_company = run_harbrix({"--api-url", api.api_url(), "--token", "t", "repository", "complete"});
    EXPECT_EQ(no_company.status, 2);
    EXPECT_EQ(no_company.err, "harbrix: No --company. Pass --company <slug>.\n");

    // A refusal names the field that the API objected to, here state, but neither the API's
    // message nor the word "expired".
    api.expect("POST", kRepositoryConnections + "/complete")
        .respond_json(422, R"({"message":"Bad.","errors":{"state":["expired"]}})", {{"X-Request-Id", "r-2"}});
    file("https://a.test/cb?code=secret-c&state=secret-s");
    auto refused = run_harbrix(repository_args(api, {"repository", "complete", "--callback-file", big}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the completion of the GitHub connection with 422 in state\nRequest r-2\n");
    api.verify();
}

// The same sentence appears in the refusal, the dry run and the sent result, so the tests compare
// all of them against this one string.
const std::string kRevokeDescription =
    "Revoke this GitHub connection. Applications bound to its selections stop deploying.";

// Covers the three states of a gated write: refused without --confirm, described under --dry-run,
// and sent with --confirm.
TEST(RepositoryRevoke, GoesThroughTheGateAndAnswersInTheEnvelope) {
    FakeApi api;
    auto refused = run_harbrix(repository_args(api, {"repository", "revoke", "c-1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + kRevokeDescription + kNothingSent);
    // With both flags given, --dry-run wins and nothing is sent.
    EXPECT_EQ(run_harbrix(repository_args(api, {"--dry-run", "--confirm", "repository", "revoke", "c-1"})).out,
              dry_text(kRevokeDescription));
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "--dry-run", "repository", "revoke", "c-1"})).out,
              pretty_line(R"({"kind":"repository-write","outcome":{"sent":false,"description":")" + kRevokeDescription +
                     R"("}})"));
    // Has to come before the first expected DELETE: at this point the refusal and both dry runs
    // together must have made no request.
    EXPECT_TRUE(api.requests().empty());

    // The slash in the id a/b must be escaped as %2F. Left as it is, it would split into two path
    // segments and address something else. The extra member is there to show that only message
    // reaches the JSON result.
    api.expect("DELETE", kRepositoryConnections + "/a%2Fb").times(2).respond_json(200, R"({"message":"Revoked.","extra":1})");
    auto sent = run_harbrix(repository_args(api, {"--confirm", "repository", "revoke", "a/b"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, kRevokeDescription + "\n  Revoked.\n");
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "--confirm", "repository", "revoke", "a/b"})).out,
              pretty_line(R"({"kind":"repository-write","outcome":{"sent":true,"description":")" + kRevokeDescription +
                     R"(","result":{"message":"Revoked."}}})"));

    // Exit code 2 does not mean that nothing was sent: here the DELETE went out and was answered
    // with 200, and only the answer was unreadable.
    api.expect("DELETE", kRepositoryConnections + "/c-1").respond_json(200, R"({"note":"x"})");
    auto unreadable = run_harbrix(repository_args(api, {"--confirm", "repository", "revoke", "c-1"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the revocation of connection c-1 with 200 and a body this client could not "
              "read: the body carried no `message` field\n");
    api.verify();
}

// The repositoryId is a string in a snapshot but a number in a selection, and the JSON output
// keeps it a string. The members branch, source, sourceProof and tag are left out and must come
// back as null.
const std::string kSnapshot =
    R"({"commitSha":"abc123","configPath":".hosting.yml","document":"app: web","fetchedAt":"2026-03-01T10:00:00Z",)"
    R"("name":"web","owner":"acme","repositoryId":"42"})";

// The kind of the JSON answer depends on the outcome: repository-write while nothing is sent,
// snapshot once the resync has run.
TEST(RepositoryResync, DryRunShowsTheEnvelopeAndASentResyncTheSnapshot) {
    FakeApi api;
    const std::string resync = kRepositoryConnections + "/c-1/repositories/s-1/resync";
    const std::string description = "Re-read selection s-1's repository now.";
    auto refused = run_harbrix(repository_args(api, {"repository", "resync", "c-1", "s-1"}));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "harbrix: " + description + kNothingSent);
    EXPECT_EQ(run_harbrix(repository_args(api, {"--dry-run", "--confirm", "repository", "resync", "c-1", "s-1"})).out,
              dry_text(description));
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "--dry-run", "repository", "resync", "c-1", "s-1"})).out,
              pretty_line(R"({"kind":"repository-write","outcome":{"sent":false,"description":")" + description + R"("}})"));
    EXPECT_TRUE(api.requests().empty());

    // The POST carries no body but must still declare a content-length of 0.
    api.expect("POST", resync).header("content-length", "0").body("").times(2).respond_json(200, kSnapshot);
    auto sent = run_harbrix(repository_args(api, {"--confirm", "repository", "resync", "c-1", "s-1"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, "  acme/web@abc123  fetched 2026-03-01T10:00:00Z\n");
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "--confirm", "repository", "resync", "c-1", "s-1"})).out,
              pretty_line(R"({"kind":"snapshot","snapshot":{"branch":null,"commitSha":"abc123","configPath":".hosting.yml",)"
                     R"("document":"app: web","fetchedAt":"2026-03-01T10:00:00Z","name":"web","owner":"acme",)"
                     R"("repositoryId":"42","source":null,"sourceProof":null,"tag":null}})"));

    // A 204 is a success status, but a resync has to return a snapshot, so the missing body is
    // reported as unreadable with exit code 2.
    api.expect("POST", resync).respond(204);
    auto empty = run_harbrix(repository_args(api, {"--confirm", "repository", "resync", "c-1", "s-1"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the resync of selection s-1 with 204 and a body this client could not read\n");
    api.verify();
}

// An empty list gets a sentence in text and an empty array in JSON, so a script can tell it apart
// from a failure without reading prose.
TEST(RepositoryRepositories, OneLinePerRepositoryInTheApisOrder) {
    FakeApi api;
    const std::string path = kRepositoryConnections + "/c-1/repositories";
    api.expect("GET", path).times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(repository_args(api, {"repository", "repositories", "c-1"})).out,
              "This connection offers no repositories.\n");
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "repositories", "c-1"})).out,
              pretty_line(R"({"kind":"repositories","repositories":[]})"));

    // The first repository lists its members in reverse order, so that the output order cannot
    // come from the input by chance. The second has an id of thirteen digits, which does not fit
    // in 32 bits, and a name wider than its column.
    const std::string two =
        R"([{"private":false,"owner":"acme","name":"web","id":42,"fullName":"acme/web","defaultBranch":"main"},)"
        R"({"defaultBranch":"trunk","fullName":"acme-organisation/a-repository-with-a-long-name","id":1234567890123,)"
        R"("name":"a-repository-with-a-long-name","owner":"acme-organisation","private":true}])";
    api.expect("GET", path).times(2).respond_json(200, two);
    // The ids are aligned to the right and the names to the left. Values that are too wide are
    // printed whole and shift the rest of the line.
    EXPECT_EQ(run_harbrix(repository_args(api, {"repository", "repositories", "c-1"})).out,
              "            42  acme/web                                 main\n"
              "  1234567890123  acme-organisation/a-repository-with-a-long-name trunk\n");
    auto json = ordered_json::parse(run_harbrix(repository_args(api, {"--json", "repository", "repositories", "c-1"})).out);
    // Compared as dumped text so that the order of the members is checked as well as their values.
    EXPECT_EQ(json["repositories"][0].dump(),
              R"({"defaultBranch":"main","fullName":"acme/web","id":42,"name":"web","owner":"acme","private":false})");

    api.expect("GET", path).respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(repository_args(api, {"repository", "repositories", "c-1"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the repositories of connection c-1 with 403\n");
    api.verify();
}

// Selecting a repository needs no --confirm, and --dry-run does not hold it back.
TEST(RepositorySelect, SendsOnlyWhatWasGivenAndIsNeverGated) {
    FakeApi api;
    const std::string path = kRepositoryConnections + "/c-1/repositories";
    // The expected body has only repositoryId: a branch of blanks and an empty config path count
    // as not given and are left out, not sent as empty strings.
    api.expect("POST", path).body(R"({"repositoryId":42})").respond_json(201, kSelection);
    auto bare = run_harbrix(repository_args(api, {"repository", "select", "c-1", "--repository", "42", "--branch", "  ", "--config-path", ""}));
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out,
              "  selection s-1  acme/web\n"
              "  branch (default)\n"
              "  bind it with: harbrix application source-bind <env> <app> --selection s-1\n");

    // Starts from kSelection and sets three of the members it lacks or leaves empty, so the text
    // line for a chosen branch and config can be checked.
    ordered_json bound = ordered_json::parse(kSelection);
    bound["branch"] = "main";
    bound["configPath"] = ".hosting.yml";
    bound["tagRule"] = "line";
    // Two calls are expected because the --dry-run run below really sends the request, as does the
    // --json run.
    api.expect("POST", path)
        .body(R"({"branch":"main","configPath":".hosting.yml","repositoryId":7})")
        .times(2)
        .respond_json(200, bound.dump());
    // The blanks around main are trimmed before sending, as the expected body shows.
    const std::vector<std::string> select{"repository", "select", "c-1", "--repository", "7", "--branch", " main ",
                                          "--config-path", ".hosting.yml"};
    auto text = run_harbrix(repository_args(api, with({"--dry-run"}, select)));
    EXPECT_EQ(text.out,
              "  selection s-1  acme/web\n"
              "  branch main  config .hosting.yml\n"
              "  bind it with: harbrix application source-bind <env> <app> --selection s-1\n");
    auto json = ordered_json::parse(run_harbrix(repository_args(api, with({"--json"}, select))).out);
    EXPECT_EQ(json["kind"], "selection");
    // Twelve counts the members that were filled in as null as well as those the API sent.
    EXPECT_EQ(json["selection"].size(), 12u);
    EXPECT_EQ(json["selection"]["tagRule"], "line");
    EXPECT_EQ(json["selection"]["lastCommitSha"], nullptr);

    // Zero is turned down as a repository id with exit code 2, the code for bad usage. No answer
    // is registered for it.
    auto zero = run_harbrix(repository_args(api, {"repository", "select", "c-1", "--repository", "0"}));
    EXPECT_EQ(zero.status, 2);
    api.verify();
}

// Holds a member the client does not know, and a setting whose name comes before its example.
// kDetectionRecord shows the result: unknown is dropped, the order is normalised, and absent
// members become null, including the reason inside runtimeVersion.
const std::string kDetection =
    R"({"kind":"node","needsDatabase":true,"port":3000,"reason":"package.json","runtimeVersion":{"label":"Node 20","version":"20"},)"
    R"("settings":[{"name":"DATABASE_URL","example":"postgres://"}],"suggestedName":"web","unknown":1})";
const std::string kDetectionRecord =
    R"({"buildCommand":null,"command":null,"commitSha":null,"configPath":null,"documentRoot":null,)"
    R"("installCommand":null,"kind":"node","needsDatabase":true,"port":3000,"reason":"package.json",)"
    R"("releaseCommand":null,"runtimeVersion":{"label":"Node 20","reason":null,"version":"20"},)"
    R"("settings":[{"example":"postgres://","name":"DATABASE_URL"}],"suggestedName":"web"})";

// Detection prints JSON even without --json. That option only adds the envelope with kind and
// detection around the same record.
TEST(RepositoryDetect, SendsRootThenBranchAsAFormQueryAndPrintsTheRecord) {
    FakeApi api;
    const std::string path = kRepositoryConnections + "/c-1/repositories/s-1/detection";
    struct Case {
        std::vector<std::string> flags;
        std::string target;
    };
    // The root comes before the branch in the query even when the flags are given the other way
    // round. A space is written as + and a slash as %2F. An empty --root is still sent as root=,
    // unlike the empty options of select, which are left out.
    const Case cases[] = {
        {{}, path},
        {{"--root", "web app"}, path + "?root=web+app"},
        {{"--root", ""}, path + "?root="},
        {{"--branch", "dev", "--root", "a/b"}, path + "?root=a%2Fb&branch=dev"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        api.expect("GET", path).respond_json(200, kDetection);
        auto run = run_harbrix(repository_args(api, with({"repository", "detect", "c-1", "s-1"}, c.flags)));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, pretty_line(kDetectionRecord));
        // The expectation is registered without a query and matches all four cases, so the query
        // has to be checked on the recorded request.
        EXPECT_EQ(api.requests().back().target, c.target);
    }
    api.expect("GET", path).respond_json(200, kDetection);
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "detect", "c-1", "s-1"})).out,
              pretty_line(R"({"kind":"detection","detection":)" + kDetectionRecord + "}"));

    api.expect("GET", path).respond_json(422, R"({"message":"No.","errors":{"root":["missing"]}})");
    auto refused = run_harbrix(repository_args(api, {"repository", "detect", "c-1", "s-1", "--root", "x"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused source detection with 422 in root\n");
    api.verify();
}

// Uses the detection endpoint that belongs to the company and needs no connection. The upload is
// not held back by --dry-run.
TEST(RepositoryDetectArchive, UploadsTheFileAsAZipPartAndThenTheRoot) {
    TempDir dir;
    FakeApi api;
    const std::string path = "/api/v1/c/acme/hosting/source/detection";
    // The same endpoint as path, but as the client writes it in its messages. The base address
    // already ends in the /api/v1 that path spells out.
    const std::string url = api.api_url() + "/c/acme/hosting/source/detection";
    const std::string bytes = std::string("PK\x03\x04", 4) + std::string(200, 't');
    const std::string tar = (dir.path() / "site.tar").string();
    std::ofstream(tar, std::ios::binary) << bytes;

    // The archive part carries the bare file name, without its directory, and is labelled
    // application/zip even for a name ending in .tar. The root follows as a plain field without a
    // file name.
    api.expect("POST", path)
        .header("authorization", "Bearer t")
        .match(multipart_form_is({{"archive", "site.tar", "application/zip", bytes}, {"root", std::nullopt, "", "web"}}))
        .respond_json(201, kDetection);
    auto run = run_harbrix(repository_args(api, {"--dry-run", "repository", "detect-archive", "--file", tar, "--root", "web"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, pretty_line(kDetectionRecord));

    // Without --root the form has the archive part alone, not an empty root field.
    api.expect("POST", path)
        .match(multipart_form_is({{"archive", "site.tar", "application/zip", bytes}}))
        .respond_json(200, kDetection);
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "detect-archive", "--file", tar})).out,
              pretty_line(R"({"kind":"detection","detection":)" + kDetectionRecord + "}"));

    // Dropping suggestedName from an otherwise good record shows that this member is required,
    // where others, such as buildCommand, may be absent.
    ordered_json nameless = ordered_json::parse(kDetection);
    nameless.erase("suggestedName");
    struct Case {
        int status;
        std::string body;
        std::string err;
        int exit;
    };
    // Failures here are worded differently from the other commands: they name the URL and quote
    // the API's message when there is one. The 500 is labelled as JSON but holds HTML, so only its
    // status is shown. The request id r-3 is sent with each answer and printed for none.
    const Case cases[] = {
        {413, R"({"message":"Archive too large"})", "the API refused POST " + url + " with 413: Archive too large", 1},
        {500, "<html>oops</html>", "the API refused POST " + url + " with 500", 1},
        {200, nameless.dump(),
         "the API answered " + url + " with 200 and a body this client could not read: the body carried no "
         "`suggestedName` field",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        api.expect("POST", path).respond(c.status, c.body, {{"Content-Type", "application/json"}, {"X-Request-Id", "r-3"}});
        auto failed = run_harbrix(repository_args(api, {"repository", "detect-archive", "--file", tar}));
        EXPECT_EQ(failed.status, c.exit);
        EXPECT_EQ(failed.err, "harbrix: " + c.err + "\n");
    }
    api.verify();

    // The fake API has already recorded the earlier uploads, so the check compares counts instead
    // of asking for an empty list. An unreadable file must be noticed before any request goes out.
    const std::size_t before = api.requests().size();
    auto missing = run_harbrix(repository_args(api, {"repository", "detect-archive", "--file", (dir.path() / "gone.zip").string()}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "harbrix: --file is not readable.\n");
    EXPECT_EQ(api.requests().size(), before);
}

// The default branch is printed on its own line first and again in the list if the API listed it
// there.
TEST(RepositoryBranches, TheDefaultFirstAndTheCutShortLine) {
    FakeApi api;
    // The connection is given as "c 1", so its space must arrive as %20 in the path, not as the +
    // used in a query.
    const std::string path = kRepositoryConnections + "/c%201/repositories/123456789/branches";
    api.expect("GET", path).times(2).respond_json(200, R"({"branches":["main","dev"],"defaultBranch":"main","truncated":true})");
    EXPECT_EQ(run_harbrix(repository_args(api, {"repository", "branches", "c 1", "123456789"})).out,
              "Default branch: main\n  main\n  dev\n  (GitHub returned more branches than were read; the list is cut short)\n");
    EXPECT_EQ(run_harbrix(repository_args(api, {"--json", "repository", "branches", "c 1", "123456789"})).out,
              pretty_line(R"({"kind":"branches","branches":{"branches":["main","dev"],"defaultBranch":"main","truncated":true}})"));

    api.expect("GET", path).respond_json(200, R"({"branches":[],"defaultBranch":"trunk","truncated":false})");
    // An empty branch list is not an error and gets no sentence of its own; the default branch
    // line stands alone.
    EXPECT_EQ(run_harbrix(repository_args(api, {"repository", "branches", "c 1", "123456789"})).out, "Default branch: trunk\n");

    // The message and the detail in the body are not shown. The error prints the connection as the
    // user typed it, "c 1", and not in its escaped form.
    api.expect("GET", path).respond_json(422, R"({"message":"No.","detail":"d"})", {{"X-Request-Id", "r-4"}});
    auto refused = run_harbrix(repository_args(api, {"repository", "branches", "c 1", "123456789"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "harbrix: the API refused the branches of repository 123456789 through connection c 1 with 422\nRequest r-4\n");

    // A repository id of zero is refused here as it is in select.
    EXPECT_EQ(run_harbrix(repository_args(api, {"repository", "branches", "c1", "0"})).status, 2);
    api.verify();
}

}  // namespace
}  // namespace repository_test
}  // namespace harbrix::testing
