// What a save that fails says: each save's own sentence, naming its path once, with the
// system's reason after it. Every save into a new private file meets the same four folders: a
// full file system, a share that tells a full quota only at a file's close, a folder the user
// may not write and a folder that is not there, in either way of making a new file; the profile's credential, its lock and the configuration folder meet
// the same in the configuration folder. Each failed save leaves nothing behind and ends with
// status 2.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/signed_in_profile.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace save_failure_texts_test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNoRoom = "No space left on device";
constexpr const char* kNoQuota = "Disk quota exceeded";
constexpr const char* kRefused = "Permission denied";
constexpr const char* kMissing = "No such file or directory";

// The user a save into a folder it may not write runs as: root may write anywhere, so a test
// run by root runs it as nobody.
const SaveUser& writer() {
    static const SaveUser user = ::geteuid() == 0 ? SaveUser{65534, 65534} : SaveUser{::geteuid(), ::getegid()};
    return user;
}

// Makes `folder` (and any missing folder above it) for the writer, with `mode`.
void make_folder_of_writer(const fs::path& folder, fs::perms mode) {
    fs::create_directories(folder);
    ::chown(folder.c_str(), writer().uid, writer().gid);
    fs::permissions(folder, mode);
}

// A scratch folder that the writer can pass through.
struct Scratch {
    Scratch() { fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec); }
    TempDir dir;
};

// Runs harbrix as the writer, with `config` as its configuration folder.
RunResult run_as_writer(const std::vector<std::string>& args, const std::string& config, RunOptions options) {
    options.config_home = config;
    if (writer().uid == ::geteuid()) return run_harbrix(args, options);
    std::vector<std::string> dropped{std::to_string(writer().uid), std::to_string(writer().gid), harbrix_binary()};
    dropped.insert(dropped.end(), args.begin(), args.end());
    return run_program(probe_binary("as_user_probe"), dropped, options);
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string created_failure(const std::string& out, const std::string& reason) {
    return "harbrix: credential " + out + " \u2014 CreateEmptyFile failed: " + reason + "\n";
}

std::string written_failure(const std::string& out, const std::string& reason) {
    return "harbrix: credential " + out + " could not be written: " + reason + "\n";
}

// A save into a new private file at `--out`.
struct NewFileSave {
    const char* name;
    // The command line, for the fake API and the path.
    std::function<std::vector<std::string>(const FakeApi& api, const std::string& out)> line;
    // The request made before the file is, if any; none is made when the file comes first.
    std::function<void(FakeApi& api)> asked_first;
    // Whether a full file system or quota fails the save itself (the reservation of the file's
    // room before the request, or the bytes after it), with the writer's text.
    bool full = true;
};

// The factor material of `verb`, whose file is made (and its room reserved) before the request.
NewFileSave factor_material(const char* name, const char* verb) {
    return {.name = name, .line = [verb](const FakeApi& api, const std::string& out) {
                return std::vector<std::string>{"--api-url", api.api_url(), "--token", "t", "--confirm", "auth",
                                                "factors",   verb,          "--out", out};
            }};
}

std::vector<NewFileSave> new_file_saves() {
    const std::string reveal = "/api/v1/c/acme/hosting/environments/env-1/configuration/secrets/app-key/reveal";
    const std::string report = "/api/v1/c/acme/hosting/environments/env-1/resource-report.csv";
    const std::string cluster = "/api/v1/platform/hosting/clusters/k-1/resource-report.csv";
    return {
        {.name = "environment secret reveal",
         .line =
             [](const FakeApi& api, const std::string& out) {
                 return args(api, {"--confirm", "environment", "secret", "reveal", "env-1", "--key", "app-key", "--out",
                                   out});
             },
         .asked_first =
             [reveal](FakeApi& api) { api.expect("POST", reveal).respond_json(200, R"({"name":"app-key","value":"v"})"); }},
        {.name = "resource-report environment",
         .line =
             [](const FakeApi& api, const std::string& out) {
                 return args(api, {"resource-report", "environment", "env-1", "--out", out});
             },
         .asked_first = [report](FakeApi& api) { api.expect("GET", report).respond(200, "a,b\n1,2\n"); }},
        {.name = "resource-report cluster",
         .line =
             [](const FakeApi& api, const std::string& out) {
                 return std::vector<std::string>{"--api-url", api.api_url(), "--token", "t", "resource-report",
                                                 "cluster", "k-1", "--out", out};
             },
         .asked_first = [cluster](FakeApi& api) { api.expect("GET", cluster).respond(200, "a,b\n1,2\n"); }},
        factor_material("auth factors recovery-codes", "recovery-codes"),
        factor_material("auth factors begin-totp", "begin-totp"),
        // The bundle's file is made before the first request; on a full file system its
        // download is what fails, which the release bundle's own tests hold.
        {.name = "environment release-bundle",
         .line =
             [](const FakeApi& api, const std::string& out) {
                 return args(api, {"environment", "release-bundle", "r1", "--environment", "env-1", "--application",
                                   "app-1", "--out", out});
             },
         .full = false},
    };
}

enum class Folder { Full, QuotaAtClose, NotWritable, Missing };

const char* folder_name(Folder folder) {
    switch (folder) {
        case Folder::Full: return "a full file system";
        case Folder::QuotaAtClose: return "a quota told only at the close";
        case Folder::NotWritable: return "a folder the user may not write";
        case Folder::Missing: return "a folder that is not there";
    }
    return "";
}

TEST(SaveFailureTexts, ANewPrivateFileThatCannotBeMadeOrWrittenNamesItsPathOnceWithTheReason) {
    for (const auto& save : new_file_saves()) {
        for (const SaveSeam seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles}) {
            for (const Folder where : {Folder::Full, Folder::QuotaAtClose, Folder::NotWritable, Folder::Missing}) {
                if ((where == Folder::Full || where == Folder::QuotaAtClose) && !save.full) continue;
                SCOPED_TRACE(std::string(save.name) + ", " + folder_name(where) +
                             (seam == SaveSeam::Machine ? "" : ", no nameless files"));
                FakeApi api;
                if (save.asked_first) save.asked_first(api);
                Scratch scratch;
                const fs::path folder = scratch.dir.path() / "saves";
                const std::string out = (where == Folder::Missing ? folder / "missing" / "saved" : folder / "saved").string();
                RunResult run;
                if (where == Folder::Full) {
                    fs::create_directories(folder);
                    auto full = run_harbrix_with_full_folder(folder, save.line(api, out), {}, save_seam_environment(seam));
                    if (auto* reason = std::get_if<std::string>(&full)) GTEST_SKIP() << *reason;
                    run = std::get<FullFolderRun>(full).run;
                    EXPECT_EQ(std::get<FullFolderRun>(full).names, std::vector<std::string>{kFullFolderFiller});
                    EXPECT_EQ(run.err, written_failure(out, kNoRoom));
                } else if (where == Folder::QuotaAtClose) {
                    fs::create_directories(folder);
                    run = run_harbrix(save.line(api, out),
                                      {.env = save_seams_environment({SaveSeam::NoFallocate, SaveSeam::QuotaAtClose, seam})});
                    EXPECT_EQ(run.err, written_failure(out, kNoQuota));
                    EXPECT_EQ(names_in(folder), std::vector<std::string>{});
                } else {
                    const auto mode = where == Folder::NotWritable ? fs::perms::owner_read | fs::perms::owner_exec
                                                                   : fs::perms::owner_all;
                    make_folder_of_writer(folder, mode);
                    const fs::path config = scratch.dir.path() / "config";
                    make_folder_of_writer(config, fs::perms::owner_all);
                    run = run_as_writer(save.line(api, out), config.string(), {.env = save_seam_environment(seam)});
                    EXPECT_EQ(run.err, created_failure(out, where == Folder::NotWritable ? kRefused : kMissing));
                    EXPECT_EQ(names_in(folder), std::vector<std::string>{});
                }
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out, "");
                api.verify();
            }
        }
    }
}

const std::string kTarget = "0b6f7c1e-3d2a-4c55-9a0e-5f1d2c3b4a59";

// An impersonation session stored as the profile "imp": the profile is locked and its
// credential's file made before the session is asked for, so a failure of either asks for none.
std::vector<std::string> store_impersonation(const FakeApi& api) {
    return {"--api-url", api.api_url(), "--token", "op-token", "--company", "acme", "--confirm", "auth",
            "impersonate", "start", "--target", kTarget, "--reason", "r", "--store-as", "imp"};
}

// `text` as a pattern that matches it alone.
std::string literal(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

// The credential's temporary: its path with the extension replaced by "tmp.<pid>.<nanoseconds>".
std::string temporary_written(const fs::path& config, const std::string& reason) {
    return literal("harbrix: credential " + (config / "imp").string()) + R"(\.tmp\.[0-9]+\.[0-9]+)" +
           literal(" could not be written: " + reason + "\n");
}

TEST(SaveFailureTexts, TheProfileStoreNamesItsPathOnceWithTheReason) {
    struct Case {
        const char* name;
        Folder where;
        // Lays out the configuration folder in the scratch folder and says where it is.
        std::function<fs::path(const fs::path& scratch)> lay_out;
        // The pattern standard error must match, for the configuration folder.
        std::function<std::string(const fs::path& config)> err;
        // What the configuration folder holds afterwards (the full file system, for a full one).
        std::vector<std::string> left;
    };
    const auto closed = fs::perms::owner_read | fs::perms::owner_exec;
    const Case cases[] = {
        // The full file system is the folder above, where the configuration folder is made.
        {"the credential in a full folder", Folder::Full,
         [](const fs::path& scratch) {
             fs::create_directories(scratch / "full");
             return scratch / "full" / "config";
         },
         [](const fs::path& config) { return temporary_written(config, kNoRoom); },
         {"config", kFullFolderFiller}},
        {"the credential in a folder the user may not write", Folder::NotWritable,
         [closed](const fs::path& scratch) {
             make_folder_of_writer(scratch / "config", fs::perms::owner_all);
             write_file(scratch / "config" / "imp.lock", "");
             ::chown((scratch / "config" / "imp.lock").c_str(), writer().uid, writer().gid);
             fs::permissions(scratch / "config", closed);
             return scratch / "config";
         },
         [](const fs::path& config) { return temporary_written(config, kRefused); },
         {"imp.lock"}},
        {"the lock in a folder the user may not write", Folder::NotWritable,
         [closed](const fs::path& scratch) {
             make_folder_of_writer(scratch / "config", closed);
             return scratch / "config";
         },
         [](const fs::path&) { return literal(std::string("harbrix: credential lock could not be opened: ") + kRefused + "\n"); },
         {}},
        {"the configuration folder under one the user may not write", Folder::NotWritable,
         [closed](const fs::path& scratch) {
             make_folder_of_writer(scratch / "closed", closed);
             return scratch / "closed" / "config";
         },
         [](const fs::path& config) {
             return literal("harbrix: config directory " + config.string() + " \u2014 EnsureDirectory failed: " +
                            kRefused + "\n");
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        const fs::path config = c.lay_out(scratch.dir.path());
        FakeApi api;
        const auto line = store_impersonation(api);
        RunResult run;
        if (c.where == Folder::Full) {
            auto full = run_harbrix_with_full_folder(config.parent_path(), line, {.config_home = config.string()});
            if (auto* reason = std::get_if<std::string>(&full)) GTEST_SKIP() << *reason;
            run = std::get<FullFolderRun>(full).run;
            EXPECT_EQ(std::get<FullFolderRun>(full).names, c.left);
        } else {
            run = run_as_writer(line, config.string(), {});
            EXPECT_EQ(fs::exists(config) ? names_in(config) : std::vector<std::string>{}, c.left);
        }
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err(config)))) << run.err;
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(api.requests().empty());
    }
}

// A credential over the profile's older, smaller one, on a share that tells its quota a file
// only at the close and keeps what that quota took of a refused upload: the new one is refused
// after the request (by its temporary's close, then by its own close in the old file's place),
// and the old one is put back, so the next command of the profile finds it whole. Only where
// even the old one is over that quota, so that it cannot be put back, is the file left holding
// what the quota took of the new one, and the failure says so.
TEST(SaveFailureTexts, ACredentialRefusedAtTheCloseIsPutBackOrSaysItCouldNotBe) {
    const std::string session =
        R"({"active":true,"companySlug":"acme","expiresAt":"2026-01-01T01:00:00Z",)"
        R"("operator":{"email":"op@example.test","emailVerified":true,"name":"op","uuid":"u-op"},)"
        R"("reason":"r","remainingSeconds":3599,"startedAt":"2026-01-01T00:00:00Z",)"
        R"("target":{"email":"bea@example.test","emailVerified":true,"name":"bea","uuid":"u-bea"},)"
        R"("uuid":"s-1"})";
    struct Case {
        const char* name;
        // The length of the old credential's access token: about 800 bytes of credential, or
        // more than the quota.
        std::size_t old_token;
        bool put_back;
    };
    const Case cases[] = {{"an old credential under the quota", 650, true},
                          {"an old credential over the quota", 5400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path config = dir.path() / "config";
        fs::create_directory(config);
        fs::permissions(config, fs::perms::owner_all);
        FakeApi api;
        const StoredCredential earlier{.api_url = api.api_url(),
                                       .expires_at = now_seconds() + 3600,
                                       .access_token = std::string(c.old_token, 'o')};
        const fs::path stored = write_signed_in_profile(config.string(), earlier, "imp");
        const std::string old = read_file(stored);
        api.expect("POST", "/api/v1/impersonation/sessions")
            .respond_json(201, R"({"accessToken":")" + std::string(6000, 'n') +
                                   R"(","expiresIn":60,"session":)" + session + "}");
        auto env = save_seams_environment({SaveSeam::NoFallocate, SaveSeam::QuotaOfAFileAtClose});
        for (auto& [name, value] : env) {
            if (name == "SAVE_SEAM_CLOSE_QUOTA_OF") value = "5000";
        }
        const RunResult run =
            run_harbrix(store_impersonation(api), {.env = env, .config_home = config.string()});
        const std::string reason = c.put_back ? std::string(kNoQuota)
                                              : std::string(kNoQuota) + "; the old content of " +
                                                    stored.string() +
                                                    " could not be put back, so it holds only the "
                                                    "first 5000 bytes of what was written of the "
                                                    "new content";
        EXPECT_TRUE(std::regex_search(run.err, std::regex(temporary_written(config, reason))))
            << run.err;
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(names_in(config), (std::vector<std::string>{"imp.json", "imp.lock"}));
        if (c.put_back) {
            EXPECT_EQ(read_file(stored), old);
        }
        api.verify();
    }
}

// What a user reads on a file system that keeps no modes. A configuration folder open to
// everyone there cannot be made private by any change of mode, which the refusal says, where on
// a file system that keeps modes it names the mode to change; and a new private file whose mode
// cannot be set at all (FAT through FUSE) says that this is what failed. Nothing is sent, and
// nothing is left behind.
TEST(SaveFailureTexts, OnAFileSystemWithoutModesTheRefusalSaysWhy) {
    const std::string kept_none = "its file system keeps no private access (the folder is mode 0777)";
    struct Case {
        const char* name;
        std::vector<SaveSeam> seams;
        const char* reason;
    };
    const Case cases[] = {
        {"a file system that keeps modes", {}, "mode 0777 allows group or other users"},
        {"a file system that keeps no modes", {SaveSeam::NoPrivateModes}, kept_none.c_str()},
        {"a file system that keeps no modes and has no nameless files",
         {SaveSeam::NoPrivateModes, SaveSeam::NoNamelessFiles},
         kept_none.c_str()},
    };
    for (const auto& c : cases) {
        for (const bool write : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (write ? ", storing a credential" : ", reading one"));
            TempDir dir;
            const fs::path config = dir.path() / "config";
            fs::create_directory(config);
            fs::permissions(config, fs::perms::all);
            FakeApi api;
            RunOptions options{.config_home = config.string()};
            if (!c.seams.empty()) options.env = save_seams_environment(c.seams);
            const auto line = write ? store_impersonation(api) : std::vector<std::string>{"whoami"};
            const RunResult run = run_harbrix(line, options);
            EXPECT_EQ(run.err, "harbrix: config directory " + config.string() + " \u2014 ValidateDirectory failed: " +
                                   c.reason + "\n");
            EXPECT_EQ(run.status, 2);
            EXPECT_TRUE(api.requests().empty());
            EXPECT_EQ(names_in(config), std::vector<std::string>{});
        }
    }

    // A file system that refuses any change of mode.
    auto no_chmod = save_seams_environment({SaveSeam::Machine});
    no_chmod.emplace_back("SAVE_SEAM_NO_CHMOD", "1");
    const std::string refused = "it could not be given mode 0600: Function not implemented";
    for (const auto& save : new_file_saves()) {
        SCOPED_TRACE(save.name);
        FakeApi api;
        if (save.asked_first) save.asked_first(api);
        TempDir dir;
        const std::string out = (dir.path() / "saved").string();
        const RunResult run = run_harbrix(save.line(api, out), {.env = no_chmod});
        EXPECT_EQ(run.err, created_failure(out, refused));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{});
        api.verify();
    }
    TempDir dir;
    const fs::path config = dir.path() / "config";
    fs::create_directory(config);
    fs::permissions(config, fs::perms::owner_all);
    FakeApi api;
    const RunResult run = run_harbrix(store_impersonation(api), {.env = no_chmod, .config_home = config.string()});
    EXPECT_TRUE(std::regex_match(run.err, std::regex(temporary_written(config, refused)))) << run.err;
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(api.requests().empty());
    EXPECT_EQ(names_in(config), std::vector<std::string>{"imp.lock"});
}

}  // namespace
}  // namespace save_failure_texts_test
}  // namespace harbrix::testing
