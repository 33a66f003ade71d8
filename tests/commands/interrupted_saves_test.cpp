// A process ended by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM: any
// that ends it) in the middle of a save: it still ends with the signal's status, leaves no
// temporary file or placeholder behind (and takes nothing it did not make), and a credential
// commit it was in finishes first, so the stored profile keeps working.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"
#include "support/tmux_pane.hpp"

namespace harbrix::testing {
namespace interrupted_saves_test {
namespace {

namespace fs = std::filesystem;

struct SignalCase {
    const char* name;
    int number;
};

const SignalCase kSignals[] = {{"SIGINT", SIGINT},   {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP},
                               {"SIGQUIT", SIGQUIT}, {"SIGUSR1", SIGUSR1}, {"SIGUSR2", SIGUSR2},
                               {"SIGALRM", SIGALRM}};

const std::string kGrant = R"({"documentUuid":"d-1","expiresAt":"2026-12-01T10:05:00Z","grant":"g1",)"
                           R"("purpose":"download"})";

// Whether the process has a file open in `folder` that holds bytes: the download on its way, in
// a file with no name yet (which /proc shows as "<folder>/#<inode> (deleted)") or a named one.
bool writing_in(int pid, const fs::path& folder) {
    std::error_code gone;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", gone)) {
        std::error_code unreadable;
        const fs::path target = fs::read_symlink(entry.path(), unreadable);
        if (unreadable || target.parent_path() != folder) continue;
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) return true;
    }
    return false;
}

// Where the folder has no nameless files, the file made at --out itself is listed from its
// making, and goes the same way.
TEST(InterruptedDownload, EachSignalEndsTheProcessAndTakesTheTemporaryWithIt) {
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
        for (const auto& c : kSignals) {
            SCOPED_TRACE(::testing::Message() << c.name << (seam == SaveSeam::Machine ? "" : ", no nameless files"));
            FakeApi api;
            TempDir dir;
            const fs::path out = dir.path() / "x.pdf";
            api.expect("POST", kBilling + "/invoices/inv-1/download").respond_json(201, kGrant);
            // 40,000 bytes promised, the head and a part sent, and then nothing: still downloading
            // when the signal comes.
            api.expect("GET", kBilling + "/documents/g1")
                .respond(200, "%PDF-1.7\n" + std::string(40000, 'x'), {{"Content-Type", "application/pdf"}})
                .stall_after(20000);
            const fs::path pid_file = dir.path() / "pid";
            auto running = start_harbrix(
                args(api, {"billing", "client", "invoice", "download", "--uuid", "inv-1", "--out", out.string()}),
                {.env = save_seam_environment(seam)}, pid_file);
            // The signal goes once the body has begun to reach the file.
            bool writing = false;
            while (!writing && running.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
                const int pid = process_id(pid_file);
                writing = pid > 0 && writing_in(pid, dir.path());
            }
            ASSERT_TRUE(writing) << running.get().err;
            ASSERT_EQ(::kill(process_id(pid_file), c.number), 0);
            const RunResult run = running.get();
            EXPECT_EQ(run.status, 128 + c.number) << run.err;
            fs::remove(pid_file);
            EXPECT_TRUE(fs::is_empty(dir.path()));
            api.verify();
        }
    }
}

TEST(InterruptedCredentialCommit, TheCommitFinishesAndTheSignalThenEndsTheProcess) {
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        const std::string path = write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        // The server rotates the refresh token: only the new one works from now on.
        api.expect("POST", "/oauth/token")
            .body("grant_type=refresh_token&client_id=cli&refresh_token=refresh-1")
            .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2",)"
                               R"("token_type":"Bearer"})");
        RunOptions options{.config_home = config.str()};
        options.env = {{"HARBRIX_TEST_SIGNAL_IN_CREDENTIAL_COMMIT", std::to_string(c.number)}};
        const RunResult cut = run_harbrix({"whoami"}, options);
        EXPECT_EQ(cut.status, 128 + c.number) << cut.err;
        const std::string stored = read_file(path);
        EXPECT_NE(stored.find("\"accessToken\": \"new-token\""), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"refreshToken\": \"refresh-2\""), std::string::npos) << stored;
        EXPECT_EQ(temporaries_in(config.path()), std::vector<std::string>{});

        // The profile works: the stored token is sent, no renewal needed.
        api.expect("GET", "/api/v1/me")
            .header("authorization", "Bearer new-token")
            .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})");
        api.expect("GET", "/api/v1/me/capabilities")
            .header("authorization", "Bearer new-token")
            .respond_json(200, R"({"platformRoles":[],"platformPermissions":[],"companies":[]})");
        const RunResult next = run_harbrix({"whoami"}, RunOptions{.config_home = config.str()});
        EXPECT_EQ(next.status, 0) << next.err;
        api.verify();
    }
}

// A process killed (SIGKILL, which nothing can catch) while its token request waits for the
// answer leaves no temporary in the configuration folder: the credential's file has no name
// until the answer is written to it, nor has the reserve that holds its room where no room is
// reserved ahead, and the stored credential is as it was.
TEST(KilledTokenRequest, LeavesNoTemporaryInTheConfigurationFolder) {
    struct Case {
        const char* name;
        // The held answer's stub, and the command line.
        std::function<std::vector<std::string>(FakeApi& api)> set_up;
    };
    const Case cases[] = {
        {"a renewal",
         [](FakeApi& api) {
             api.expect("POST", "/oauth/token")
                 .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})")
                 .held();
             return std::vector<std::string>{"whoami"};
         }},
        {"an impersonation start",
         [](FakeApi& api) {
             api.expect("POST", "/api/v1/impersonation/sessions").respond_json(201, "{}").held();
             return std::vector<std::string>{"--api-url", api.api_url(), "--token", "op-token", "--company", "acme",
                                             "--confirm", "auth", "impersonate", "start", "--target",
                                             "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59", "--reason", "r", "--store-as",
                                             "imp"};
         }},
    };
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoFallocate}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (seam == SaveSeam::Machine ? "" : ", no room reserved ahead"));
            FakeApi api;
            TempDir config;
            TempDir dir;
            const std::string path = write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
            const std::string document = read_file(path);
            const fs::path pid_file = dir.path() / "pid";
            auto running =
                start_harbrix(c.set_up(api), {.env = save_seam_environment(seam), .config_home = config.str()}, pid_file);
            ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); }, std::chrono::seconds(60)))
                << running.get().err;
            ASSERT_EQ(::kill(process_id(pid_file), SIGKILL), 0);
            const RunResult run = running.get();
            EXPECT_EQ(run.status, 128 + SIGKILL) << run.err;
            std::vector<std::string> names;
            for (const auto& entry : fs::directory_iterator(config.path())) names.push_back(entry.path().filename());
            std::sort(names.begin(), names.end());
            const std::string profile = c.name == std::string("a renewal") ? "default" : "imp";
            std::vector<std::string> left{"default.json", profile + ".lock"};
            std::sort(left.begin(), left.end());
            EXPECT_EQ(names, left);
            EXPECT_EQ(read_file(path), document);
            api.release_held();
        }
    }
}

// A renewal of the profile in `config` whose token request waits for its answer, where the
// folder has no nameless files and no room is held ahead: the credential's temporary and the
// reserve of its room are both named while it waits.
std::future<RunResult> start_held_renewal(FakeApi& api, const TempDir& config, const fs::path& pid_file) {
    api.expect("POST", "/oauth/token")
        .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})")
        .held();
    auto running = start_harbrix(
        {"whoami"},
        {.env = save_seams_environment({SaveSeam::NoNamelessFiles, SaveSeam::NoFallocate}), .config_home = config.str()},
        pid_file);
    EXPECT_TRUE(wait_until([&] { return !api.requests().empty(); }, std::chrono::seconds(60)));
    return running;
}

// Where the folder has no nameless files, the reserve that holds the credential's room through
// the token request has a name beside it, listed from its making: a signal that ends the
// process while the request waits takes it with it, and the credential's temporary too.
TEST(InterruptedTokenRequest, EachSignalTakesTheReserveWithIt) {
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        TempDir dir;
        const std::string path = write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        const std::string document = read_file(path);
        const fs::path pid_file = dir.path() / "pid";
        auto running = start_held_renewal(api, config, pid_file);
        ASSERT_FALSE(api.requests().empty()) << running.get().err;
        // The credential's temporary and the reserve, both named, wait with the request.
        EXPECT_EQ(temporaries_in(config.path()).size(), 2u);
        ASSERT_EQ(::kill(process_id(pid_file), c.number), 0);
        const RunResult run = running.get();
        EXPECT_EQ(run.status, 128 + c.number) << run.err;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(config.path())) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"default.json", "default.lock"}));
        EXPECT_EQ(read_file(path), document);
        api.release_held();
    }
}

// The clean-up as a signal ends the process removes a listed temporary only while its name
// still names it: another file put at that name once the clean-up has examined the temporary,
// while it closes what holds it, is someone's and stays, and the rest goes as ever. So too on a
// share that will not remove an open file, at the limit of descriptors, where the name is
// removed only once nothing of the process holds the file.
TEST(InterruptedTokenRequest, AFilePutAtATemporarysNameWhileItIsCleanedUpStays) {
    for (const bool at_limit : {false, true}) {
        SCOPED_TRACE(at_limit ? "no hiding an open file, at the limit of descriptors"
                              : "on this machine's disk");
        FakeApi api;
        TempDir config;
        TempDir dir;
        const std::string path =
            write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        const std::string document = read_file(path);
        const fs::path theirs = config.path() / "theirs";
        write_file(theirs, "someone else's file, kept");
        api.expect("POST", "/oauth/token")
            .respond_json(
                200,
                R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})")
            .held();
        std::vector<SaveSeam> seams{SaveSeam::NoNamelessFiles, SaveSeam::NoFallocate};
        if (at_limit) seams.insert(seams.end(), {SaveSeam::NoHide, SaveSeam::AtDescriptorLimit});
        const fs::path pid_file = dir.path() / "pid";
        auto running =
            start_harbrix({"whoami"},
                          {.env = sweep_window_environment(SaveSeam::SwappedInTheCleanUp,
                                                           "default.tmp.", theirs.string(), seams),
                           .config_home = config.str()},
                          pid_file);
        ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); }, std::chrono::seconds(60)))
            << running.get().err;
        std::string temporary;
        for (const auto& name : temporaries_in(config.path())) {
            if (name.starts_with("default.tmp.")) temporary = name;
        }
        ASSERT_FALSE(temporary.empty());
        ASSERT_EQ(::kill(process_id(pid_file), SIGTERM), 0);
        const RunResult run = running.get();
        EXPECT_EQ(run.status, 128 + SIGTERM) << run.err;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(config.path())) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        std::vector<std::string> kept{"default.json", "default.lock", temporary};
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(names, kept);
        EXPECT_EQ(read_file(config.path() / temporary), "someone else's file, kept");
        EXPECT_EQ(read_file(path), document);
        api.release_held();
    }
}

// The empty private file that holds --out's name while the API issues the material goes with the
// process, whatever signal ends it; a file another process put at that name meanwhile stays.
TEST(InterruptedFactorIssue, ThePlaceholderGoesAndAFilePutInItsPlaceStays) {
    for (const bool replaced : {false, true}) {
        for (const auto& c : kSignals) {
            SCOPED_TRACE(std::string(c.name) + (replaced ? ", the placeholder replaced" : ""));
            FakeApi api;
            TempDir dir;
            const fs::path out = dir.path() / "codes.json";
            const fs::path pid_file = dir.path() / "pid";
            // Asked, and never answered.
            api.expect("POST", "/api/v1/me/strong-auth/recovery-codes")
                .respond_json(200, R"({"codes":["aaaa-bbbb"]})")
                .stall_after(0);
            auto running = start_harbrix(
                {"--api-url", api.api_url(), "--token", "t", "--confirm", "auth", "factors", "recovery-codes",
                 "--out", out.string()},
                {}, pid_file);
            ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); }, std::chrono::seconds(60)))
                << running.get().err;
            ASSERT_TRUE(fs::exists(out));
            if (replaced) {
                write_file(dir.path() / "other", "another run's codes");
                fs::rename(dir.path() / "other", out);
            }
            ASSERT_EQ(::kill(process_id(pid_file), c.number), 0);
            const RunResult run = running.get();
            EXPECT_EQ(run.status, 128 + c.number) << run.err;
            EXPECT_EQ(fs::exists(out), replaced);
            if (replaced) {
                EXPECT_EQ(read_file(out), "another run's codes");
            }
            api.verify();
        }
    }
}

// A call that a seccomp filter traps while a save holds a temporary or a placeholder ends the
// process by SIGSYS, as the signal's default action would: the temporary goes as the process
// ends, the save does not go on without it (to a fallback, or to a failure of its own), and no
// core dump is left in the working folder.
TEST(TrappedCallInASave, TheProcessEndsByItsSignalAndTheTemporaryGoesWithIt) {
    const std::string pdf = R"({"content":"JVBERi0AAf8=","contentType":"application/pdf","encoding":"base64",)"
                            R"("filename":"matrix-acme.pdf"})";
    struct Case {
        const char* name;
        // The trapped call.
        long call;
        // What the file holds before the save and must hold after it, when it is there.
        std::optional<std::string> before;
        std::function<void(FakeApi&)> expect;
        // After the API's address and the token, up to the path.
        std::vector<std::string> command;
    };
    const std::vector<Case> cases = {
        {"the rename of the temporary that replaces an existing file",
         __NR_renameat,
         "the old document",
         [&](FakeApi& api) {
             api.expect("GET", "/api/v1/c/acme/compliance/documents/responsibility-matrix")
                 .query("format=pdf")
                 .respond_json(200, pdf);
         },
         {"--company", "acme", "compliance", "document", "responsibility-matrix", "--format", "pdf", "--out"}},
        {"the flush of the factor material into its placeholder",
         __NR_fsync,
         std::nullopt,
         [](FakeApi& api) {
             api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})");
         },
         {"--confirm", "auth", "factors", "recovery-codes", "--out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        c.expect(api);
        TempDir dir;
        const fs::path out = dir.path() / "saved";
        if (c.before) write_file(out, *c.before);
        std::vector<std::string> command{"--api-url", api.api_url(), "--token", "t"};
        command.insert(command.end(), c.command.begin(), c.command.end());
        command.push_back(out.string());
        const RunResult run = run_harbrix(
            command, {.working_directory = dir.str(), .launcher = trapped_call(std::to_string(c.call))});
        EXPECT_EQ(run.status, 128 + SIGSYS) << run.err;
        EXPECT_EQ(run.out, "");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        EXPECT_EQ(names, c.before ? std::vector<std::string>{"saved"} : std::vector<std::string>{});
        if (c.before) {
            EXPECT_EQ(read_file(out), *c.before);
        }
        api.verify();
    }
}

// A live run's hold on a file it made, as its maker holds it (an open file description lock
// over the whole file), taken by this test's process whatever process id the file's name holds.
class MakersHold {
public:
    explicit MakersHold(const fs::path& file) : fd_(::open(file.c_str(), O_WRONLY | O_CLOEXEC)) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        EXPECT_EQ(::fcntl(fd_, F_OFD_SETLK, &lock), 0) << file;
    }
    MakersHold(const MakersHold&) = delete;
    MakersHold& operator=(const MakersHold&) = delete;
    ~MakersHold() { ::close(fd_); }

private:
    int fd_;
};

// What a killed run leaves (SIGKILL, which nothing catches) stays until a save in that folder:
// the next save there removes what is plainly a dead run's own (a reserve of room or a probe
// under this program's names, and the temporaries of the very file it saves, each a regular file
// of this user that no live maker holds, whatever process id its name holds), and nothing else,
// whatever kind of save it is: another file's temporaries may be another program's, in a folder
// the user saves into.
TEST(LeftByADeadRun, TheNextSaveInTheFolderRemovesItAndNothingElse) {
    const std::string dead = std::to_string(a_pid_that_is_gone());
    const std::string alive = std::to_string(::getpid());
    // SecondLink: a file kept under another name outside the folder, linked at this one.
    enum class Planted { File, Folder, Link, OthersFile, SecondLink };
    struct Left {
        std::string name;
        Planted what;
        bool stays;
        // A temporary of the credential's file, which only the save of that file removes.
        bool credentials = false;
        // Held by its maker, alive, for the whole save.
        bool held = false;
    };
    const std::vector<Left> planted = {
        {".harbrix-room.tmp." + dead + ".0123456789abcdef", Planted::File, false},
        {"default.tmp." + dead + ".1767096000123456789", Planted::File, false, true},
        // Under the name of a temporary of ours, but of a file no save here makes.
        {"notes.pdf.tmp." + dead + ".89abcdef01234567", Planted::File, true},
        {".harbrix-probe." + dead + ".fedcba9876543210", Planted::File, false},
        // A live run's, whatever process id its name holds: this test's, or one that names no
        // process here (a run in a PID namespace of its own, as a container runs it).
        {".harbrix-room.tmp." + alive + ".0123456789abcdef", Planted::File, true, false, true},
        {"default.tmp." + alive + ".1767096000123456789", Planted::File, true, false, true},
        {".harbrix-room.tmp." + dead + ".00112233aabbccdd", Planted::File, true, false, true},
        {"default.tmp." + dead + ".1767096000223456789", Planted::File, true, false, true},
        // A dead run's, whatever process id its name holds: process 1 (every run in a container
        // is), or one alive here (this test's) that never made it.
        {".harbrix-probe.1.0123456789abcdef", Planted::File, false},
        {"default.tmp.1.1767096000323456789", Planted::File, false, true},
        {".harbrix-room.tmp." + alive + ".fedcba9876543210", Planted::File, false},
        {"default.tmp." + alive + ".1767096000423456789", Planted::File, false, true},
        // Not this program's names, or not a regular file of this user.
        {"notes.tmp." + dead + ".not-hex", Planted::File, true},
        {"notes.tmp.x" + dead + ".0123abcd", Planted::File, true},
        {"tmp." + dead + ".0123abcd", Planted::File, true},
        {"notes.txt", Planted::File, true},
        {"folder.tmp." + dead + ".0123abcd", Planted::Folder, true},
        {"link.tmp." + dead + ".0123abcd", Planted::Link, true},
        {"others.tmp." + dead + ".0123abcd", Planted::OthersFile, true},
        // A file with another name too is no run's temporary, whatever this name says.
        {".harbrix-room.tmp." + dead + ".0011223344556677", Planted::SecondLink, true},
        {"default.tmp." + dead + ".1767096000523456789", Planted::SecondLink, true},
    };
    struct Save {
        const char* name;
        // The stubs, and the command line that saves in `folder`.
        std::function<std::vector<std::string>(FakeApi& api, const fs::path& folder)> set_up;
        bool credential;
    };
    const std::vector<Save> saves = {
        {"a renewal",
         [](FakeApi& api, const fs::path& folder) {
             write_signed_in_profile(folder.string(), {.api_url = api.api_url(), .expires_at = 0});
             api.expect("POST", "/oauth/token")
                 .respond_json(200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})");
             api.expect("GET", "/api/v1/me").respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u"})");
             api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
             return std::vector<std::string>{"whoami"};
         },
         true},
        {"factor material into a new private file",
         [](FakeApi& api, const fs::path& folder) {
             api.expect("POST", "/api/v1/me/strong-auth/recovery-codes").respond_json(200, R"({"codes":["aaaa-bbbb"]})");
             return std::vector<std::string>{"--api-url", api.api_url(), "--token", "t", "--confirm", "auth",
                                             "factors", "recovery-codes", "--out", (folder / "codes.json").string()};
         },
         false},
        {"a document at a new path",
         [](FakeApi& api, const fs::path& folder) {
             api.expect("GET", "/api/v1/c/acme/compliance/documents/responsibility-matrix")
                 .query("format=pdf")
                 .respond_json(200, R"({"content":"JVBERi0AAf8=","contentType":"application/pdf",)"
                                    R"("encoding":"base64","filename":"matrix-acme.pdf"})");
             return args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf", "--out",
                               (folder / "matrix.pdf").string()});
         },
         false},
    };
    for (const auto& save : saves) {
        const std::pair<SaveSeam, const char*> ways[] = {
            {SaveSeam::Machine, ""},
            {SaveSeam::NoNamelessFiles, ", no nameless files"},
            {SaveSeam::NoHide, ", no hiding an open file"},
            {SaveSeam::NoLocks, ", no locks"}};
        for (const auto& [seam, way] : ways) {
            SCOPED_TRACE(std::string(save.name) + way);
            FakeApi api;
            TempDir dir;
            const fs::path folder = dir.path() / "saves";
            fs::create_directory(folder);
            fs::permissions(folder, fs::perms::owner_all);
            for (const auto& left : planted) {
                const fs::path at = folder / left.name;
                if (left.what == Planted::Folder) fs::create_directory(at);
                if (left.what == Planted::Link) fs::create_symlink("notes.txt", at);
                if (left.what == Planted::File || left.what == Planted::OthersFile) write_file(at, "left");
                if (left.what == Planted::OthersFile) {
                    ASSERT_EQ(::lchown(at.c_str(), 65534, 65534), 0);
                }
                if (left.what == Planted::SecondLink) {
                    write_file(dir.path() / left.name, "kept");
                    fs::create_hard_link(dir.path() / left.name, at);
                }
            }
            std::vector<std::unique_ptr<MakersHold>> holds;
            for (const auto& left : planted) {
                if (left.held) holds.push_back(std::make_unique<MakersHold>(folder / left.name));
            }
            const auto line = save.set_up(api, folder);
            RunOptions options{.env = save_seam_environment(seam)};
            options.config_home = save.credential ? folder.string() : (dir.path() / "config").string();
            const RunResult run = run_harbrix(line, options);
            EXPECT_EQ(run.status, 0) << run.err;
            for (const auto& left : planted) {
                // Where the share keeps no locks, whether a maker is alive cannot be known:
                // every leftover stays.
                const bool stays = left.stays || (left.credentials && !save.credential) ||
                                   seam == SaveSeam::NoLocks;
                EXPECT_EQ(fs::exists(fs::symlink_status(folder / left.name)), stays) << left.name;
                if (left.what == Planted::SecondLink) {
                    EXPECT_EQ(read_file(dir.path() / left.name), "kept") << left.name;
                }
            }
            api.verify();
        }
    }
}

// A token request killed while it waits for its answer, where the folder has no nameless files,
// leaves the credential's temporary and the reserve of its room, both named: the next renewal
// there removes them, on the machine's own disk too.
TEST(LeftByADeadRun, AKilledRenewalsTemporaryAndReserveGoWithTheNextRenewal) {
    FakeApi api;
    TempDir config;
    TempDir dir;
    const std::string path = write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
    const fs::path pid_file = dir.path() / "pid";
    auto running = start_held_renewal(api, config, pid_file);
    ASSERT_FALSE(api.requests().empty()) << running.get().err;
    ASSERT_EQ(::kill(process_id(pid_file), SIGKILL), 0);
    EXPECT_EQ(running.get().status, 128 + SIGKILL);
    api.release_held();
    EXPECT_EQ(temporaries_in(config.path()).size(), 2u);

    api.expect("POST", "/oauth/token")
        .respond_json(200, R"({"access_token":"newer-token","expires_in":3600,"refresh_token":"refresh-3"})");
    api.expect("GET", "/api/v1/me").respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u-1"})");
    api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
    const RunResult next = run_harbrix({"whoami"}, RunOptions{.config_home = config.str()});
    EXPECT_EQ(next.status, 0) << next.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(config.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"default.json", "default.lock"}));
    EXPECT_NE(read_file(path).find("newer-token"), std::string::npos);
}

// Signing out leaves no file of the profile that holds one of its tokens: the copies dead runs
// left beside its credential go with it, whatever process id their names hold, and a copy that
// holds another refresh token (the rotated one, the only one that still works) is revoked as
// the stored one is, once per token. An impersonation's stop takes the copies of the session it
// ended; one holding another session's token (a start killed before its move) it leaves for the
// next sign-out, which revokes it. Another profile's copies stay, and so does its credential
// linked under a copy's name.
TEST(LeftByADeadRun, SigningOutTakesEveryCopyOfTheProfilesTokens) {
    const std::string dead = std::to_string(a_pid_that_is_gone());
    struct Case {
        const char* name;
        const char* profile;
        // The stubs, and the command line.
        std::function<std::vector<std::string>(FakeApi& api)> set_up;
        // The answer's explanation line, or how it starts.
        std::string explained;
    };
    const auto revoked = [](FakeApi& api, const std::string& token, int status) {
        api.expect("POST", "/api/v1/auth/logout")
            .header("authorization", "Bearer " + token)
            .respond_json(status, status == 200 ? R"({"message":"Logged out."})"
                                                : R"({"message":"Unauthenticated."})");
    };
    const std::vector<Case> cases = {
        {"logout", "default",
         [&](FakeApi& api) {
             revoked(api, "stored-token", 200);
             revoked(api, "renewed-token", 200);
             return std::vector<std::string>{"auth", "logout"};
         },
         "  The API revoked it, so the refresh token cannot be used anywhere."},
        // A token the API refuses with 401 before it expires is one it takes no more.
        {"logout, the rotated copy's token refused with 401", "default",
         [&](FakeApi& api) {
             revoked(api, "stored-token", 200);
             revoked(api, "renewed-token", 401);
             return std::vector<std::string>{"auth", "logout"};
         },
         "  The API revoked it, so the refresh token cannot be used anywhere."},
        {"logout --local", "default",
         [](FakeApi&) {
             return std::vector<std::string>{"auth", "logout", "--local"};
         },
         "  The API was not asked (--local); the token expires on its own."},
        {"impersonate stop", "imp",
         [](FakeApi& api) {
             api.expect("DELETE", "/api/v1/impersonation/current")
                 .header("authorization", "Bearer imp-token")
                 .respond(204);
             return std::vector<std::string>{"--profile", "imp",         "--confirm",
                                             "auth",      "impersonate", "stop"};
         },
         "  Removed the local profile \"imp\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        const std::string profile = c.profile;
        const bool impersonation = profile == "imp";
        StoredCredential stored{.api_url = api.api_url(), .expires_at = now_seconds() + 3600};
        if (impersonation) {
            stored.refresh_token = "";
            stored.access_token = "imp-token";
        }
        write_signed_in_profile(config.str(), stored, profile);
        StoredCredential rotated = stored;
        rotated.refresh_token = impersonation ? "" : "refresh-2";
        rotated.access_token = impersonation ? "imp-token-2" : "renewed-token";
        const std::string rotated_copy = profile + ".tmp." + dead + ".1767096000123456789";
        leave_credential_copy(config.path(), rotated_copy, rotated);
        // The stored pair itself, by a run that was process 1 of its namespace: revoked once.
        leave_credential_copy(config.path(), profile + ".tmp.1.1767096000223456789", stored);
        write_file(config.path() / (profile + ".tmp." + dead + ".1767096000323456789"),
                   R"({"apiUrl":"http://127)");
        const std::string others = "other.tmp." + dead + ".1767096000123456789";
        leave_credential_copy(config.path(), others, rotated);
        // Another profile's credential linked under a copy's name is no copy: it stays, unrevoked.
        StoredCredential other = stored;
        other.refresh_token = "refresh-o";
        other.access_token = "other-token";
        const std::string linked = profile + ".tmp." + dead + ".1767096000423456789";
        const std::string other_path = write_signed_in_profile(config.str(), other, "other");
        fs::create_hard_link(other_path, config.path() / linked);
        const auto line = c.set_up(api);
        const RunResult run = run_harbrix(line, {.config_home = config.str()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\n" + c.explained), std::string::npos) << run.out;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(config.path())) {
            names.push_back(entry.path().filename());
        }
        std::sort(names.begin(), names.end());
        std::vector<std::string> kept{others, profile + ".lock", "other.json", linked};
        if (impersonation) kept.push_back(rotated_copy);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(names, kept);
        api.verify();
    }
}

// What may happen to a leftover in the moment between a sweep's listing of its folder and its
// open of it: another file put at its name (a credential of another profile moved there), a
// second name given to it, or the file given to another user. The sweep judges the file it
// opened, not the one it listed: none of these is a dead run's, so nothing of it is read (a
// sign-out revokes no token it holds) and it stays as it is, at a sign-out as at a save.
TEST(LeftByADeadRun, AFileChangedBetweenTheListingAndTheOpenIsNoDeadRuns) {
    const std::string dead = std::to_string(a_pid_that_is_gone());
    struct Sweep {
        const char* name;
        // The leftover's path in `dir`; what it holds, with what else the run needs laid out;
        // the run's stubs and command line.
        std::string leftover;
        std::function<std::string(FakeApi& api, const fs::path& dir)> plant;
        std::function<std::vector<std::string>(FakeApi& api, const fs::path& dir)> set_up;
    };
    const std::vector<Sweep> sweeps = {
        {"a sign-out", "config/default.tmp." + dead + ".1767096000123456789",
         [](FakeApi& api, const fs::path& dir) {
             const fs::path config = dir / "config";
             const StoredCredential stored{.api_url = api.api_url(),
                                           .expires_at = now_seconds() + 3600};
             write_signed_in_profile(config.string(), stored);
             StoredCredential rotated = stored;
             rotated.refresh_token = "refresh-2";
             rotated.access_token = "renewed-token";
             write_signed_in_profile(dir.string(), rotated, "copy");
             return read_file(dir / "copy.json");
         },
         [](FakeApi& api, const fs::path&) {
             api.expect("POST", "/api/v1/auth/logout")
                 .header("authorization", "Bearer stored-token")
                 .respond_json(200, R"({"message":"Logged out."})");
             return std::vector<std::string>{"auth", "logout"};
         }},
        {"a document saved at a new path", "saves/.harbrix-probe." + dead + ".0123456789abcdef",
         [](FakeApi&, const fs::path&) { return std::string("left"); },
         [](FakeApi& api, const fs::path& dir) {
             api.expect("GET", "/api/v1/c/acme/compliance/documents/responsibility-matrix")
                 .query("format=pdf")
                 .respond_json(200, R"({"content":"JVBERi0AAf8=","contentType":"application/pdf",)"
                                    R"("encoding":"base64","filename":"matrix-acme.pdf"})");
             return args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf",
                               "--out", (dir / "saves" / "matrix.pdf").string()});
         }},
    };
    for (const auto& sweep : sweeps) {
        const std::pair<SaveSeam, const char*> windows[] = {
            {SaveSeam::SwappedBeforeTheSweepsOpen, ", another file put at its name"},
            {SaveSeam::LinkedBeforeTheSweepsOpen, ", a second name given to it"},
            {SaveSeam::GivenAwayBeforeTheSweepsOpen, ", given to another user"}};
        for (const auto& [window, what] : windows) {
            SCOPED_TRACE(std::string(sweep.name) + what);
            FakeApi api;
            TempDir dir;
            fs::create_directory(dir.path() / "config");
            fs::permissions(dir.path() / "config", fs::perms::owner_all);
            fs::create_directory(dir.path() / "saves");
            const fs::path leftover = dir.path() / sweep.leftover;
            write_file(leftover, sweep.plant(api, dir.path()));
            const std::string bytes = read_file(leftover);
            // Put at the leftover's name: another profile's credential, whose token no sign-out
            // of this one may revoke.
            const fs::path theirs = dir.path() / "theirs";
            write_signed_in_profile(dir.str(),
                                    {.api_url = api.api_url(),
                                     .refresh_token = "refresh-w",
                                     .access_token = "work-token"},
                                    "work");
            fs::rename(dir.path() / "work.json", theirs);
            const std::string their_bytes = read_file(theirs);
            const fs::path second = dir.path() / "second";
            const auto line = sweep.set_up(api, dir.path());
            const std::string file =
                window == SaveSeam::SwappedBeforeTheSweepsOpen  ? theirs.string()
                : window == SaveSeam::LinkedBeforeTheSweepsOpen ? second.string()
                                                                : std::string();
            const RunResult run =
                run_harbrix(line, {.env = sweep_window_environment(window, leftover.string(), file),
                                   .config_home = (dir.path() / "config").string()});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(read_file(leftover),
                      window == SaveSeam::SwappedBeforeTheSweepsOpen ? their_bytes : bytes);
            struct stat info {};
            EXPECT_EQ(::lstat(leftover.c_str(), &info), 0);
            EXPECT_EQ(info.st_nlink, window == SaveSeam::LinkedBeforeTheSweepsOpen ? 2u : 1u);
            EXPECT_EQ(info.st_uid,
                      window == SaveSeam::GivenAwayBeforeTheSweepsOpen ? 65534u : ::getuid());
            api.verify();
        }
    }
}

// A sweep may take a new file for a dead run's in the moment between its making and its
// maker's lock, and remove it; another file may even be at that name by then. The maker, once
// it holds its lock, asks whether its name still names its file. Taken away, the file is made
// again and the save is whole. Another file there is someone's, and stays: a save whose file is
// made before an irreversible request is then refused before the request, and a document keeps
// its bytes the way it keeps them where no temporary can be had; never does that file take the
// saved file's place.
TEST(LeftByADeadRun, AFileTakenBeforeItsMakersLockIsMadeAgainOrLeftToWhoeverHasItsName) {
    const std::string pdf("%PDF-\0\x01\xff", 8);
    struct Save {
        const char* name;
        std::vector<SaveSeam> seams;
        // How the last name of the file a sweep takes starts; the file saved, in `dir`, and what
        // it holds before the save.
        std::string made;
        std::string saved;
        std::optional<std::string> before;
        // Refused, before any request, where another file has the name.
        bool refused_by_another_file;
        // The stubs (none when `asks` is false), and the command line.
        std::function<std::vector<std::string>(FakeApi& api, const fs::path& dir, bool asks)>
            set_up;
        // Whether the saved file holds what a whole save leaves.
        std::function<bool(const std::string& bytes)> whole;
    };
    const std::vector<Save> saves = {
        {"factor material, made at its own name where no file is nameless",
         {SaveSeam::NoNamelessFiles},
         "codes.json",
         "codes.json",
         std::nullopt,
         true,
         [](FakeApi& api, const fs::path& dir, bool asks) {
             if (asks) {
                 api.expect("POST", "/api/v1/me/strong-auth/recovery-codes")
                     .respond_json(200, R"({"codes":["aaaa-bbbb"]})");
             }
             return std::vector<std::string>{"--api-url", api.api_url(),
                                             "--token",   "t",
                                             "--confirm", "auth",
                                             "factors",   "recovery-codes",
                                             "--out",     (dir / "codes.json").string()};
         },
         [](const std::string& bytes) { return bytes.find("aaaa-bbbb") != std::string::npos; }},
        {"a document over an older one, by a temporary beside it",
         {},
         "matrix.pdf.tmp.",
         "matrix.pdf",
         "the old document",
         false,
         [](FakeApi& api, const fs::path& dir, bool) {
             api.expect("GET", "/api/v1/c/acme/compliance/documents/responsibility-matrix")
                 .query("format=pdf")
                 .respond_json(200, R"({"content":"JVBERi0AAf8=","contentType":"application/pdf",)"
                                    R"("encoding":"base64","filename":"matrix-acme.pdf"})");
             return args(api, {"compliance", "document", "responsibility-matrix", "--format", "pdf",
                               "--out", (dir / "matrix.pdf").string()});
         },
         [pdf](const std::string& bytes) { return bytes == pdf; }},
        {"a renewal's credential, by its temporary where no file is nameless",
         {SaveSeam::NoNamelessFiles},
         "default.tmp.",
         "default.json",
         std::nullopt,
         true,
         [](FakeApi& api, const fs::path& dir, bool asks) {
             write_signed_in_profile(dir.string(), {.api_url = api.api_url(), .expires_at = 0});
             if (asks) {
                 api.expect("POST", "/oauth/token")
                     .respond_json(
                         200,
                         R"({"access_token":"new-token","expires_in":3600,"refresh_token":"r-2"})");
                 api.expect("GET", "/api/v1/me")
                     .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u"})");
                 api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
             }
             return std::vector<std::string>{"whoami"};
         },
         [](const std::string& bytes) { return bytes.find("new-token") != std::string::npos; }},
    };
    const std::string theirs = "someone else's file, kept";
    for (const auto& save : saves) {
        for (const bool replaced : {false, true}) {
            SCOPED_TRACE(std::string(save.name) +
                         (replaced ? ", another file at its name" : ", its name removed"));
            FakeApi api;
            TempDir scratch;
            const fs::path dir = scratch.path() / "saves";
            fs::create_directory(dir);
            fs::permissions(dir, fs::perms::owner_all);
            const fs::path saved = dir / save.saved;
            if (save.before) write_file(saved, *save.before);
            const fs::path put = scratch.path() / "theirs";
            write_file(put, theirs);
            const bool refused = replaced && save.refused_by_another_file;
            const auto line = save.set_up(api, dir, !refused);
            const std::string stored = fs::exists(saved) ? read_file(saved) : std::string();
            const SaveSeam window =
                replaced ? SaveSeam::ReplacedInTheMakersLock : SaveSeam::SweptInTheMakersLock;
            const RunResult run =
                run_harbrix(line, {.env = sweep_window_environment(
                                       window, save.made, replaced ? put.string() : "", save.seams),
                                   .config_home = dir.string()});
            EXPECT_EQ(run.status, refused ? 2 : 0) << run.err;
            if (!refused) {
                EXPECT_TRUE(save.whole(read_file(saved))) << read_file(saved);
            } else if (save.saved != save.made) {
                EXPECT_EQ(read_file(saved), stored);
            }
            // Nothing else is left: the other file stays where it was put, under the name of
            // the file the save made.
            std::vector<std::string> holding_theirs;
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string name = entry.path().filename();
                if (read_file(entry.path()) == theirs) {
                    holding_theirs.push_back(name);
                    EXPECT_TRUE(name.starts_with(save.made)) << name;
                } else {
                    EXPECT_TRUE(name == save.saved || name.ends_with(".lock")) << name;
                }
            }
            EXPECT_EQ(holding_theirs.size(), replaced ? 1u : 0u);
            api.verify();
        }
    }
}


// A copy goes only once its token can be used no more: a sign-out ended in the copy's revocation,
// or whose revocation went unanswered, leaves the copy holding its token for the next one. No
// copy is revoked or removed that is none: a file linked elsewhere too (another profile's
// credential) under a copy's name, or one the share cannot tell a live run's from a dead
// one's (it keeps no locks), and where a copy stays, the answer does not say that the token
// cannot be used anywhere.
TEST(LeftByADeadRun, SigningOutRemovesACopyOnlyOnceItsTokenCanBeUsedNoMore) {
    const std::string dead = std::to_string(a_pid_that_is_gone());
    const std::string copy = "default.tmp." + dead + ".12";
    // Where a copy whose token the API did not revoke is set aside for the next sign-out.
    const std::string aside = "default.unrevoked." + dead + ".12";
    struct Case {
        const char* name;
        // The copy's revocation: held (the run is interrupted there), its status, or none.
        std::optional<int> copy_revoked;
        bool interrupted = false;
        // Profile work's credential linked at the copy's name in place of a copy.
        bool linked = false;
        std::optional<SaveSeam> seam;
        // The answer after "Removed the session for profile default from <file>.": in full, or
        // how it starts; "{copy}" stands for the copy's path.
        std::string explained;
        bool whole;
        bool copy_stays;
        bool set_aside = false;
    };
    const std::string revoked_line =
        "\n  The API revoked it, so the refresh token cannot be used anywhere.\n";
    // The stored token revoked, the copy's not: the answer says which, and where the copy stays.
    const std::string refused_lines =
        revoked_line +
        "The copy of a session for profile default that an interrupted run left at {copy} is set "
        "aside at {aside}: no command signs in with it, and the next sign-out asks the API again "
        "to revoke it.\n  The API did not revoke it: the API refused the session with 503\n";
    // The copy revoked too: the answer names it as well.
    const std::string copy_revoked_lines =
        revoked_line + "Removed the copy of a session for profile default that an interrupted run "
                       "left at {copy}." + revoked_line;
    const std::optional<SaveSeam> machine;
    const std::vector<Case> cases = {
        {"interrupted in the copy's revocation", 200, true, false, machine, "", false, true},
        {"the copy's revocation failing", 503, false, false, machine, refused_lines, true, true,
         true},
        {"the copy revoked", 200, false, false, machine, copy_revoked_lines, true, false},
        {"another profile's credential linked at a copy's name", std::nullopt, false, true, machine,
         revoked_line, true, true},
        {"a share that keeps no locks", std::nullopt, false, false, SaveSeam::NoLocks, "\n", true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        TempDir dir;
        const StoredCredential stored{.api_url = api.api_url(), .expires_at = now_seconds() + 3600};
        const std::string path = write_signed_in_profile(config.str(), stored);
        if (c.linked) {
            const std::string work = write_signed_in_profile(
                config.str(), {.api_url = api.api_url(), .expires_at = now_seconds() + 3600,
                               .refresh_token = "refresh-w", .access_token = "work-token"},
                "work");
            fs::create_hard_link(work, config.path() / copy);
        } else {
            StoredCredential rotated = stored;
            rotated.refresh_token = "refresh-2";
            rotated.access_token = "renewed-token";
            leave_credential_copy(config.path(), copy, rotated);
        }
        const std::string held = read_file(config.path() / copy);
        api.expect("POST", "/api/v1/auth/logout")
            .header("authorization", "Bearer stored-token")
            .respond_json(200, R"({"message":"Logged out."})");
        if (c.copy_revoked) {
            Stub& revoked = api.expect("POST", "/api/v1/auth/logout")
                                .header("authorization", "Bearer renewed-token");
            revoked.respond_json(*c.copy_revoked, R"({"message":"Logged out."})");
            if (c.interrupted) revoked.held();
        }
        RunOptions options{.config_home = config.str()};
        if (c.seam) options.env = save_seam_environment(*c.seam);
        RunResult run;
        if (c.interrupted) {
            const fs::path pid_file = dir.path() / "pid";
            auto running = start_harbrix({"auth", "logout"}, options, pid_file);
            const auto both_sent = [&] { return api.requests().size() == 2; };
            ASSERT_TRUE(wait_until(both_sent, std::chrono::seconds(60))) << running.get().err;
            ASSERT_EQ(::kill(process_id(pid_file), SIGINT), 0);
            run = running.get();
            api.release_held();
            EXPECT_EQ(run.status, 128 + SIGINT) << run.err;
            // The stored credential goes only after its copies: the next sign-out finds both.
            EXPECT_TRUE(fs::exists(path));
        } else {
            run = run_harbrix({"auth", "logout"}, options);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
                      "Removed the session for profile default from " + path + ".");
            const std::string rest = run.out.substr(std::min(run.out.find('\n'), run.out.size()));
            std::string explained = c.explained;
            if (const auto at = explained.find("{copy}"); at != std::string::npos) {
                explained.replace(at, 6, (config.path() / copy).string());
            }
            if (const auto at = explained.find("{aside}"); at != std::string::npos) {
                explained.replace(at, 7, (config.path() / aside).string());
            }
            if (c.whole) {
                EXPECT_EQ(rest, explained);
            } else {
                EXPECT_TRUE(rest.starts_with(explained)) << run.out;
            }
            EXPECT_FALSE(fs::exists(path));
        }
        const fs::path kept = config.path() / (c.set_aside ? aside : copy);
        EXPECT_EQ(fs::exists(kept), c.copy_stays);
        if (c.set_aside) {
            EXPECT_FALSE(fs::exists(config.path() / copy));
        }
        if (c.copy_stays) {
            EXPECT_EQ(read_file(kept), held);
        }
        if (c.linked) {
            EXPECT_EQ(read_file(config.path() / "work.json"), held);
        }
        api.verify();
    }
}

// A renewal killed in its move (or by a power loss before it) leaves the pair the API gave it in
// its copy, the stored refresh token spent: the next command of the profile puts the newest such
// pair in place as the move would have, and uses it (renewing with its refresh token once it has
// expired too), never the spent one. A copy older than the stored credential goes, and the
// stored one is renewed. A first sign-in killed before its move leaves its pair and no stored
// credential, which is older than any whole copy: that pair is put in place the same way. On a
// share that renames nothing, the pair is written at the credential's name as a renewal writes
// it there, and its copy goes once it is stored.
TEST(LeftByADeadRun, TheNextCommandUsesThePairADeadRenewalWasGiven) {
    const std::string dead = std::to_string(a_pid_that_is_gone());
    struct Copy {
        std::string refresh;
        std::string access;
        std::int64_t expires_at;
        // A copy that others may read is none this program made: it is not taken up.
        bool open_to_others = false;
    };
    struct Case {
        const char* name;
        // When the stored credential expires; nothing when none is stored.
        std::optional<std::int64_t> stored_expires_at;
        std::vector<Copy> copies;
        // The refresh token the renewal sends, if one is sent; the access token /me is sent with.
        std::optional<std::string> renewed_with;
        std::string used;
    };
    const std::int64_t later = now_seconds() + 3600;
    const std::vector<Case> cases = {
        {"its access token still good", 0, {{"refresh-2", "renewed-token", later}}, std::nullopt,
         "renewed-token"},
        {"expired too", 0, {{"refresh-2", "renewed-token", 100}}, "refresh-2", "newer-token"},
        {"two of them, the newer used", 0,
         {{"refresh-2", "renewed-token", 100}, {"refresh-3", "renewed-token-3", later}},
         std::nullopt, "renewed-token-3"},
        {"one older than the stored credential", 200, {{"refresh-0", "old-token", 100}},
         "refresh-1", "newer-token"},
        {"no credential stored", std::nullopt, {{"refresh-2", "renewed-token", later}},
         std::nullopt, "renewed-token"},
        {"no credential stored, the copy expired", std::nullopt,
         {{"refresh-2", "renewed-token", 100}}, "refresh-2", "newer-token"},
        {"a copy open to others", 0, {{"refresh-2", "renewed-token", later, true}}, "refresh-1",
         "newer-token"},
    };
    for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoRename}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (seam == SaveSeam::Machine ? "" : ", no renames"));
            FakeApi api;
            TempDir config;
            const std::string path = config.str() + "/default.json";
            if (c.stored_expires_at) {
                write_signed_in_profile(config.str(),
                                        {.api_url = api.api_url(), .expires_at = *c.stored_expires_at});
            }
            for (std::size_t at = 0; at < c.copies.size(); ++at) {
                const std::string name = "default.tmp." + dead + ".1767096000123" + std::to_string(at);
                leave_credential_copy(config.path(), name,
                                      {.api_url = api.api_url(),
                                       .expires_at = c.copies[at].expires_at,
                                       .refresh_token = c.copies[at].refresh,
                                       .access_token = c.copies[at].access});
                if (c.copies[at].open_to_others) fs::permissions(config.path() / name, fs::perms(0644));
            }
            if (c.renewed_with) {
                const std::string sent = "refresh_token=" + *c.renewed_with;
                api.expect("POST", "/oauth/token")
                    .match([sent](const RecordedRequest& request) {
                        return request.body.find(sent) != std::string::npos;
                    })
                    .respond_json(200, R"({"access_token":"newer-token","expires_in":3600,)"
                                       R"("refresh_token":"refresh-9"})");
            }
            api.expect("GET", "/api/v1/me")
                .header("authorization", "Bearer " + c.used)
                .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u"})");
            api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
            const RunResult run = run_harbrix(
                {"whoami"}, {.env = save_seam_environment(seam), .config_home = config.str()});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(read_file(path).find("\"" + c.used + "\""), std::string::npos) << read_file(path);
            EXPECT_TRUE(temporaries_in(config.path()).empty());
            api.verify();
        }
    }
}

// On a share that renames nothing, a renewal writes the pair the API gave at the credential's
// name, and its temporary, which holds that pair whole, goes only once it is stored: a renewal
// killed before that write or before that removal leaves the pair to the next command, which
// uses it (put in place, or stored already) and renews nothing with the spent refresh token. A
// copy of the pair stored stays only as the second file of what is stored, until the next
// renewal takes it up. A share without renames of the seam's, and real FUSE shares that refuse
// renames: one that refuses the removal of an open file too (it does not hide it), and one that
// hides an open file by a rename, so that the removal of a copy held open is refused as the
// rename is, and is tried again once it is closed.
TEST(LeftByADeadRun, ARenewalKilledOnAShareThatRenamesNothingLeavesItsPairToTheNextCommand) {
    struct Kill {
        const char* name;
        // The seam's variable, and how the last name of the file it ends the run at starts.
        std::pair<std::string, std::string> at;
        // Whether the temporary stays beside the credential, holding what is stored.
        bool copy_stays;
    };
    const std::vector<Kill> kills = {
        {"at the write at the credential's name", {"SAVE_SEAM_KILL_AT_WRITE_OF", "default.json"},
         false},
        {"at the cut of what the credential held beyond the pair",
         {"SAVE_SEAM_KILL_AT_CUT_OF", "default.json"}, false},
        {"at the removal of its temporary", {"SAVE_SEAM_KILL_AT_REMOVE_OF", "default.tmp."}, true},
    };
    struct Share {
        const char* name;
        std::vector<std::string> options;
    };
    const std::vector<Share> shares = {
        {"no renames", {}},
        {"a FUSE share that refuses renames and open removals", {"--no-renames", "--no-open-removals"}},
        {"a FUSE share that refuses renames", {"--no-renames"}},
    };
    for (const Share& share : shares) {
        const bool fuse = !share.options.empty();
        for (const Kill& kill : kills) {
            SCOPED_TRACE(std::string(kill.name) + ", " + share.name);
            FakeApi api;
            TempDir config;
            // Longer than the new pair, which leaves a tail to cut.
            const std::string path = write_signed_in_profile(
                config.str(), {.api_url = api.api_url(),
                               .expires_at = 0,
                               .access_token = "stored-token-of-a-session-longer-than-the-new-one"});
            api.expect("POST", "/oauth/token")
                .match([](const RecordedRequest& request) {
                    return request.body.find("refresh_token=refresh-1") != std::string::npos;
                })
                .respond_json(200, R"({"access_token":"new-token","expires_in":3600,)"
                                   R"("refresh_token":"refresh-2"})");
            // The seam's library either way, for the kill.
            RunOptions options{
                .env = save_seams_environment(fuse ? std::vector<SaveSeam>{}
                                                   : std::vector{SaveSeam::NoRename}),
                .config_home = config.str()};
            if (fuse) {
                options.launcher = refusing_share(config.path(), share.options);
            }
            RunOptions killed = options;
            killed.env.push_back(kill.at);
            const RunResult renewal = run_harbrix({"whoami"}, killed);
            ASSERT_NE(renewal.status, 97) << "the share could not be mounted: " << renewal.err;
            ASSERT_EQ(renewal.status, 128 + SIGKILL) << renewal.err;
            api.expect("GET", "/api/v1/me")
                .header("authorization", "Bearer new-token")
                .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u"})");
            api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
            const RunResult next = run_harbrix({"whoami"}, options);
            EXPECT_EQ(next.status, 0) << next.err;
            const std::string stored = read_file(path);
            EXPECT_NE(stored.find("\"new-token\""), std::string::npos) << stored;
            EXPECT_NE(stored.find("\"refresh-2\""), std::string::npos) << stored;
            const std::vector<std::string> left = temporaries_in(config.path());
            EXPECT_EQ(left.size(), kill.copy_stays ? 1u : 0u);
            for (const auto& copy : left) EXPECT_EQ(read_file(config.path() / copy), stored);
            api.verify();
        }
    }
}

// What the next command cannot settle stays as it is, the stored credential and the dead
// renewal's copy both. Where the share renames nothing and refuses the pair at the credential's
// name as well (a quota told at every flush, which loses what the flush held), that pair is still
// the one used, never the spent one, and its copy stays for the next command. A stored credential
// that reads as none is taken up only where it begins with the whole bytes of a copy beside it
// (killed before it cut off the old tail, as above): beside any other copy, whole or empty, the
// command fails as it fails on such a file.
TEST(LeftByADeadRun, WhatTheNextCommandCannotSettleStaysAsItIs) {
    using S = SaveSeam;
    struct Case {
        const char* name;
        // Whether the stored credential reads as none; whether the copy is empty.
        bool unread;
        bool empty_copy;
        std::vector<SaveSeam> seams;
    };
    const std::vector<Case> cases = {
        {"the pair refused at the credential's name too", false, false,
         {S::NoRename, S::LateQuota, S::LateQuotaLosesBytes}},
        {"a credential that reads as none, beside a whole copy", true, false, {S::NoRename}},
        {"a credential that reads as none, beside an empty copy", true, true, {S::NoRename}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        TempDir config;
        const std::string path =
            write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
        if (c.unread) write_file(path, "{\n  \"apiUrl\": \"" + api.api_url() + "\"\n}\"\n}");
        const std::string before = read_file(path);
        const std::string copy =
            "default.tmp." + std::to_string(a_pid_that_is_gone()) + ".17670960001";
        leave_credential_copy(config.path(), copy,
                              {.api_url = api.api_url(),
                               .expires_at = now_seconds() + 3600,
                               .refresh_token = "refresh-2",
                               .access_token = "renewed-token"});
        if (c.empty_copy) write_file(config.path() / copy, "");
        const std::string given = read_file(config.path() / copy);
        if (!c.unread) {
            api.expect("GET", "/api/v1/me")
                .header("authorization", "Bearer renewed-token")
                .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u"})");
            api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}");
        }
        const RunResult run = run_harbrix(
            {"whoami"}, {.env = save_seams_environment(c.seams), .config_home = config.str()});
        if (c.unread) {
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.err.find("is not a credential this CLI wrote"), std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
        }
        EXPECT_EQ(read_file(path), before);
        EXPECT_EQ(read_file(config.path() / copy), given);
        api.verify();
    }
}

// A command that makes the profile's credential anew (a sign-in, an impersonation start) sweeps
// what dead runs left beside it before its request: the pair a dead run was given is put in
// place first, so that the profile keeps it when that command then fails, whether a credential
// is stored or none is (a start killed before its move left the only one), or the one stored
// is cut short over that pair (a run killed as it wrote it there, on a share that renames
// nothing, before it cut off the old credential's tail).
TEST(LeftByADeadRun, ACommandThatFailsAfterItsSweepLeavesThePairADeadRunWasGiven) {
    enum class Stored { Whole, None, CutOverThePair };
    for (const Stored stored_first : {Stored::Whole, Stored::None, Stored::CutOverThePair}) {
        SCOPED_TRACE(stored_first == Stored::Whole  ? "a credential stored"
                     : stored_first == Stored::None ? "none stored"
                                                    : "the stored one cut short over the pair");
        FakeApi api;
        TempDir config;
        const StoredCredential stored{
            .api_url = api.api_url(), .refresh_token = "", .access_token = "imp-token"};
        const std::string path = config.str() + "/imp.json";
        if (stored_first == Stored::Whole) write_signed_in_profile(config.str(), stored, "imp");
        StoredCredential started = stored;
        started.expires_at = now_seconds() + 3600;
        started.access_token = "imp-token-2";
        const std::string copy =
            "imp.tmp." + std::to_string(a_pid_that_is_gone()) + ".1767096000123";
        leave_credential_copy(config.path(), copy, started);
        const std::string given = read_file(config.path() / copy);
        if (stored_first == Stored::CutOverThePair) {
            write_file(path, given + "\"\n}");
            fs::permissions(path, fs::perms(0600));
        }
        api.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(403, R"({"message":"Forbidden."})");
        const RunResult run = run_harbrix(
            {"--api-url", api.api_url(), "--token", "op-token", "--company", "acme", "--confirm",
             "auth", "impersonate", "start", "--target", "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59",
             "--reason", "r", "--store-as", "imp"},
            {.config_home = config.str()});
        EXPECT_NE(run.status, 0) << run.out;
        EXPECT_EQ(read_file(path), given);
        EXPECT_TRUE(temporaries_in(config.path()).empty());
        api.verify();
    }
}

// A run in a PID namespace of its own (as a container sharing the home folder runs it) names its
// temporaries by a process id that names no process here: while it waits for its token request
// with its credential's temporary and the reserve of its room named, a save in the same folder
// here keeps both, and the run then finishes its own save.
TEST(LeftByADeadRun, ALiveRunInAnotherPidNamespaceKeepsItsFiles) {
    pid_t unused = 0;
    for (pid_t pid = 3000000; pid < 3001000 && unused == 0; ++pid) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) unused = pid;
    }
    ASSERT_NE(unused, 0);
    // Its shell, process 1 there, hands the next process id (the one free here) to harbrix.
    const std::vector<std::string> launcher{
        "unshare",
        "--pid",
        "--fork",
        "--mount-proc",
        "/bin/sh",
        "-c",
        "echo " + std::to_string(unused - 1) + " > /proc/sys/kernel/ns_last_pid && \"$@\"; exit $?",
        "sh"};
    if (run_program("/bin/true", {}, {.launcher = launcher}).status != 0) {
        GTEST_SKIP() << "no PID namespace with a chosen process id can be made here";
    }
    FakeApi api;
    TempDir config;
    const std::string path =
        write_signed_in_profile(config.str(), {.api_url = api.api_url(), .expires_at = 0});
    write_signed_in_profile(
        config.str(), {.api_url = api.api_url(), .expires_at = 0, .refresh_token = "refresh-o"},
        "other");
    const auto refreshing = [](const std::string& token) {
        return [token](const RecordedRequest& request) {
            return request.body.find(token) != std::string::npos;
        };
    };
    api.expect("POST", "/oauth/token")
        .match(refreshing("refresh-1"))
        .respond_json(
            200, R"({"access_token":"new-token","expires_in":3600,"refresh_token":"refresh-2"})")
        .held();
    api.expect("POST", "/oauth/token")
        .match(refreshing("refresh-o"))
        .respond_json(
            200,
            R"({"access_token":"other-token","expires_in":3600,"refresh_token":"refresh-o2"})");
    api.expect("GET", "/api/v1/me")
        .respond_json(200, R"({"name":"Ada","email":"ada@example.test","uuid":"u"})")
        .times(2);
    api.expect("GET", "/api/v1/me/capabilities").respond_json(200, "{}").times(2);
    RunOptions contained{
        .env = save_seams_environment({SaveSeam::NoNamelessFiles, SaveSeam::NoFallocate}),
        .config_home = config.str(),
        .launcher = launcher};
    // The leak check cannot stop the run's threads from within such a namespace; the other
    // checks stay.
    contained.env.emplace_back("ASAN_OPTIONS", "exitcode=86:abort_on_error=0:detect_leaks=0");
    auto running =
        std::async(std::launch::async, [&] { return run_harbrix({"whoami"}, contained); });
    ASSERT_TRUE(wait_until([&] { return !api.requests().empty(); }, std::chrono::seconds(60)))
        << running.get().err;
    const std::vector<std::string> waiting = temporaries_in(config.path());
    ASSERT_EQ(waiting.size(), 2u);
    for (const auto& name : waiting) {
        EXPECT_NE(name.find("." + std::to_string(unused) + "."), std::string::npos) << name;
    }

    const RunResult here = run_harbrix(
        {"--profile", "other", "whoami"},
        {.env = save_seam_environment(SaveSeam::NoNamelessFiles), .config_home = config.str()});
    EXPECT_EQ(here.status, 0) << here.err;
    for (const auto& name : waiting) EXPECT_TRUE(fs::exists(config.path() / name)) << name;
    api.release_held();
    const RunResult contained_run = running.get();
    EXPECT_EQ(contained_run.status, 0) << contained_run.err;
    EXPECT_NE(read_file(path).find("new-token"), std::string::npos);
    EXPECT_TRUE(temporaries_in(config.path()).empty());
    api.verify();
}

}  // namespace
}  // namespace interrupted_saves_test
}  // namespace harbrix::testing
