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
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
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
                expect_sign_in(api_);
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
         "its token was not stored; end it with harbrix auth impersonate end s-big --confirm."},
        {"a lifetime no clock can hold",
         R"({"accessToken":"imp","expiresIn":9223372036854775807,"session":)" + session_json("s-long") + "}",
         "the API gave the impersonation token a lifetime of 9223372036854775807 seconds, which this client cannot "
         "store; nothing was stored\nImpersonation session s-long is open and its token was not stored; end it with "
         "harbrix auth impersonate end s-long --confirm."},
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

// A run of harbrix whose standard error goes to a file, where what it says is seen as it says
// it, with its process id.
struct WatchedRun {
    explicit WatchedRun(const TempDir& files) : pid_path(files.str() + "/pid"), err_path(files.str() + "/err") {}

    std::future<RunResult> start(const std::vector<std::string>& args, const std::string& config_home,
                                 Env env = {}) const {
        std::vector<std::string> line{"-c", "echo $$ > \"$0\"; err=$1; shift; exec \"$@\" 2> \"$err\"", pid_path,
                                      err_path, harbrix_binary()};
        line.insert(line.end(), args.begin(), args.end());
        return std::async(std::launch::async, [line, config_home, env = std::move(env)] {
            return run_program("/bin/sh", line, {.env = env, .config_home = config_home});
        });
    }
    // Waits until standard error holds `words`.
    [[nodiscard]] bool says(const std::string& words) const {
        return wait_until([&] { return read_file(err_path).find(words) != std::string::npos; });
    }
    [[nodiscard]] int pid() const { return process_id(pid_path); }
    [[nodiscard]] std::string err() const { return read_file(err_path); }

    std::string pid_path;
    std::string err_path;
};

// A start whose store waits for the profile `imp`, held by the test, once the session is open.
struct LateLockStart {
    LateLockStart() {
        lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(lock, 0);
        EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        api.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(201,
                          R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" + session_json("s-1") + "}");
    }
    ~LateLockStart() { release(); }

    // Starts the command and returns once it says it waits for the lock, the session open.
    std::future<RunResult> start(const std::vector<std::string>& more) {
        std::vector<std::string> line{"--api-url", api.api_url(), "--token", "op-token", "--company", "acme",
                                      "--confirm", "auth", "impersonate", "start", "--target", kTarget,
                                      "--reason", "ticket 7", "--store-as", "imp"};
        line.insert(line.end(), more.begin(), more.end());
        auto started = watched.start(line, config.str());
        EXPECT_TRUE(watched.says("waiting to store the credential"));
        return started;
    }
    void release() {
        if (lock >= 0) ::close(lock);
        lock = -1;
    }

    FakeApi api;
    TempDir config;
    TempDir files;
    const std::string lock_path = config.str() + "/imp.lock";
    WatchedRun watched{files};
    int lock = -1;
};

// A signal that ends a start waiting for a late lock, the session open and its token not yet
// stored, says which session is left open and the command, as it runs, that ends it.
TEST(CredentialAfterTheRequest, ASignalThatEndsTheWaitForALateLockNamesTheOpenSession) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        LateLockStart late;
        auto started = late.start({"--profile", "ops"});
        ASSERT_EQ(::kill(late.watched.pid(), number), 0);
        const RunResult run = started.get();
        const std::string err = late.watched.err();
        EXPECT_EQ(run.status, 128 + number) << err;
        EXPECT_TRUE(err.starts_with("profile imp: another command holds it; waiting to store the credential")) << err;
        EXPECT_TRUE(err.ends_with(")\n"
                                  "Impersonation session s-1 is open and its token was not stored; end it with "
                                  "harbrix auth impersonate end s-1 --profile ops --confirm.\n"))
            << err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(names_in(late.config.str()), std::vector<std::string>{"imp.lock"});
        late.api.verify();
    }
}

// The token's lifetime runs from the answer: a store that waited for a late lock reports, and
// stores, the expiry the answer gave, not one later by the wait.
TEST(CredentialAfterTheRequest, TheExpiryOfAStartIsTheAnswersWhateverTheLockWaitTakes) {
    using namespace std::chrono;
    LateLockStart late;
    auto started = late.start({"--json"});
    // The lock is given back only once the clock has moved on well past the answer.
    const auto waiting = system_clock::now();
    ASSERT_TRUE(wait_until([&] { return system_clock::now() >= waiting + milliseconds(1500); }));
    late.release();
    const RunResult run = started.get();
    ASSERT_EQ(run.status, 0) << late.watched.err();
    const auto answer = ordered_json::parse(run.out, nullptr, false);
    ASSERT_FALSE(answer.is_discarded()) << run.out;
    const std::string expires = answer["result"]["expiresAt"].get<std::string>();
    std::tm at{};
    int millis = 0;
    ASSERT_EQ(std::sscanf(expires.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &at.tm_year, &at.tm_mon, &at.tm_mday,
                          &at.tm_hour, &at.tm_min, &at.tm_sec, &millis),
              7)
        << expires;
    at.tm_year -= 1900;
    at.tm_mon -= 1;
    const auto reported = system_clock::from_time_t(::timegm(&at)) + milliseconds(millis);
    // The answer came before the lock was seen waited for: its expiry is no later than then.
    EXPECT_LE(reported, time_point_cast<milliseconds>(waiting) + seconds(60)) << expires;
    const auto stored = ordered_json::parse(read_file(late.config.str() + "/imp.json"), nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    EXPECT_EQ(stored["expiresAt"].get<std::int64_t>(), ::timegm(&at)) << expires;
    late.api.verify();
}

// Once the API has ended the session, a stop waits for another command that holds the profile
// as long as it takes, saying so, and then removes the impersonation's credential.
TEST(CredentialAfterTheRequest, AStopWaitsForALateLockAndThenRemovesTheProfile) {
    FakeApi api;
    TempDir config;
    TempDir files;
    write_signed_in_profile(config.str(),
                            {.api_url = api.api_url(), .expires_at = now_seconds() + 3600, .refresh_token = "",
                             .access_token = "imp-token"},
                            "imp");
    const std::string lock_path = config.str() + "/imp.lock";
    const int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    api.expect("DELETE", "/api/v1/impersonation/current").respond_json(200, session_json("s-1"));
    const WatchedRun watched(files);
    auto started = watched.start({"--profile", "imp", "--confirm", "auth", "impersonate", "stop"}, config.str());
    EXPECT_TRUE(watched.says("waiting to remove the credential"));
    ::close(lock);
    const RunResult run = started.get();
    const std::string err = watched.err();
    EXPECT_EQ(run.status, 0) << err;
    EXPECT_TRUE(err.starts_with("profile imp: another command holds it; waiting to remove the credential  (")) << err;
    EXPECT_EQ(run.out,
              "End the impersonation this session holds.\nImpersonation ended.\n  Removed the local profile \"imp\".\n");
    EXPECT_EQ(names_in(config.str()), std::vector<std::string>{"imp.lock"});
    api.verify();
}

// The profile `imp` holding the impersonation's token, as a start leaves it, and its lock file.
std::string write_impersonation_profile(const std::string& config, const std::string& api_url) {
    const std::string path = write_signed_in_profile(
        config,
        {.api_url = api_url, .expires_at = now_seconds() + 3600, .refresh_token = "", .access_token = "imp-token"},
        "imp");
    write_file(config + "/imp.lock", "");
    ::chmod((config + "/imp.lock").c_str(), 0600);
    return path;
}

const std::vector<std::string> kStop = {"--profile", "imp", "--confirm", "auth", "impersonate", "stop"};
const std::string kEndedS1 = "Impersonation session s-1 was ended; its token stays in profile imp: remove it with "
                             "harbrix auth logout --profile imp --local.";

// Once the API has ended the session, a removal that fails anyway (a mark set while the request
// was under way) says that the session was ended and how to remove the dead token, by a command
// that then runs as written.
TEST(CredentialAfterTheRequest, AStopWhoseRemovalFailsAfterItsRequestSaysTheSessionWasEnded) {
    struct Case {
        const char* name;
        int flag;
        bool answered_with_session;
        std::string said;
    };
    const Case cases[] = {
        {"a mark of immutable, the session answered", FS_IMMUTABLE_FL, true, kEndedS1},
        {"a mark of append-only, no session answered (204)", FS_APPEND_FL, false,
         "The impersonation was ended; its token stays in profile imp: remove it with harbrix auth logout --profile "
         "imp --local."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        const std::string path = write_impersonation_profile(config.str(), api.api_url());
        const std::string document = read_file(path);
        std::optional<InodeMark> mark;
        api.expect("DELETE", "/api/v1/impersonation/current").respond_from([&](const RecordedRequest&) {
            mark.emplace(path, c.flag);
            CannedAnswer answer;
            answer.status = c.answered_with_session ? 200 : 204;
            if (c.answered_with_session) {
                answer.headers = {{"Content-Type", "application/json"}};
                answer.body = session_json("s-1");
            }
            return answer;
        });
        const RunResult run = run_harbrix(kStop, {.config_home = config.str()});
        ASSERT_TRUE(mark.has_value());
        if (mark->refused()) {
            std::cout << "[  SKIPPED ] " << c.name << ": " << *mark->refused() << "\n";
            continue;
        }
        EXPECT_EQ(run.err, "harbrix: credential could not be removed: Operation not permitted\n" + c.said + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(read_file(path), document);
        api.verify();
        mark.reset();
        const RunResult removal =
            run_harbrix({"auth", "logout", "--profile", "imp", "--local"}, {.config_home = config.str()});
        EXPECT_EQ(removal.status, 0) << removal.err;
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// A signal that ends a stop waiting for a late lock, the session ended, says so and how to
// remove the dead token the profile keeps.
TEST(CredentialAfterTheRequest, ASignalThatEndsAStopsWaitForALateLockSaysTheSessionWasEnded) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        FakeApi api;
        TempDir config;
        TempDir files;
        const std::string path = write_impersonation_profile(config.str(), api.api_url());
        const std::string document = read_file(path);
        const int lock = ::open((config.str() + "/imp.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        api.expect("DELETE", "/api/v1/impersonation/current").respond_json(200, session_json("s-1"));
        const WatchedRun watched(files);
        auto started = watched.start(kStop, config.str());
        EXPECT_TRUE(watched.says("waiting to remove the credential"));
        ASSERT_EQ(::kill(watched.pid(), number), 0);
        const RunResult run = started.get();
        ::close(lock);
        const std::string err = watched.err();
        EXPECT_EQ(run.status, 128 + number) << err;
        EXPECT_TRUE(err.starts_with("profile imp: another command holds it; waiting to remove the credential")) << err;
        EXPECT_TRUE(err.ends_with(")\n" + kEndedS1 + "\n")) << err;
        EXPECT_EQ(read_file(path), document);
        api.verify();
    }
}

// A signal that ends a sign-in waiting for a late lock, its code spent by the exchange, says so
// in the words of a sign-in that fails then, and stores nothing.
TEST(CredentialAfterTheRequest, ASignalThatEndsASignInsWaitForALateLockSaysTheCodeIsSpent) {
    const CallbackPortTurn turn;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        FakeApi api;
        TempDir config;
        TempDir files;
        const std::string browser = files.str() + "/browser";
        std::ofstream(browser) << "#!/bin/sh\nexec curl -sS -L -o /dev/null \"$1\"\n";
        ::chmod(browser.c_str(), 0755);
        const int lock = ::open((config.str() + "/default.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
        expect_sign_in(api);
        const WatchedRun watched(files);
        auto started = watched.start({"--api-url", api.api_url(), "login", "--client-id", "client-1"}, config.str(),
                                     {{"BROWSER", browser}});
        EXPECT_TRUE(watched.says("waiting to store the credential"));
        ASSERT_EQ(::kill(watched.pid(), number), 0);
        const RunResult run = started.get();
        ::close(lock);
        const std::string err = watched.err();
        EXPECT_EQ(run.status, 128 + number) << err;
        EXPECT_TRUE(err.ends_with(")\nThe sign-in code was spent by this exchange; sign in again with `harbrix login "
                                  "--profile default`.\n"))
            << err;
        EXPECT_EQ(names_in(config.str()), std::vector<std::string>{"default.lock"});
        api.verify();
    }
}

// Runs harbrix as an ordinary user (nobody, for a test run by root), so that the rights of a
// folder refuse what they refuse such a user.
RunResult run_as_ordinary_user(const std::vector<std::string>& args, const std::string& config) {
    if (::geteuid() != 0) return run_harbrix(args, {.config_home = config});
    std::vector<std::string> dropped{"65534", "65534", harbrix_binary()};
    dropped.insert(dropped.end(), args.begin(), args.end());
    return run_program(probe_binary("as_user_probe"), dropped, {.config_home = config});
}

// A sign-out or a stop ends something at the API that cannot be had back: a removal of the
// credential sure to be refused (a marked credential, a folder the user cannot write) is found
// before the request, which is then not sent, and the credential stays as it was.
TEST(CredentialAfterTheRequest, AStopOrALogoutWhoseRemovalIsSureToBeRefusedSendsNothing) {
    enum class Refusal { ImmutableCredential, AppendOnlyCredential, ReadOnlyFolder };
    struct Case {
        const char* name;
        bool stop;
        Refusal refusal;
        std::string failure;
    };
    const std::string kNotPermitted = "harbrix: credential could not be removed: Operation not permitted\n";
    const std::string kDenied = "harbrix: credential could not be removed: Permission denied\n";
    const Case cases[] = {
        {"stop, a credential marked immutable", true, Refusal::ImmutableCredential, kNotPermitted},
        {"stop, a credential marked append-only", true, Refusal::AppendOnlyCredential, kNotPermitted},
        {"stop, a folder the user cannot write", true, Refusal::ReadOnlyFolder, kDenied},
        {"logout, a folder the user cannot write", false, Refusal::ReadOnlyFolder, kDenied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir scratch;
        ::chmod(scratch.str().c_str(), 0755);
        const std::string config = scratch.str() + "/config";
        std::filesystem::create_directory(config);
        ::chmod(config.c_str(), 0700);
        const std::string profile = c.stop ? "imp" : "default";
        const StoredCredential credential{.api_url = api.api_url(), .expires_at = now_seconds() + 3600,
                                          .refresh_token = c.stop ? "" : "refresh-1", .access_token = "imp-token"};
        const std::string path = write_signed_in_profile(config, credential, profile);
        const std::string document = read_file(path);
        // The lock file is there, as any earlier command of the profile leaves it.
        const std::string lock = config + "/" + profile + ".lock";
        write_file(lock, "");
        ::chmod(lock.c_str(), 0600);
        const std::vector<std::string> line =
            c.stop ? std::vector<std::string>{"--profile", "imp", "--confirm", "auth", "impersonate", "stop"}
                   : std::vector<std::string>{"auth", "logout"};
        RunResult run;
        if (c.refusal == Refusal::ReadOnlyFolder) {
            for (const std::string& owned : {config, path, lock}) ::chown(owned.c_str(), 65534, 65534);
            ::chmod(config.c_str(), 0500);
            run = run_as_ordinary_user(line, config);
            ::chmod(config.c_str(), 0700);
        } else {
            const InodeMark mark(path, c.refusal == Refusal::ImmutableCredential ? FS_IMMUTABLE_FL : FS_APPEND_FL);
            if (mark.refused()) {
                std::cout << "[  SKIPPED ] " << c.name << ": " << *mark.refused() << "\n";
                continue;
            }
            run = run_harbrix(line, {.config_home = config});
        }
        EXPECT_EQ(run.err, c.failure);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(api.requests().empty());
        EXPECT_EQ(read_file(path), document);
    }
}

// A credential or folder that refuses the removal is found before the token is revoked, in
// the removal's own words: a revoked token must not stay behind in the profile. Through a share
// that hides the marks, the file and the folder are asked themselves; an append-only folder
// keeps the probe that asked it (a line break), and the refusal names it.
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
    for (const bool shared : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (shared ? ", through a share that hides the marks" : ""));
            FakeApi api;
            TempDir config;
            const std::string path =
                write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = now_seconds() + 3600});
            const std::string document = read_file(path);
            // The lock file is there, as any earlier command of the profile leaves it.
            write_file(config.str() + "/default.lock", "");
            ::chmod((config.str() + "/default.lock").c_str(), 0600);
            const std::string marked = c.folder ? config.str() : path;
            RunResult run;
            {
                const InodeMark mark(marked, c.flag);
                if (mark.refused()) {
                    std::cout << "[  SKIPPED ] " << c.name << ": " << *mark.refused() << "\n";
                    continue;
                }
                RunOptions options{.config_home = config.str()};
                if (shared) options.launcher = fuse_pass_through(config.path());
                run = run_harbrix({"auth", "logout"}, options);
            }
            ASSERT_NE(run.status, 97) << "no FUSE pass-through share could be mounted here: " << run.err;
            std::vector<std::string> names = names_in(config.str());
            std::string probe_left;
            if (shared && c.folder && c.flag == FS_APPEND_FL && names.size() == 3 &&
                names.front().starts_with(".harbrix-probe.")) {
                probe_left = "; the folder lets no name go, so the file " + config.str() + "/" + names.front() +
                             " made to ask it stays there (it holds no secret)";
                EXPECT_EQ(read_file(config.path() / names.front()), "\n");
                names.erase(names.begin());
            }
            EXPECT_EQ(run.err, "harbrix: credential could not be removed: Operation not permitted" + probe_left + "\n");
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(api.requests().empty());
            EXPECT_EQ(names, (std::vector<std::string>{"default.json", "default.lock"}));
            EXPECT_EQ(read_file(path), document);
        }
    }
}

// The requests that cannot be taken back, and the moments of each at which a signal ends the
// run: while it is out (the fake API holds it), once its whole answer is in, once the credential
// (or the factor material's document) is made from the answer and goes into its file, and once
// what it gave is kept. The last three are played by the test build's seam
// (HARBRIX_TEST_SIGNAL_AFTER_REQUEST). Beside them, writes whose answer holds a secret shown
// once (a bucket's new access key, a sender's new credential), kept once the answer is printed,
// and such a write whose answer cannot be read.
enum class Request {
    Renewal,
    Login,
    Start,
    Stop,
    RecoveryCodes,
    BeginTotp,
    StorageRotate,
    SendingCredential,
    UnreadableRotate
};
enum class Moment { Sent, Answered, Parsed, Kept };

const char* moment_name(Moment moment) {
    switch (moment) {
        case Moment::Sent:
            return "sent";
        case Moment::Answered:
            return "answered";
        case Moment::Parsed:
            return "parsed";
        case Moment::Kept:
            break;
    }
    return "kept";
}

// What the profile (or the factor material's file) holds after the run; for a secret write,
// what standard output took, or that it takes nothing (a full device) and the answer is lost.
enum class Left { AsBefore, Stored, Removed, Saved, NothingPrinted, Printed, Lost };

struct SignalCase {
    Request request;
    Moment moment;
    int number;
    // What standard error ends with (all of it where `whole`), and what the profile holds.
    std::string said;
    bool whole;
    Left left;
};

const std::string kRenewalMayHave =
    "The refresh token of profile default may have been spent; sign in again with `harbrix login "
    "--profile default`.\n";
const std::string kRenewalSpent =
    "The refresh token of profile default was spent by this renewal; sign in again "
    "with `harbrix login --profile default`.\n";
const std::string kCodeMayHave =
    "The sign-in code may have been spent; sign in again with `harbrix login --profile default`.\n";
const std::string kCodeSpent =
    "The sign-in code was spent by this exchange; sign in again with `harbrix login --profile "
    "default`.\n";
const std::string kStartMayHave =
    "An impersonation session may have been opened; `harbrix auth impersonate list` shows it.\n";
const std::string kStopMayHave =
    "The impersonation may have been ended; its token stays in profile imp: remove it with "
    "harbrix auth logout --profile imp --local.\n";
const std::string kCodesMayHave =
    "New recovery codes may have been issued in place of the old ones and were not saved; issue "
    "new ones with `harbrix auth factors recovery-codes --out <file> --confirm`.\n";
const std::string kEnrolmentMayHave =
    "An authenticator enrolment may have been begun and its secret was not saved; begin it "
    "again with `harbrix auth factors begin-totp --out <file> --confirm`.\n";

const std::string kRotateDescription =
    "Issue a new access key for bucket u-1 (acme). The secret is printed once in the answer and "
    "cannot be read again; the previous key stays valid until the new one is authorized.";
const std::string kCredentialDescription = "Issue sending credential for sender d/1.";
const std::string kSecretMayHave =
    "The API may have carried out this write and issued a secret that cannot be shown again; it "
    "was not shown.\n";
const std::string kSecretIssued =
    "The API carried out this write and issued a secret that cannot be shown again; it was not "
    "shown.\n";
const std::string kSecretNotWhollyShown =
    "The API carried out this write and issued a secret that cannot be shown again; it was not "
    "wholly shown.\n";

std::vector<SignalCase> signal_cases() {
    std::vector<SignalCase> cases;
    // While the request is out, every signal that a user, a terminal or a service manager sends.
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        cases.push_back(
            {Request::Renewal, Moment::Sent, number, kRenewalMayHave, true, Left::AsBefore});
        cases.push_back({Request::Login, Moment::Sent, number, kCodeMayHave, true, Left::AsBefore});
        cases.push_back(
            {Request::Start, Moment::Sent, number, kStartMayHave, true, Left::AsBefore});
        cases.push_back({Request::Stop, Moment::Sent, number, kStopMayHave, true, Left::AsBefore});
        // The material's placeholder goes, as after any failure from the request on.
        cases.push_back(
            {Request::RecoveryCodes, Moment::Sent, number, kCodesMayHave, true, Left::Removed});
        cases.push_back(
            {Request::BeginTotp, Moment::Sent, number, kEnrolmentMayHave, true, Left::Removed});
    }
    // Once the answer is in, it is kept before the signal ends the run, which then has nothing to
    // say; but a sign-in's credential waits for the proof of its token, a request of its own that
    // a signal must still end, so the code is spent and the run says so.
    for (const Moment moment : {Moment::Answered, Moment::Parsed, Moment::Kept}) {
        cases.push_back({Request::Renewal, moment, SIGTERM, "", true, Left::Stored});
        cases.push_back({Request::Start, moment, SIGTERM, "", true, Left::Stored});
        cases.push_back({Request::Stop, moment, SIGTERM, "", true, Left::Removed});
        cases.push_back({Request::RecoveryCodes, moment, SIGTERM, "", true, Left::Saved});
        cases.push_back({Request::BeginTotp, moment, SIGTERM, "", true, Left::Saved});
    }
    cases.push_back({Request::Login, Moment::Answered, SIGTERM, kCodeSpent, true, Left::AsBefore});
    cases.push_back({Request::Login, Moment::Parsed, SIGTERM, kCodeSpent, true, Left::AsBefore});
    cases.push_back({Request::Login, Moment::Kept, SIGHUP, "", true, Left::Stored});
    // A secret shown once: while its write is out, an end says what it may have issued. Once the
    // answer is in, the signals are held until its printing begins, into an output that may not
    // move: one held meanwhile waits while the output takes the answer at once, and ends the run
    // once it is printed whole, saying nothing (or, where the output stops, that the secret was
    // not wholly shown: RequestNoteEndings); one that comes once it is printed says nothing.
    for (const int number : {SIGINT, SIGTERM}) {
        cases.push_back({Request::StorageRotate, Moment::Sent, number,
                         kRotateDescription + "\n" + kSecretMayHave, true, Left::NothingPrinted});
        cases.push_back({Request::SendingCredential, Moment::Sent, number,
                         kCredentialDescription + "\n" + kSecretMayHave, true,
                         Left::NothingPrinted});
    }
    for (const Moment moment : {Moment::Answered, Moment::Kept}) {
        cases.push_back({Request::StorageRotate, moment, SIGTERM, "", true, Left::Printed});
        cases.push_back({Request::SendingCredential, moment, SIGINT, "", true, Left::Printed});
    }
    // An answer that never reached standard output says the same.
    cases.push_back({Request::StorageRotate, Moment::Answered, SIGTERM,
                     kRotateDescription + "\n" + kSecretNotWhollyShown, true, Left::Lost});
    cases.push_back({Request::SendingCredential, Moment::Answered, SIGINT,
                     kCredentialDescription + "\n" + kSecretNotWhollyShown, true, Left::Lost});
    // An answer that cannot be read, of a write whose every answer holds the secret, held it:
    // the write was carried out.
    cases.push_back({Request::UnreadableRotate, Moment::Answered, SIGTERM,
                     kRotateDescription + "\n" + kSecretIssued, true, Left::NothingPrinted});
    return cases;
}

TEST(CredentialAfterTheRequest,
     ASignalAtEachMomentOfARequestSaysWhatTheRequestDidAndKeepsItsAnswer) {
    const CallbackPortTurn turn;
    for (const SignalCase& c : signal_cases()) {
        SCOPED_TRACE(std::string(moment_name(c.moment)) + ", " + ::strsignal(c.number) +
                     ", request " + std::to_string(static_cast<int>(c.request)));
        FakeApi api;
        TempDir config;
        TempDir files;
        const std::string pid_file = files.str() + "/pid";
        RunOptions options{.config_home = config.str()};
        if (c.left == Left::Lost) {
            options.launcher = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > /dev/full"};
        }
        if (c.moment != Moment::Sent) {
            options.env = {{"HARBRIX_TEST_SIGNAL_AFTER_REQUEST",
                            std::string(moment_name(c.moment)) + ":" + std::to_string(c.number)}};
        }
        // The signal of a run that ends while its request is out comes as the request arrives.
        const auto at_arrival = [&, number = c.number] {
            if (c.moment == Moment::Sent) {
                EXPECT_EQ(::kill(process_id(pid_file), number), 0);
            }
        };
        const auto answered = [at_arrival](int status, std::string body) {
            return [at_arrival, status, body = std::move(body)](const RecordedRequest&) {
                at_arrival();
                CannedAnswer answer;
                answer.status = status;
                answer.headers = {{"Content-Type", "application/json"}};
                answer.body = body;
                return answer;
            };
        };
        std::vector<std::string> line;
        std::string path;
        std::string token;
        // The factor material's document, as its file holds it once saved.
        std::string material;
        // A secret write's answer, as standard output takes it.
        std::string printed;
        switch (c.request) {
            case Request::Renewal:
                path = write_signed_in_profile(config.str(),
                                               {.api_url = api.api_url(), .expires_at = 0});
                api.expect("POST", "/oauth/token")
                    .respond_from(answered(
                        200,
                        R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})"));
                line = {"whoami"};
                token = "new-token";
                break;
            case Request::Login: {
                path = config.str() + "/default.json";
                const std::string browser = files.str() + "/browser";
                std::ofstream(browser) << "#!/bin/sh\nexec curl -sS -L -o /dev/null \"$1\"\n";
                ::chmod(browser.c_str(), 0755);
                options.env.emplace_back("BROWSER", browser);
                expect_sign_in(api, {.at_exchange = at_arrival, .proof_optional = true});
                line = {"--api-url", api.api_url(), "login", "--client-id", "client-1"};
                token = "access-1";
                break;
            }
            case Request::Start:
                path = config.str() + "/imp.json";
                api.expect("POST", "/api/v1/impersonation/sessions")
                    .respond_from(answered(
                        201, R"({"accessToken":"imp-secret-token","expiresIn":60,"session":)" +
                                 session_json("s-1") + "}"));
                line = {"--api-url", api.api_url(), "--token",     "op-token", "--company", "acme",
                        "--confirm", "auth",        "impersonate", "start",    "--target",  kTarget,
                        "--reason",  "ticket 7",    "--store-as",  "imp"};
                token = "imp-secret-token";
                break;
            case Request::Stop:
                path = write_impersonation_profile(config.str(), api.api_url());
                api.expect("DELETE", "/api/v1/impersonation/current")
                    .respond_from(answered(200, session_json("s-1")));
                line = kStop;
                break;
            case Request::RecoveryCodes:
                path = files.str() + "/codes.json";
                api.expect("POST", "/api/v1/me/strong-auth/recovery-codes")
                    .respond_from(answered(200, R"({"codes":["aaaa-bbbb","cccc-dddd"]})"));
                line = {"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors",
                        "recovery-codes", "--out", path};
                material = "{\n  \"codes\": [\n    \"aaaa-bbbb\",\n    \"cccc-dddd\"\n  ]\n}";
                break;
            case Request::BeginTotp:
                path = files.str() + "/totp.json";
                api.expect("POST", "/api/v1/me/strong-auth/totp")
                    .respond_from(answered(
                        201, R"({"expiresAt":"e","provisioningUri":"otpauth://x","secret":"S"})"));
                line = {"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors",
                        "begin-totp", "--out", path};
                material = "{\n  \"expiresAt\": \"e\",\n  \"provisioningUri\": "
                           "\"otpauth://x\",\n  \"secret\": \"S\"\n}";
                break;
            case Request::StorageRotate:
            case Request::UnreadableRotate:
                api.expect("POST", "/api/v1/c/acme/hosting/storage/u-1/credentials")
                    .respond_from(answered(
                        200,
                        c.request == Request::UnreadableRotate
                            ? R"(["HBXAKIA9Z1","s3cr3t"])"
                            : R"({"accessKeyHint":"HBX…9Z1","accessKeyId":"HBXAKIA9Z1",)"
                              R"("createdAt":"2026-12-16T12:00:00Z","secretAccessKey":"s3cr3t",)"
                              R"("state":"pending","uuid":"c-3"})"));
                line = {"--api-url", api.api_url(), "--token", "t",      "--company",
                        "acme",      "--confirm",   "storage", "rotate", "u-1"};
                printed = kRotateDescription +
                          "\n"
                          "  access key id      HBXAKIA9Z1\n"
                          "  secret access key  s3cr3t\n"
                          "  key hint           HBX…9Z1\n"
                          "  state              pending\n"
                          "\n"
                          "This is the only time the secret access key is printed. It is not "
                          "stored on this machine and the\n"
                          "platform cannot show it again: put it in the environment's own secret "
                          "store now. The previous key\n"
                          "stays valid until this one is authorized.\n";
                break;
            case Request::SendingCredential:
                api.expect("POST", "/api/v1/c/acme/email/sending-domains/d%2F1/credentials")
                    .respond_from(
                        answered(201, R"({"credential":{"createdAt":"2026-12-01T10:00:00Z",)"
                                      R"("name":"Shop app","uuid":"k-1"},"token":"tok-secret"})"));
                line = {"--api-url", api.api_url(), "--token",
                        "t",         "--company",   "acme",
                        "--confirm", "email",       "sending-credential",
                        "add",       "d/1",         "--name",
                        "shop"};
                printed = kCredentialDescription +
                          "\n  Shop app: tok-secret\n  This is the only time it is shown.\n";
                break;
        }
        const bool existed = std::filesystem::exists(path);
        const std::string before = existed ? read_file(path) : std::string();
        const RunResult run = start_harbrix(line, options, pid_file).get();
        EXPECT_EQ(run.status, 128 + c.number) << run.err;
        if (c.whole) {
            EXPECT_EQ(run.err, c.said);
        } else {
            EXPECT_TRUE(run.err.ends_with(c.said)) << run.err;
        }
        // The request reached the API every time: what the line says follows what it did there.
        EXPECT_FALSE(api.requests().empty());
        switch (c.left) {
            case Left::AsBefore:
                EXPECT_EQ(std::filesystem::exists(path), existed);
                if (existed) {
                    EXPECT_EQ(read_file(path), before);
                }
                break;
            case Left::Stored: {
                // Kept: nothing was spent for nothing, and nothing says it was.
                EXPECT_EQ(run.err.find("spent"), std::string::npos) << run.err;
                const auto stored = ordered_json::parse(read_file(path), nullptr, false);
                ASSERT_FALSE(stored.is_discarded());
                EXPECT_EQ(stored["accessToken"], token);
                break;
            }
            case Left::Removed:
                EXPECT_FALSE(std::filesystem::exists(path));
                break;
            case Left::Saved: {
                // The material the API issued is in its file, whole, and the file is private.
                EXPECT_EQ(read_file(path), material);
                struct stat info {};
                ASSERT_EQ(::stat(path.c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0600u);
                break;
            }
            case Left::NothingPrinted:
            case Left::Lost:
                EXPECT_EQ(run.out, "");
                break;
            case Left::Printed:
                // Nothing was lost, and nothing says it was.
                EXPECT_EQ(run.out, printed);
                break;
        }
        api.verify();
    }
}

// With --json, the failure document of a request that spent what cannot be had back keeps the
// failure's own words in its message; what was spent or left open goes to standard error, as a
// text run says it.
TEST(CredentialAfterTheRequest,
     AJsonFailureAfterTheRequestKeepsItsMessageAndSaysWhatWasSpentOnStandardError) {
    const CallbackPortTurn turn;
    for (const Request request :
         {Request::Renewal, Request::Login, Request::Start, Request::Stop}) {
        FakeApi api;
        TempDir config;
        TempDir files;
        RunOptions options{.config_home = config.str()};
        std::vector<std::string> line{"--json"};
        std::string message;
        std::string said;
        std::string path;
        std::optional<InodeMark> mark;
        switch (request) {
            case Request::Renewal:
                write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
                api.expect("POST", "/oauth/token").respond_json(200, "[]");
                line.push_back("whoami");
                message = "the token endpoint answered with an unexpected body";
                said = kRenewalSpent;
                break;
            case Request::Login: {
                const std::string browser = files.str() + "/browser";
                std::ofstream(browser) << "#!/bin/sh\nexec curl -sS -L -o /dev/null \"$1\"\n";
                ::chmod(browser.c_str(), 0755);
                options.env.emplace_back("BROWSER", browser);
                expect_sign_in(
                    api, {.proof_status = 401, .proof_body = R"({"message":"Unauthenticated."})"});
                line.insert(line.end(),
                            {"--api-url", api.api_url(), "login", "--client-id", "client-1"});
                message = "the API refused GET " + api.api_url() + "/me with 401: Unauthenticated.";
                said = kCodeSpent;
                break;
            }
            case Request::Start:
                api.expect("POST", "/api/v1/impersonation/sessions")
                    .respond_json(
                        201, R"({"accessToken":"imp","expiresIn":9223372036854775807,"session":)" +
                                 session_json("s-1") + "}");
                line.insert(line.end(),
                            {"--api-url", api.api_url(), "--token", "op-token", "--company", "acme",
                             "--confirm", "auth", "impersonate", "start", "--target", kTarget,
                             "--reason", "ticket 7", "--store-as", "imp"});
                message =
                    "the API gave the impersonation token a lifetime of 9223372036854775807 "
                    "seconds, which this "
                    "client cannot store; nothing was stored";
                said =
                    "Impersonation session s-1 is open and its token was not stored; end it with "
                    "harbrix auth "
                    "impersonate end s-1 --confirm.\n";
                break;
            case Request::Stop:
                // A mark set while the request is under way refuses the removal once the session
                // is ended.
                path = write_impersonation_profile(config.str(), api.api_url());
                api.expect("DELETE", "/api/v1/impersonation/current")
                    .respond_from([&](const RecordedRequest&) {
                        mark.emplace(path, FS_IMMUTABLE_FL);
                        CannedAnswer answer;
                        answer.headers = {{"Content-Type", "application/json"}};
                        answer.body = session_json("s-1");
                        return answer;
                    });
                line.insert(line.end(), kStop.begin(), kStop.end());
                message = "credential could not be removed: Operation not permitted";
                said = kEndedS1 + "\n";
                break;
            case Request::RecoveryCodes:
            case Request::BeginTotp:
            case Request::StorageRotate:
            case Request::SendingCredential:
            case Request::UnreadableRotate:
                // Not run here: this table holds the requests whose failures name what they spent.
                break;
        }
        SCOPED_TRACE(line.back());
        const RunResult run = run_harbrix(line, options);
        if (mark && mark->refused()) {
            std::cout << "[  SKIPPED ] the stop: " << *mark->refused() << "\n";
            continue;
        }
        mark.reset();
        EXPECT_NE(run.status, 0);
        // A sign-in's prompt, for a user without a browser, comes before the document.
        const std::size_t at = run.out.find("{\n");
        ASSERT_NE(at, std::string::npos) << run.out;
        const auto document = ordered_json::parse(run.out.substr(at), nullptr, false);
        ASSERT_FALSE(document.is_discarded()) << run.out;
        EXPECT_EQ(document["message"], message);
        EXPECT_TRUE(run.err.ends_with(said)) << run.err;
        api.verify();
    }
}

}  // namespace
}  // namespace credential_after_request_test
}  // namespace harbrix::testing
