// The copies of a profile's credential that dead runs left beside it (a renewal or a first
// sign-in killed before its move), as a sign-out settles them: each token revoked before its copy
// goes, with or without a stored credential beside it, the answer saying which token the API did
// not revoke and which copy stays; and a 401 for a token still within its lifetime said as what
// it is, a token the API takes no more. An impersonation's stop takes with its credential only the
// copies of the session it ended, and leaves a copy of another session for the next sign-out.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/callback_port_turn.hpp"
#include "support/fake_api.hpp"
#include "support/lost_answer.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace credential_copies_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

const std::string kRevokedLine =
    "  The API revoked it, so the refresh token cannot be used anywhere.\n";
const std::string kTakenNoMoreLine =
    "  The API no longer takes its access token (401); the answer does not say whether its "
    "refresh token was revoked.\n";

// A profile signed in, its access token within its lifetime unless said, beside the copy that a
// renewal killed before its move left (the rotated pair: refresh-2, renewed-token).
struct ProfileWithCopy {
    explicit ProfileWithCopy(const FakeApi& api, bool stored = true,
                             std::int64_t expires_at = now_seconds() + 3600) {
        const StoredCredential credential{.api_url = api.api_url(), .expires_at = expires_at};
        path = config.str() + "/default.json";
        if (stored) write_signed_in_profile(config.str(), credential);
        StoredCredential rotated = credential;
        rotated.refresh_token = "refresh-2";
        rotated.access_token = "renewed-token";
        copy = (config.path() /
                ("default.tmp." + std::to_string(a_pid_that_is_gone()) + ".1767096000123456789"))
                   .string();
        leave_credential_copy(config.path(), fs::path(copy).filename(), rotated);
        held = read_file(copy);
    }
    [[nodiscard]] RunOptions options() const { return {.config_home = config.str()}; }

    TempDir config;
    std::string path;
    std::string copy;
    std::string held;
};

void expect_revocation(FakeApi& api, const std::string& token, int status) {
    api.expect("POST", "/api/v1/auth/logout")
        .header("authorization", "Bearer " + token)
        .respond_json(status,
                      status == 200 ? R"({"message":"Logged out."})" : R"({"message":"Refused."})");
}

// The fake API's side of a read (`whoami`) whose stored access token expired: the stored
// session renewed (new-token, refresh-3), then the read sent with the new token.
void expect_renewed_read(FakeApi& api) {
    api.expect("POST", "/oauth/token")
        .respond_json(200, R"({"access_token":"new-token","expires_in":3600,)"
                           R"("refresh_token":"refresh-3"})");
    api.expect("GET", "/api/v1/me")
        .header("authorization", "Bearer new-token")
        .respond_json(200, R"({"email":"ada@example.test","name":"Ada","uuid":"u-1"})");
    api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
}

// Where a sign-out sets aside a dead run's copy whose token the API did not revoke.
std::string set_aside_path(const std::string& copy) {
    std::string aside = copy;
    aside.replace(aside.rfind(".tmp."), 5, ".unrevoked.");
    return aside;
}

// What a copy kept for the next sign-out is kept for.
const std::string kKept =
    "no command signs in with it, and the next sign-out asks the API again to revoke it.\n";

std::string copy_set_aside(const std::string& copy) {
    return "The copy of a session for profile default that an interrupted run left at " + copy +
           " is set aside at " + set_aside_path(copy) + ": " + kKept;
}

std::string copy_removed(const std::string& copy, const std::string& profile = "default") {
    return "Removed the copy of a session for profile " + profile +
           " that an interrupted run left at " + copy + ".\n";
}

// The lines of a copy a sign-out set aside (`aside`: where), removed or kept.
std::string aside_removed(const std::string& aside) {
    return "Removed the copy of a session for profile default that a sign-out set aside at " +
           aside + ".\n";
}

std::string aside_stays(const std::string& aside) {
    return "The copy of a session for profile default that a sign-out set aside at " + aside +
           " stays there: " + kKept;
}

// The line of a copy removed unrevoked whose refresh token the API may still take.
const std::string kMayBeLiveLine = "  Its refresh token may still be live.\n";

// The line of a set-aside file cut short at `aside`, removed once the dead run's copy of its name
// (`copy`) is gone.
std::string cut_removed(const std::string& aside, const std::string& copy) {
    return "Removed the file cut short for profile default that a sign-out set aside at " + aside +
           ": it held no session whole, and the copy at " + copy + " is gone.\n";
}

// The head of a sign-out's answer document with no credential stored at `file`.
ordered_json unstored_answer(const std::string& file) {
    return {{"profile", "default"},
            {"file", file},
            {"hadSession", false},
            {"revokedRemotely", false},
            {"remoteError", nullptr}};
}

// Which tokens the fake API still takes: a request that ends a session (a sign-out, the stop of
// an impersonation), answered as a success, ends that of the bearer token it carries.
class LiveTokens {
public:
    explicit LiveTokens(std::set<std::string> tokens) : live_(std::move(tokens)) {}

    void ends_its_session(Stub& stub, int status, std::string body) {
        stub.respond_from([this, status, body = std::move(body)](const RecordedRequest& request) {
            const std::string bearer = request.header("authorization").value_or("");
            if (status / 100 == 2 && bearer.starts_with("Bearer ")) {
                const std::lock_guard guard(mutex_);
                live_.erase(bearer.substr(7));
            }
            CannedAnswer answer;
            answer.status = status;
            if (!body.empty()) answer.headers = {{"Content-Type", "application/json"}};
            answer.body = body;
            return answer;
        });
    }

    [[nodiscard]] std::set<std::string> live() const {
        const std::lock_guard guard(mutex_);
        return live_;
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> live_;
};

// A descriptor of the file at `at` holding its maker's lock, as a running program holds it while
// it writes the file; -1 where it cannot be had.
int hold_as_maker(const fs::path& at) {
    const int fd = ::open(at.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The folder's names, sorted.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A copy whose revocation the API refuses (500) is set aside under a name of its own, and the
// answer says that it is the copy's token the API did not revoke, the stored one's being revoked.
// Signed out, the profile stays so: a read finds no token (the copy's is never sent) and takes
// nothing up. The next sign-out, the API well again, finds no stored credential and still
// revokes the copy's token before the copy goes; only then is there nothing to remove. The same
// in text and in JSON.
TEST(SignedOutCopies, ARefusedCopyIsSetAsideForTheNextSignOutAlone) {
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "text");
        FakeApi api;
        ProfileWithCopy profile(api);
        const std::string aside = set_aside_path(profile.copy);
        std::vector<std::string> line{"auth", "logout"};
        if (json) line.insert(line.begin(), "--json");

        expect_revocation(api, "stored-token", 200);
        expect_revocation(api, "renewed-token", 500);
        const RunResult first = run_harbrix(line, profile.options());
        EXPECT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.err, "");
        if (json) {
            ordered_json expected = {
                {"profile", "default"},
                {"file", profile.path},
                {"hadSession", true},
                {"revokedRemotely", true},
                {"remoteError", nullptr},
                {"copies",
                 ordered_json::array({{{"file", profile.copy},
                                       {"hadSession", true},
                                       {"removed", false},
                                       {"setAsideAt", aside},
                                       {"revokedRemotely", false},
                                       {"remoteError", "the API refused the session with 500"}}})}};
            EXPECT_EQ(first.out, expected.dump(2) + "\n");
        } else {
            EXPECT_EQ(first.out, "Removed the session for profile default from " + profile.path +
                                     ".\n" + kRevokedLine + copy_set_aside(profile.copy) +
                                     "  The API did not revoke it: the API refused the session "
                                     "with 500\n");
        }
        EXPECT_FALSE(fs::exists(profile.path));
        EXPECT_FALSE(fs::exists(profile.copy));
        EXPECT_EQ(read_file(aside), profile.held);

        // Signed out: no command of the profile signs in with the copy, however often it runs.
        for (const auto& read : std::vector<std::vector<std::string>>{
                 {"whoami"}, {"auth", "impersonate", "status"}, {"whoami"}}) {
            const RunResult signed_out = run_harbrix(read, profile.options());
            EXPECT_EQ(signed_out.status, 2);
            EXPECT_NE(signed_out.err.find("no token"), std::string::npos) << signed_out.err;
        }
        EXPECT_FALSE(fs::exists(profile.path));
        EXPECT_EQ(read_file(aside), profile.held);

        // A sign-out the API refuses again leaves it where it is, for the next.
        if (!json) {
            expect_revocation(api, "renewed-token", 500);
            const RunResult refused = run_harbrix(line, profile.options());
            EXPECT_EQ(refused.status, 0) << refused.err;
            EXPECT_EQ(refused.out, aside_stays(aside) +
                                       "  The API did not revoke it: the API refused the "
                                       "session with 500\n");
            EXPECT_EQ(read_file(aside), profile.held);
        }

        expect_revocation(api, "renewed-token", 200);
        const RunResult second = run_harbrix(line, profile.options());
        EXPECT_EQ(second.status, 0) << second.err;
        if (json) {
            ordered_json expected = {{"profile", "default"},
                                     {"file", profile.path},
                                     {"hadSession", false},
                                     {"revokedRemotely", false},
                                     {"remoteError", nullptr},
                                     {"copies", ordered_json::array({{{"file", aside},
                                                                      {"hadSession", true},
                                                                      {"removed", true},
                                                                      {"revokedRemotely", true},
                                                                      {"remoteError", nullptr}}})}};
            EXPECT_EQ(second.out, expected.dump(2) + "\n");
        } else {
            EXPECT_EQ(second.out, aside_removed(aside) + kRevokedLine);
        }
        EXPECT_FALSE(fs::exists(aside));

        const RunResult third = run_harbrix({"auth", "logout"}, profile.options());
        EXPECT_EQ(third.out, "No session for profile default; nothing to remove.\n");
        EXPECT_EQ(third.status, 0);
        api.verify();
    }
}

// A copy is set aside on every share a sign-out meets: moved where the folder renames, and where
// it renames nothing (a preloaded stand-in, also over a real FUSE share, bindfs) written anew
// under its own name, whole, before the dead run's copy goes. Either way the profile then reads
// as signed out, and the next sign-out revokes the copy's token and removes it. Where it can be
// neither moved nor written anew (no renames, no private files), the sign-out fails, saying that
// the copy stays where the profile's commands sign in with it: a sign-out that did not sign
// the profile out is never a success.
TEST(SignedOutCopies, ACopyIsSetAsideOnEveryShare) {
    using S = SaveSeam;
    struct Case {
        const char* name;
        std::vector<SaveSeam> seams;
        bool fuse = false;
        bool set_aside = true;
    };
    const std::vector<Case> cases = {
        {"this machine", {}},
        {"a share without renames", {S::NoRename}},
        {"a FUSE share without renames", {S::NoRename}, true},
        {"a FUSE share without renames or nameless files that cannot hide an open file",
         {S::NoRename, S::NoNamelessFiles, S::NoFallocate, S::NoHide}},
        {"no renames and no private files", {S::NoRename, S::NoPrivateModes}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api);
        const std::string aside = set_aside_path(profile.copy);
        RunOptions options = profile.options();
        const auto seams = c.seams.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                           : save_seams_environment(c.seams);
        if (c.fuse) {
            options.launcher = fuse_pass_through(profile.config.path());
            options.launcher.push_back("/usr/bin/env");
            for (const auto& [name, value] : seams) options.launcher.push_back(name + "=" + value);
        } else {
            options.env = seams;
        }
        expect_revocation(api, "stored-token", 200);
        expect_revocation(api, "renewed-token", 500);
        const RunResult first = run_harbrix({"auth", "logout"}, options);
        ASSERT_NE(first.status, 97) << "no FUSE pass-through share could be mounted: " << first.err;
        if (!c.set_aside) {
            EXPECT_EQ(first.status, 2);
            EXPECT_EQ(first.out, "");
            EXPECT_NE(first.err.find("harbrix: the API did not revoke the copy of a session that "
                                     "an interrupted run left at " + profile.copy),
                      std::string::npos)
                << first.err;
            EXPECT_NE(first.err.find("Until a sign-out revokes it, the profile's commands sign in "
                                     "with it."),
                      std::string::npos)
                << first.err;
            EXPECT_EQ(read_file(profile.copy), profile.held);
            EXPECT_FALSE(fs::exists(aside));
            api.verify();
            continue;
        }
        EXPECT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.out, "Removed the session for profile default from " + profile.path +
                                 ".\n" + kRevokedLine + copy_set_aside(profile.copy) +
                                 "  The API did not revoke it: the API refused the session with "
                                 "500\n");
        EXPECT_EQ(names_in(profile.config.path()),
                  (std::vector<std::string>{"default.lock", fs::path(aside).filename()}));
        EXPECT_EQ(read_file(aside), profile.held);
        EXPECT_EQ(fs::status(aside).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

        const RunResult read = run_harbrix({"whoami"}, profile.options());
        EXPECT_EQ(read.status, 2);
        EXPECT_NE(read.err.find("no token"), std::string::npos) << read.err;

        // Signed in anew, the next sign-out revokes both sessions.
        write_signed_in_profile(profile.config.str(),
                                {.api_url = api.api_url(), .expires_at = now_seconds() + 3600});
        expect_revocation(api, "stored-token", 200);
        expect_revocation(api, "renewed-token", 200);
        const RunResult second = run_harbrix({"auth", "logout"}, profile.options());
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.out, "Removed the session for profile default from " + profile.path +
                                  ".\n" + kRevokedLine + aside_removed(aside) + kRevokedLine);
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        api.verify();
    }
}

// A dead run's copy beside a set-aside file of its name is never taken up, whatever that file
// holds: the copy's session whole (a sign-out ended once it wrote the copy anew under that name
// and before the dead run's copy went, or one whose removal the folder refused), cut short, or
// nothing (a sign-out killed at its first write into it, on a share that renames nothing). A read
// sends no token and finds the profile signed out; the next sign-out revokes the token once and
// removes both.
TEST(SignedOutCopies, ADeadRunsCopyBesideASetAsideFileOfItsNameIsNeverTakenUp) {
    enum class Aside { Whole, Cut, KilledAtItsFirstWrite };
    struct Case {
        const char* name;
        Aside aside;
    };
    const std::vector<Case> cases = {
        {"the session whole", Aside::Whole},
        {"cut short", Aside::Cut},
        {"a sign-out killed at its first write into it", Aside::KilledAtItsFirstWrite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api, false);
        const std::string aside = set_aside_path(profile.copy);
        std::size_t sent = 0;
        switch (c.aside) {
            case Aside::Whole:
                fs::copy_file(profile.copy, aside);
                break;
            case Aside::Cut:
                write_file(aside, profile.held.substr(0, profile.held.size() / 2));
                fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
                break;
            case Aside::KilledAtItsFirstWrite: {
                expect_revocation(api, "renewed-token", 500);
                RunOptions options = profile.options();
                options.env = save_seams_environment({SaveSeam::NoRename});
                options.env.emplace_back("SAVE_SEAM_KILL_AT_WRITE_OF", "default.unrevoked.");
                const RunResult killed = run_harbrix({"auth", "logout"}, options);
                EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
                ASSERT_TRUE(fs::exists(aside));
                EXPECT_EQ(read_file(aside), "");
                sent = 1;
                break;
            }
        }
        EXPECT_EQ(read_file(profile.copy), profile.held);
        for (int round = 0; round < 2; ++round) {
            const RunResult read = run_harbrix({"whoami"}, profile.options());
            EXPECT_EQ(read.status, 2);
            EXPECT_NE(read.err.find("no token"), std::string::npos) << read.err;
        }
        EXPECT_EQ(api.requests().size(), sent);
        EXPECT_FALSE(fs::exists(profile.path));
        EXPECT_EQ(read_file(profile.copy), profile.held);

        expect_revocation(api, "renewed-token", 200);
        const RunResult signed_out = run_harbrix({"auth", "logout"}, profile.options());
        EXPECT_EQ(signed_out.status, 0) << signed_out.err;
        // One cut short holds no token, and goes once the copy of its name is gone.
        if (c.aside == Aside::Whole) {
            EXPECT_EQ(signed_out.out, aside_removed(aside) + kRevokedLine +
                                          copy_removed(profile.copy) + kRevokedLine);
        } else {
            EXPECT_EQ(signed_out.out, copy_removed(profile.copy) + kRevokedLine +
                                          cut_removed(aside, profile.copy));
        }
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        api.verify();
    }
}

// A set-aside file cut short or empty (a sign-out killed while it wrote it anew) keeps the dead
// run's copy of its name from every take-up, so the next sign-out keeps it for as long as that
// copy stays: killed (SIGKILL) while the API holds the copy's revocation unanswered, it leaves
// both, and a read still sends no token and finds the profile signed out. The copy revoked and
// removed (or removed unasked, --local), the file goes after it, and the answer names both, in
// text and in JSON; the revocation refused, the copy is set aside over it where the folder renames, and where it
// renames nothing both stay, the answer saying so.
TEST(SignedOutCopies, ACutSetAsideFileStaysWhileTheCopyOfItsNameDoes) {
    enum class Ending { KilledInTheRevocation, Revoked, Local, Refused, RefusedWithoutRenames };
    struct Case {
        const char* name;
        bool empty;
        Ending ending;
        bool json = false;
    };
    const std::vector<Case> cases = {
        {"cut short, killed in the copy's revocation", false, Ending::KilledInTheRevocation},
        {"empty, killed in the copy's revocation", true, Ending::KilledInTheRevocation},
        {"cut short, the copy revoked", false, Ending::Revoked},
        {"empty, the copy revoked, --json", true, Ending::Revoked, true},
        {"cut short, --local", false, Ending::Local},
        {"cut short, the copy's revocation refused", false, Ending::Refused},
        {"cut short, the copy's revocation refused, --json", false, Ending::Refused, true},
        {"empty, the copy's revocation refused, a share without renames", true,
         Ending::RefusedWithoutRenames},
        {"cut short, the copy's revocation refused, a share without renames, --json", false,
         Ending::RefusedWithoutRenames, true},
    };
    const std::string refused =
        "  The API did not revoke it: the API refused the session with 500\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api, false);
        const std::string aside = set_aside_path(profile.copy);
        const std::string cut = c.empty ? "" : profile.held.substr(0, profile.held.size() / 2);
        write_file(aside, cut);
        fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
        RunOptions options = profile.options();
        if (c.ending == Ending::RefusedWithoutRenames) {
            options.env = save_seams_environment({SaveSeam::NoRename});
        }
        std::vector<std::string> line{"auth", "logout"};
        if (c.json) line.insert(line.begin(), "--json");
        if (c.ending == Ending::Local) line.push_back("--local");
        const auto expect_signed_out = [&](std::size_t sent) {
            const RunResult read = run_harbrix({"whoami"}, profile.options());
            EXPECT_EQ(read.status, 2);
            EXPECT_NE(read.err.find("no token"), std::string::npos) << read.err;
            EXPECT_EQ(api.requests().size(), sent);
            EXPECT_FALSE(fs::exists(profile.path));
        };

        if (c.ending == Ending::KilledInTheRevocation) {
            api.expect("POST", "/api/v1/auth/logout")
                .header("authorization", "Bearer renewed-token")
                .respond_json(200, R"({"message":"Logged out."})")
                .held();
            TempDir dir;
            const fs::path pid_file = dir.path() / "pid";
            auto running = start_harbrix(line, options, pid_file);
            ASSERT_TRUE(wait_until([&] { return api.requests().size() == 1; }))
                << running.get().err;
            ASSERT_EQ(::kill(process_id(pid_file), SIGKILL), 0);
            const RunResult killed = running.get();
            api.release_held();
            EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
            EXPECT_EQ(read_file(profile.copy), profile.held);
            EXPECT_EQ(read_file(aside), cut);
            expect_signed_out(1);
            EXPECT_EQ(read_file(profile.copy), profile.held);
            EXPECT_EQ(read_file(aside), cut);
            // The next sign-out settles both, as the row below.
            expect_revocation(api, "renewed-token", 200);
            const RunResult again = run_harbrix(line, options);
            EXPECT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(again.out, copy_removed(profile.copy) + kRevokedLine +
                                     cut_removed(aside, profile.copy));
            EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
            api.verify();
            continue;
        }

        const bool revoked = c.ending == Ending::Revoked;
        if (c.ending != Ending::Local) expect_revocation(api, "renewed-token", revoked ? 200 : 500);
        const RunResult run = run_harbrix(line, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::string text;
        ordered_json copy = {{"file", profile.copy}, {"hadSession", true}};
        ordered_json file = {{"file", aside}, {"hadSession", false}};
        std::vector<std::string> left{"default.lock", fs::path(aside).filename()};
        switch (c.ending) {
            case Ending::Revoked:
                text = copy_removed(profile.copy) + kRevokedLine + cut_removed(aside, profile.copy);
                copy["removed"] = true;
                file["removed"] = true;
                left = {"default.lock"};
                break;
            case Ending::Local:
                text = copy_removed(profile.copy) +
                       "  The API was not asked (--local); its refresh token may still be live.\n" +
                       cut_removed(aside, profile.copy);
                left = {"default.lock"};
                break;
            case Ending::Refused:
                text = copy_set_aside(profile.copy) + refused +
                       "The file cut short for profile default that a sign-out set aside at " +
                       aside + " is replaced there by the copy set aside.\n";
                copy["removed"] = false;
                copy["setAsideAt"] = aside;
                // Its name holds the copy set aside now, not nothing.
                file["removed"] = false;
                file["replacedBy"] = profile.copy;
                break;
            case Ending::RefusedWithoutRenames:
                text = "The copy of a session for profile default that an interrupted run left "
                       "at " + profile.copy + " stays there, kept by the file cut short at " +
                       aside + ": " + kKept + refused +
                       "The file cut short for profile default that a sign-out set aside at " +
                       aside + " stays there while the copy at " + profile.copy +
                       " does: under its name no command signs in with that copy.\n";
                copy["removed"] = false;
                file["removed"] = false;
                left.push_back(fs::path(profile.copy).filename());
                break;
            case Ending::KilledInTheRevocation:
                break;
        }
        copy["revokedRemotely"] = revoked;
        copy["remoteError"] = revoked ? ordered_json(nullptr)
                                      : ordered_json("the API refused the session with 500");
        file["revokedRemotely"] = false;
        file["remoteError"] = nullptr;
        const ordered_json document = {{"profile", "default"},
                                       {"file", profile.path},
                                       {"hadSession", false},
                                       {"revokedRemotely", false},
                                       {"remoteError", nullptr},
                                       {"copies", ordered_json::array({copy, file})}};
        EXPECT_EQ(run.out, c.json ? document.dump(2) + "\n" : text);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(names_in(profile.config.path()), left);
        if (c.ending == Ending::Refused) {
            EXPECT_EQ(read_file(aside), profile.held);
        }
        if (c.ending == Ending::RefusedWithoutRenames) {
            EXPECT_EQ(read_file(aside), cut);
            EXPECT_EQ(read_file(profile.copy), profile.held);
        }
        if (!revoked && c.ending != Ending::Local) expect_signed_out(1);
        api.verify();
    }
}

// A dead run's copy beside a set-aside file of its name, empty or cut short (a sign-out killed at
// its first write into it, on a share that renames nothing), is settled by a sign-out alone: a
// renewal's save and a sign-in's take neither it nor that file, and the next sign-out revokes the
// copy's token, naming both files as it removes them. No token is lost with nothing naming it.
TEST(SignedOutCopies, NoSaveSweepsACopyBesideASetAsideFileOfItsName) {
    enum class Save { Renewal, SignIn };
    struct Case {
        const char* name;
        Save save;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"a renewal, the set-aside file empty", Save::Renewal, true},
        {"a renewal, the set-aside file cut short", Save::Renewal, false},
        {"a sign-in, the set-aside file empty", Save::SignIn, true},
        {"a sign-in, the set-aside file cut short", Save::SignIn, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir files;
        const bool renewal = c.save == Save::Renewal;
        // The stored access token expired, for a renewal; nothing stored, for a sign-in.
        ProfileWithCopy profile(api, renewal, renewal ? now_seconds() - 60 : now_seconds() + 3600);
        const std::string aside = set_aside_path(profile.copy);
        const std::string cut = c.empty ? "" : profile.held.substr(0, profile.held.size() / 2);
        write_file(aside, cut);
        fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
        std::string token;
        RunResult saved;
        if (renewal) {
            expect_renewed_read(api);
            saved = run_harbrix({"whoami"}, profile.options());
            token = "new-token";
        } else {
            const CallbackPortTurn turn;
            const std::string browser = files.str() + "/browser";
            write_file(browser, "#!/bin/sh\nexec curl -sS -L -o /dev/null \"$1\"\n");
            fs::permissions(browser, fs::perms::owner_all);
            expect_sign_in(api);
            RunOptions options = profile.options();
            options.env.emplace_back("BROWSER", browser);
            saved = run_harbrix({"--api-url", api.api_url(), "login", "--client-id", "client-1"},
                                options);
            token = "access-1";
        }
        EXPECT_EQ(saved.status, 0) << saved.err;
        EXPECT_TRUE(fs::exists(profile.path));
        EXPECT_EQ(read_file(profile.copy), profile.held);
        EXPECT_EQ(read_file(aside), cut);

        expect_revocation(api, token, 200);
        expect_revocation(api, "renewed-token", 200);
        const RunResult signed_out = run_harbrix({"auth", "logout"}, profile.options());
        EXPECT_EQ(signed_out.status, 0) << signed_out.err;
        EXPECT_EQ(signed_out.out, "Removed the session for profile default from " + profile.path +
                                      ".\n" + kRevokedLine + copy_removed(profile.copy) +
                                      kRevokedLine + cut_removed(aside, profile.copy));
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        api.verify();
    }
}

// The dry run names every file the run settles, as the run names it, and the run names each
// too: a set-aside file cut short or empty whose copy is gone, with or without a stored
// credential; a dead run's copy cut short with none stored; and a copy beside a set-aside file
// cut short of its name, both. None of them holds a token, so none is sent.
TEST(SignedOutCopies, EveryFileCutShortIsNamedInTheDryRunAndTheRun) {
    enum class Left { AsideCut, AsideEmpty, CopyCut, CopyBesideACutAside };
    struct Case {
        const char* name;
        Left left;
        bool stored = false;
        bool json = false;
    };
    const std::vector<Case> cases = {
        {"a set-aside file cut short alone", Left::AsideCut},
        {"an empty set-aside file alone", Left::AsideEmpty},
        {"a set-aside file cut short beside a stored credential", Left::AsideCut, true},
        {"a copy cut short alone", Left::CopyCut},
        {"a copy beside a set-aside file cut short", Left::CopyBesideACutAside},
        {"a copy beside a set-aside file cut short, --json", Left::CopyBesideACutAside, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api, c.stored);
        const std::string aside = set_aside_path(profile.copy);
        const std::string half = profile.held.substr(0, profile.held.size() / 2);
        const std::string aside_gone_copy =
            "a sign-out set aside at " + aside + ": it holds no session whole, and the copy at " +
            profile.copy + " is gone.\n";
        std::string would;
        std::string did;
        switch (c.left) {
            case Left::AsideCut:
            case Left::AsideEmpty:
                fs::remove(profile.copy);
                write_file(aside, c.left == Left::AsideCut ? half : "");
                would = "Would delete the file cut short for profile default that " +
                        aside_gone_copy;
                did = cut_removed(aside, profile.copy);
                break;
            case Left::CopyCut:
                write_file(profile.copy, half);
                would = "Would delete the copy cut short for profile default that an interrupted "
                        "run left at " + profile.copy + ": it holds no session whole.\n";
                did = "Removed the copy cut short for profile default that an interrupted run left "
                      "at " + profile.copy + ": it held no session whole.\n";
                break;
            case Left::CopyBesideACutAside:
                write_file(aside, half);
                would = "Would revoke the copy of a session for profile default that an "
                        "interrupted run left at " + profile.copy +
                        ", and delete it where the API revokes it or refuses its token (401), "
                        "else set it aside for the next sign-out.\n"
                        "Would delete the file cut short for profile default that a sign-out set "
                        "aside at " + aside + " once the copy at " + profile.copy +
                        " is gone, else set that copy aside over it, or keep it while that copy "
                        "stays.\n";
                did = copy_removed(profile.copy) + kRevokedLine + cut_removed(aside, profile.copy);
                break;
        }
        if (fs::exists(aside)) {
            fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
        }
        const std::string head =
            c.stored ? "Would revoke the stored session and delete the stored credential.\n"
                     : "No credential is stored for profile default, so none would be revoked or "
                       "deleted.\n";
        const std::vector<std::string> before = names_in(profile.config.path());
        std::vector<std::string> line{"auth", "logout"};
        if (c.json) line.insert(line.begin(), "--json");
        std::vector<std::string> dry = line;
        dry.push_back("--dry-run");
        const RunResult looked = run_harbrix(dry, profile.options());
        EXPECT_EQ(looked.status, 0) << looked.err;
        if (c.json) {
            ordered_json expected = unstored_answer(profile.path);
            expected["wouldRevoke"] = false;
            expected["wouldDelete"] = false;
            expected["copies"] = ordered_json::array(
                {{{"file", profile.copy}, {"hadSession", true}, {"wouldRevoke", true}},
                 {{"file", aside}, {"hadSession", false}, {"wouldRevoke", false}}});
            EXPECT_EQ(looked.out, expected.dump(2) + "\n");
        } else {
            EXPECT_EQ(looked.out, head + would + "Nothing was sent or deleted (--dry-run).\n");
        }
        EXPECT_EQ(names_in(profile.config.path()), before);
        EXPECT_TRUE(api.requests().empty());

        if (c.stored) expect_revocation(api, "stored-token", 200);
        if (c.left == Left::CopyBesideACutAside) expect_revocation(api, "renewed-token", 200);
        const RunResult run = run_harbrix(line, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        if (c.json) {
            ordered_json expected = unstored_answer(profile.path);
            expected["copies"] = ordered_json::array({{{"file", profile.copy},
                                                       {"hadSession", true},
                                                       {"removed", true},
                                                       {"revokedRemotely", true},
                                                       {"remoteError", nullptr}},
                                                      {{"file", aside},
                                                       {"hadSession", false},
                                                       {"removed", true},
                                                       {"revokedRemotely", false},
                                                       {"remoteError", nullptr}}});
            EXPECT_EQ(run.out, expected.dump(2) + "\n");
        } else {
            const std::string stored_lines =
                c.stored ? "Removed the session for profile default from " + profile.path +
                               ".\n" + kRevokedLine
                         : "";
            EXPECT_EQ(run.out, stored_lines + did);
        }
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        api.verify();
    }
}

// Beside a stored credential, a dead run's copy cut short (no session whole in it) and a copy of
// the stored session (a dead run's, or one a sign-out set aside) go with the stored credential,
// with no request of their own: the dry run and the run name each, in text and in JSON, the copy
// of the stored session with the stored session's revocation, whatever the API made of it. A
// set-aside file cut short of a cut copy's name goes after that copy, as the dry run says.
TEST(SignedOutCopies, TheCopiesThatGoWithTheStoredCredentialAreNamed) {
    enum class Left { CopyCut, StoredCopy, StoredSetAside, CopyCutBesideACutAside };
    struct Case {
        const char* name;
        Left left;
        // The stored session's revocation; none with --local.
        std::optional<int> revoked;
        bool json = false;
    };
    const std::vector<Case> cases = {
        {"a copy cut short", Left::CopyCut, 200},
        {"a copy cut short, --json", Left::CopyCut, 200, true},
        {"a copy cut short, --local, --json", Left::CopyCut, std::nullopt, true},
        {"a dead run's copy of the stored session", Left::StoredCopy, 200},
        {"a dead run's copy of the stored session, --json", Left::StoredCopy, 200, true},
        {"a dead run's copy of the stored session, its revocation refused", Left::StoredCopy, 500},
        {"a dead run's copy of the stored session, its revocation refused, --json",
         Left::StoredCopy, 500, true},
        {"a copy of the stored session that a sign-out set aside", Left::StoredSetAside, 200},
        {"a copy of the stored session that a sign-out set aside, --local, --json",
         Left::StoredSetAside, std::nullopt, true},
        {"a copy cut short beside a set-aside file cut short of its name",
         Left::CopyCutBesideACutAside, 200},
        {"a copy cut short beside a set-aside file cut short of its name, --json",
         Left::CopyCutBesideACutAside, 200, true},
    };
    const std::string refused = "the API refused the session with 500";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api);
        const std::string aside = set_aside_path(profile.copy);
        const std::string half = profile.held.substr(0, profile.held.size() / 2);
        const bool local = !c.revoked;
        const bool revoked = c.revoked == 200;
        // The files the run settles, in its order, each with its dry-run line and its run's.
        struct Settled {
            std::string file;
            std::string would;
            std::string did;
            // Whether its entry carries the stored session's revocation.
            bool stored_session = false;
        };
        std::vector<Settled> settled;
        const Settled cut_copy{
            profile.copy,
            "Would delete the copy cut short for profile default that an interrupted run left at " +
                profile.copy + ": it holds no session whole.\n",
            "Removed the copy cut short for profile default that an interrupted run left at " +
                profile.copy + ": it held no session whole.\n"};
        switch (c.left) {
            case Left::CopyCut:
                write_file(profile.copy, half);
                settled = {cut_copy};
                break;
            case Left::StoredCopy:
                write_file(profile.copy, read_file(profile.path));
                settled = {{profile.copy,
                            "Would delete the copy of the stored session for profile default "
                            "that an interrupted run left at " + profile.copy + ".\n",
                            "Removed the copy of the stored session for profile default that an "
                            "interrupted run left at " + profile.copy + ".\n",
                            true}};
                break;
            case Left::StoredSetAside:
                write_file(profile.copy, read_file(profile.path));
                fs::rename(profile.copy, aside);
                settled = {{aside,
                            "Would delete the copy of the stored session for profile default "
                            "that a sign-out set aside at " + aside + ".\n",
                            "Removed the copy of the stored session for profile default that a "
                            "sign-out set aside at " + aside + ".\n",
                            true}};
                break;
            case Left::CopyCutBesideACutAside:
                write_file(profile.copy, half);
                write_file(aside, half);
                fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write);
                settled = {cut_copy,
                           {aside,
                            "Would delete the file cut short for profile default that a sign-out "
                            "set aside at " + aside + " once the copy at " + profile.copy +
                                " is gone.\n",
                            cut_removed(aside, profile.copy)}};
                break;
        }
        std::vector<std::string> line{"auth", "logout"};
        if (c.json) line.insert(line.begin(), "--json");
        if (local) line.push_back("--local");
        const std::vector<std::string> before = names_in(profile.config.path());

        std::vector<std::string> dry = line;
        dry.push_back("--dry-run");
        const RunResult looked = run_harbrix(dry, profile.options());
        EXPECT_EQ(looked.status, 0) << looked.err;
        ordered_json would_json = {{"profile", "default"},
                                   {"file", profile.path},
                                   {"hadSession", true},
                                   {"revokedRemotely", false},
                                   {"remoteError", nullptr},
                                   {"wouldRevoke", !local},
                                   {"wouldDelete", true},
                                   {"copies", ordered_json::array()}};
        std::string would =
            local ? "Would skip the API revocation and delete the stored credential.\n"
                  : "Would revoke the stored session and delete the stored credential.\n";
        for (const Settled& one : settled) {
            // Its token is the stored one, revoked with it, or it holds none.
            would_json["copies"].push_back({{"file", one.file},
                                            {"hadSession", one.stored_session},
                                            {"wouldRevoke", one.stored_session && !local}});
            would += one.would;
        }
        would += "Nothing was sent or deleted (--dry-run).\n";
        EXPECT_EQ(looked.out, c.json ? would_json.dump(2) + "\n" : would);
        EXPECT_EQ(names_in(profile.config.path()), before);
        EXPECT_TRUE(api.requests().empty());

        if (c.revoked) expect_revocation(api, "stored-token", *c.revoked);
        const RunResult run = run_harbrix(line, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const ordered_json stored_error =
            revoked || local ? ordered_json(nullptr) : ordered_json(refused);
        ordered_json did_json = {{"profile", "default"},
                                 {"file", profile.path},
                                 {"hadSession", true},
                                 {"revokedRemotely", revoked},
                                 {"remoteError", stored_error},
                                 {"copies", ordered_json::array()}};
        const std::string not_asked =
            "  The API was not asked (--local); the token expires on its own.\n";
        std::string did = "Removed the session for profile default from " + profile.path + ".\n" +
                          (revoked ? kRevokedLine
                           : local ? not_asked
                                   : "  The API did not revoke it: " + refused + "\n");
        for (const Settled& one : settled) {
            did_json["copies"].push_back(
                {{"file", one.file},
                 {"hadSession", one.stored_session},
                 {"removed", true},
                 {"revokedRemotely", one.stored_session && revoked},
                 {"remoteError", one.stored_session ? stored_error : ordered_json(nullptr)}});
            did += one.did;
        }
        EXPECT_EQ(run.out, c.json ? did_json.dump(2) + "\n" : did);
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        EXPECT_EQ(api.requests().size(), local ? 0U : 1U);
        api.verify();
    }
}

// A dead run's copy whose session is set aside already under its name (a sign-out ended
// between writing it there anew and removing the copy), the API refusing its revocation: the
// sign-out sends one request, keeps the set-aside file and removes the copy, saying both, on a
// share that renames nothing as on this machine; it never fails for the name being taken. The
// profile reads as signed out, and the next sign-out fares alike.
TEST(SignedOutCopies, ACopyWhoseSessionIsSetAsideAlreadyGoes) {
    for (const bool renames : {true, false}) {
        SCOPED_TRACE(renames ? "this machine" : "a share without renames");
        FakeApi api;
        ProfileWithCopy profile(api, false);
        const std::string aside = set_aside_path(profile.copy);
        fs::copy_file(profile.copy, aside);
        RunOptions options = profile.options();
        if (!renames) options.env = save_seams_environment({SaveSeam::NoRename});
        const std::string refused =
            "  The API did not revoke it: the API refused the session with 500\n";
        expect_revocation(api, "renewed-token", 500);
        const RunResult run = run_harbrix({"auth", "logout"}, options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, aside_stays(aside) + refused +
                               "Removed the copy of a session for profile default that an "
                               "interrupted run left at " +
                               profile.copy + ": its session is set aside at " + aside + ".\n" +
                               refused);
        EXPECT_EQ(names_in(profile.config.path()),
                  (std::vector<std::string>{"default.lock", fs::path(aside).filename()}));
        EXPECT_EQ(read_file(aside), profile.held);
        EXPECT_EQ(api.requests().size(), 1U);

        const RunResult read = run_harbrix({"whoami"}, profile.options());
        EXPECT_EQ(read.status, 2);
        EXPECT_NE(read.err.find("no token"), std::string::npos) << read.err;

        expect_revocation(api, "renewed-token", 500);
        const RunResult again = run_harbrix({"auth", "logout"}, options);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, aside_stays(aside) + refused);
        api.verify();
    }
}

// A sign-out's answer names what became of every copy it settled, in text and in JSON, every
// member true to what happened: a copy written anew under its own name on a share that renames
// nothing is one entry with a copy moved there (not removed, set aside at that name); copies revoked and removed beside a stored
// credential are named as the dry run names each; and with --local each copy deleted (one a
// sign-out set aside, whose token the API still takes, and a dead run's) is named with what is
// left of its token.
TEST(SignedOutCopies, AnAnswerNamesWhatBecameOfEveryCopy) {
    struct Case {
        const char* name;
        bool stored;
        bool local;
        bool renames;
        // The copy's revocation, if one is sent.
        std::optional<int> copy_revoked;
        // A copy of another session that a sign-out set aside beside it.
        bool set_aside_too;
    };
    const std::vector<Case> cases = {
        {"no stored credential, a share without renames, the revocation failing", false, false,
         false, 500, false},
        {"a stored credential, the copy revoked", true, false, true, 200, false},
        {"--local, a stored credential, a copy set aside beside a dead run's", true, true, true,
         std::nullopt, true},
    };
    for (const auto& c : cases) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (json ? ", --json" : ", text"));
            FakeApi api;
            ProfileWithCopy profile(api, c.stored);
            const std::string aside = set_aside_path(profile.copy);
            const std::string other = (profile.config.path() /
                                       ("default.unrevoked." + std::to_string(a_pid_that_is_gone()) +
                                        ".1767096000023456789"))
                                          .string();
            if (c.set_aside_too) {
                leave_credential_copy(profile.config.path(), fs::path(other).filename(),
                                      {.api_url = api.api_url(),
                                       .expires_at = now_seconds() + 3600,
                                       .refresh_token = "refresh-3",
                                       .access_token = "aside-token"});
            }
            RunOptions options = profile.options();
            if (!c.renames) options.env = save_seams_environment({SaveSeam::NoRename});
            if (c.stored && !c.local) expect_revocation(api, "stored-token", 200);
            if (c.copy_revoked) expect_revocation(api, "renewed-token", *c.copy_revoked);
            std::vector<std::string> line{"auth", "logout"};
            if (c.local) line.push_back("--local");
            if (json) line.insert(line.begin(), "--json");
            const RunResult run = run_harbrix(line, options);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");

            const bool revoked = c.copy_revoked == 200;
            const std::string refused =
                "  The API did not revoke it: the API refused the session with 500\n";
            const std::string not_asked =
                "  The API was not asked (--local); its refresh token may still be live.\n";
            std::string text;
            ordered_json document = {{"profile", "default"},
                                     {"file", profile.path},
                                     {"hadSession", c.stored},
                                     {"revokedRemotely", c.stored && !c.local},
                                     {"remoteError", nullptr}};
            ordered_json copies = ordered_json::array();
            if (c.stored) {
                text = "Removed the session for profile default from " + profile.path + ".\n" +
                       (c.local ? "  The API was not asked (--local); the token expires on its "
                                  "own.\n"
                                : kRevokedLine);
            }
            if (c.set_aside_too) {
                text += aside_removed(other) + not_asked;
                copies.push_back({{"file", other},
                                  {"hadSession", true},
                                  {"removed", true},
                                  {"revokedRemotely", false},
                                  {"remoteError", nullptr}});
            }
            ordered_json copy = {{"file", profile.copy}, {"hadSession", true}, {"removed", true}};
            if (c.copy_revoked && !revoked) {
                text += copy_set_aside(profile.copy) + refused;
                // Written anew there where the folder renames nothing, it is one file kept, as
                // a copy moved there is.
                copy["removed"] = false;
                copy["setAsideAt"] = aside;
            } else {
                text += copy_removed(profile.copy) +
                        (revoked ? kRevokedLine : c.local ? not_asked : refused);
            }
            copy["revokedRemotely"] = revoked;
            copy["remoteError"] = c.copy_revoked && !revoked
                                      ? ordered_json("the API refused the session with 500")
                                      : ordered_json(nullptr);
            copies.push_back(copy);
            document["copies"] = copies;
            EXPECT_EQ(run.out, json ? document.dump(2) + "\n" : text);
            EXPECT_FALSE(fs::exists(profile.copy));
            EXPECT_FALSE(fs::exists(other));
            std::vector<std::string> left{"default.lock"};
            if (c.copy_revoked && !revoked) left.push_back(fs::path(aside).filename());
            std::sort(left.begin(), left.end());
        EXPECT_EQ(names_in(profile.config.path()), left);
            api.verify();
        }
    }
}

// An answer lost (a full device, a standard output closed at the start, a reader gone) says
// what the sign-out did, as the answer would have: whether the API revoked the stored session,
// and where each copy it did not revoke is kept for the next sign-out. Only a sign-out that
// revoked every token it removed says the session was signed out.
TEST(SignedOutCopies, ALostAnswerSaysWhatTheSignOutDid) {
    struct Case {
        const char* name;
        bool stored;
        // The stored session's revocation, where one is stored.
        int stored_revoked;
        // The copy's revocation, where there is a copy.
        std::optional<int> copy_revoked;
        // What the line says after the system's words; "{copy}" and "{aside}" stand for where
        // the copy was and is kept.
        std::string said;
        // Beside the stored credential, a copy of its session and one cut short, which go with
        // it: no token but the stored one goes with them.
        bool going_with_it = false;
        // In place of the whole copy, one cut short and a set-aside file cut short of another
        // name: files of no session whole alone, each named as it goes.
        bool cut_files_alone = false;
    };
    const std::vector<Case> cases = {
        {"the stored session revoked", true, 200, std::nullopt, "; the session was signed out."},
        {"the stored session's revocation refused", true, 500, std::nullopt,
         "; the stored credential was removed: the API did not revoke it."},
        {"the stored session revoked, a copy of it and one cut short beside it", true, 200,
         std::nullopt, "; the session was signed out.", true},
        {"the stored session's revocation refused, a copy of it and one cut short beside it",
         true, 500, std::nullopt, "; the stored credential was removed: the API did not revoke it.",
         true},
        {"no stored credential, the copy's revocation refused", false, 0, 500,
         "; the copy at {copy} is set aside at {aside} for the next sign-out: the API did not "
         "revoke it."},
        {"the stored session revoked, the copy's revocation refused", true, 200, 500,
         "; the API revoked the stored session; the copy at {copy} is set aside at {aside} for "
         "the next sign-out: the API did not revoke it."},
        {"no stored credential, only files cut short", false, 0, std::nullopt,
         "; the copy cut short at {copy} was removed; the file cut short set aside at {cut} was "
         "removed.",
         false, true},
    };
    for (const LostAnswerWay& way : lost_answer_ways()) {
        SCOPED_TRACE(way.shell);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            FakeApi api;
            ProfileWithCopy profile(api, c.stored);
            const std::string aside = set_aside_path(profile.copy);
            if (!c.copy_revoked) fs::remove(profile.copy);
            // A set-aside file cut short whose copy is gone.
            const fs::path cut_aside = profile.config.path() / "default.unrevoked.1.2";
            if (c.cut_files_alone) {
                const std::string half = profile.held.substr(0, profile.held.size() / 2);
                write_file(profile.copy, half);
                write_file(cut_aside, half);
                fs::permissions(cut_aside, fs::perms::owner_read | fs::perms::owner_write);
            }
            if (c.going_with_it) {
                fs::copy_file(profile.path, profile.config.path() / "default.tmp.1.17");
                write_file(profile.config.path() / "default.tmp.1.18", R"({"apiUrl")");
            }
            if (c.stored) expect_revocation(api, "stored-token", c.stored_revoked);
            if (c.copy_revoked) expect_revocation(api, "renewed-token", *c.copy_revoked);
            RunOptions options = profile.options();
            TempDir working;
            options.working_directory = working.str();
            const RunResult run = run_program(
                "bash", {"-c", way.shell, harbrix_binary(), "auth", "logout"}, options);
            std::string said = c.said;
            for (const auto& [mark, path] : {std::pair{std::string("{copy}"), profile.copy},
                                             std::pair{std::string("{aside}"), aside},
                                             std::pair{std::string("{cut}"), cut_aside.string()}}) {
                if (const auto at = said.find(mark); at != std::string::npos) {
                    said.replace(at, mark.size(), path);
                }
            }
            EXPECT_EQ(run.err, "harbrix: could not write the answer to standard output: " +
                                   way.words + said + "\nstatus 2\n");
            EXPECT_FALSE(fs::exists(profile.path));
            EXPECT_EQ(fs::exists(aside), c.copy_revoked.has_value());
            if (c.going_with_it || c.cut_files_alone) {
                EXPECT_EQ(names_in(profile.config.path()),
                          std::vector<std::string>{"default.lock"});
            }
            api.verify();
        }
    }
}

// A first sign-in killed before its move (or a power loss) leaves its whole copy and no stored
// credential: a sign-out settles it as it settles any copy, asking the API to revoke its token
// first (not with --local), and sets it aside where the revocation fails; a copy cut short holds
// no token, and goes, named as the dry run names it.
TEST(SignedOutCopies, ASignOutWithNoStoredCredentialSettlesEveryCopy) {
    struct Case {
        const char* name;
        bool local;
        // The revocation's status, if one is sent.
        std::optional<int> revoked;
        bool stays;
        // The answer's line after the copy's.
        std::string explained;
    };
    const std::vector<Case> cases = {
        {"revoked", false, 200, false, kRevokedLine},
        {"--local", true, std::nullopt, false,
         "  The API was not asked (--local); its refresh token may still be live.\n"},
        {"the revocation failing", false, 503, true,
         "  The API did not revoke it: the API refused the session with 503\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api, false);
        if (c.revoked) expect_revocation(api, "renewed-token", *c.revoked);
        std::vector<std::string> line{"auth", "logout"};
        if (c.local) line.push_back("--local");
        const RunResult run = run_harbrix(line, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string head =
            c.stays ? copy_set_aside(profile.copy) : copy_removed(profile.copy);
        EXPECT_EQ(run.out, head + c.explained);
        EXPECT_FALSE(fs::exists(profile.copy));
        EXPECT_EQ(fs::exists(set_aside_path(profile.copy)), c.stays);
        EXPECT_FALSE(fs::exists(profile.path));
        api.verify();
    }

    FakeApi api;
    TempDir config;
    const fs::path cut = config.path() / "default.tmp.1.1767096000123456789";
    write_file(cut, R"({"apiUrl":"http://127)");
    const RunResult run = run_harbrix({"auth", "logout"}, {.config_home = config.str()});
    EXPECT_EQ(run.out, "Removed the copy cut short for profile default that an interrupted run "
                       "left at " + cut.string() + ": it held no session whole.\n");
    EXPECT_FALSE(fs::exists(cut));
    api.verify();
}

// A dry run says what the run would do with each copy beside the credential, as well as with the
// stored one (whose two lines are as ever): with a stored credential, with none, with --local,
// with a copy set aside by an earlier sign-out, and with such a one and the dead run's copy of
// its session beside it, whose token the run sends once; it sends nothing and changes no file.
// A copy cut short, and one holding the stored token, are named as the run names them, with or
// without a stored credential for the second to go with.
TEST(SignedOutCopies, ADryRunSaysWhatTheRunWouldDoWithEachCopy) {
    const std::string would_revoke_copy =
        "Would revoke the copy of a session for profile default that an interrupted run left at "
        "{copy}, and delete it where the API revokes it or refuses its token (401), else set it "
        "aside for the next sign-out.\n";
    const std::string would_revoke_aside =
        "Would revoke the copy of a session for profile default that a sign-out set aside at "
        "{aside}, and delete it where the API revokes it or refuses its token (401), else keep it "
        "for the next sign-out.\n";
    const std::string cut_copy =
        "Would delete the copy cut short for profile default that an interrupted run left at "
        "{cut}: it holds no session whole.\n";
    const std::string no_credential =
        "No credential is stored for profile default, so none would be revoked or deleted.\n";
    const std::string none_stored = no_credential + cut_copy;
    // Beside a stored credential, the copy of its session, then the one cut short (as named).
    const std::string beside_stored =
        "Would delete the copy of the stored session for profile default that an interrupted run "
        "left at {stored}.\n" +
        cut_copy;
    enum class Aside { None, Moved, Twin };
    struct Case {
        const char* name;
        bool stored;
        bool local;
        Aside aside;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a stored credential and a copy", true, false, Aside::None,
         "Would revoke the stored session and delete the stored credential.\n" + beside_stored +
             would_revoke_copy},
        {"a copy alone", false, false, Aside::None, none_stored + would_revoke_copy},
        // The copies set aside first, as the run settles them.
        {"a copy set aside alone", false, false, Aside::Moved,
         no_credential + would_revoke_aside + cut_copy},
        {"a copy set aside and the dead run's copy of its session", false, false, Aside::Twin,
         no_credential + would_revoke_aside + cut_copy +
             "Would delete the copy of a session for profile default that an interrupted run "
             "left at {copy}: its session is the one set aside at {aside}.\n"},
        {"--local", true, true, Aside::None,
         "Would skip the API revocation and delete the stored credential.\n" + beside_stored +
             "Would delete the copy of a session for profile default that an interrupted run left "
             "at {copy}, without asking the API.\n"},
        {"--local, a copy set aside", true, true, Aside::Moved,
         "Would skip the API revocation and delete the stored credential.\n"
         "Would delete the copy of a session for profile default that a sign-out set aside at "
         "{aside}, without asking the API.\n" +
             beside_stored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api, c.stored);
        const std::string aside = set_aside_path(profile.copy);
        if (c.aside == Aside::Moved) fs::rename(profile.copy, aside);
        if (c.aside == Aside::Twin) fs::copy_file(profile.copy, aside);
        // One cut short, and one of the stored token, beside it.
        const fs::path cut = profile.config.path() / "default.tmp.1.1767096000123456780";
        write_file(cut, R"({"apiUrl")");
        const fs::path stored_copy = profile.config.path() / "default.tmp.1.17";
        if (c.stored) fs::copy_file(profile.path, stored_copy);
        const std::vector<std::string> before = names_in(profile.config.path());
        std::vector<std::string> line{"auth", "logout", "--dry-run"};
        if (c.local) line.push_back("--local");
        const RunResult run = run_harbrix(line, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        std::string expected = c.expected + "Nothing was sent or deleted (--dry-run).\n";
        for (const auto& [mark, path] :
             {std::pair{std::string("{copy}"), profile.copy},
              std::pair{std::string("{aside}"), aside},
              std::pair{std::string("{cut}"), cut.string()},
              std::pair{std::string("{stored}"), stored_copy.string()}}) {
            for (auto at = expected.find(mark); at != std::string::npos; at = expected.find(mark)) {
                expected.replace(at, mark.size(), path);
            }
        }
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(names_in(profile.config.path()), before);
        EXPECT_EQ(read_file(c.aside == Aside::Moved ? aside : profile.copy), profile.held);
        api.verify();
    }

    // In JSON, each copy says whether the run would revoke its token: the twin's is revoked with
    // the copy set aside.
    for (const bool twin : {false, true}) {
        SCOPED_TRACE(twin ? "--json, a copy set aside and its twin" : "--json, a copy alone");
        FakeApi api;
        ProfileWithCopy profile(api, false);
        const std::string aside = set_aside_path(profile.copy);
        // The copy set aside first, as the run settles it; the twin's session is revoked by the
        // one request of the copy set aside, as the run says of both.
        ordered_json copies = ordered_json::array();
        if (twin) {
            fs::copy_file(profile.copy, aside);
            copies.push_back({{"file", aside}, {"hadSession", true}, {"wouldRevoke", true}});
        }
        copies.push_back({{"file", profile.copy}, {"hadSession", true}, {"wouldRevoke", true}});
        const RunResult run =
            run_harbrix({"--json", "auth", "logout", "--dry-run"}, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        const ordered_json expected = {
            {"profile", "default"},
            {"file", profile.path},
            {"hadSession", false},
            {"revokedRemotely", false},
            {"remoteError", nullptr},
            {"wouldRevoke", false},
            {"wouldDelete", false},
            {"copies", copies}};
        EXPECT_EQ(run.out, expected.dump(2) + "\n");
        api.verify();
    }
}

// The API refuses with 401 an access token it takes no more: one revoked before (by a sign-out
// cut short, a password change, or a clock here behind the API's) while still within its
// lifetime, which the answer says as such, and no more: of the refresh token a 401 says nothing,
// so a copy's token gets a line of its own; or one that has expired, which is a revocation that
// failed, said as one. The file goes all the same (no later sign-out could revoke it with that
// token).
TEST(SignedOutCopies, A401IsATokenTheApiTakesNoMore) {
    // Whose revocation is refused: the copy's (the stored one's is revoked), a dead run's or one
    // a sign-out set aside (an hour before, its access token expired since), or, with no copy
    // beside it, the stored credential's.
    enum class Refused { Stored, Copy, SetAside };
    struct Case {
        const char* name;
        Refused refused;
        bool expired;
        // The answer after its first line; "{copy}" stands for the copy's line.
        std::string rest;
        // Whether the stored credential holds a refresh token (a one-time session holds none).
        bool renewable = true;
    };
    const std::string refused =
        "  The API did not revoke it: the API refused the session with 401\n";
    const std::vector<Case> cases = {
        {"the stored token, within its lifetime", Refused::Stored, false, kTakenNoMoreLine},
        {"the stored token of a session that cannot be renewed, within its lifetime",
         Refused::Stored, false, "  The API no longer takes its access token (401).\n", false},
        {"the stored token, expired", Refused::Stored, true, refused},
        {"the copy's token, within its lifetime", Refused::Copy, false,
         kRevokedLine + "{copy}" + kTakenNoMoreLine},
        {"the copy's token, expired", Refused::Copy, true,
         kRevokedLine + "{copy}" + refused + kMayBeLiveLine},
        {"the token of a copy set aside, expired", Refused::SetAside, true,
         kRevokedLine + "{copy}" + refused + kMayBeLiveLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        const std::int64_t expires_at = now_seconds() + (c.expired ? -60 : 3600);
        ProfileWithCopy profile(api, true, expires_at);
        std::string copy = profile.copy;
        if (c.refused == Refused::Stored) fs::remove(profile.copy);
        if (c.refused == Refused::SetAside) {
            copy = set_aside_path(profile.copy);
            fs::rename(profile.copy, copy);
        }
        if (!c.renewable) {
            fs::remove(profile.path);
            write_signed_in_profile(profile.config.str(), {.api_url = api.api_url(),
                                                           .expires_at = expires_at,
                                                           .refresh_token = ""});
        }
        const bool stored_refused = c.refused == Refused::Stored;
        expect_revocation(api, "stored-token", stored_refused ? 401 : 200);
        if (!stored_refused) expect_revocation(api, "renewed-token", 401);
        const RunResult run = run_harbrix({"auth", "logout"}, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        std::string rest = c.rest;
        if (const auto at = rest.find("{copy}"); at != std::string::npos) {
            rest.replace(at, 6,
                         c.refused == Refused::SetAside ? aside_removed(copy) : copy_removed(copy));
        }
        EXPECT_EQ(run.out,
                  "Removed the session for profile default from " + profile.path + ".\n" + rest);
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        api.verify();
    }
}

// A sign-out ended (Ctrl-C) during the copy's revocation, once the stored token was revoked,
// leaves both files; the next one finds both access tokens refused with 401, taken no more, and
// says so, of each: not a revocation that failed, nor more than the answers show.
TEST(SignedOutCopies, ASignOutAfterAnInterruptedOneSaysTheTokensAreTakenNoMore) {
    FakeApi api;
    ProfileWithCopy profile(api);
    TempDir dir;
    expect_revocation(api, "stored-token", 200);
    api.expect("POST", "/api/v1/auth/logout")
        .header("authorization", "Bearer renewed-token")
        .respond_json(200, R"({"message":"Logged out."})")
        .held();
    const fs::path pid_file = dir.path() / "pid";
    auto running = start_harbrix({"auth", "logout"}, profile.options(), pid_file);
    ASSERT_TRUE(wait_until([&] { return api.requests().size() == 2; })) << running.get().err;
    ASSERT_EQ(::kill(process_id(pid_file), SIGINT), 0);
    const RunResult interrupted = running.get();
    api.release_held();
    EXPECT_EQ(interrupted.status, 128 + SIGINT) << interrupted.err;
    ASSERT_TRUE(fs::exists(profile.path));
    ASSERT_TRUE(fs::exists(profile.copy));

    expect_revocation(api, "stored-token", 401);
    expect_revocation(api, "renewed-token", 401);
    const RunResult again = run_harbrix({"auth", "logout"}, profile.options());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "Removed the session for profile default from " + profile.path + ".\n" +
                             kTakenNoMoreLine + copy_removed(profile.copy) + kTakenNoMoreLine);
    EXPECT_FALSE(fs::exists(profile.path));
    EXPECT_FALSE(fs::exists(profile.copy));
    api.verify();
}

// With --local, a dead run's whole copy (its session still live, the API not asked) and one cut
// short (no session whole in it) are both removed; the entry of each says which held a session,
// as its line does.
TEST(SignedOutCopies, AnEntryTellsACopyThatHeldASessionFromOneThatHeldNone) {
    FakeApi api;
    ProfileWithCopy profile(api, false);
    const fs::path cut = profile.config.path() / "default.tmp.1.1767096000123456780";
    write_file(cut, R"({"apiUrl")");
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "--json" : "text");
        if (!json) {
            leave_credential_copy(profile.config.path(), fs::path(profile.copy).filename(),
                                  {.api_url = api.api_url(),
                                   .expires_at = now_seconds() + 3600,
                                   .refresh_token = "refresh-2",
                                   .access_token = "renewed-token"});
            write_file(cut, R"({"apiUrl")");
        }
        std::vector<std::string> line{"auth", "logout", "--local"};
        if (json) line.insert(line.begin(), "--json");
        const RunResult run = run_harbrix(line, profile.options());
        EXPECT_EQ(run.status, 0) << run.err;
        ordered_json expected = unstored_answer(profile.path);
        expected["copies"] = ordered_json::array({{{"file", cut.string()},
                                                   {"hadSession", false},
                                                   {"removed", true},
                                                   {"revokedRemotely", false},
                                                   {"remoteError", nullptr}},
                                                  {{"file", profile.copy},
                                                   {"hadSession", true},
                                                   {"removed", true},
                                                   {"revokedRemotely", false},
                                                   {"remoteError", nullptr}}});
        EXPECT_EQ(run.out,
                  json ? expected.dump(2) + "\n"
                       : "Removed the copy cut short for profile default that an interrupted run "
                         "left at " + cut.string() + ": it held no session whole.\n" +
                             copy_removed(profile.copy) +
                             "  The API was not asked (--local); its refresh token may still be "
                             "live.\n");
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
    }
    api.verify();
}

// The first path a line names (the file it is about): from its first '/' to the first character
// no path of a test folder holds, a dot ending it where no name goes on after it.
std::string first_path_in(const std::string& line) {
    const auto start = line.find('/');
    if (start == std::string::npos) return {};
    std::size_t end = start;
    while (end < line.size()) {
        const char c = line[end];
        const bool part = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/' ||
                          c == '-' || c == '_' ||
                          (c == '.' && end + 1 < line.size() &&
                           std::isalnum(static_cast<unsigned char>(line[end + 1])) != 0);
        if (!part) break;
        ++end;
    }
    return line.substr(start, end - start);
}

// What a dry run says of the files, set against what the run then says, in JSON and in text, for
// every arrangement of files a sign-out meets: the same files in the same order, each said to
// hold a session or none alike, and each whose session the dry run says the run would revoke
// asked of the API in the run (a twin's with the copy set aside, a copy of the stored session's
// with the stored one), and no other.
TEST(SignedOutCopies, ADryRunListsWhatTheRunListsInItsOrder) {
    enum File { WholeCopy, CutCopy, StoredCopy, SetAside, CutSetAside, Twin, StoredSetAside, Held };
    struct Case {
        const char* name;
        bool stored;
        std::vector<File> files;
        bool local = false;
        // What the API answers the revocation of the copy's session (the stored one's: 200).
        int copy_status = 200;
    };
    const std::vector<Case> cases = {
        {"a stored credential and a whole copy", true, {WholeCopy}},
        {"a stored credential and a whole copy, its revocation refused", true, {WholeCopy}, false,
         500},
        {"a whole copy and one cut short, --local", false, {WholeCopy, CutCopy}, true},
        {"a copy set aside and one cut short", false, {SetAside, CutCopy}},
        {"a copy set aside and its twin", false, {SetAside, Twin}},
        {"a copy set aside and its twin, the revocation refused", false, {SetAside, Twin}, false,
         500},
        {"a stored credential, a copy of it and one cut short", true, {StoredCopy, CutCopy}},
        {"a whole copy and a set-aside file cut short of its name, the revocation refused", false,
         {WholeCopy, CutSetAside}, false, 500},
        {"a stored credential, a copy of it set aside and a whole copy, --local", true,
         {StoredSetAside, WholeCopy}, true},
        {"every kind at once", true, {StoredCopy, CutCopy, SetAside, Twin, CutSetAside}},
        {"a copy a running program holds, named before a whole copy", true, {Held, WholeCopy}},
    };
    const auto files_of = [](const ordered_json& answer) {
        std::vector<std::string> files;
        for (const auto& one : answer.value("copies", ordered_json::array())) {
            files.push_back(one["file"]);
        }
        return files;
    };
    // The lines of a text answer that each name one file, in order: all but the stored
    // credential's, the explanations under them and the dry run's own.
    const auto file_lines = [](const std::string& out) {
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < out.size()) {
            const std::size_t end = out.find('\n', at);
            const std::string one = out.substr(at, end - at);
            at = end == std::string::npos ? out.size() : end + 1;
            if (one.starts_with("  ") || one.starts_with("Removed the session for profile") ||
                one.starts_with("Would revoke the stored") || one.starts_with("Would skip") ||
                one.starts_with("No credential is stored") || one.starts_with("Nothing was sent")) {
                continue;
            }
            lines.push_back(one);
        }
        return lines;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool json : {true, false}) {
            SCOPED_TRACE(json ? "--json" : "text");
            FakeApi api;
            ProfileWithCopy profile(api, c.stored);
            const std::string aside = set_aside_path(profile.copy);
            const std::string half = profile.held.substr(0, profile.held.size() / 2);
            const fs::path folder = profile.config.path();
            const auto private_file = [](const fs::path& at, const std::string& bytes) {
                write_file(at, bytes);
                fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
            };
            const auto has = [&](File file) {
                return std::find(c.files.begin(), c.files.end(), file) != c.files.end();
            };
            const bool whole = has(WholeCopy) || has(Twin);
            if (!whole && !has(SetAside)) fs::remove(profile.copy);
            if (has(SetAside) && !has(Twin)) fs::rename(profile.copy, aside);
            if (has(Twin)) fs::copy_file(profile.copy, aside);
            if (has(CutSetAside)) private_file(aside, half);
            if (has(CutCopy)) private_file(folder / "default.tmp.1.1767096000123456780", half);
            if (has(StoredCopy)) {
                private_file(folder / "default.tmp.2.1767096000123456781", read_file(profile.path));
            }
            if (has(StoredSetAside)) {
                private_file(folder / "default.unrevoked.2.1767096000123456781",
                             read_file(profile.path));
            }
            int holding = -1;
            if (has(Held)) {
                const fs::path held = folder / "default.tmp.1.1767096000123456700";
                private_file(held, profile.held);
                holding = hold_as_maker(held);
                ASSERT_GE(holding, 0);
            }
            std::vector<std::string> line{"auth", "logout"};
            if (c.local) line.push_back("--local");
            if (json) line.insert(line.begin(), "--json");
            std::vector<std::string> dry = line;
            dry.push_back("--dry-run");
            const RunResult looked = run_harbrix(dry, profile.options());
            ASSERT_EQ(looked.status, 0) << looked.err;
            if (!c.local) {
                if (c.stored) expect_revocation(api, "stored-token", 200);
                if (whole || has(SetAside)) {
                    expect_revocation(api, "renewed-token", c.copy_status);
                }
            }
            const RunResult run = run_harbrix(line, profile.options());
            if (holding >= 0) ::close(holding);
            ASSERT_EQ(run.status, 0) << run.err;
            api.verify();
            if (!json) {
                const auto would = file_lines(looked.out);
                const auto did = file_lines(run.out);
                ASSERT_EQ(would.size(), did.size()) << looked.out << "\n" << run.out;
                for (std::size_t at = 0; at < would.size(); ++at) {
                    EXPECT_EQ(first_path_in(would[at]), first_path_in(did[at]))
                        << would[at] << "\n" << did[at];
                }
                continue;
            }
            const ordered_json before = ordered_json::parse(looked.out);
            const ordered_json after = ordered_json::parse(run.out);
            EXPECT_EQ(files_of(before), files_of(after)) << looked.out << run.out;
            const auto& would = before.value("copies", ordered_json::array());
            const auto& did = after.value("copies", ordered_json::array());
            for (std::size_t at = 0; at < std::min(would.size(), did.size()); ++at) {
                SCOPED_TRACE(did[at]["file"].get<std::string>());
                EXPECT_TRUE(would[at].contains("hadSession"));
                EXPECT_EQ(would[at].value("hadSession", ordered_json()),
                          did[at].value("hadSession", ordered_json()));
                const bool asked = did[at].value("revokedRemotely", false) ||
                                   !did[at].value("remoteError", ordered_json()).is_null();
                EXPECT_EQ(would[at].value("wouldRevoke", false), asked);
            }
        }
    }
}

// A set-aside file with a second link (a backup's hard link to it elsewhere on the disk) still
// marks the dead run's copy of its name as signed out, by its name alone: with the stored
// credential expired, a read renews the stored session and never takes up the copy nor sends its
// token, and the renewal's save leaves the copy where it is, for the next sign-out.
TEST(SignedOutCopies, ASetAsideFileWithASecondLinkKeepsTheCopyOfItsName) {
    FakeApi api;
    ProfileWithCopy profile(api, true, now_seconds() - 60);
    // The copy is newer than the stored credential: only its name keeps it from being taken up.
    leave_credential_copy(profile.config.path(), fs::path(profile.copy).filename(),
                          {.api_url = api.api_url(),
                           .expires_at = now_seconds() + 3600,
                           .refresh_token = "refresh-2",
                           .access_token = "renewed-token"});
    const std::string held = read_file(profile.copy);
    const std::string aside = set_aside_path(profile.copy);
    fs::copy_file(profile.copy, aside);
    TempDir backup;
    fs::create_hard_link(aside, backup.path() / "kept");
    ASSERT_EQ(fs::hard_link_count(aside), 2U);

    expect_renewed_read(api);
    const RunResult read = run_harbrix({"whoami"}, profile.options());
    EXPECT_EQ(read.status, 0) << read.err;
    for (const RecordedRequest& request : api.requests()) {
        EXPECT_NE(request.header("authorization"), "Bearer renewed-token");
    }
    EXPECT_EQ(read_file(profile.copy), held);
    EXPECT_EQ(read_file(aside), held);
    EXPECT_NE(read_file(profile.path).find("new-token"), std::string::npos);
    api.verify();
}

// On a configuration folder whose share refuses renames, links and the removal of a file still
// open (EPERM: it cannot hide one; EACCES: it hides one by a rename, which it refuses), a
// sign-out removes a dead run's copy once it has closed it,
// whatever the API made of the stored session, and the next finds nothing to remove. Where the
// share refuses every removal, the copy's revocation done, the failure says after its own line
// what the sign-out did: no sign-out that acted fails with nothing more.
TEST(SignedOutCopies, ASignOutOnAShareThatCannotRemoveAnOpenFileRemovesTheCopyOnceClosed) {
    struct Case {
        const char* name;
        std::vector<std::string> refusals;
        bool stored;
        int stored_status = 200;
    };
    const std::vector<Case> cases = {
        {"the stored session revoked", {"--no-renames", "--no-links", "--no-open-removals"}, true},
        {"the stored session's revocation refused",
         {"--no-renames", "--no-links", "--no-open-removals"}, true, 500},
        // It hides an open file by a rename, which it refuses as every rename (EACCES).
        {"a share that hides an open file by a rename it refuses", {"--no-renames", "--no-links"},
         true},
        {"no stored credential, a share that refuses every removal",
         {"--no-renames", "--no-links", "--no-removals"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        ProfileWithCopy profile(api, c.stored);
        RunOptions options = profile.options();
        options.launcher = refusing_share(profile.config.path(), c.refusals);
        if (c.stored) expect_revocation(api, "stored-token", c.stored_status);
        expect_revocation(api, "renewed-token", 200);
        const RunResult run = run_harbrix({"auth", "logout"}, options);
        ASSERT_NE(run.status, 97) << "the share could not be mounted: " << run.err;
        api.verify();
        if (!c.stored) {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "harbrix: credential could not be removed: Permission denied\n"
                               "Before that, the copy at " + profile.copy +
                                   " stays there for the next sign-out: the API revoked it.\n");
            EXPECT_EQ(read_file(profile.copy), profile.held);
            continue;
        }
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "Removed the session for profile default from " + profile.path + ".\n" +
                               (c.stored_status == 200
                                    ? kRevokedLine
                                    : "  The API did not revoke it: the API refused the session "
                                      "with 500\n") +
                               copy_removed(profile.copy) + kRevokedLine);
        EXPECT_EQ(names_in(profile.config.path()), std::vector<std::string>{"default.lock"});
        const RunResult again = run_harbrix({"auth", "logout"}, options);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, "No session for profile default; nothing to remove.\n");
    }
}

// One arrangement of files a sign-out meets, beside the profile's (with or without a stored
// credential, and the dead run's copy `profile.copy`, which a row may take away or change).
struct Scene {
    FakeApi& api;
    ProfileWithCopy& profile;
    // Where the dead run's copy is set aside.
    std::string aside;
    RunOptions options;
    // The paths a row plants, by what they are.
    std::map<std::string, std::string> at;
    // A folder elsewhere on the disk (a backup's).
    TempDir elsewhere;
    // A descriptor that holds a maker's lock, as a running program holds it on its file.
    int holding = -1;
};

// A file of this user alone, as a run of the program leaves one.
void leave_private(const fs::path& at, const std::string& bytes) {
    write_file(at, bytes);
    fs::permissions(at, fs::perms::owner_read | fs::perms::owner_write);
}

// The session a sign-out set aside under a name of its own, beside the profile's.
void leave_set_aside(Scene& scene, const std::string& name) {
    scene.at[name] = (scene.profile.config.path() / name).string();
    leave_credential_copy(scene.profile.config.path(), name,
                          {.api_url = scene.api.api_url(),
                           .expires_at = now_seconds() + 3600,
                           .refresh_token = "refresh-3",
                           .access_token = "aside-token"});
}

// A share's refusal played by the preloaded seam: `variable` set to `value`.
void seamed(Scene& scene, std::vector<SaveSeam> seams,
            std::vector<std::pair<std::string, std::string>> variables = {}) {
    scene.options.env = save_seams_environment(seams);
    for (auto& one : variables) scene.options.env.push_back(std::move(one));
}

// Every file a sign-out meets is settled and said as it is, in its text, its JSON entry, its
// dry run and its failure: a failure after nothing was done is the failure's line alone, one
// after something was done says what; what became of each file is what the step that acted on
// it found, a file removed being said removed even where the next file made takes its inode
// number; a set-aside step refused says what now becomes of the copy; a set-aside file of two
// links is settled as any; a copy a running program holds is named as left to a later sign-out.
// And the rules of files that are settled by no more than a look or a refusal: a removal tried
// again after the close meets another file at the name and leaves it; a dead run's temporary
// that is no copy, beside a set-aside file of its name, stays; a copy of the stored session and
// a cut copy whose removal is refused are said to stay; a copy whose session is set aside
// already names where; a stored credential whose own removal is refused after the API was asked
// is said to stay; a lost answer of a sign-out that kept its only copy, by a cut file at its
// set-aside name, says nothing was done.
TEST(SignedOutCopies, EveryFileASignOutMeetsIsSettledAndSaidAsItIs) {
    using Words = std::function<std::string(const Scene&)>;
    struct Row {
        const char* name;
        bool stored;
        std::function<void(Scene&)> arrange;
        int status;
        // Standard output in text; standard error.
        Words out;
        Words err;
        // The answer's copies in JSON, where the row runs with --json too.
        std::function<ordered_json(const Scene&)> copies = {};
        // A line the dry run says, where the row asks one first.
        Words dry = {};
        std::function<void(const Scene&)> after = {};
        // Standard output takes no answer (a full device).
        bool lost = false;
    };
    const std::string refused = "  The API did not revoke it: the API refused the session with 500\n";
    const std::string stored_removed = "Removed the session for profile default from ";
    const auto nothing = [](const Scene&) { return std::string(); };
    const auto entry = [](const std::string& file, bool had, bool removed,
                          std::optional<std::string> error = std::nullopt) {
        return ordered_json{{"file", file},
                            {"hadSession", had},
                            {"removed", removed},
                            {"revokedRemotely", !error && removed},
                            {"remoteError", error ? ordered_json(*error) : ordered_json(nullptr)}};
    };
    const std::vector<Row> rows = {
        {"no stored credential, a cut copy whose removal the share refuses: nothing done",
         false,
         [](Scene& s) {
             write_file(s.profile.copy, s.profile.held.substr(0, 40));
             seamed(s, {}, {{"SAVE_SEAM_NO_REMOVE_OF", "default.tmp."}});
         },
         2, nothing,
         [](const Scene&) {
             return std::string("harbrix: credential could not be removed: Operation not permitted\n");
         },
         {}, {},
         [](const Scene& s) { EXPECT_TRUE(fs::exists(s.profile.copy)); }},
        {"a set-aside copy removed, its inode number given to the copy written anew at its name",
         false,
         [](Scene& s) {
             // Of the dead run's copy's name: the copy set aside anew goes there.
             leave_set_aside(s, fs::path(s.aside).filename());
             s.api.expect("POST", "/api/v1/auth/logout")
                 .header("authorization", "Bearer aside-token")
                 .respond_json(200, R"({"message":"Logged out."})");
             expect_revocation(s.api, "renewed-token", 500);
             seamed(s, {SaveSeam::NoRename},
                    {{"SAVE_SEAM_NO_REMOVE_OF", "default.tmp."}, {"SAVE_SEAM_REUSE_INODES", "1"}});
         },
         2, nothing,
         [](const Scene& s) {
             return "harbrix: credential could not be removed: Operation not permitted\nBefore "
                    "that, the copy set aside at " +
                    s.aside + " was removed: the API revoked it; the copy at " + s.profile.copy +
                    " stays there for the next sign-out: the API did not revoke it.\n";
         },
         {}, {},
         [](const Scene& s) {
             EXPECT_EQ(read_file(s.aside), s.profile.held);
             EXPECT_EQ(read_file(s.profile.copy), s.profile.held);
         }},
        {"a folder at the set-aside name, the copy's revocation refused, the stored one revoked",
         true,
         [](Scene& s) {
             fs::create_directory(s.aside);
             expect_revocation(s.api, "stored-token", 200);
             expect_revocation(s.api, "renewed-token", 500);
         },
         2, nothing,
         [](const Scene& s) {
             return "harbrix: the API did not revoke the copy of a session that an interrupted run "
                    "left at " +
                    s.profile.copy +
                    " (the API refused the session with 500), and it could not be set aside for "
                    "the next sign-out: " +
                    s.aside + " could not be written: " + s.aside +
                    " already exists; refusing to overwrite it\nIt stays there for the next "
                    "sign-out: while " +
                    s.aside +
                    " stands beside it, no command signs in with it.\nBefore that, the stored "
                    "credential was removed: the API revoked it.\n";
         },
         {}, {},
         [](const Scene& s) {
             const RunResult read = run_harbrix({"whoami"}, s.profile.options());
             EXPECT_EQ(read.status, 2);
             EXPECT_NE(read.err.find("no token"), std::string::npos) << read.err;
             EXPECT_EQ(read_file(s.profile.copy), s.profile.held);
         }},
        {"a set-aside file of two links holding a session of its own", true,
         [](Scene& s) {
             fs::remove(s.profile.copy);
             leave_set_aside(s, "default.unrevoked.1.1767096000023456789");
             fs::create_hard_link(s.at.begin()->second, s.elsewhere.path() / "kept");
             expect_revocation(s.api, "stored-token", 200);
             s.api.expect("POST", "/api/v1/auth/logout")
                 .header("authorization", "Bearer aside-token")
                 .respond_json(200, R"({"message":"Logged out."})");
         },
         0,
         [&](const Scene& s) {
             return stored_removed + s.profile.path + ".\n" + kRevokedLine +
                    aside_removed(s.at.begin()->second) + kRevokedLine;
         },
         nothing,
         [&](const Scene& s) {
             return ordered_json::array({entry(s.at.begin()->second, true, true)});
         },
         [](const Scene& s) {
             return "Would revoke the copy of a session for profile default that a sign-out set "
                    "aside at " +
                    s.at.begin()->second;
         },
         [](const Scene& s) {
             EXPECT_FALSE(fs::exists(s.at.begin()->second));
             EXPECT_TRUE(fs::exists(s.elsewhere.path() / "kept"));
         }},
        {"a copy a running program holds, of a session of its own", true,
         [](Scene& s) {
             s.holding = hold_as_maker(s.profile.copy);
             ASSERT_GE(s.holding, 0);
             expect_revocation(s.api, "stored-token", 200);
         },
         0,
         [&](const Scene& s) {
             // The stored session revoked is no sign that no token is live: the held copy's is.
             return stored_removed + s.profile.path +
                    ".\nThe copy of a session for profile default at " + s.profile.copy +
                    " is held by a running program: the sign-out leaves it to a later one.\n";
         },
         nothing,
         [&](const Scene& s) {
             ordered_json held = entry(s.profile.copy, true, false);
             return ordered_json::array({held});
         },
         [](const Scene& s) {
             return "Would leave the copy of a session for profile default at " + s.profile.copy +
                    ", which a running program holds, to a later sign-out.";
         },
         [](const Scene& s) { EXPECT_EQ(read_file(s.profile.copy), s.profile.held); }},
        {"a copy cut short a running program holds, no stored credential", false,
         [](Scene& s) {
             write_file(s.profile.copy, s.profile.held.substr(0, 40));
             s.holding = hold_as_maker(s.profile.copy);
             ASSERT_GE(s.holding, 0);
         },
         0,
         [](const Scene& s) {
             return "The copy cut short for profile default at " + s.profile.copy +
                    " is held by a running program: the sign-out leaves it to a later one.\n";
         },
         nothing,
         [&](const Scene& s) { return ordered_json::array({entry(s.profile.copy, false, false)}); },
         [](const Scene& s) {
             return "Would leave the copy cut short for profile default at " + s.profile.copy +
                    ", which a running program holds, to a later sign-out.";
         },
         [](const Scene& s) { EXPECT_TRUE(fs::exists(s.profile.copy)); }},
        {"a removal tried again after the close meets another file at the name", true,
         [](Scene& s) {
             s.at["other"] = (s.profile.config.path() / "other").string();
             leave_private(s.at["other"], "another file");
             seamed(s, {SaveSeam::NoHide},
                    {{"SAVE_SEAM_RETRY_SWAP", s.profile.copy}, {"SAVE_SEAM_WINDOW_FILE", s.at["other"]}});
             expect_revocation(s.api, "stored-token", 200);
             expect_revocation(s.api, "renewed-token", 200);
         },
         0,
         [&](const Scene& s) {
             return stored_removed + s.profile.path + ".\n" + kRevokedLine +
                    copy_removed(s.profile.copy) + kRevokedLine;
         },
         nothing, {}, {},
         [](const Scene& s) { EXPECT_EQ(read_file(s.profile.copy), "another file"); }},
        {"a dead run's temporary that is no copy, beside a set-aside file of its name", true,
         [](Scene& s) {
             fs::remove(s.profile.copy);
             s.at["reserve"] = (s.profile.config.path() / ".harbrix-room.tmp.1.1").string();
             s.at["beside"] = (s.profile.config.path() / ".harbrix-room.unrevoked.1.1").string();
             leave_private(s.at["reserve"], "room");
             leave_private(s.at["beside"], "");
             expect_revocation(s.api, "stored-token", 200);
         },
         0, [&](const Scene& s) { return stored_removed + s.profile.path + ".\n" + kRevokedLine; },
         nothing, {}, {},
         [](const Scene& s) {
             EXPECT_EQ(read_file(s.at.at("reserve")), "room");
             EXPECT_TRUE(fs::exists(s.at.at("beside")));
         }},
        {"a copy of the stored session and a cut copy whose removals the share refuses", true,
         [](Scene& s) {
             fs::remove(s.profile.copy);
             s.at["a stored"] = (s.profile.config.path() / "default.tmp.2.1767096000123456781").string();
             s.at["b cut"] = (s.profile.config.path() / "default.tmp.2.1767096000123456782").string();
             leave_private(s.at["a stored"], read_file(s.profile.path));
             leave_private(s.at["b cut"], R"({"apiUrl")");
             seamed(s, {}, {{"SAVE_SEAM_NO_REMOVE_OF", "default.tmp."}});
             expect_revocation(s.api, "stored-token", 200);
         },
         2, nothing,
         [](const Scene& s) {
             return "harbrix: credential could not be removed: Operation not permitted\nBefore "
                    "that, the stored credential was removed: the API revoked it; the copy of the "
                    "stored session at " +
                    s.at.at("a stored") + " stays there; the copy cut short at " +
                    s.at.at("b cut") + " stays there.\n";
         }},
        {"a dead run's copy whose session is set aside already", false,
         [](Scene& s) {
             fs::copy_file(s.profile.copy, s.aside);
             expect_revocation(s.api, "renewed-token", 500);
         },
         0,
         [&](const Scene& s) {
             return aside_stays(s.aside) + refused +
                    "Removed the copy of a session for profile default that an interrupted run "
                    "left at " +
                    s.profile.copy + ": its session is set aside at " + s.aside + ".\n" + refused;
         },
         nothing,
         [&](const Scene& s) {
             const std::string error = "the API refused the session with 500";
             ordered_json copy = entry(s.profile.copy, true, true, error);
             copy.erase("revokedRemotely");
             copy.erase("remoteError");
             copy["setAsideAt"] = s.aside;
             copy["revokedRemotely"] = false;
             copy["remoteError"] = error;
             return ordered_json::array({entry(s.aside, true, false, error), copy});
         }},
        {"the stored credential's own removal refused once the API was asked", true,
         [](Scene& s) {
             fs::remove(s.profile.copy);
             seamed(s, {}, {{"SAVE_SEAM_NO_REMOVE_OF", "default.json"}});
             expect_revocation(s.api, "stored-token", 200);
         },
         2, nothing,
         [](const Scene&) {
             return std::string("harbrix: credential could not be removed: Operation not permitted\n"
                                "Before that, the stored credential stays: the API revoked it.\n");
         }},
        {"a lost answer, the stored session revoked, a copy a running program holds", true,
         [](Scene& s) {
             s.holding = hold_as_maker(s.profile.copy);
             ASSERT_GE(s.holding, 0);
             expect_revocation(s.api, "stored-token", 200);
         },
         2, nothing,
         [](const Scene& s) {
             return "harbrix: could not write the answer to standard output: No space left on "
                    "device; the API revoked the stored session; the copy a running program "
                    "holds at " +
                    s.profile.copy + " is left to a later sign-out.\n";
         },
         {}, {}, {}, true},
        {"a lost answer, the only copy kept by a cut file at its set-aside name", false,
         [](Scene& s) {
             leave_private(s.aside, s.profile.held.substr(0, 40));
             seamed(s, {SaveSeam::NoRename});
             expect_revocation(s.api, "renewed-token", 500);
         },
         2, nothing,
         [](const Scene&) {
             return std::string("harbrix: could not write the answer to standard output: No space "
                                "left on device\n");
         },
         {}, {},
         [](const Scene& s) {
             EXPECT_EQ(read_file(s.profile.copy), s.profile.held);
             EXPECT_TRUE(fs::exists(s.aside));
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool json : {false, true}) {
            if (json && !row.copies) continue;
            SCOPED_TRACE(json ? "--json" : "text");
            FakeApi api;
            ProfileWithCopy profile(api, row.stored);
            Scene scene{api, profile, set_aside_path(profile.copy), profile.options(), {}, {}, -1};
            row.arrange(scene);
            std::vector<std::string> line{"auth", "logout"};
            if (json) line.insert(line.begin(), "--json");
            if (row.dry && !json) {
                std::vector<std::string> dry = line;
                dry.push_back("--dry-run");
                const RunResult looked = run_harbrix(dry, scene.options);
                EXPECT_EQ(looked.status, 0) << looked.err;
                EXPECT_NE(looked.out.find(row.dry(scene)), std::string::npos) << looked.out;
            }
            RunResult run;
            if (row.lost) {
                std::vector<std::string> shell{"-c", "\"$0\" \"$@\" > /dev/full", harbrix_binary()};
                shell.insert(shell.end(), line.begin(), line.end());
                run = run_program("bash", shell, scene.options);
            } else {
                run = run_harbrix(line, scene.options);
            }
            EXPECT_EQ(run.status, row.status) << run.err;
            EXPECT_EQ(run.err, row.err(scene));
            if (json) {
                const ordered_json answer = ordered_json::parse(run.out);
                EXPECT_EQ(answer.value("copies", ordered_json::array()), row.copies(scene))
                    << run.out;
            } else if (!row.lost) {
                EXPECT_EQ(run.out, row.out(scene));
            }
            api.verify();
            if (row.after) row.after(scene);
            if (scene.holding >= 0) ::close(scene.holding);
        }
    }
}

// A stop ends the session whose token the impersonation profile holds and removes its credential
// with the copies dead runs left that hold nothing but that session (one of its very token, one cut
// short). A copy of another session (a start killed before its move, that session still open at
// the API) holds the last handle on it: it is not removed unrevoked but stays as it was, and the
// stop says what it always says; the next sign-out of the profile revokes its token, then removes
// it. The same in text and in JSON.
TEST(StoppedImpersonationCopies, AStopTakesOnlyTheCopiesOfTheSessionItEnded) {
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "text");
        FakeApi api;
        TempDir config;
        LiveTokens tokens({"imp-token", "imp-token-2"});
        const StoredCredential stored{.api_url = api.api_url(),
                                      .expires_at = now_seconds() + 3600,
                                      .refresh_token = "",
                                      .access_token = "imp-token"};
        write_signed_in_profile(config.str(), stored, "imp");
        const std::string dead = std::to_string(a_pid_that_is_gone());
        const std::string same = "imp.tmp." + dead + ".1767096000123456789";
        leave_credential_copy(config.path(), same, stored);
        StoredCredential another = stored;
        another.access_token = "imp-token-2";
        another.expires_at += 60;
        const std::string other = "imp.tmp." + dead + ".1767096000223456789";
        leave_credential_copy(config.path(), other, another);
        const std::string held = read_file(config.path() / other);
        write_file(config.path() / ("imp.tmp." + dead + ".1767096000323456789"),
                   R"({"apiUrl":"http://127)");

        tokens.ends_its_session(api.expect("DELETE", "/api/v1/impersonation/current")
                                    .header("authorization", "Bearer imp-token"),
                                204, "");
        std::vector<std::string> line{"--profile", "imp",         "--confirm",
                                      "auth",      "impersonate", "stop"};
        if (json) line.insert(line.begin(), "--json");
        const RunResult stop = run_harbrix(line, {.config_home = config.str()});
        EXPECT_EQ(stop.status, 0) << stop.err;
        EXPECT_EQ(stop.err, "");
        if (json) {
            const ordered_json expected = {
                {"sent", true},
                {"description", "End the impersonation this session holds."},
                {"result",
                 {{"session", nullptr},
                  {"sessions", nullptr},
                  {"storedAs", nullptr},
                  {"expiresAt", nullptr},
                  {"removedProfile", "imp"},
                  {"action", "stop"}}}};
            EXPECT_EQ(stop.out, expected.dump(2) + "\n");
        } else {
            EXPECT_EQ(stop.out, "End the impersonation this session holds.\nImpersonation ended.\n"
                                "  Removed the local profile \"imp\".\n");
        }
        EXPECT_EQ(names_in(config.path()), (std::vector<std::string>{"imp.lock", other}));
        EXPECT_EQ(read_file(config.path() / other), held);
        EXPECT_EQ(tokens.live(), std::set<std::string>{"imp-token-2"});

        tokens.ends_its_session(api.expect("POST", "/api/v1/auth/logout")
                                    .header("authorization", "Bearer imp-token-2"),
                                200, R"({"message":"Logged out."})");
        const RunResult logout =
            run_harbrix({"--profile", "imp", "auth", "logout"}, {.config_home = config.str()});
        EXPECT_EQ(logout.status, 0) << logout.err;
        // A session that cannot be renewed held no refresh token.
        EXPECT_EQ(logout.out, copy_removed((config.path() / other).string(), "imp") +
                                  "  The API revoked it, so its access token cannot be used "
                                  "anywhere.\n");
        EXPECT_EQ(names_in(config.path()), std::vector<std::string>{"imp.lock"});
        EXPECT_TRUE(tokens.live().empty());
        api.verify();
    }
}

}  // namespace
}  // namespace credential_copies_test
}  // namespace harbrix::testing
