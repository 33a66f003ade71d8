#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/lost_answer.hpp"
#include "support/run_harbrix.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace entry_test {
namespace {

TEST(Entry, LoneVersionRequestPrintsTheVersion) {
    for (const char* flag : {"--version", "-V"}) {
        auto run = run_harbrix({flag});
        EXPECT_EQ(run.out, "1.0.888\n") << flag;
        EXPECT_EQ(run.err, "") << flag;
        EXPECT_EQ(run.status, 0) << flag;
    }
}

TEST(Entry, VersionBesideAnotherArgumentIsAUsageError) {
    auto run = run_harbrix({"--version", "--json"});
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
    EXPECT_EQ(run.status, 2);
}

TEST(Entry, NoArgumentsIsAUsageError) {
    auto run = run_harbrix({});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
}

// A reader that went away wants nothing more: no crash, no signal death, no failure. (A
// standard output closed before the start is no reader at all: see below.)
TEST(Entry, AReaderThatWentAwayEndsQuietly) {
    // The version and the completion script, which writes its answer itself.
    for (const auto& command :
         {std::vector<std::string>{"--version"}, std::vector<std::string>{"completions", "bash"}}) {
        SCOPED_TRACE(command.back());
        // A pipe whose reader has already gone: the second stage closes its end before it lets
        // the first one start harbrix through the fifo, so the write always meets a broken pipe.
        TempDir folder;
        std::vector<std::string> piped_argv{
            "-c",
            "mkfifo gate; { read -r _ < gate; \"$0\" \"$@\"; } | { exec 0<&-; echo > gate; }; "
            "echo \"status ${PIPESTATUS[0]}\" >&2",
            harbrix_binary()};
        piped_argv.insert(piped_argv.end(), command.begin(), command.end());
        auto piped = run_program("bash", piped_argv, {.working_directory = folder.str()});
        EXPECT_EQ(piped.err, "status 0\n");
    }
}

// Started without one of its standard streams, the program holds that number on /dev/null, so
// that none of the files and sockets it opens (the credential, its lock, the connection) takes
// it: the rest is as on any run, save that an answer for a closed standard output cannot be
// written, which is said.
TEST(Entry, AClosedStandardStreamIsTakenByNothingTheProgramOpens) {
    // An answer larger than any socket's buffer, so that one written into a socket of ours
    // would fail rather than pass unseen.
    std::string permissions_json;
    std::string permissions_text;
    for (int n = 0; n < 40000; ++n) {
        const std::string permission = "hosting.permission." + std::to_string(n);
        permissions_json += (n == 0 ? "\"" : ",\"") + permission + "\"";
        permissions_text += (n == 0 ? "" : ", ") + permission;
    }
    const std::string answer = "Ada <ada@example.test>\nuuid u-1\n\nCapabilities:\n  platformRoles: none\n"
                               "  platformPermissions: " + permissions_text + "\n  companies: none\n";
    for (int closed = 0; closed <= 2; ++closed) {
        SCOPED_TRACE(closed);
        FakeApi api;
        TempDir config;
        const std::string path = write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        api.expect("POST", "/oauth/token")
            .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"token_type":"Bearer"})");
        api.expect("GET", "/api/v1/me")
            .header("authorization", "Bearer new-token")
            .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})");
        api.expect("GET", "/api/v1/me/capabilities")
            .header("authorization", "Bearer new-token")
            .respond_json(200, R"({"platformRoles":[],"platformPermissions":[)" + permissions_json +
                                   R"(],"companies":[]})");
        const std::string start = "exec \"$0\" \"$@\" " + std::to_string(closed) + ">&-";
        auto run = run_program("sh", {"-c", start, harbrix_binary(), "whoami"}, {.config_home = config.str()});
        EXPECT_EQ(run.status, closed == 1 ? 2 : 0) << run.err;
        EXPECT_EQ(run.out, closed == 1 ? "" : answer);
        EXPECT_EQ(
            run.err,
            closed == 1
                ? "harbrix: could not write the answer to standard output: Bad file descriptor\n"
                : "");
        const std::string stored = read_file(path);
        EXPECT_NE(stored.find("\"accessToken\": \"new-token\""), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Ada"), std::string::npos) << stored;
        EXPECT_EQ(read_file(config.path() / "default.lock"), "");
        api.verify();
    }
}

// The standard outputs that take no answer: a full device and one closed before the start,
// each with the system's words for its refusal.
struct LostOutput {
    std::string redirection;
    std::string words;
};
const LostOutput kLostOutputs[] = {{"> /dev/full", "No space left on device"},
                                   {">&-", "Bad file descriptor"}};

// An answer that cannot be written (a full disk, a standard output closed before the start) is
// a failure on standard error with status 2, in the system's words, whatever the command itself
// made of its work; a closed pipe stays quiet (above).
TEST(Entry, AnAnswerThatCannotBeWrittenIsAFailure) {
    for (const LostOutput& way : kLostOutputs) {
        SCOPED_TRACE(way.redirection);
        FakeApi api;
        const std::string environments = "/api/v1/c/acme/hosting/environments";
        api.expect("GET", environments)
            .query("page=1&perPage=100")
            .times(2)
            .respond_json(
                200,
                R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})");
        api.expect("GET", environments)
            .query("page=1&perPage=100")
            .respond_json(403, R"({"message":"No."})");
        const std::string lost =
            "harbrix: could not write the answer to standard output: " + way.words + "\n";
        struct Case {
            std::vector<std::string> argv;
            std::string err;
        };
        const std::vector<Case> cases = {
            {{"--version"}, lost + "status 2\n"},
            {{"environments", "--help"}, lost + "status 2\n"},
            {{"--company", "acme", "environments"}, lost + "status 2\n"},
            {{"--company", "acme", "--json", "environments"}, lost + "status 2\n"},
            // A refusal rendered as JSON is lost as well: that is said on standard error with the
            // refusal's own words, as a text run says them, and the refusal's own status stands.
            {{"--company", "acme", "--json", "environments"},
             lost + "harbrix: the API refused the company environments with 403\nstatus 1\n"},
            // A usage failure goes to standard error in the first place.
            {{"enviroments"}, ""},
            // The completion script says what it could not write, once.
            {{"completions", "bash"},
             "harbrix: the completion script could not be written: " + way.words + "\nstatus 2\n"},
        };
        for (const auto& c : cases) {
            std::vector<std::string> argv = {
                "-c", "\"$0\" \"$@\" " + way.redirection + "; echo \"status $?\" >&2",
                harbrix_binary()};
            if (c.argv.size() > 1) {
                argv.insert(argv.end(), {"--api-url", api.api_url(), "--token", "t"});
            }
            argv.insert(argv.end(), c.argv.begin(), c.argv.end());
            auto run = run_program("sh", argv);
            if (c.err.empty()) {
                EXPECT_TRUE(run.err.starts_with("error: unrecognized subcommand")) << run.err;
                EXPECT_TRUE(run.err.ends_with("status 2\n")) << run.err;
            } else {
                EXPECT_EQ(run.err, c.err) << c.argv.back();
            }
        }
        api.verify();
    }
}

// A refusal that is the answer on standard output (what a copy engine session found, a review
// of a file, a failed check's report), and a write the API carried out, lose their answer the
// same way: the loss is said with the refusal's own words and status, and a write's line says
// what was done all the same, since status 2 reads as "not carried out".
TEST(Entry, ALostRefusalOrWriteAnswerSaysWhatItWas) {
    TempDir work;
    write_file(work.path() / ".htaccess", "RewriteEngine On\n");
    const std::string access =
        R"({"capabilities":{"manage":false,"view":true},"connection":{"available":false,)"
        R"("host":"127.0.0.1","port":22,"note":"The SFTP endpoint is not published yet."},)"
        R"("deploymentIdentity":{"audiences":[],"canManage":false,"canRetry":false,)"
        R"("people":[],"retirementRequested":false,"routesHeld":false,"state":"ready"},)"
        R"("environmentName":"Shop","environmentUuid":"env-1","passwordAuthEnabled":true,)"
        R"("revision":3,"sftpOnly":false,"status":{"appliedGeneration":11,"explanation":null,)"
        R"("generation":12,"message":"Applying.","observedAt":null,"status":"reconciling"},)"
        R"("storedPasswordCount":0,"userCount":2})";
    const std::string unpublished = "harbrix: The SFTP endpoint is not published yet.\n";
    const std::string check =
        R"({"connectionUuid":"c-1","createdAt":"t0","environmentUuid":"e-1","finished":true,)"
        R"("stages":[{"passed":false,"stage":"signed-in"}],"uuid":"k-1"})";
    const std::string issued =
        R"({"accessKeyHint":"HBX…9Z1","accessKeyId":"HBXAKIA9Z1",)"
        R"("createdAt":"2026-12-16T12:00:00Z","secretAccessKey":"wJalrXUtnFEMI","state":"pending",)"
        R"("uuid":"c-3"})";
    const std::string keys = "/api/v1/c/acme/hosting/storage/u-1/credentials";
    using Expect = std::function<void(FakeApi&)>;
    const Expect no_access = [&](FakeApi& api) {
        api.expect("GET", "/api/v1/c/acme/hosting/environments/env-1/access")
            .respond_json(200, access);
    };
    const Expect failed_check = [&](FakeApi& api) {
        api.expect("GET", "/api/v1/c/acme/hosting/provider/connections/checks/k-1")
            .respond_json(200, check);
    };
    const Expect revoked = [&](FakeApi& api) { api.expect("DELETE", keys + "/c-1").respond(204); };
    const Expect rotated = [&](FakeApi& api) {
        api.expect("POST", keys).respond_json(200, issued);
    };
    const Expect nothing = [](FakeApi&) {};
    struct Case {
        std::vector<std::string> argv;
        Expect expect;
        // What ends the line that says the answer was lost, what follows it, and the status.
        std::string suffix;
        std::string after;
        int status;
    };
    const auto files = [](std::vector<std::string> command) {
        command.insert(command.end(), {"--environment", "env-1", "--user", "deploy"});
        return command;
    };
    const std::string secret = "; the secret was issued and cannot be shown again.";
    const std::vector<Case> cases = {
        {files({"files", "ls", "env:/site"}), no_access, "", unpublished, 1},
        {files({"--json", "files", "ls", "env:/site"}), no_access, "", unpublished, 1},
        {files({"files", "connect"}), no_access, "", unpublished, 1},
        {files({"--confirm", "files", "mkdir", "env:/x"}), no_access, "", unpublished, 1},
        {files({"--confirm", "files", "move", "env:/a", "env:/b"}), no_access, "", unpublished, 1},
        {files({"--confirm", "files", "rm", "env:/a"}), no_access, "", unpublished, 1},
        {files({"--confirm", "files", "pull", "env:/web", "site"}), no_access, "", unpublished, 1},
        {{"application", "migrate-htaccess", (work.path() / ".htaccess").string()}, nothing, "",
         "harbrix: Review required before replacing .htaccess.\n", 1},
        {{"provider-connections", "check-show", "k-1"}, failed_check, "",
         "harbrix: Check k-1 failed.\n", 1},
        {{"--confirm", "storage", "revoke", "u-1", "c-1"}, revoked, "; the change was made.", "",
         2},
        {{"--confirm", "storage", "rotate", "u-1"}, rotated, secret, "", 2},
        {{"--json", "--confirm", "storage", "rotate", "u-1"}, rotated, secret, "", 2},
    };
    for (const LostOutput& way : kLostOutputs) {
        SCOPED_TRACE(way.redirection);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.argv.back());
            FakeApi api;
            c.expect(api);
            std::vector<std::string> argv = {
                "-c", "\"$0\" \"$@\" " + way.redirection + "; echo \"status $?\" >&2",
                harbrix_binary(), "--api-url", api.api_url(), "--token", "t", "--company", "acme"};
            argv.insert(argv.end(), c.argv.begin(), c.argv.end());
            auto run = run_program("sh", argv, {.working_directory = work.str()});
            const std::string lost = "harbrix: could not write the answer to standard output: ";
            EXPECT_EQ(run.err, lost + way.words + c.suffix + "\n" + c.after + "status " +
                                   std::to_string(c.status) + "\n");
            api.verify();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(work.path() / "site"));
}

// A write's answer lost whichever way standard output refuses it says what the write carried
// out, with status 2: also where its reader has gone (`... --confirm | xclip` with no xclip),
// which a read, a dry run and a sign-out with nothing to remove take quietly, as ever. A write
// sent without the gate (a repository's selection, a queued sync) is a write all the same.
TEST(Entry, AWriteWhoseReaderWentAwaySaysWhatItCarriedOut) {
    const std::string reveal = "/api/v1/c/acme/hosting/environments/env-1/databases/db-1/reveal";
    const std::string keys = "/api/v1/c/acme/hosting/storage/u-1/credentials";
    using Expect = std::function<void(FakeApi&)>;
    const Expect revealed = [&](FakeApi& api) {
        api.expect("POST", reveal)
            .respond_json(200,
                          R"({"databaseName":"shop","databaseUuid":"db-1","notice":"Recorded.",)"
                          R"("password":"s3cret","userName":"shop_user"})");
    };
    const Expect revoked = [&](FakeApi& api) { api.expect("DELETE", keys + "/c-1").respond(204); };
    const Expect signed_out = [](FakeApi& api) {
        api.expect("POST", "/api/v1/auth/logout").respond_json(200, R"({"message":"Logged out."})");
    };
    const Expect listed = [](FakeApi& api) {
        api.expect("GET", "/api/v1/c/acme/hosting/environments")
            .query("page=1&perPage=100")
            .respond_json(
                200,
                R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})");
    };
    const std::string session =
        R"({"active":true,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z",)"
        R"("operator":{"email":"op@example.test","emailVerified":true,"name":"op","uuid":"u-op"},)"
        R"("reason":"ticket 7","remainingSeconds":3599,"startedAt":"2026-01-01T00:00:00Z",)"
        R"("target":{"email":"bea@example.test","emailVerified":true,"name":"bea","uuid":"u-bea"},)"
        R"("uuid":"s-1"})";
    const Expect opened = [&](FakeApi& api) {
        api.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(201, R"({"accessToken":"imp-token","expiresIn":3600,"session":)" +
                                   session + "}");
    };
    const Expect stopped = [](FakeApi& api) {
        api.expect("DELETE", "/api/v1/impersonation/current").respond(204);
    };
    const Expect ended = [&](FakeApi& api) {
        api.expect("DELETE", "/api/v1/impersonation/sessions/s-1").respond_json(200, session);
    };
    const std::string connections = "/api/v1/c/acme/hosting/repository-connections";
    const Expect completed = [&](FakeApi& api) {
        api.expect("POST", connections + "/complete")
            .body(R"({"code":"c1","installationId":null,"state":"s1"})")
            .respond_json(200, R"({"accountLogin":"acme","installationId":7,"repositories":[],)"
                               R"("revoked":false,"uuid":"c-1"})");
    };
    const Expect selected = [&](FakeApi& api) {
        api.expect("POST", connections + "/c-1/repositories")
            .respond_json(201, R"({"configPath":"","defaultBranch":"main","name":"web",)"
                               R"("owner":"acme","private":true,"repositoryId":42,"uuid":"s-1"})");
    };
    const auto queued = [](std::string verb) -> Expect {
        return [verb](FakeApi& api) {
            api.expect("POST", "/api/v1/c/acme/email/domains/d-1/mailbox-sync/accounts/a-1/" + verb)
                .respond_json(202, R"({"kind":")" + verb +
                                       R"(","queuedAt":"q","status":"requested","uuid":"t-1"})");
        };
    };
    // A setup of an existing environment whose document declares no application: the
    // review, the save, and the environment read ready at once.
    const Expect set_up = [](FakeApi& api) {
        const std::string environment = "/api/v1/c/acme/hosting/environments/env-1";
        const std::string golden = "unit/model/golden/";
        nlohmann::ordered_json ready =
            nlohmann::ordered_json::parse(read_fixture(golden + "hosting_environment_answer.json"));
        ready["uuid"] = "env-1";
        ready["status"] = {{"appliedGeneration", 42}, {"generation", 42}, {"message", ""},
                           {"observedAt", nullptr}, {"status", "ready"}};
        nlohmann::ordered_json page = nlohmann::ordered_json::parse(
            read_fixture(golden + "hosting_configuration_page_answer.json"));
        page["revision"]["members"] = nlohmann::ordered_json::array();
        api.expect("GET", environment).times(3).respond_json(200, ready.dump());
        api.expect("GET", environment + "/configuration").respond_json(200, page.dump());
        api.expect("POST", environment + "/configuration/preview")
            .respond_json(200, read_fixture(golden + "hosting_configuration_preview_answer.json"));
        api.expect("PUT", environment + "/configuration").respond_json(200, page.dump());
    };
    const Expect nothing = [](FakeApi&) {};
    struct Case {
        std::vector<std::string> argv;
        Expect expect;
        bool signed_in;
        // What ends the line that says the answer was lost; empty for what carried nothing out.
        std::string suffix;
        // What the command reads on standard input.
        std::string input;
        // Whether it says what it waits for on standard error before the line.
        bool waits = false;
    };
    const std::string change = "; the change was made.";
    const std::string secret = "; the secret was issued and cannot be shown again.";
    const auto acme = [](std::vector<std::string> command) {
        command.insert(command.begin(), {"--company", "acme"});
        return command;
    };
    const std::vector<Case> cases = {
        {acme({"--confirm", "environment", "database-reveal", "env-1", "db-1"}), revealed, false,
         secret},
        {acme({"--json", "--confirm", "environment", "database-reveal", "env-1", "db-1"}), revealed,
         false, secret},
        {acme({"--confirm", "storage", "revoke", "u-1", "c-1"}), revoked, false,
         "; the change was made."},
        {{"auth", "logout"}, signed_out, true, "; the session was signed out."},
        {{"--json", "auth", "logout"}, signed_out, true, "; the session was signed out."},
        {{"auth", "logout"}, nothing, false, ""},
        {acme({"environments"}), listed, false, ""},
        {acme({"--dry-run", "storage", "revoke", "u-1", "c-1"}), nothing, false, ""},
        // The writes of an impersonation, and the writes sent without the gate.
        {acme({"--confirm", "auth", "impersonate", "start", "--target",
               "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59", "--reason", "ticket 7", "--store-as",
               "imp"}),
         opened, false, change},
        {{"--confirm", "auth", "impersonate", "stop"}, stopped, false, change},
        {{"--json", "--confirm", "auth", "impersonate", "end", "s-1"}, ended, false, change},
        {acme({"repository", "complete", "--callback-stdin"}), completed, false, change,
         "https://app.example.test/github/callback?code=c1&state=s1\n"},
        {acme({"--json", "repository", "select", "c-1", "--repository", "42"}), selected, false,
         change},
        {acme({"email", "sync", "account", "sync", "d-1", "a-1"}), queued("sync"), false, change},
        {acme({"email", "sync", "account", "test", "d-1", "a-1"}), queued("test"), false, change},
        {acme({"--confirm", "environment", "setup", "--environment", "env-1", "--file",
               "hosting.yaml"}),
         set_up, false, change, "", true},
    };
    for (const LostAnswerWay& way : lost_answer_ways()) {
        SCOPED_TRACE(way.shell);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.argv.back());
            FakeApi api;
            TempDir folder;
            TempDir config;
            c.expect(api);
            const std::string profile =
                c.signed_in ? write_signed_in_profile(config.str(), {.api_url = api.api_url()})
                            : "";
            std::vector<std::string> argv = {
                "-c", way.shell, harbrix_binary(), "--api-url", api.api_url(), "--token", "t"};
            argv.insert(argv.end(), c.argv.begin(), c.argv.end());
            // The setup's document, in the folder each command runs in.
            write_file(folder.path() / "hosting.yaml", "applications: []\n");
            RunOptions options{.config_home = config.str(), .working_directory = folder.str()};
            if (!c.input.empty()) options.input = c.input;
            auto run = run_program("bash", argv, options);
            if (c.suffix.empty() && way.reader_gone) {
                EXPECT_EQ(run.err, "status 0\n");
            } else {
                const std::string lost =
                    "harbrix: could not write the answer to standard output: " + way.words +
                    c.suffix + "\nstatus 2\n";
                if (c.waits) {
                    EXPECT_TRUE(run.err.ends_with("\n" + lost)) << run.err;
                } else {
                    EXPECT_EQ(run.err, lost);
                }
            }
            if (c.signed_in) {
                EXPECT_FALSE(std::filesystem::exists(profile));
            }
            api.verify();
        }
    }
}

// A document saved into standard output (`--out /dev/stdout`) when that was closed before the
// start lands in nothing the user gave: it is lost, and said to be, as an answer is. The run
// has a /dev of its own, so that a fault of the save cannot take the machine's.
TEST(Entry, ADocumentSavedIntoAClosedStandardOutputIsAFailure) {
    if (auto reason = private_dev_refused()) GTEST_SKIP() << *reason;
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "text");
        TempDir dir;
        FakeApi api;
        api.expect("GET", "/api/v1/c/acme/compliance/documents/responsibility-matrix")
            .query("format=pdf")
            .respond_json(
                200,
                R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                R"("filename":"matrix-acme.pdf"})");
        std::vector<std::string> shell{"-c", "\"$0\" \"$@\" >&-; echo \"status $?\" >&2",
                                       harbrix_binary()};
        for (auto& arg :
             args(api, {json ? "--json" : "--dry-run", "compliance", "document",
                        "responsibility-matrix", "--format", "pdf", "--out", "/dev/stdout"})) {
            shell.push_back(std::move(arg));
        }
        const RunResult run =
            run_program("/bin/sh", shell, {.launcher = private_dev(dir.path() / "dev")});
        EXPECT_EQ(run.err,
                  "harbrix: could not write the answer to standard output: Bad file "
                  "descriptor\nstatus 2\n");
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "dev/stdout"));
        api.verify();
    }
}

}  // namespace
}  // namespace entry_test
}  // namespace harbrix::testing
