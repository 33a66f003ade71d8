// Signing state and API access, watched from outside: the fake API is both the token endpoint
// and the API.

#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace session_test {
namespace {

// A configuration folder holding one profile's credential.
class Profile {
public:
    // Writes the credential file as the object is built, so a test can run the command straight
    // away. The name becomes the file's stem: "work" gives work.json, and a run finds it only with
    // a matching --profile, while "default" needs no flag.
    explicit Profile(const StoredCredential& credential, const std::string& name = "default")
        : path_(write_signed_in_profile(config_.str(), credential, name)) {}
    // The extra environment is taken by value and moved in, and the configuration folder is filled
    // in here, so a test names only the variables it adds.
    [[nodiscard]] RunOptions options(std::vector<std::pair<std::string, std::string>> env = {}) const {
        return RunOptions{.env = std::move(env), .config_home = config_.str()};
    }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string folder() const { return config_.str(); }

private:
    // Must stay declared above path_: members are initialised in declaration order, and the
    // initialiser of path_ already reads config_.str().
    TempDir config_;
    std::string path_;
};

// Lists every entry of the folder, dot files included, so a forgotten temporary shows up whatever
// its name. The names are sorted because a directory iterator gives no fixed order and the callers
// compare with a literal list.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Stubs the two reads that whoami makes, each bound to the given bearer token. A test that reaches
// status 0 through these stubs has therefore also shown which token was sent.
void expect_whoami(FakeApi& api, const std::string& token) {
    api.expect("GET", "/api/v1/me")
        .header("authorization", "Bearer " + token)
        .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})");
    // The body is uneven on purpose: an empty role list, a number among the permissions, a company
    // with no role and one with no slug. The first test shows what becomes of them: "none", the 3
    // dropped, "beta" printed bare, and the entry without a slug left out.
    api.expect("GET", "/api/v1/me/capabilities")
        .header("authorization", "Bearer " + token)
        .respond_json(200, R"({"platformRoles":[],"platformPermissions":["a.b",3,"c.d"],"companies":[{"slug":"acme","role":"owner"},{"slug":"beta"},{"role":"x"}]})");
}

TEST(Whoami, PrintsTheAccountAndItsCapabilities) {
    FakeApi api;
    expect_whoami(api, "t1");
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t1", "whoami"});
    EXPECT_EQ(run.out,
              "Ada <ada@example.test>\nuuid u-1\n\nCapabilities:\n  platformRoles: none\n"
              "  platformPermissions: a.b, c.d\n  companies: acme (owner), beta\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);

    // The first recorded request is the account read. at() throws when nothing was sent, so a run
    // that made no request fails here instead of reading past the end.
    auto sent = api.requests().at(0);
    EXPECT_EQ(sent.header("accept"), "application/json");
}

// The stub gives uuid before name and the expected output keeps that order, so a printer that
// sorts its keys would fail here. The text is compared whole, which also fixes the two-space
// indent and the final newline.
TEST(Whoami, JsonKeepsBothAnswersAsReceived) {
    FakeApi api;
    api.expect("GET", "/api/v1/me").respond_json(200, R"({"uuid":"u","name":"N"})");
    api.expect("GET", "/api/v1/me/capabilities").respond_json(200, R"({"companies":[]})");
    auto run = run_harbrix({"--json", "--api-url", api.api_url(), "--token", "t", "whoami"});
    EXPECT_EQ(run.out,
              "{\n  \"account\": {\n    \"uuid\": \"u\",\n    \"name\": \"N\"\n  },\n  \"capabilities\": {\n"
              "    \"companies\": []\n  }\n}\n");
}

// Only the account read is stubbed, because the 401 has to end the command before it asks for the
// capabilities. The words after the status come from the body's message field, and a refusal by
// the API exits with 1, not 2.
TEST(Whoami, ARefusedReadEndsTheCommandWithNothingPrinted) {
    FakeApi api;
    api.expect("GET", "/api/v1/me").respond_json(401, R"({"message":"Unauthenticated."})");
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "whoami"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "harbrix: the API refused GET " + api.api_url() + "/me with 401: Unauthenticated.\n");
    EXPECT_EQ(run.status, 1);
}

// The account is read by our own reader: its UTF-8 check and nesting budget hold here too, and
// an error body it refuses names no message.
TEST(Whoami, BodiesTheReaderRefusesFailClearly) {
    // 200 nested arrays are well-formed JSON, so only the nesting budget can refuse them. The
    // expected column is 128, the place of the 128th opening bracket.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        int status;
        std::string body;
        std::string failure;
        int exit;
    };
    // Columns count bytes from 1. In the first body the bad byte is the tenth and the error is
    // told at 11, one past it. In the third, the closing brace is byte 12, a space is 13 and the
    // stray x is 14. The 401 body does hold a message, but the nesting beside it makes the whole
    // body unreadable, so only the status is told.
    const Case cases[] = {
        {200, "{\"name\":\"\xff\"}", "body that is not JSON: invalid unicode code point at line 1 column 11", 2},
        {200, deep, "body that is not JSON: recursion limit exceeded at line 1 column 128", 2},
        {200, R"({"name":"N"} x)", "body that is not JSON: trailing characters at line 1 column 14", 2},
        {401, R"({"message":"Unauthenticated.","deep":)" + deep + "}", "with 401", 1},
    };
    for (const auto& c : cases) {
        FakeApi api;
        api.expect("GET", "/api/v1/me").respond_json(c.status, c.body);
        auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "whoami"});
        EXPECT_EQ(run.out, "");
        // The status picks both the opening words and the exit code: a 200 with an unreadable body
        // is an answer that cannot be used and exits with 2, while a 401 stays a refusal with 1
        // even though its body is unreadable too.
        const std::string opening = c.status == 200 ? "harbrix: the API answered " + api.api_url() + "/me with a "
                                                    : "harbrix: the API refused GET " + api.api_url() + "/me ";
        EXPECT_EQ(run.err, opening + c.failure + "\n") << c.body.substr(0, 40);
        EXPECT_EQ(run.status, c.exit);
    }
}

TEST(AccessRoads, EachWayOfGivingATokenReachesTheApi) {
    TempDir files;
    std::string token_file = files.str() + "/token";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any run reads it. The spaces in front and the newline behind must not reach the
    // authorization header, which is matched as "Bearer file-token".
    std::ofstream(token_file) << "  file-token\n";
    struct Case {
        std::vector<std::string> argv;
        RunOptions options;
        std::string token;
    };
    FakeApi api;
    // Every case carries a different token, so one picked up from the wrong place cannot match its
    // stub. The stdin case ends in a carriage return and a newline, both of which have to be
    // trimmed.
    std::vector<Case> cases = {
        {{"--token", "flag-token"}, {}, "flag-token"},
        {{}, {.env = {{"HARBRIX_TOKEN", "env-token"}}}, "env-token"},
        {{"--token-file", token_file}, {}, "file-token"},
        {{"--token-stdin"}, {.input = "stdin-token\r\n"}, "stdin-token"},
        // An empty --token counts as absent.
        {{"--token", "", "--token-stdin"}, {.input = "second"}, "second"},
    };
    for (auto& c : cases) {
        expect_whoami(api, c.token);
        // The options go before the command name and whoami is added last, so each case lists only
        // the arguments that give the token.
        std::vector<std::string> argv = {"--api-url", api.api_url()};
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        argv.push_back("whoami");
        auto run = run_harbrix(argv, c.options);
        EXPECT_EQ(run.status, 0) << c.token << ": " << run.err;
    }
}

TEST(AccessRoads, Refusals) {
    // The credential still has an hour to live, so the only thing that can stop its use is that
    // its API URL differs from the one asked for.
    Profile other({.api_url = "https://api.example.test/api/v1", .expires_at = now_seconds() + 3600});
    TempDir files;
    std::string empty_file = files.str() + "/empty";
    // The file is not empty on disk: it holds a space and a newline. It is reported as empty
    // because what counts is the token left after trimming.
    std::ofstream(empty_file) << " \n";
    struct Case {
        std::vector<std::string> argv;
        RunOptions options;
        std::string err;
    };
    const Case cases[] = {
        {{"whoami"}, {}, "harbrix: no token: pass --token, --token-file or --token-stdin, or sign in with `harbrix login --profile default`\n"},
        {{"--profile", "work", "whoami"}, {}, "harbrix: no token: pass --token, --token-file or --token-stdin, or sign in with `harbrix login --profile work`\n"},
        {{"--token", "t", "whoami"}, {}, "harbrix: no API URL: pass --api-url or sign in with `harbrix login`\n"},
        {{"--api-url", "http://127.0.0.1:9/api/v1", "--token-file", empty_file, "whoami"}, {}, "harbrix: token file " + empty_file + " is empty\n"},
        {{"--api-url", "http://127.0.0.1:9/api/v1", "--token-stdin", "whoami"}, {}, "harbrix: stdin carried no token\n"},
        {{"--api-url", "http://127.0.0.1:9/api/v1", "whoami"}, other.options(),
         "harbrix: profile \"default\" belongs to a different API target.\nRefusing to send it elsewhere.\n"
         "Pass --token for this target, or run `harbrix login --profile default --api-url <url>`.\n"},
        {{"--api-url", "http://api.example.test/api/v1", "--token", "t", "whoami"}, {},
         "harbrix: refusing to send the bearer token over plain http to http://api.example.test/api/v1; use an https API URL\n"},
    };
    for (const Case& c : cases) {
        auto run = run_harbrix(c.argv, c.options);
        EXPECT_EQ(run.err, c.err);
        // These are refusals by the command itself and exit with 2, with nothing on standard
        // output.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
    }
}

TEST(AccessRoads, AStoredCredentialIsUsedForItsOwnTargetWrittenDifferently) {
    FakeApi api;
    // The stored URL has no final slash and the flag below adds one. Both mean the same target, so
    // the stored token has to be sent instead of being refused as another target's.
    std::string stored = "http://127.0.0.1:" + std::to_string(api.port()) + "/api/v1";
    Profile profile({.api_url = stored, .expires_at = now_seconds() + 3600});
    expect_whoami(api, "stored-token");
    auto run = run_harbrix({"--api-url", stored + "/", "whoami"}, profile.options());
    EXPECT_EQ(run.status, 0) << run.err;
}

// The refresh stub and the API stubs for a renewed token.
void expect_refresh(FakeApi& api, int status, const std::string& body) {
    // The form body is matched as a whole, field order included. It fits only a profile whose
    // refresh token is refresh-1, so a test that gives its profiles other refresh tokens writes
    // its own stubs.
    api.expect("POST", "/oauth/token")
        .body("grant_type=refresh_token&client_id=cli&refresh_token=refresh-1")
        .header("content-type", "application/x-www-form-urlencoded")
        .respond_json(status, body);
}

// Where the file system reserves no room ahead, the room is proven by bytes before the exchange,
// and the credential is then written as to any new file, whole: also on a share that takes
// writes only at a file's end, or cuts a file only to nothing.
TEST(TokenRenewal, AnExpiringTokenIsRenewedAndStoredKeepingRefreshTokenAndCompany) {
    // The first row runs with no seams, on the file system as it is. The rows added after it each
    // take away some way of reserving or writing, and every row has to end with the same stored
    // file.
    std::vector<SeamedFileSystem> systems{{"room reserved ahead", {}}};
    for (const auto& system : file_systems_without_room_ahead()) systems.push_back(system);
    for (const auto& system : systems) {
        SCOPED_TRACE(system.name);
        FakeApi api;
        // An expiry equal to the present second already counts as due for renewal. The company is
        // set so that the test can see a field the token endpoint knows nothing of survive the
        // rewrite.
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds(), .company = "acme"});
        // The answer names no refresh token, which is allowed: the stored refresh-1 has to be
        // carried over. The two equals signs at the end of the access token must pass the check on
        // its characters and reach the header unchanged.
        expect_refresh(api, 200, R"({"access_token":"new-token==","expires_in":3600,"token_type":"Bearer"})");
        expect_whoami(api, "new-token==");
        auto run = run_harbrix({"whoami"}, profile.options(system.seams.empty()
                                                               ? std::vector<std::pair<std::string, std::string>>{}
                                                               : save_seams_environment(system.seams)));
        ASSERT_EQ(run.status, 0) << run.err;
        std::string stored = read_file(profile.path());
        EXPECT_NE(stored.find("\"accessToken\": \"new-token==\""), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"refreshToken\": \"refresh-1\""), std::string::npos);
        EXPECT_NE(stored.find("\"company\": \"acme\""), std::string::npos);
        // Where room was taken by writing bytes ahead, any of them left uncut would follow the
        // closing brace and fail this check.
        EXPECT_TRUE(stored.ends_with("\n}")) << "nothing after the document";
        struct stat info {};
        ASSERT_EQ(::stat(profile.path().c_str(), &info), 0);
        // The mask drops the file type bits of st_mode and leaves the permissions, which must let
        // in the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // Nothing but the credential and its lock remain.
        auto listing = run_program("ls", {"-A", profile.folder()});
        // The -A option lists dot files but not the two folder entries, so a temporary left by the
        // save would show here under any name.
        EXPECT_EQ(listing.out, "default.json\ndefault.lock\n");
    }
}

// A granted exchange whose answer cannot be stored has spent the stored refresh token (the
// endpoint rotated it, or may have): the failure says a sign-in is needed.
TEST(TokenRenewal, RefusedExchangesLeaveTheCredentialAsItWas) {
    // Follows the error in those rows where the endpoint answered 200, since only then may the old
    // refresh token be used up. After a 4xx or 5xx the stored one is still good and the line must
    // be absent.
    const std::string kSpent =
        "The refresh token of profile default was spent by this renewal; sign in again with `harbrix login --profile "
        "default`.\n";
    struct Case {
        int status;
        std::string body;
        std::string err;
        int exit;
    };
    // Only a 400 with invalid_grant asks for a new sign-in and exits with 2; the same code under
    // 403 is an ordinary refusal with 1. A body that is not JSON gives no code in brackets. An
    // empty refresh token is an error, unlike an absent one, which keeps the old. The padding
    // alone is 65536 bytes, so that answer is longer than 64 KiB by its other fields.
    const Case cases[] = {
        {400, R"({"error":"invalid_grant"})",
         "harbrix: profile default could not be renewed (invalid_grant); sign in again with `harbrix login --profile default`\n", 2},
        {400, R"({"error":"invalid_request"})", "harbrix: the token endpoint refused the exchange with 400 (invalid_request)\n", 1},
        {403, R"({"error":"invalid_grant"})", "harbrix: the token endpoint refused the exchange with 403 (invalid_grant)\n", 1},
        {500, "oops", "harbrix: the token endpoint refused the exchange with 500\n", 1},
        {200, R"({"access_token":"a b","expires_in":60,"refresh_token":"r"})",
         "harbrix: the token endpoint returned an empty, malformed or expired token\n" + kSpent, 2},
        {200, R"({"access_token":"ok","expires_in":60,"refresh_token":""})",
         "harbrix: the token endpoint returned no usable refresh token\n" + kSpent, 2},
        {200, "{\"access_token\":\"ok\",\"expires_in\":60,\"pad\":\"" + std::string(65536, 'x') + "\"}",
         "harbrix: the token answer exceeded its size limit\n" + kSpent, 2},
        {200, "[]", "harbrix: the token endpoint answered with an unexpected body\n" + kSpent, 2},
    };
    for (const Case& c : cases) {
        FakeApi api;
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
        // Read before the run so that the comparison at the end is byte for byte: even a rewrite
        // with the same values in another layout would fail.
        std::string document = read_file(profile.path());
        expect_refresh(api, c.status, c.body);
        auto run = run_harbrix({"whoami"}, profile.options());
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.exit);
        EXPECT_EQ(read_file(profile.path()), document);
    }
}

// With --json, the failure document of a renewal whose answer cannot be kept keeps the failure's
// own words in its message; that the refresh token is spent goes to standard error, as a text run
// says it.
TEST(TokenRenewal, AJsonFailureOfASpentRenewalKeepsItsMessageAndSaysTheSpentTokenOnStandardError) {
    struct Case {
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {R"({"access_token":"a b","expires_in":60,"refresh_token":"r"})",
         "the token endpoint returned an empty, malformed or expired token"},
        {"[]", "the token endpoint answered with an unexpected body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        FakeApi api;
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
        expect_refresh(api, 200, c.body);
        auto run = run_harbrix({"--json", "whoami"}, profile.options());
        EXPECT_EQ(run.status, 2);
        // The last argument turns exceptions off, so output that is not JSON gives a discarded
        // value, and the assertion below can print what was received.
        const auto document = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << run.out;
        // The message field has no "harbrix: " in front and no sentence about the spent token, so
        // a script reading it gets the failure alone.
        EXPECT_EQ(document["message"], c.message);
        EXPECT_EQ(run.err,
                  "The refresh token of profile default was spent by this renewal; sign in again "
                  "with `harbrix login "
                  "--profile default`.\n");
    }
}

// A renewal may rotate the refresh token, which the stored one then no longer renews: a
// configuration folder that cannot take the renewed credential is found before the exchange,
// and the stored credential still renews once the folder can.
TEST(TokenRenewal, AFolderThatCannotTakeTheRenewedCredentialIsFoundBeforeTheExchange) {
    for (const auto& [kind, name] : credential_folder_kinds()) {
        // A quota told at the close and a file system that keeps no private access are ways of
        // the save table (commands/save_ways_test.cpp), which holds the renewal to them.
        if (kind == CredentialFolder::NotMakeable || kind == CredentialFolder::QuotaAtClose ||
            kind == CredentialFolder::KeepsNoPrivateAccess) {
            continue;
        }
        SCOPED_TRACE(name);
        FakeApi api;
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
        // No token endpoint stub is set in this test, since no request may be sent at all. The
        // document read here is what must still be in place after the failed run.
        const std::string document = read_file(profile.path());
        // The lock file is there, as any earlier command of the profile leaves it.
        write_file(profile.folder() + "/default.lock", "");
        ::chmod((profile.folder() + "/default.lock").c_str(), 0600);
        auto ran = run_harbrix_with_credential_folder(kind, profile.folder(), {"whoami"});
        // The helper gives either a reason why this kind of folder cannot be set up on this
        // machine or the finished run. A reason skips this kind only, and the loop goes on with
        // the others.
        if (auto* reason = std::get_if<std::string>(&ran)) {
            std::cout << "[  SKIPPED ] " << name << ": " << *reason << "\n";
            continue;
        }
        const auto& [run, names] = std::get<CredentialFolderRun>(ran);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The temporary's name ends in parts that change from run to run, and the system's reason
        // differs with the kind of folder, so only the fixed words at the start and in the middle
        // are checked.
        EXPECT_TRUE(run.err.starts_with("harbrix: credential " + profile.folder() + "/default.tmp.") &&
                    run.err.find(" could not be written: ") != std::string::npos)
            << run.err;
        EXPECT_TRUE(api.requests().empty());
        std::vector<std::string> left{"default.json", "default.lock"};
        // The kinds that fill the file system do it with a file of their own, which is still there
        // when the names are taken and so belongs to the expected list.
        if (kind == CredentialFolder::Full || kind == CredentialFolder::FullWithNoRoomAhead) {
            left.push_back(kFullFolderFiller);
        }
        EXPECT_EQ(names, left);
        EXPECT_EQ(read_file(profile.path()), document);
    }
}

// A move of the renewed credential that the folder or the file in place is sure to refuse is
// refused before the exchange, in the move's own words, and nothing is left behind.
TEST(TokenRenewal, AMoveSureToBeRefusedIsFoundBeforeTheExchange) {
    struct Case {
        const char* name;
        // The marked path: the credential itself, or its folder.
        bool folder;
        int flag;
        const char* reason;
    };
    // Linux refuses to rename over an immutable or append-only file, or over a name in an
    // append-only folder, with EPERM, and over a mount point with EBUSY. An append-only folder
    // still lets files be made but not removed, so a temporary written there before the check
    // could not be cleaned up and would show in the listing. Flag 0 selects the mount case.
    const Case cases[] = {
        {"a credential marked immutable", false, FS_IMMUTABLE_FL, "Operation not permitted"},
        {"a credential marked append-only", false, FS_APPEND_FL, "Operation not permitted"},
        {"a folder marked append-only", true, FS_APPEND_FL, "Operation not permitted"},
        {"a credential that is a mount point", false, 0, "Device or resource busy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
        const std::string document = read_file(profile.path());
        write_file(profile.folder() + "/default.lock", "");
        ::chmod((profile.folder() + "/default.lock").c_str(), 0600);
        const std::string marked = c.folder ? profile.folder() : profile.path();
        RunOptions options = profile.options();
        // Declared after the profile so that it is destroyed first on every way out of the loop
        // body, the skips included. It stays empty in the mount case, which needs no inode flag.
        std::optional<InodeMark> mark;
        // The shell gets "sh" as its name and the credential path as its first argument. It mounts
        // that path on itself, shifts it away and runs what is left, which is the command under
        // test. Because the mount lives in a private namespace, the test's own view of the folder
        // is unchanged and nothing has to be unmounted.
        if (c.flag == 0) {
            // The credential bound over itself, in a mount namespace of the run's own.
            options.launcher = {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                                "mount --bind \"$1\" \"$1\" || exit 97; shift; exec \"$@\"", "sh", profile.path()};
        } else if (mark.emplace(marked, c.flag); mark->refused()) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << *mark->refused() << "\n";
            continue;
        }
        const RunResult run = run_harbrix({"whoami"}, options);
        // The mark is dropped before the folder is looked at, and only after the run has ended,
        // since the run must meet it in force.
        mark.reset();
        // 97 is the launcher script's own exit code for a bind mount that failed. It differs from
        // the 1 and 2 with which the command reports its failures, so a refused mount is not taken
        // for a result.
        if (c.flag == 0 && run.status == 97) {
            std::cout << "[  SKIPPED ] " << c.name << ": no private mount namespace here: " << run.err << "\n";
            continue;
        }
        EXPECT_EQ(run.err, "harbrix: credential could not be moved into place at " + profile.path() + ": " +
                               c.reason + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(api.requests().empty());
        EXPECT_EQ(names_in(profile.folder()), (std::vector<std::string>{"default.json", "default.lock"}));
        EXPECT_EQ(read_file(profile.path()), document);
    }
}

TEST(TokenRenewal, OneTimeSessionsAndUnreachableEndpoints) {
    // An empty refresh token marks a session that cannot be renewed. The command has to say so
    // itself, without trying the endpoint.
    Profile one_time({.api_url = "http://127.0.0.1:9/api/v1", .expires_at = now_seconds() - 10, .refresh_token = ""});
    auto run = run_harbrix({"whoami"}, one_time.options());
    EXPECT_EQ(run.err, "harbrix: profile default is a one-time session with no refresh token; start it again\n");
    EXPECT_EQ(run.status, 2);

    // A fake API is started only to learn a free port and is gone at the end of the inner block.
    // The profile then points at a port where nothing listens, and the connection fails at once.
    int port = 0;
    {
        FakeApi gone;
        port = gone.port();
    }
    Profile unreachable({.api_url = "http://127.0.0.1:" + std::to_string(port) + "/api/v1", .expires_at = now_seconds() - 10});
    auto failed = run_harbrix({"whoami"}, unreachable.options());
    // The rest of the line comes from the network layer and can differ between systems, so only
    // the fixed opening is compared.
    EXPECT_TRUE(failed.err.starts_with("harbrix: the token endpoint could not be reached: ")) << failed.err;
    EXPECT_EQ(failed.status, 2);
}

TEST(TokenRenewal, TwoCommandsWithTheSameExpiredTokenExchangeItOnce) {
    FakeApi api;
    Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
    // The answer is held back for 300 ms so that the second command meets the expired token while
    // the first is still exchanging it. The second has to wait for the first and then use the
    // token it stored.
    api.expect("POST", "/oauth/token")
        .respond_json(200, R"({"access_token":"renewed","expires_in":3600})")
        .delay(std::chrono::milliseconds(300));
    api.expect("GET", "/api/v1/me").times(2).respond_json(200, R"({"name":"A","email":"e","uuid":"u"})");
    api.expect("GET", "/api/v1/me/capabilities").times(2).respond_json(200, "{}");
    // The async policy is needed: with the default one the library may put the call off until
    // get(), and the two commands would run one after the other.
    auto first = std::async(std::launch::async, [&] { return run_harbrix({"whoami"}, profile.options()); });
    auto second = std::async(std::launch::async, [&] { return run_harbrix({"whoami"}, profile.options()); });
    EXPECT_EQ(first.get().status, 0);
    EXPECT_EQ(second.get().status, 0);
    int exchanges = 0;
    // The comparison adds 1 for each request to the token endpoint and 0 for any other. Both runs
    // have ended by now, so the list is complete.
    for (const auto& request : api.requests()) exchanges += request.path == "/oauth/token";
    EXPECT_EQ(exchanges, 1);
}

// The answer of a renewal that rotates the refresh token, and the credential it is stored as.
std::string rotated_answer(const std::string& access, const std::string& refresh) {
    // The values are pasted in without escaping, so they must hold no quotes or backslashes. For
    // "a" and "b" the result is {"access_token":"a","expires_in":3600,"refresh_token":"b"}.
    return R"({"access_token":")" + access + R"(","expires_in":3600,"refresh_token":")" + refresh + R"("})";
}

bool stores_rotated(const std::string& document, const std::string& access, const std::string& refresh) {
    // The whole document has to match: these five keys in this order and nothing after the closing
    // brace. A profile with a company would therefore not match. Both tokens go into the pattern
    // as they are, so they may hold only characters with no special meaning there, such as
    // letters, digits and hyphens.
    return std::regex_match(document, std::regex("\\{\n  \"apiUrl\": \"[^\"]+\",\n  \"clientId\": \"cli\",\n"
                                                 "  \"refreshToken\": \"" + refresh + "\",\n  \"accessToken\": \"" +
                                                 access + "\",\n  \"expiresAt\": [0-9]+\n\\}"));
}

// A renewal needs no more room than its credential takes: a few KiB free on the configuration
// folder's file system take it, and so does a disk that another process fills while the
// exchange waits for its answer, since the room held before the exchange is held through it.
// The rotated refresh token is stored whole and private, with nothing left beside it.
TEST(TokenRenewal, LittleRoomTakesTheRenewedCredential) {
    for (const auto& row : little_room_rows()) {
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(row.left_free / 1024) + " KiB free");
        FakeApi api;
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
        // The answer is held until it is released, which gives the helper a moment when the
        // exchange is under way and the free room can be changed.
        api.expect("POST", "/oauth/token")
            .body("grant_type=refresh_token&client_id=cli&refresh_token=refresh-1")
            .respond_json(200, rotated_answer("new-token", "refresh-2"))
            .held();
        expect_whoami(api, "new-token");
        // The callback adds the configuration folder to the options it is handed. Using
        // profile.options() instead would lose whatever the helper has put in them.
        auto ran = run_with_little_room(row, profile.folder(), api, "/oauth/token", "default.json", [&](RunOptions options) {
            options.config_home = profile.folder();
            return run_harbrix({"whoami"}, options);
        });
        // This skip leaves the whole test, not just the row, so the rows after it do not run
        // either.
        if (auto* reason = std::get_if<std::string>(&ran)) GTEST_SKIP() << *reason;
        const auto& done = std::get<LittleRoomRun>(ran);
        EXPECT_EQ(done.run.status, 0) << done.run.err;
        EXPECT_TRUE(stores_rotated(done.saved, "new-token", "refresh-2")) << done.saved;
        EXPECT_EQ(done.mode, 0600u);
        EXPECT_EQ(done.names, (std::vector<std::string>{"default.json", "default.lock", kFullFolderFiller}));
        api.verify();
    }
}

// What a renewal cannot do without is its credential's own room, in whole blocks: one of some
// 5000 bytes is refused with 4 KiB free, before the exchange, in the temporary's words and
// with the stored credential as it was, and stored with 8 KiB free.
TEST(TokenRenewal, ARenewalIsRefusedOnlyWhereItsCredentialWouldNotFit) {
    // Both tokens have the same length, so the credential needs the same room before and after the
    // renewal. The different letters keep the old and the new document apart.
    const std::string stored_token(4800, 's');
    const std::string renewed_token(4800, 'n');
    for (const auto& seams : {std::vector<SaveSeam>{}, std::vector<SaveSeam>{SaveSeam::NoFallocate}}) {
        for (const std::uintmax_t free : {4096u, 8192u}) {
            // About 5000 bytes take two blocks of 4096. With 4096 bytes free there is one block
            // and the temporary cannot be held; with 8192 there are two and it just fits.
            const bool fits = free == 8192;
            SCOPED_TRACE(std::to_string(free / 1024) + " KiB free" + (seams.empty() ? "" : ", no room reserved ahead"));
            FakeApi api;
            Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10, .access_token = stored_token});
            const std::string document = read_file(profile.path());
            // Where the credential does not fit, no request is expected, so no stubs are set and
            // the empty request list is checked instead.
            if (fits) {
                api.expect("POST", "/oauth/token").respond_json(200, rotated_answer(renewed_token, "refresh-2"));
                expect_whoami(api, renewed_token);
            }
            auto ran = run_with_little_room({"a few KiB free", seams, free}, profile.folder(), api, "/oauth/token",
                                            "default.json", [&](RunOptions options) {
                                                options.config_home = profile.folder();
                                                return run_harbrix({"whoami"}, options);
                                            });
            if (auto* reason = std::get_if<std::string>(&ran)) GTEST_SKIP() << *reason;
            const auto& done = std::get<LittleRoomRun>(ran);
            // The names and the mode are checked for both outcomes: a refusal must clear away its
            // temporary as thoroughly as a successful save does.
            EXPECT_EQ(done.names, (std::vector<std::string>{"default.json", "default.lock", kFullFolderFiller}));
            EXPECT_EQ(done.mode, 0600u);
            if (fits) {
                EXPECT_EQ(done.run.status, 0) << done.run.err;
                EXPECT_TRUE(stores_rotated(done.saved, renewed_token, "refresh-2")) << done.saved;
            } else {
                EXPECT_EQ(done.run.status, 2);
                EXPECT_EQ(done.run.out, "");
                // The temporary's name carries two numbers that change with each run, hence the
                // pattern. The dots of the file name are escaped, and the rest of the message is
                // compared to its end.
                EXPECT_TRUE(std::regex_match(done.run.err,
                                             std::regex("harbrix: credential " + profile.folder() +
                                                        "/default\\.tmp\\.[0-9]+\\.[0-9]+ could not be written: No "
                                                        "space left on device\n")))
                    << done.run.err;
                EXPECT_TRUE(api.requests().empty());
                EXPECT_EQ(done.saved, document);
            }
            api.verify();
        }
    }
}

// An answer that neither the room held nor the stored credential's own blocks with what is free
// can hold leaves the stored credential as it was, untouched, where the file system reserves
// room ahead and where it does not (whose writes over the old file would have cut it short).
TEST(TokenRenewal, AnAnswerNoRoomCanHoldLeavesTheStoredCredentialAsItWas) {
    // A document with this token needs five blocks of 4096 bytes. The 8192 bytes free are two, and
    // the short stored credential adds one more, so neither a new file nor the old one's place can
    // hold it.
    const std::string renewed_token(20000, 'n');
    for (const auto& seams : {std::vector<SaveSeam>{}, std::vector<SaveSeam>{SaveSeam::NoFallocate}}) {
        SCOPED_TRACE(seams.empty() ? "room reserved ahead" : "no room reserved ahead");
        FakeApi api;
        Profile profile({.api_url = api.api_url(), .expires_at = now_seconds() - 10});
        const std::string document = read_file(profile.path());
        // Here the exchange does take place: the room asked for beforehand is sized without
        // knowing the answer, and the answer then turns out far larger. This is the difference
        // from a refusal made before any request.
        api.expect("POST", "/oauth/token").respond_json(200, rotated_answer(renewed_token, "refresh-2"));
        auto ran = run_with_little_room({"a few KiB free", seams, 8192}, profile.folder(), api, "/oauth/token",
                                        "default.json", [&](RunOptions options) {
                                            options.config_home = profile.folder();
                                            return run_harbrix({"whoami"}, options);
                                        });
        if (auto* reason = std::get_if<std::string>(&ran)) GTEST_SKIP() << *reason;
        const auto& done = std::get<LittleRoomRun>(ran);
        EXPECT_EQ(done.run.status, 2);
        EXPECT_EQ(done.run.out, "");
        // Takes the first line with its newline, as more text may follow it. If there is no
        // newline at all, npos + 1 wraps to 0, the line is empty and the match below fails.
        const std::string first_line = done.run.err.substr(0, done.run.err.find('\n') + 1);
        EXPECT_TRUE(std::regex_match(first_line, std::regex("harbrix: credential " + profile.folder() +
                                                            "/default\\.tmp\\.[0-9]+\\.[0-9]+ could not be "
                                                            "written: No space left on device\n")))
            << done.run.err;
        EXPECT_EQ(done.saved, document);
        EXPECT_EQ(done.mode, 0600u);
        EXPECT_EQ(done.names, (std::vector<std::string>{"default.json", "default.lock", kFullFolderFiller}));
        api.verify();
    }
}

// Ten profiles renewing at once with 200 KiB free: each holds the room its credential needs
// and takes more only while as much again stays free, so that every one of them is stored.
// Each run starts once the one before has its exchange waiting, so that all ten hold their
// room at the same time.
TEST(TokenRenewal, TenProfilesRenewingAtOnceOnLittleRoomAreAllStored) {
    constexpr int kProfiles = 10;
    for (const auto& seams : {std::vector<SaveSeam>{}, std::vector<SaveSeam>{SaveSeam::NoFallocate}}) {
        SCOPED_TRACE(seams.empty() ? "room reserved ahead" : "no room reserved ahead");
        FakeApi api;
        TempDir config;
        for (int i = 0; i < kProfiles; ++i) {
            const std::string n = std::to_string(i);
            // An expiry of 0 is long past, so every profile has to renew. Each has its own refresh
            // token, which ties its request to its own stub and so to the answer stored for it.
            write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0, .refresh_token = "refresh-" + n},
                                    "p" + n);
            api.expect("POST", "/oauth/token")
                .body("grant_type=refresh_token&client_id=cli&refresh_token=refresh-" + n)
                .respond_json(200, rotated_answer("new-" + n, "rotated-" + n))
                .held();
            expect_whoami(api, "new-" + n);
        }
        // Built only after the ten credentials are written, from the folder that holds them. The
        // results are later read through small.path_of and small.names, not through the folder
        // itself.
        const SmallFileSystem small(config.path(), 1024 * 1024);
        if (small.refused()) GTEST_SKIP() << *small.refused();
        // fill gives nothing back on success, so any value here is a failure to set the scene. The
        // 200 KiB left come to 20 KiB for each profile.
        ASSERT_EQ(small.fill(kFullFolderFiller, 200 * 1024), std::nullopt);
        // Declared before the futures, since the threads hold it by reference and it has to
        // outlive them. They only read it.
        const RunOptions options = small.inside({.config_home = config.str()}, save_seams_environment(seams));
        std::vector<std::future<RunResult>> runs;
        for (int i = 0; i < kProfiles; ++i) {
            // The index is captured by value because the loop moves on while the thread may still
            // be starting; by reference, a run could take the next profile's name.
            runs.push_back(std::async(std::launch::async, [&options, i] {
                return run_harbrix({"--profile", "p" + std::to_string(i), "whoami"}, options);
            }));
            // The run's exchange waits, or it ended without one.
            ASSERT_TRUE(wait_until([&] {
                return api.requests().size() == static_cast<std::size_t>(i + 1) ||
                       runs.back().wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            }));
        }
        // Released only after the loop, when all ten exchanges are open. Releasing earlier would
        // let the first runs give their room back before the last ones ask for theirs.
        api.release_held();
        std::vector<std::string> left{kFullFolderFiller};
        for (int i = 0; i < kProfiles; ++i) {
            const std::string n = std::to_string(i);
            const RunResult run = runs[static_cast<std::size_t>(i)].get();
            EXPECT_EQ(run.status, 0) << "p" << n << ": " << run.err;
            EXPECT_TRUE(stores_rotated(read_file(small.path_of("p" + n + ".json")), "new-" + n, "rotated-" + n)) << n;
            left.push_back("p" + n + ".json");
            left.push_back("p" + n + ".lock");
        }
        // The filler's name was put in first and the others in profile order, so the list is
        // sorted before it is compared.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(small.names(), left);
        api.verify();
    }
}

TEST(PrivateFiles, UnsafeCredentialFilesAreRefused) {
    // The credential is unexpired and complete, so the file's mode is the only ground for refusing
    // it. The read bits that 0644 gives to group and others are enough.
    Profile open_mode({.api_url = "http://127.0.0.1:9/api/v1", .expires_at = now_seconds() + 3600});
    ::chmod(open_mode.path().c_str(), 0644);
    auto run = run_harbrix({"whoami"}, open_mode.options());
    EXPECT_EQ(run.err, "harbrix: credential " + open_mode.path() +
                           " \u2014 ValidateFile failed: mode 0644 allows group or other users\n");
    EXPECT_EQ(run.status, 2);

    // The real file has another name so that default.json is free for the link. The target is a
    // private file of the same user, which shows that the link is refused for being a link, not
    // for what it points to.
    Profile linked({.api_url = "http://127.0.0.1:9/api/v1", .expires_at = now_seconds() + 3600}, "real");
    std::string link = linked.folder() + "/default.json";
    ASSERT_EQ(::symlink(linked.path().c_str(), link.c_str()), 0);
    auto through_link = run_harbrix({"status"}, linked.options());
    EXPECT_EQ(through_link.err, "harbrix: credential " + link + " \u2014 ValidateFile failed: " + link +
                                    " is a symbolic link; refusing to use it\n");

    // Only root may give a file to another user, so this part runs under root alone. The uid only
    // has to differ from the one the command runs under.
    if (::geteuid() == 0) {
        Profile foreign({.api_url = "http://127.0.0.1:9/api/v1", .expires_at = now_seconds() + 3600});
        ASSERT_EQ(::chown(foreign.path().c_str(), 12345, 12345), 0);
        auto refused = run_harbrix({"status"}, foreign.options());
        EXPECT_EQ(refused.err, "harbrix: credential " + foreign.path() +
                                   " \u2014 ValidateFile failed: the owner is uid 12345\n");
    }
}

// A damaged credential file is refused with the kind of what stood in a token's place and where,
// never with the token.
TEST(PrivateFiles, ADamagedCredentialNeverShowsItsTokens) {
    struct Damage {
        std::string refresh_token;
        std::string access_token;
        std::string place;
    };
    const Damage damages[] = {
        {"4242424242", "4242424242", "line 4 column 28"},
        {"\"refresh-1\"", "4242424242", "line 5 column 27"},
        {"-4242424242.5", "\"stored-token\"", "line 4 column 31"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.refresh_token + " " + damage.access_token);
        Profile profile({.api_url = "http://127.0.0.1:9/api/v1", .expires_at = now_seconds() + 3600});
        // Opening the existing file cuts it to nothing but keeps its mode, so it still passes the
        // privacy check and the run gets as far as reading the content.
        std::ofstream(profile.path()) << "{\n  \"apiUrl\": \"http://127.0.0.1:9/api/v1\",\n  \"clientId\": \"cli\",\n"
                                      << "  \"refreshToken\": " << damage.refresh_token << ",\n"
                                      << "  \"accessToken\": " << damage.access_token << ",\n"
                                      << "  \"expiresAt\": 1\n}";
        // Looking at the refresh token is enough: the only value with a decimal point stands
        // there, and in the other rows the damaged value is an integer in either place.
        const std::string kind = damage.refresh_token.find('.') != std::string::npos ? "floating point" : "integer";
        auto run = run_harbrix({"whoami"}, profile.options());
        // The message is compared whole, so a token value appearing anywhere in it would fail the
        // test.
        EXPECT_EQ(run.err, "harbrix: credential at " + profile.path() +
                               " is not a credential this CLI wrote: invalid type: " + kind +
                               ", expected a string at " + damage.place + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 2);
    }
}

// Not being signed in is an answer and not an error, so status exits with 0 and still tells where
// the credential would be. In JSON the same state is the signedIn field.
TEST(Status, SignedInAndNot) {
    TempDir empty;
    auto none = run_harbrix({"status"}, {.config_home = empty.str()});
    EXPECT_EQ(none.out, "profile default\ncredential " + empty.str() + "/default.json (not signed in)\n");
    EXPECT_EQ(none.status, 0);
    auto none_json = run_harbrix({"--json", "status"}, {.config_home = empty.str()});
    EXPECT_EQ(none_json.out, "{\n  \"profile\": \"default\",\n  \"credentialPath\": \"" + empty.str() +
                                 "/default.json\",\n  \"signedIn\": false\n}\n");

    // The expiry is in the past, yet status prints it as stored, in seconds, and does not try to
    // renew the token.
    Profile signed_in({.api_url = "https://api.example.test/api/v1", .expires_at = 1700000000}, "work");
    auto some = run_harbrix({"--profile", "work", "status"}, signed_in.options());
    EXPECT_EQ(some.out, "profile work\ncredential " + signed_in.path() +
                            "\napi https://api.example.test/api/v1\nclient cli\nexpires 1700000000\n");

    // A capital letter is outside the allowed set. The name is refused and not lowered, and the
    // message repeats it as it was typed.
    auto bad = run_harbrix({"--profile", "Work", "status"});
    EXPECT_EQ(bad.err, "harbrix: profile must be 1-32 characters of a-z, 0-9 or -: got \"Work\"\n");
    EXPECT_EQ(bad.status, 2);
}

TEST(CompanyRule, CommandsThatDoNotReadTheCompanyRefuseTheFlag) {
    const std::string refusal = "harbrix: --company only applies to company commands, and this command does not read it\n";
    // The flag is refused before the command, after it, and with an empty value, unlike --token,
    // where an empty value counts as absent. The whoami row has no token either, so the refusal
    // also comes before the search for one.
    for (const auto& argv : std::vector<std::vector<std::string>>{
             {"--company", "acme", "status"}, {"whoami", "--company", "acme"}, {"--company", "", "pricing"}}) {
        auto run = run_harbrix(argv);
        EXPECT_EQ(run.err, refusal) << argv[0];
        EXPECT_EQ(run.status, 2);
    }
    // The environment variable is no flag.
    auto env = run_harbrix({"status"}, {.env = {{"HARBRIX_COMPANY", "acme"}}});
    EXPECT_EQ(env.status, 0) << env.err;
}

}  // namespace
}  // namespace session_test
}  // namespace harbrix::testing
