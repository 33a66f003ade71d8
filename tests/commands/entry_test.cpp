#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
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
        EXPECT_EQ(run.err,
                  closed == 1 ? "harbrix: could not write the answer to standard output: Bad file descriptor\n" : "");
        const std::string stored = read_file(path);
        EXPECT_NE(stored.find("\"accessToken\": \"new-token\""), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Ada"), std::string::npos) << stored;
        EXPECT_EQ(read_file(config.path() / "default.lock"), "");
        api.verify();
    }
}

// An answer that cannot be written (a full disk, a standard output closed before the start) is
// a failure on standard error with status 2, in the system's words, whatever the command itself
// made of its work; a closed pipe stays quiet (above).
TEST(Entry, AnAnswerThatCannotBeWrittenIsAFailure) {
    struct Way {
        std::string redirection;
        std::string words;
    };
    for (const Way& way :
         {Way{"> /dev/full", "No space left on device"}, Way{">&-", "Bad file descriptor"}}) {
        SCOPED_TRACE(way.redirection);
        FakeApi api;
        const std::string environments = "/api/v1/c/acme/hosting/environments";
        api.expect("GET", environments)
            .query("page=1&perPage=100")
            .times(2)
            .respond_json(200, R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})");
        api.expect("GET", environments).query("page=1&perPage=100").respond_json(403, R"({"message":"No."})");
        const std::string lost = "harbrix: could not write the answer to standard output: " + way.words + "\n";
        struct Case {
            std::vector<std::string> argv;
            std::string err;
        };
        const std::vector<Case> cases = {
            {{"--version"}, lost + "status 2\n"},
            {{"environments", "--help"}, lost + "status 2\n"},
            {{"--company", "acme", "environments"}, lost + "status 2\n"},
            {{"--company", "acme", "--json", "environments"}, lost + "status 2\n"},
            // A refusal rendered as JSON is lost as well: it is said on standard error, and the
            // refusal's own status stands.
            {{"--company", "acme", "--json", "environments"}, lost + "status 1\n"},
            // A usage failure goes to standard error in the first place.
            {{"enviroments"}, ""},
            // The completion script says what it could not write, once.
            {{"completions", "bash"},
             "harbrix: the completion script could not be written: " + way.words + "\nstatus 2\n"},
        };
        for (const auto& c : cases) {
            std::vector<std::string> argv = {
                "-c", "\"$0\" \"$@\" " + way.redirection + "; echo \"status $?\" >&2", harbrix_binary()};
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
            .respond_json(200, R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                               R"("filename":"matrix-acme.pdf"})");
        std::vector<std::string> shell{"-c", "\"$0\" \"$@\" >&-; echo \"status $?\" >&2", harbrix_binary()};
        for (auto& arg : args(api, {json ? "--json" : "--dry-run", "compliance", "document", "responsibility-matrix",
                                    "--format", "pdf", "--out", "/dev/stdout"})) {
            shell.push_back(std::move(arg));
        }
        const RunResult run = run_program("/bin/sh", shell, {.launcher = private_dev(dir.path() / "dev")});
        EXPECT_EQ(run.err,
                  "harbrix: could not write the answer to standard output: Bad file descriptor\nstatus 2\n");
        EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "dev/stdout"));
        api.verify();
    }
}

}  // namespace
}  // namespace entry_test
}  // namespace harbrix::testing
