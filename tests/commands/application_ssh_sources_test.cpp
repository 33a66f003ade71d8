// `application source-ssh-*` against the fake API: the bare-array list and the show, and the
// writes: what each sends, its description, and the answers it refuses.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace application_ssh_sources_test {
namespace {

using nlohmann::ordered_json;

// Runs the `source-ssh-*` commands against a `FakeApi` and compares what they print and send with
// fixed texts. `source_record` is the JSON the fake answers with and `source_text` is how the
// command prints it, so the two must change together. Reads need no flag; writes pass their option
// checks first, then the `--dry-run` or `--confirm` gate, and only then reach the API. The tests
// follow that order: reads, create, the checks that send nothing, and last a table of the
// remaining writes with their request and answer. Expectations are registered before the run that
// uses them.
const std::string kSources = "/api/v1/c/acme/hosting/source/ssh/connections";

// Holds thirteen members and leaves out the optional timestamps, which makes it a source that is
// neither confirmed, verified nor revoked. Tests add those members to a copy to reach the other
// states.
ordered_json source_record(const std::string& uuid = "ssh-1") {
    return ordered_json{{"uuid", uuid},
                        {"name", "site"},
                        {"repositoryUrl", "git@git.example:acme/site.git"},
                        {"ref", "main"},
                        {"refKind", "branch"},
                        {"host", "git.example"},
                        {"port", 22},
                        {"hostKeyType", "ssh-ed25519"},
                        {"hostKeyFingerprint", "SHA256:host"},
                        {"hostKeyPublic", "ssh-ed25519 AAAA-server"},
                        {"publicKey", "ssh-ed25519 AAAA-deploy"},
                        {"keyFingerprint", "SHA256:key"},
                        {"createdAt", "2026-01-01T00:00:00Z"}};
}

// Fits only a record without `hostKeyConfirmedAt`, `accessVerifiedAt` and `revokedAt`. The access
// line has to stay last, because the list test cuts the text there to build the revoked variant.
std::string source_text(const std::string& uuid = "ssh-1") {
    return "  ssh source " + uuid +
           "  site\n"
           "  repository git@git.example:acme/site.git  branch main\n"
           "  host git.example:22  host key ssh-ed25519\n"
           "  host-key fingerprint  SHA256:host\n"
           "  host key  discovered, not confirmed \u2014 compare the fingerprint with the server, then "
           "source-ssh-confirm-host-key\n"
           "  public key  ssh-ed25519 AAAA-deploy\n"
           "  key fingerprint  SHA256:key\n"
           "  access  not verified yet \u2014 source-ssh-verify proves the key can read the repository";
}

TEST(SshSourceReads, ListsAreBareArraysOfSources) {
    FakeApi api;
    // One empty list for the text run and one for the JSON run.
    api.expect("GET", kSources).times(2).respond_json(200, "[]");
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-ssh-list"})).out,
              "No Git-over-SSH sources in this company. Add one with `application source-ssh-create`.\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"--json", "application", "source-ssh-list"})).out),
              (ordered_json{{"kind", "ssh-sources"}, {"connections", ordered_json::array()}}));

    // Access is marked both verified and revoked, to show that revocation decides the access line
    // and the earlier verification is not mentioned.
    ordered_json revoked = source_record("ssh-2");
    revoked["accessVerifiedAt"] = "2026-01-02";
    revoked["revokedAt"] = "2026-01-03";
    const std::string two = ordered_json::array({source_record(), revoked}).dump();
    api.expect("GET", kSources).times(2).respond_json(200, two);
    std::string revoked_text = source_text("ssh-2");
    // Keeps everything up to the last line of the plain text, then puts the revoked access line
    // and its date in place of "not verified yet". The search runs from the end and includes the
    // two leading spaces, so it hits the line's label.
    revoked_text = revoked_text.substr(0, revoked_text.rfind("  access")) +
                   "  access  revoked \u2014 this source cannot fetch\n  revoked 2026-01-03";
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-ssh-list"})).out,
              source_text() + "\n" + revoked_text + "\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "application", "source-ssh-list"})).out);
    ASSERT_EQ(json["connections"].size(), 2u);
    // The record has thirteen members but the output seventeen: absent optional members are
    // written out as null, `revokedAt` among them, so a reader of the JSON finds the same keys for
    // each source.
    EXPECT_EQ(json["connections"][0].size(), 17u);
    // The wire record starts with `uuid`, so this shows that the output has its own member order
    // and does not echo the answer.
    EXPECT_EQ(json["connections"][0].begin().key(), "accessFailureReason");
    EXPECT_TRUE(json["connections"][0]["revokedAt"].is_null());
    EXPECT_EQ(json["connections"][1]["revokedAt"], "2026-01-03");

    // The list must be a bare array; an object with `items` exits 2 and is not taken for an empty
    // company.
    api.expect("GET", kSources).respond_json(200, R"({"items":[]})");
    auto envelope = run_harbrix(args(api, {"application", "source-ssh-list"}));
    EXPECT_EQ(envelope.status, 2);
    EXPECT_TRUE(envelope.err.starts_with("harbrix: the API answered the company's SSH sources with 200 and a body "
                                         "this client could not read"))
        << envelope.err;
    api.verify();
}

TEST(SshSourceReads, ShowEncodesTheConnectionIntoOneSegment) {
    FakeApi api;
    // The slash becomes `%2F` and the space `%20`, not a plus sign, so `a/b c` cannot turn into
    // two segments.
    api.expect("GET", kSources + "/a%2Fb%20c").respond_json(200, source_record().dump());
    auto shown = ordered_json::parse(run_harbrix(args(api, {"--json", "application", "source-ssh-show", "a/b c"})).out);
    EXPECT_EQ(shown["kind"], "ssh-source");
    EXPECT_EQ(shown["connection"]["uuid"], "ssh-1");

    // Removes one required member. Unlike the optional timestamps, which turn into null, its
    // absence makes the whole answer unreadable.
    ordered_json no_fingerprint = source_record();
    no_fingerprint.erase("hostKeyFingerprint");
    struct Case {
        int status;
        std::string body;
        std::string err;
        int exit;
    };
    // The two ways to fail have different exits: 1 when the API refuses with a 404, 2 when a 200
    // lacks a field the client needs.
    const Case cases[] = {
        {404, R"({"message":"No such source."})", "the API refused the SSH source with 404", 1},
        {200, no_fingerprint.dump(),
         "the API answered the SSH source with 200 and a body this client could not read: the body carried no "
         "`hostKeyFingerprint` field",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Registered anew for each case on the same path, so every run meets its own answer.
        api.expect("GET", kSources + "/ssh-1").respond_json(c.status, c.body);
        auto run = run_harbrix(args(api, {"application", "source-ssh-show", "ssh-1"}));
        EXPECT_EQ(run.status, c.exit);
        EXPECT_TRUE(run.err.starts_with("harbrix: " + c.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The same path with a full record now prints normally, so the failures above came from the
    // answers and not from the request.
    api.expect("GET", kSources + "/ssh-1").respond_json(200, source_record().dump());
    EXPECT_EQ(run_harbrix(args(api, {"application", "source-ssh-show", "ssh-1"})).out, source_text() + "\n");
    api.verify();
}

// Shared by the confirmed create and its dry run, which must describe the same thing. It shows the
// values after trimming and the kind `branch`, which neither command passes.
const std::string kSshSourceCreateDescription =
    "Add the SSH source \"site\" for git@git.example:acme/site.git at branch main.\nThe platform generates a deploy "
    "key and discovers the server's host key but fetches nothing yet: install\nthe public key on the Git server, "
    "confirm the host-key fingerprint you obtained there, then verify access.";

TEST(SshSourceWrites, CreateSendsTheTrimmedOptionsWithABranchByDefault) {
    FakeApi api;
    // The host key comes back beside the connection, not only inside it. Its members are listed in
    // the order the command prints them, because the `ordered_json` comparison below is sensitive
    // to order.
    ordered_json created{{"connection", source_record()},
                         {"hostKey",
                          {{"fingerprint", "SHA256:host"},
                           {"host", "git.example"},
                           {"hostKeyPublic", "ssh-ed25519 AAAA-server"},
                           {"hostKeyType", "ssh-ed25519"},
                           {"port", 22}}}};
    // The command gives ` site ` and `main  ` with spaces and no `--ref-kind`; the body must hold
    // the trimmed values and `branch`.
    api.expect("POST", kSources)
        .times(2)
        .json_body(R"({"name":"site","ref":"main","refKind":"branch","repositoryUrl":"git@git.example:acme/site.git"})")
        .respond_json(201, created.dump());
    // Initialised directly from braces, so the strings live as long as this variable, and it can
    // be passed to `args` three times.
    const std::initializer_list<std::string> create = {"application",       "source-ssh-create", "--name", " site ",
                                                       "--repo",            "git@git.example:acme/site.git",
                                                       "--ref",             "main  ",            "--confirm"};
    auto text = run_harbrix(args(api, create));
    EXPECT_EQ(text.status, 0) << text.err;
    // The order is description, discovered host key with the advice to compare it, then the source
    // itself. The source text still says "not confirmed", since creating a source does not accept
    // the key.
    EXPECT_EQ(text.out, kSshSourceCreateDescription +
                            "\n  discovered host key ssh-ed25519 on git.example:22\n"
                            "  host-key fingerprint  SHA256:host\n"
                            "  Compare that fingerprint with the one your Git server reports, then confirm it with\n"
                            "  `application source-ssh-confirm-host-key`. Until it is confirmed nothing is fetched: a "
                            "discovered key\n  is a candidate, never a trust decision.\n" +
                            source_text() + "\n");
    std::vector<std::string> json_args = args(api, create);
    json_args.insert(json_args.begin(), "--json");
    auto json = ordered_json::parse(run_harbrix(json_args).out);
    EXPECT_EQ(json["kind"], "ssh-source-write");
    EXPECT_EQ(json["outcome"]["result"]["hostKey"], created["hostKey"]);
    EXPECT_EQ(json["outcome"]["result"]["connection"].size(), 17u);

    // A connection alone is not enough: without `hostKey` there would be no discovered fingerprint
    // to show for comparison, so the 201 is treated as unreadable and exits 2.
    ordered_json no_key = created;
    no_key.erase("hostKey");
    api.expect("POST", kSources).respond_json(201, no_key.dump());
    auto unreadable = run_harbrix(args(api, create));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err, "harbrix: the API answered the new SSH source with 201 and a body this client could "
                              "not read: the body carried no `hostKey` field\n");
    api.verify();
}

TEST(SshSourceWrites, ChecksAndDescriptionsComeBeforeAnythingIsSent) {
    FakeApi api;
    // Starts with the full stop, because the text before it ends either at the identifier or after
    // a list of changes.
    const std::string edit_tail =
        ".\nThe repository address and the deploy key are not editable: either one describes a different source, "
        "which\nis a new connection rather than an edit.";
    struct Case {
        std::vector<std::string> command;
        std::string out;
        std::string err;
    };
    // Each row runs with `--dry-run`, so the error rows show that option checks come before the
    // gate. Blank values count as not given: an update with only a blank `--name` has nothing to
    // change. A changed `--ref-kind` alone is accepted though the description does not mention it,
    // and label comes before ref even when the options are given the other way round. A tab is
    // trimmed like a space.
    const Case cases[] = {
        {{"source-ssh-create", "--name", "  ", "--repo", "r", "--ref", "main"}, "", "harbrix: --name is required.\n"},
        {{"source-ssh-create", "--name", "n", "--repo", " ", "--ref", "main"}, "", "harbrix: --repo is required.\n"},
        {{"source-ssh-create", "--name", "site", "--repo", "git@git.example:acme/site.git", "--ref", "main"},
         "Would: " + kSshSourceCreateDescription + "\nNothing was sent (--dry-run).\n", ""},
        {{"source-ssh-update", "ssh-1", "--name", "   "}, "",
         "harbrix: source-ssh-update needs --name, --ref or --ref-kind.\n"},
        {{"source-ssh-update", "ssh-1", "--ref-kind", "tag"},
         "Would: Edit the SSH source ssh-1" + edit_tail + "\nNothing was sent (--dry-run).\n", ""},
        {{"source-ssh-update", "ssh-1", "--ref", " v2 ", "--name", " shop "},
         "Would: Edit the SSH source ssh-1: label shop, ref v2" + edit_tail + "\nNothing was sent (--dry-run).\n", ""},
        {{"source-ssh-confirm-host-key", "ssh-1", "--fingerprint", " \t"}, "", "harbrix: --fingerprint is required.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + c.command[1]);
        std::vector<std::string> all = args(api, {"application"});
        all.insert(all.end(), c.command.begin(), c.command.end());
        all.push_back("--dry-run");
        auto run = run_harbrix(all);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        // The exit follows from the row: a row with an expected error must exit 2, the others 0.
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 2);
    }
    // With neither flag the description itself becomes the error, followed by the note that
    // nothing was sent.
    auto unconfirmed = run_harbrix(args(api, {"application", "source-ssh-revoke", "ssh-1"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Retire the SSH source ssh-1.\nThe source stops fetching and cannot promote a pending candidate; "
              "a release already serving is unchanged." +
                  kNothingSent);
    // Holds for all the rows and the unconfirmed revoke, since they share one fake.
    EXPECT_TRUE(api.requests().empty());
}

TEST(SshSourceWrites, EachWriteSendsWhatItNamesAndReadsOnlyItsSuccess) {
    FakeApi api;
    ordered_json confirmed = source_record();
    confirmed["hostKeyConfirmedAt"] = "2026-01-05";
    // One row is one command with a single request, answer and outcome.
    struct Case {
        std::vector<std::string> command;
        std::string method;
        std::string path;
        // No value means that the body is not checked; an empty string is a real expectation, that
        // the request has an empty body.
        std::optional<std::string> body;
        int status;
        std::string answer;
        std::string out_start;  // of stdout, or of stderr when the command fails
        int exit;
    };
    // Updates send only the members that were named, so `{"refKind":"tag"}` goes without name or
    // ref. The fingerprint loses its outer spaces but keeps its case, slash and plus. Verify,
    // rotate and revoke send no body. A 204 is a failure for the key rotation, unlike for the
    // upload discard, because the command needs the updated source in the answer.
    const Case cases[] = {
        {{"source-ssh-update", "ssh-1", "--ref-kind", "tag"}, "PATCH", kSources + "/ssh-1", R"({"refKind":"tag"})",
         200, source_record().dump(), "Edit the SSH source ssh-1.\n", 0},
        {{"source-ssh-update", "ssh-1", "--name", " shop ", "--ref", "v2"}, "PATCH", kSources + "/ssh-1",
         R"({"name":"shop","ref":"v2"})", 200, source_record().dump(), "Edit the SSH source ssh-1: label shop, ref v2.\n",
         0},
        {{"source-ssh-confirm-host-key", "ssh-1", "--fingerprint", "  SHA256:Abc/+x  "}, "POST",
         kSources + "/ssh-1/host-key/confirm", R"({"fingerprint":"SHA256:Abc/+x"})", 200, confirmed.dump(),
         "Accept SHA256:Abc/+x as the server host key of the SSH source ssh-1.\n", 0},
        {{"source-ssh-confirm-host-key", "ssh-1", "--fingerprint", "SHA256:x"}, "POST",
         kSources + "/ssh-1/host-key/confirm", std::nullopt, 422, R"({"message":"Mismatch.","detail":"d"})",
         "harbrix: the API refused the SSH server host-key confirmation with 422", 1},
        {{"source-ssh-verify", "a b"}, "POST", kSources + "/a%20b/verify", "", 200, source_record().dump(),
         "Prove the deploy key can read a b's repository.\n", 0},
        {{"source-ssh-verify", "ssh-1"}, "POST", kSources + "/ssh-1/verify", std::nullopt, 422,
         R"({"message":"no detail member"})", "harbrix: the API refused SSH source access verification with 422", 1},
        {{"source-ssh-rotate-key", "ssh-1"}, "POST", kSources + "/ssh-1/deploy-key/rotate", "", 200,
         source_record().dump(), "Replace the deploy key for ssh-1.\n", 0},
        {{"source-ssh-rotate-key", "ssh-1"}, "POST", kSources + "/ssh-1/deploy-key/rotate", std::nullopt, 204, "",
         "harbrix: the API answered the SSH source deploy key with 204 and a body this client could not read", 2},
        {{"source-ssh-revoke", "ssh-1"}, "POST", kSources + "/ssh-1/revoke", "", 200, source_record().dump(),
         "Retire the SSH source ssh-1.\n", 0},
        {{"source-ssh-revoke", "ssh-1"}, "POST", kSources + "/ssh-1/revoke", std::nullopt, 422,
         R"({"message":"Already revoked."})", "harbrix: the API refused SSH source revocation with 422", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0] + " " + std::to_string(c.status));
        // Kept as a reference so that the body check and the answer are added to the registered
        // expectation itself.
        auto& stub = api.expect(c.method, c.path);
        if (c.body) stub.body(*c.body);
        stub.respond(c.status, c.answer, {{"Content-Type", "application/json"}, {"X-Request-Id", "req-9"}});
        std::vector<std::string> all = args(api, {"application"});
        all.insert(all.end(), c.command.begin(), c.command.end());
        all.push_back("--confirm");
        auto run = run_harbrix(all);
        EXPECT_EQ(run.status, c.exit);
        if (c.exit == 0) {
            EXPECT_TRUE(run.out.starts_with(c.out_start)) << run.out;
            // The leading newline in the search shows that the source starts on a line of its own
            // after the description. It reads `ssh-1` for the `a b` row too, as the printed source
            // comes from the answer and not from the argument.
            EXPECT_NE(run.out.find("\n  ssh source ssh-1  site\n"), std::string::npos) << run.out;
        } else {
            EXPECT_TRUE(run.err.starts_with(c.out_start)) << run.err;
            EXPECT_EQ(run.out, "");
        }
        // Checked inside the loop, so a request that was not made is reported under the trace of
        // its own row before the next expectation is registered.
        api.verify();
    }
}

}  // namespace
}  // namespace application_ssh_sources_test
}  // namespace harbrix::testing
