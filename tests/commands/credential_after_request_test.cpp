// What a token request gave (a rotated refresh token, a spent sign-in code, an open
// impersonation session) is kept whatever the configuration folder's file system does once the
// request has gone: a share that refuses renames, over a name or at all, one that cannot hide a
// file still open, a process with no descriptor to spare. And what can be known to fail before
// a request that cannot be taken back (a revocation) fails before it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/callback_port_turn.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace credential_after_request_test {
namespace {

using nlohmann::ordered_json;
using Env = std::vector<std::pair<std::string, std::string>>;

const std::string kTarget = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string session_json(const std::string& uuid) {
    const std::string user = R"({"email":"bea@example.test","emailVerified":true,"name":"bea","uuid":"u-bea"})";
    return R"({"active":true,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z","operator":)" + user +
           R"(,"reason":"ticket 7","remainingSeconds":3599,"startedAt":"2026-01-01T00:00:00Z","target":)" + user +
           R"(,"uuid":")" + uuid + R"("})";
}

// The commands that store a credential a request gave.
enum class Storing { Login, ImpersonationStart };

const char* storing_name(Storing storing) {
    switch (storing) {
        case Storing::Login:
            return "login";
        case Storing::ImpersonationStart:
            break;
    }
    return "auth impersonate start";
}

// One command storing its credential in a configuration folder of its own, on the file system
// of `seams`, with the fake API answering as the command needs it.
class StoringRun {
public:
    explicit StoringRun(Storing storing) : storing_(storing) {
        // The browser, without the save seam that harbrix is run with.
        const std::string script = files_.str() + "/browser";
        std::ofstream(script) << "#!/bin/sh\nexec env -u LD_PRELOAD curl -sS -L -o /dev/null \"$1\"\n";
        ::chmod(script.c_str(), 0755);
        browser_ = script;
    }

    [[nodiscard]] std::string profile() const { return storing_ == Storing::ImpersonationStart ? "imp" : "default"; }
    [[nodiscard]] std::string path() const { return config_.str() + "/" + profile() + ".json"; }
    [[nodiscard]] std::string folder() const { return config_.str(); }
    // The access token the stored credential must hold.
    [[nodiscard]] std::string token() const {
        switch (storing_) {
            case Storing::Login:
                return "access-1";
            case Storing::ImpersonationStart:
                break;
        }
        return "imp-secret-token";
    }

    RunResult run(const std::vector<SaveSeam>& seams) {
        Env env = save_seams_environment(seams);
        switch (storing_) {
            case Storing::Login:
                api_.expect("GET", "/oauth/authorize").respond_from([](const RecordedRequest& request) {
                    const auto at = request.query.find("state=");
                    const std::string state = request.query.substr(at + 6, request.query.find('&', at) - at - 6);
                    CannedAnswer redirect;
                    redirect.status = 302;
                    redirect.headers = {{"Location", "http://127.0.0.1:8477/callback?code=the-code&state=" + state}};
                    return redirect;
                });
                api_.expect("POST", "/oauth/token")
                    .respond_json(200, R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})");
                api_.expect("GET", "/api/v1/me").header("authorization", "Bearer access-1").respond_json(200, "{}");
                env.emplace_back("BROWSER", browser_);
                return run_harbrix({"--api-url", api_.api_url(), "login", "--client-id", "client-1"},
                                   {.env = std::move(env), .config_home = config_.str()});
            case Storing::ImpersonationStart:
                break;
        }
        api_.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" + session_json("s-1") +
                                   "}");
        return run_harbrix({"--api-url", api_.api_url(), "--token", "op-token", "--company", "acme", "--confirm", "auth",
                            "impersonate", "start", "--target", kTarget, "--reason", "ticket 7", "--store-as", "imp"},
                           {.env = std::move(env), .config_home = config_.str()});
    }

    // Stored whole: the document and nothing after it, private, and nothing else left but the
    // lock; every request the command needed was sent.
    void expect_stored(const RunResult& run) {
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string document = read_file(path());
        const auto stored = ordered_json::parse(document, nullptr, false);
        ASSERT_FALSE(stored.is_discarded()) << document;
        EXPECT_EQ(stored["accessToken"], token());
        EXPECT_TRUE(document.ends_with("\n}")) << "nothing after the document";
        struct stat info {};
        ASSERT_EQ(::stat(path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(names_in(folder()), (std::vector<std::string>{profile() + ".json", profile() + ".lock"}));
        api_.verify();
    }

private:
    Storing storing_;
    FakeApi api_;
    TempDir config_;
    TempDir files_;
    std::string browser_;
};

// The shares that take the credential only some other way than by a rename over its name, and
// a process with every descriptor in use.
const std::vector<SeamedFileSystem>& shares_refusing_the_move() {
    using S = SaveSeam;
    static const std::vector<SeamedFileSystem> systems = {
        {"a share that refuses a rename over a name", {S::NoRenameOver}},
        {"a share without renames", {S::NoRename}},
        {"a FUSE share that cannot hide an open file and refuses a rename over a name", {S::NoRenameOver, S::NoHide}},
        {"a FUSE share without renames or nameless files that cannot hide an open file",
         {S::NoRename, S::NoNamelessFiles, S::NoFallocate, S::NoHide}},
        {"no descriptor to spare", {S::NoSpareDescriptor}},
        {"no descriptor to spare, in folders without nameless files", {S::NoSpareDescriptor, S::NoNamelessFiles}},
    };
    return systems;
}

// Once the request has gone, a move into place that the share refuses (or a temporary that
// cannot be named for want of a spare descriptor) does not lose what it gave: the credential is
// written at its name as `>` would, as a new file where the profile held none. (Over an earlier,
// longer credential, each of these shares is a way of the save table,
// commands/save_ways_test.cpp.)
TEST(CredentialAfterTheRequest, IsStoredWholeWhereTheMoveIntoPlaceIsRefused) {
    const CallbackPortTurn turn;
    // A renewal renews a credential that is there.
    for (const auto storing : {Storing::Login, Storing::ImpersonationStart}) {
        for (const auto& system : shares_refusing_the_move()) {
            SCOPED_TRACE(std::string(storing_name(storing)) + ", " + system.name);
            StoringRun storing_run(storing);
            storing_run.expect_stored(storing_run.run(system.seams));
        }
    }
}

// A session once opened stays open at the API: a start that fails after it names the session,
// so that it can be ended.
TEST(CredentialAfterTheRequest, AStartThatFailsAfterTheSessionOpenedNamesTheSession) {
    struct Case {
        const char* name;
        std::string answer;
        std::string failure;
    };
    const Case cases[] = {
        {"a token larger than a credential may be",
         R"({"accessToken":")" + std::string(70000, 't') + R"(","expiresIn":60,"session":)" + session_json("s-big") + "}",
         "credential exceeds 65536 bytes; the existing profile was not changed\nImpersonation session s-big is open and "
         "its token was not stored; end it with auth impersonate end s-big."},
        {"a lifetime no clock can hold",
         R"({"accessToken":"imp","expiresIn":9223372036854775807,"session":)" + session_json("s-long") + "}",
         "the API gave the impersonation token a lifetime of 9223372036854775807 seconds, which this client cannot "
         "store; nothing was stored\nImpersonation session s-long is open and its token was not stored; end it with "
         "auth impersonate end s-long."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        api.expect("POST", "/api/v1/impersonation/sessions").respond_json(201, c.answer);
        const RunResult run = run_harbrix({"--api-url", api.api_url(), "--token", "op-token", "--company", "acme",
                                           "--confirm", "auth", "impersonate", "start", "--target", kTarget, "--reason",
                                           "ticket 7", "--store-as", "imp"},
                                          {.config_home = config.str()});
        EXPECT_EQ(run.err, "harbrix: " + c.failure + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(config.path() / "imp.json"));
        api.verify();
    }
}

// However long another command holds the profile once the session is open, Ctrl-C still ends
// the wait, as it ends the command anywhere else, and leaves nothing behind but the lock.
TEST(CredentialAfterTheRequest, CtrlCEndsTheWaitForALateLock) {
    FakeApi api;
    TempDir config;
    TempDir files;
    const std::string lock_path = config.str() + "/imp.lock";
    const int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    api.expect("POST", "/api/v1/impersonation/sessions")
        .respond_json(201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" + session_json("s-1") + "}");
    const auto pid_file = files.path() / "pid";
    auto starting = start_harbrix({"--api-url", api.api_url(), "--token", "op-token", "--company", "acme", "--confirm",
                                   "auth", "impersonate", "start", "--target", kTarget, "--reason", "ticket 7",
                                   "--store-as", "imp"},
                                  {.config_home = config.str()}, pid_file);
    ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); }, std::chrono::seconds(60))) << starting.get().err;
    ASSERT_EQ(::kill(process_id(pid_file), SIGINT), 0);
    const RunResult run = starting.get();
    ::close(lock);
    EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
    EXPECT_EQ(names_in(config.str()), std::vector<std::string>{"imp.lock"});
    api.verify();
}

// A credential or folder that refuses the removal is found before the token is revoked, in
// the removal's own words: a revoked token must not stay behind in the profile.
TEST(CredentialAfterTheRequest, ALogoutWhoseRemovalIsSureToBeRefusedRevokesNothing) {
    struct Case {
        const char* name;
        bool folder;
        int flag;
    };
    const Case cases[] = {
        {"a credential marked immutable", false, FS_IMMUTABLE_FL},
        {"a credential marked append-only", false, FS_APPEND_FL},
        {"a folder marked immutable", true, FS_IMMUTABLE_FL},
        {"a folder marked append-only", true, FS_APPEND_FL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        const std::string path =
            write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = now_seconds() + 3600});
        const std::string document = read_file(path);
        // The lock file is there, as any earlier command of the profile leaves it.
        write_file(config.str() + "/default.lock", "");
        ::chmod((config.str() + "/default.lock").c_str(), 0600);
        const std::string marked = c.folder ? config.str() : path;
        if (auto reason = set_inode_flag(marked, c.flag, true)) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << *reason << "\n";
            continue;
        }
        const RunResult run = run_harbrix({"auth", "logout"}, {.config_home = config.str()});
        set_inode_flag(marked, c.flag, false);
        EXPECT_EQ(run.err, "harbrix: credential could not be removed: Operation not permitted\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(api.requests().empty());
        EXPECT_EQ(read_file(path), document);
    }
}

}  // namespace
}  // namespace credential_after_request_test
}  // namespace harbrix::testing
