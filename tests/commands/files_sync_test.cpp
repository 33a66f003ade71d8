// `harbrix files pull` and `push` with --delete and --preview, which need a newer engine than
// the one Debian ships: a small fake engine stands in, recording each run's arguments and the
// engine settings it was given, and answering with a canned report and log.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace files_sync_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// Served in the access answer and expected back unchanged, both in the known_hosts file the engine
// is given and in what files connect prints.
const std::string kHostKey = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIGtra2tra2tra2tra2tra2tra2tra2tra2tra2tra2tr";

// Each run appends "run", its arguments after the fixed ones (one a line) and the engine
// settings it sees; FAKE_ENGINE_STDERR's lines go to standard error; a dry run prints the
// report; FAKE_ENGINE_INTERRUPT presses Ctrl-C at harbrix, which started it.
const std::string kFakeEngine = R"(#!/bin/sh
shift 14
{
  echo run
  for argument in "$@"; do echo "arg $argument"; done
  env | grep '^RCLONE_' | sort | sed 's/^/env /'
  if [ -n "$RCLONE_CONFIG_ENV_KNOWN_HOSTS_FILE" ]; then sed 's/^/known /' "$RCLONE_CONFIG_ENV_KNOWN_HOSTS_FILE"; fi
} >> "$FAKE_ENGINE_RECORD"
if [ "$1" = obscure ]; then read secret; echo "  obscured-$secret  "; exit 0; fi
if [ "$1" = lsjson ]; then cat "$FAKE_ENGINE_REPORT"; exit 0; fi
[ -n "$FAKE_ENGINE_STDERR" ] && [ -f "$FAKE_ENGINE_STDERR" ] && cat "$FAKE_ENGINE_STDERR" >&2
if [ -n "$FAKE_ENGINE_INTERRUPT" ]; then kill -INT "$PPID"; sleep 1; exit 1; fi
for argument in "$@"; do
  if [ "$argument" = --dry-run ]; then cat "$FAKE_ENGINE_REPORT"; exit 0; fi
done
exit "${FAKE_ENGINE_EXIT:-0}"
)";

// Puts a shell script in the engine's place in the cache, so harbrix's own checks and process
// handling run for real while nothing connects anywhere. Tests steer the script through the report
// file and FAKE_ENGINE_ variables and read back what it recorded. All runs in one test append to
// the same record, so runs().back() is the latest engine run.
class FilesSync : public ::testing::Test {
protected:
    void SetUp() override {
        const auto program = work_.path() / "cache/harbrix/rclone/1.75.2/rclone";
        write_file(program, kFakeEngine);
        fs::permissions(program, fs::perms::owner_all);
        // Taken from the text just written, so it matches the file on disk. harbrix accepts the
        // cached program by this digest.
        program_sha_ = sha256_hex(kFakeEngine);
        fs::create_directories(local());
        write_file(work_.path() / "password", "pw\n");
        // Starts out empty, so a dry run in a test that sets no report has a file to print and
        // reports no differences.
        write_file(report(), "");
    }

    // options() runs harbrix in work_ itself, so the commands say "site" and the tests expect this
    // full path.
    fs::path local() const { return work_.path() / "site"; }
    fs::path report() const { return work_.path() / "report"; }
    // The file comes into being with the first engine run. That it does not exist therefore proves
    // that the engine was not started, not even to obscure a password.
    fs::path record() const { return work_.path() / "record"; }

    // times is how many harbrix runs will read the access page from this one fake API, as each run
    // asks for it once. Port 2222 is not SSH's usual 22, which makes the known_hosts entry take
    // its [host]:port form.
    void expect_access(FakeApi& api, int times = 1) const {
        api.expect("GET", kAccess)
            .times(times)
            .respond_json(
                200,
                R"({"capabilities":{"manage":false,"view":true},"connection":{"available":true,"host":"sftp.example",)"
                R"("port":2222,"note":"","hostKeyPublic":")" +
                    kHostKey +
                    R"("},"deploymentIdentity":{"audiences":[],"canManage":false,"canRetry":false,"people":[],)"
                    R"("retirementRequested":false,"routesHeld":false,"state":"ready"},"environmentName":"Shop",)"
                    R"("environmentUuid":"env-1","passwordAuthEnabled":true,"revision":3,"sftpOnly":false,)"
                    R"("status":{"appliedGeneration":11,"explanation":null,"generation":12,"message":"Applying.",)"
                    R"("observedAt":null,"status":"reconciling"},"storedPasswordCount":0,"userCount":2})");
    }

    RunOptions options() const {
        RunOptions run;
        // The first pinned digest is all zeros and runs still succeed, since the cached program is
        // accepted by the second one. The last two entries play the part of rclone settings from
        // the user's own shell, one of them in lower case, which harbrix must not hand on to the
        // engine.
        run.env = {{"XDG_CACHE_HOME", (work_.path() / "cache").string()},
                   {"HARBRIX_TEST_COPY_ENGINE_PINS",
                    "http://127.0.0.1:9/v1.75.2\nlinux-amd64 " + std::string(64, '0') + " " + program_sha_},
                   {"FAKE_ENGINE_RECORD", record().string()},
                   {"FAKE_ENGINE_REPORT", report().string()},
                   {"RCLONE_CONFIG_ENV_HOST", "leaked.example"},
                   {"rclone_config_env_pass", "leaked"}};
        run.working_directory = work_.str();
        return run;
    }

    // Puts the global options first and the sign-in last, with the tail between them, so a tail
    // may itself begin with --json or --confirm. files connect needs no password, so its tests
    // build their commands without this.
    std::vector<std::string> command(const FakeApi& api, std::vector<std::string> tail) const {
        std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
        all.insert(all.end(), tail.begin(), tail.end());
        for (const char* extra : {"--environment", "env-1", "--user", "deploy", "--password-file"}) {
            all.emplace_back(extra);
        }
        all.push_back((work_.path() / "password").string());
        return all;
    }

    // The recorded runs, each its argument list.
    std::vector<std::vector<std::string>> runs() const {
        // A "run" line opens a new list and the "arg" lines after it fill it; "env" and "known"
        // lines are passed over. The script writes "run" before its arguments, so back() has a
        // list to add to. Its shift has already dropped the fixed arguments, which puts the
        // engine's command at index 0: run, arg obscure, arg - gives {"obscure", "-"}.
        std::vector<std::vector<std::string>> found;
        std::istringstream lines{read_file(record())};
        for (std::string line; std::getline(lines, line);) {
            if (line == "run") found.emplace_back();
            if (line.starts_with("arg ")) found.back().push_back(line.substr(4));
        }
        return found;
    }

    TempDir work_;
    std::string program_sha_;
};

TEST_F(FilesSync, TheEngineGetsItsSettingsAndTheObscuredPasswordOnly) {
    FakeApi api;
    expect_access(api);
    // env:/web reaches the engine as env:web, without the leading slash, and the relative "site"
    // as a full path.
    const auto run = run_harbrix(command(api, {"--confirm", "files", "pull", "env:/web", "site"}), options());
    EXPECT_EQ(run.status, 0) << run.err;
    const auto recorded = read_file(record());
    // The password is obscured by one run fed on standard input, then reaches the copy only
    // in its obscured form; the user's own RCLONE_ settings reach neither.
    EXPECT_EQ(runs(), (std::vector<std::vector<std::string>>{
                          {"obscure", "-"},
                          {"copy", "env:web", local().string(), "--check-first", "--filter", "- .git/**", "--filter",
                           "- wp-content/cache/**", "--filter", "- .harbrix/**"}}));
    EXPECT_EQ(recorded.find("leaked"), std::string::npos);
    EXPECT_EQ(recorded.find("env RCLONE_CONFIG_ENV_PASS=pw"), std::string::npos);
    // The fake engine prints the obscured password with two blanks on either side and a line
    // break, and the value expected here has none of them, so this also shows that the output is
    // trimmed.
    EXPECT_NE(recorded.find("env RCLONE_CONFIG_ENV_PASS=obscured-pw\n"), std::string::npos);
    EXPECT_NE(recorded.find("env RCLONE_CONFIG_ENV_HOST=sftp.example\n"), std::string::npos);
    EXPECT_NE(recorded.find("env RCLONE_CONFIG_ENV_PORT=2222\n"), std::string::npos);
    // A password is given, so the agent is switched off explicitly and is not left to the engine's
    // own choice.
    EXPECT_NE(recorded.find("env RCLONE_CONFIG_ENV_KEY_USE_AGENT=false\n"), std::string::npos);
    // The "known" lines are the content of the known_hosts file as the engine saw it while
    // running. This ties the host, the port and the served key together in one entry.
    EXPECT_NE(recorded.find("known [sftp.example]:2222 " + kHostKey + "\n"), std::string::npos);
    EXPECT_EQ(run.out, "Pull env:/web into " + local().string() +
                           ": add and update files; nothing is deleted. Left out: .git, wp-content/cache, .harbrix.\n"
                           "Completed.\n");
    api.verify();
}

TEST_F(FilesSync, ADeleteRunIsBoundByItsPreview) {
    // 150 deletions lie above the default limit of 100. In the report "-" marks a file to delete,
    // "+" one to add, "*" one to update and "=" one that is the same on both sides.
    std::string lines;
    for (int i = 0; i < 150; ++i) lines += "- old/" + std::to_string(i) + "\n";
    write_file(report(), "+ new.txt\n* changed.txt\n= same.txt\n" + lines);
    struct Case {
        std::vector<std::string> extra;
        bool synced;
    };
    // With no option the limit of 100 refuses the 150 deletions. A limit of exactly 150 lets them
    // through, so the limit itself is still allowed, and 500 leaves room to spare.
    const Case cases[] = {{{}, false}, {{"--max-delete", "150"}, true}, {{"--max-delete", "500"}, true}};
    for (const auto& c : cases) {
        // Clears what the case before recorded, so the indexes below count this case alone: 0
        // obscures the password, 1 is the preview and 2 the sync.
        fs::remove(record());
        FakeApi api;
        expect_access(api);
        std::vector<std::string> tail{"--json", "--confirm", "files", "pull", "env:/web", "site", "--delete"};
        tail.insert(tail.end(), c.extra.begin(), c.extra.end());
        const auto run = run_harbrix(command(api, tail), options());
        const auto document = ordered_json::parse(run.out);
        const auto& result = document["result"];
        const auto recorded = runs();
        // Ends the test if the preview did not run, since the lines below index into the list.
        ASSERT_GE(recorded.size(), 2U);
        // The preview runs the same sync with the same filters but with --dry-run, and --combined
        // - has it print its report on standard output, where harbrix reads it.
        EXPECT_EQ(recorded[1], (std::vector<std::string>{"sync", "env:web", local().string(), "--dry-run",
                                                         "--check-first", "--combined", "-", "--filter", "- .git/**",
                                                         "--filter", "- wp-content/cache/**", "--filter",
                                                         "- .harbrix/**"}));
        EXPECT_EQ(result["preview"]["adds"], ordered_json::array({"new.txt"}));
        EXPECT_EQ(result["preview"]["deletes"].size(), 150U);
        if (!c.synced) {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(result["outcome"], "too-many-deletes");
            EXPECT_EQ(result["message"],
                      "This would delete 150 files, more than --max-delete 100. Nothing was changed; check --preview, "
                      "then pass --max-delete 150 to allow it.");
            // Just the password run and the preview: the refusal comes before any engine run that
            // could change files.
            EXPECT_EQ(recorded.size(), 2U);
        } else {
            EXPECT_EQ(run.status, 0) << run.err;
            ASSERT_EQ(recorded.size(), 3U);
            const auto& sync = recorded[2];
            ASSERT_GE(sync.size(), 8U);
            // The engine is held to the 150 deletions the preview counted, also in the case that
            // allowed 500. If more files vanish from the environment between the two runs, the
            // engine's own limit stops the sync before it deletes more than was previewed.
            EXPECT_EQ(std::vector<std::string>(sync.begin(), sync.begin() + 6),
                      (std::vector<std::string>{"sync", "env:web", local().string(), "--check-first", "--max-delete",
                                                "150"}));
            EXPECT_EQ(sync[6], "--backup-dir");
            // Deleted files are kept beside the folder, in site.harbrix-deleted/, and not inside
            // it, where the sync would come across them. The part after the slash differs from run
            // to run and is left open.
            EXPECT_TRUE(sync[7].starts_with(local().string() + ".harbrix-deleted/")) << sync[7];
            // The user is told the very folder the engine was given, so the kept files can be
            // found again.
            EXPECT_EQ(result["backupDir"], sync[7]);
        }
        api.verify();
    }
}

TEST_F(FilesSync, PushPreviewListsWithoutChangingAndKeepsWpConfigOut) {
    write_file(report(), "+ a.txt\n- only-there.txt\n");
    FakeApi api;
    expect_access(api);
    // A preview changes nothing, so it runs without --confirm.
    const auto run = run_harbrix(command(api, {"files", "push", "site", "env:/web", "--preview", "--backup-dir", "b"}),
                                 options());
    EXPECT_EQ(run.status, 0) << run.err;
    // Without --delete a file found only at the destination is not counted as a deletion: the "-"
    // line gives 0 to delete and 1 only at the destination, and it is not listed by name.
    EXPECT_EQ(run.out,
              "  1 to add, 0 to update, 0 to delete, 1 only at the destination (kept; --delete removes them)\n"
              "    + a.txt\n"
              "Completed.\n");
    // The preview runs sync although a push without --delete removes nothing, because that is what
    // brings the destination's extra files into the report. A push also leaves out wp-config.php,
    // a filter that the pull tests above do not have.
    EXPECT_EQ(runs().back(),
              (std::vector<std::string>{"sync", local().string(), "env:web", "--dry-run", "--check-first", "--combined",
                                        "-", "--filter", "- .git/**", "--filter", "- wp-content/cache/**", "--filter",
                                        "- .harbrix/**", "--filter", "- wp-config.php"}));
    api.verify();
}

TEST_F(FilesSync, ChecksOfThePlanComeBeforeAnythingIsSent) {
    struct Case {
        std::vector<std::string> tail;
        std::string err;
    };
    // Each case breaks one rule about the two sides or the backup folder. site/keep is refused
    // because the kept files would land in the very folder the pull is bringing into line with the
    // environment.
    const Case cases[] = {
        {{"files", "pull", "env:/web", "env:/x"},
         "pull copies from the environment to this computer: harbrix files pull env:/path ./folder\n"},
        {{"files", "push", "env:/x", "env:/web"},
         "push copies from this computer to the environment: harbrix files push ./folder env:/path\n"},
        {{"files", "push", "missing", "env:/web"}, "PLACEHOLDER"},
        {{"--confirm", "files", "pull", "env:/web", "site", "--backup-dir", "b"},
         "--backup-dir applies only to pull --delete.\n"},
        {{"--confirm", "files", "pull", "env:/web", "site", "--delete", "--backup-dir", "site/keep"},
         "--backup-dir must be outside the folder the pull writes into.\n"},
    };
    for (const auto& c : cases) {
        // No access page is expected, since these answers have to come before anything is asked of
        // the platform.
        FakeApi api;
        const auto run = run_harbrix(command(api, c.tail), options());
        EXPECT_EQ(run.status, 2);
        // The message for the missing folder begins with its full path, which is put together here
        // from the test's own folder.
        const auto expected = c.err == "PLACEHOLDER"
                                  ? (work_.path() / "missing").string() + " is not a folder on this computer.\n"
                                  : c.err;
        EXPECT_EQ(run.err, "harbrix: " + expected);
        api.verify();
    }
    // A sibling whose name merely begins with the folder's is outside it; a dry run sends nothing.
    FakeApi api;
    // The backup folder is /…/site-keep and the target /…/site, so comparing the two as plain text
    // would wrongly find one inside the other. "web" without env: is still read as the environment
    // side.
    const auto run = run_harbrix(
        command(api, {"--dry-run", "files", "pull", "web", "site", "--delete", "--backup-dir", "site-keep"}), options());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Would: Pull env:/web into " + local().string() +
                           ": add and update files, and delete local files the environment does not have, keeping "
                           "them and replaced files in a dated folder under " +
                           (work_.path() / "site-keep").string() +
                           ". Left out: .git, wp-content/cache, .harbrix.\nNothing was sent (--dry-run).\n");
    // With no record the engine was never started, so even the password was left alone.
    EXPECT_FALSE(fs::exists(record()));
    api.verify();
}


TEST_F(FilesSync, TwoWaySyncLinksTheFolderAndPassesItsArguments) {
    FakeApi api;
    // Both syncs below use this fake API, and each reads the access page once.
    expect_access(api, 2);
    const auto first = run_harbrix(command(api, {"--confirm", "files", "sync", "env:/web", "site", "--two-way"}), options());
    EXPECT_EQ(first.status, 0) << first.err;
    const auto state = local().string() + "/.harbrix/sync";
    // The local folder comes first, which makes it the engine's Path1 and the environment its
    // Path2; the preview test below depends on that. No listings exist yet, so --resync is added,
    // with the newer file winning.
    EXPECT_EQ(runs().back(),
              (std::vector<std::string>{"bisync", local().string(), "env:web", "--workdir", state, "--resilient",
                                        "--recover", "--max-lock", "2m", "--max-delete", "50", "--color", "NEVER",
                                        "--resync", "--resync-mode", "newer", "--filter", "- .git/**", "--filter",
                                        "- wp-content/cache/**", "--filter", "- .harbrix/**", "--filter",
                                        "- wp-config.php"}));
    // The link is written by harbrix and records which environment and folder this local folder
    // belongs to. The path is stored without its leading slash, the way the engine is given it.
    EXPECT_EQ(read_file(local() / ".harbrix/link.json"), "{\n  \"environment\": \"env-1\",\n  \"path\": \"web\"\n}\n");
    EXPECT_EQ(first.out, "Sync " + local().string() +
                             " and env:/web both ways: copy each side's missing and newer files to the other, deleting "
                             "nothing. A file changed on both sides keeps both copies. Refuses to delete more than 50% "
                             "of either side. Left out: .git, wp-content/cache, .harbrix, wp-config.php.\nCompleted.\n");

    // Once both listings are there, a later run carries the changes and passes no --resync.
    write_file(local() / ".harbrix/sync/x.path1.lst", "");
    write_file(local() / ".harbrix/sync/x.path2.lst", "");
    // Both names look like copies the engine keeps after a conflict, but .git is left out of the
    // sync, so only notes.conflict1 may be reported below.
    write_file(local() / "notes.conflict1", "");
    write_file(local() / ".git/old.conflict2", "");
    // "050" has to be read as the decimal number 50 and handed on as "50"; read as octal it would
    // be 40.
    const auto later = run_harbrix(
        command(api, {"--json", "--confirm", "files", "sync", "web", "site", "--two-way", "--max-delete-percent", "050",
                      "--with-wp-config"}),
        options());
    EXPECT_EQ(later.status, 0) << later.err;
    const auto arguments = runs().back();
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--resync"), 0);
    EXPECT_EQ(arguments[10], "50");
    // The first sync had 24 arguments. --resync, --resync-mode and newer are gone, and
    // --with-wp-config takes away one --filter and its pattern: 24 - 3 - 2 = 19.
    EXPECT_EQ(arguments.size(), 19U);
    const auto document = ordered_json::parse(later.out);
    EXPECT_EQ(document["result"]["conflicts"], ordered_json::array({"notes.conflict1"}));
    api.verify();
}

TEST_F(FilesSync, TwoWaySyncRefusesALinkAtItsStateFolders) {
    // A link planted at either folder would put the link file and the engine's listings
    // wherever it points; the run stops before the engine is started.
    for (const std::string planted : {".harbrix", ".harbrix/sync"}) {
        // The length of the planted name, 8 or 13, gives each turn its own target folder without
        // putting a slash in its name.
        const auto elsewhere = work_.path() / ("elsewhere-" + std::to_string(planted.size()));
        fs::create_directories(elsewhere);
        // Removes what the turn before planted. remove_all takes away a link itself and does not
        // follow it, so the other folder stays.
        fs::remove_all(local() / ".harbrix");
        // For the inner link a real .harbrix has to be there first, so that the sync folder is the
        // one part of the path that is a link.
        if (planted != ".harbrix") fs::create_directories(local() / ".harbrix");
        fs::create_directory_symlink(elsewhere, local() / planted);
        FakeApi api;
        expect_access(api);
        const auto run = run_harbrix(command(api, {"--confirm", "files", "sync", "env:/web", "site", "--two-way"}), options());
        EXPECT_EQ(run.status, 2) << planted;
        EXPECT_EQ(run.err, "harbrix: Cannot keep the sync state in " + local().string() + "/.harbrix: " +
                               (local() / planted).string() + " is a symbolic link; refusing to use it.\n");
        EXPECT_TRUE(fs::is_empty(elsewhere)) << planted;
        // A run that obscured the password may have been recorded before the refusal, so the check
        // rules out bisync and not engine runs as such. Testing for an empty list first keeps the
        // index valid.
        for (const auto& arguments : runs()) EXPECT_TRUE(arguments.empty() || arguments[0] != "bisync") << planted;
        api.verify();
    }
}

TEST_F(FilesSync, TwoWayRefusalsAndEngineStops) {
    // The folder is already linked to env-2 while the command names env-1. Going on would mix two
    // environments in one folder.
    write_file(local() / ".harbrix/link.json", R"({"environment":"env-2","path":"web"})");
    FakeApi api;
    auto run = run_harbrix(command(api, {"--confirm", "files", "sync", "env:/web", "site", "--two-way"}), options());
    // A folder linked elsewhere is an answer on standard output with status 1. A link file that
    // cannot be read, below, is an error on standard error with status 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, local().string() +
                           " already syncs with env:/web in environment env-2. Nothing was changed; sync this "
                           "environment folder into another local folder.\n");
    // This is well-formed JSON, but it lacks the environment and path a link must have, so it
    // counts as unreadable and not as an unlinked folder.
    write_file(local() / ".harbrix/link.json", "{}");
    run = run_harbrix(command(api, {"--confirm", "files", "sync", "env:/web", "site", "--two-way"}), options());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("harbrix: " + local().string() + "/.harbrix/link.json cannot be read: ")) << run.err;
    // The link file is read by our own reader, with its UTF-8 check and nesting budget.
    const std::pair<std::string, std::string> unreadable_links[] = {
        {"{\"environment\":\"\xff\",\"path\":\"web\"}", "invalid unicode code point at line 1 column 18"},
        {std::string(200, '[') + std::string(200, ']'), "recursion limit exceeded at line 1 column 128"},
    };
    for (const auto& [bytes, why] : unreadable_links) {
        write_file(local() / ".harbrix/link.json", bytes);
        run = run_harbrix(command(api, {"--confirm", "files", "sync", "env:/web", "site", "--two-way"}), options());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + local().string() + "/.harbrix/link.json cannot be read: " + why + ".\n");
    }
    // Without the link file, the answers below depend on the arguments alone.
    fs::remove(local() / ".harbrix/link.json");
    struct Check {
        std::vector<std::string> tail;
        std::string err;
    };
    // A sync without --two-way is refused with a pointer to the one-way commands. The local side
    // has to come second and has no env: prefix. 101 is out of range, and +5 is refused although
    // its value would fit, because a sign is not part of a whole number here.
    const Check checks[] = {
        {{"files", "sync", "site", "env:/web"},
         "files sync changes both sides, so it needs --two-way. To copy one way, use files pull or files push.\n"},
        {{"files", "sync", "web", "env:/site", "--two-way"},
         "Name the environment folder first, then the folder on this computer: harbrix files sync env:/path ./folder "
         "--two-way\n"},
        {{"files", "sync", "web", "site", "--two-way", "--max-delete-percent", "101"},
         "--max-delete-percent must be a whole number from 0 to 100.\n"},
        {{"files", "sync", "web", "site", "--two-way", "--max-delete-percent", "+5"},
         "--max-delete-percent must be a whole number from 0 to 100.\n"},
    };
    for (const auto& c : checks) {
        run = run_harbrix(command(api, c.tail), options());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + c.err);
    }
    // Up to this point the fake API was given no expectations: the refusals came from the link
    // file and the arguments, before the access page was needed.
    api.verify();

    struct Stop {
        std::string log;
        std::string outcome;
    };
    // harbrix tells these stops apart by the text of the engine's JSON log, since both come with
    // the same exit status 2. A change in that wording would have to be followed in harbrix and
    // here.
    const Stop stops[] = {
        {R"({"level":"error","msg":"Bisync aborted. Must run --resync to recover."})", "needs-resync"},
        {R"({"level":"error","msg":"too many deletes - Path2 count 10 exceeds 50% of 12"})", "too-many-deletes"},
    };
    for (const auto& stop : stops) {
        write_file(work_.path() / "stderr", stop.log + "\n");
        FakeApi stop_api;
        expect_access(stop_api);
        auto stop_options = options();
        // The script prints this file after its obscure branch has exited, so the password run
        // stays quiet and only the sync shows the error.
        stop_options.env.emplace_back("FAKE_ENGINE_STDERR", (work_.path() / "stderr").string());
        stop_options.env.emplace_back("FAKE_ENGINE_EXIT", "2");
        run = run_harbrix(command(stop_api, {"--json", "--confirm", "files", "sync", "web", "site", "--two-way"}),
                          stop_options);
        // A stop that harbrix recognises is an outcome with status 1, whatever status the engine
        // itself ended with.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(ordered_json::parse(run.out)["result"]["outcome"], stop.outcome);
        stop_api.verify();
    }
}

TEST_F(FilesSync, TwoWayPreviewWritesNothingAndCtrlCStopsARun) {
    // The log names the side on which a change was found: Path1 is the local folder and Path2 the
    // environment.
    write_file(work_.path() / "stderr",
               R"({"level":"notice","msg":"- Path2    File changed: time (newer)    - a.txt"})"
               "\n"
               R"({"level":"notice","msg":"- Path1    File is new    - b.txt"})"
               "\n");
    FakeApi api;
    expect_access(api, 2);
    auto preview_options = options();
    preview_options.env.emplace_back("FAKE_ENGINE_STDERR", (work_.path() / "stderr").string());
    auto run = run_harbrix(command(api, {"files", "sync", "web", "site", "--two-way", "--preview"}), preview_options);
    EXPECT_EQ(run.status, 0) << run.err;
    // The changed a.txt was found on Path2 and is listed under "environment", and the new b.txt on
    // Path1 is listed under "here". The totals add up both sides.
    EXPECT_EQ(run.out, "  1 to add, 1 to update, 0 to delete\n    + here: b.txt\n    * environment: a.txt\nCompleted.\n");
    EXPECT_EQ(runs().back().back(), "--dry-run");
    // A preview leaves neither a link file nor a state folder behind, so it does not commit the
    // folder to this environment.
    EXPECT_FALSE(fs::exists(local() / ".harbrix"));

    auto interrupt_options = options();
    // The script sends SIGINT to its parent process, harbrix, waits a second and exits 1. The
    // password run returns before that point, so it is the sync that gets interrupted.
    interrupt_options.env.emplace_back("FAKE_ENGINE_INTERRUPT", "1");
    run = run_harbrix(command(api, {"--confirm", "files", "sync", "web", "site", "--two-way"}), interrupt_options);
    // The interruption is reported as such and not as an engine failure, although the engine exits
    // with 1 as well.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.ends_with(
        "Stopped by Ctrl-C; the copy engine stopped first. Files already done stay. Run the same command again to "
        "finish; files already done are skipped.\n"))
        << run.out;
    api.verify();
}

TEST_F(FilesSync, MountRunsUntilCtrlCAndWantsAnEmptyFolder) {
    fs::create_directories(work_.path() / "mnt");
    FakeApi api;
    expect_access(api);
    // Ctrl-C is the ordinary way to end a mount, so the same interruption that makes a sync exit 1
    // has to give 0 here.
    auto interrupt_options = options();
    interrupt_options.env.emplace_back("FAKE_ENGINE_INTERRUPT", "1");
    auto run = run_harbrix(command(api, {"files", "mount", "env:/web", "mnt"}), interrupt_options);
    const auto mountpoint = (work_.path() / "mnt").string();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Mounting env:/web read-only at " + mountpoint + ". Press Ctrl-C to unmount.\n");
    EXPECT_EQ(run.out, "Unmounted " + mountpoint + ".\n");
    // The mount is read-only, which fits with its running without --confirm.
    EXPECT_EQ(runs().back(), (std::vector<std::string>{"mount", "env:web", mountpoint, "--read-only",
                                                       "--dir-cache-time", "30s"}));
    api.verify();

    // A single hidden file is enough to make the folder count as not empty; a check that passed
    // over dot files would mount on top of it.
    write_file(work_.path() / "mnt/.hidden", "");
    for (const char* folder : {"mnt", "missing"}) {
        // No access page is expected, so the folder has to be judged before the platform is asked.
        FakeApi refused_api;
        run = run_harbrix(command(refused_api, {"files", "mount", "env:/web", folder}), options());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "harbrix: " + (work_.path() / folder).string() +
                               " must be an empty folder that already exists, to mount into.\n");
        refused_api.verify();
    }
}

TEST_F(FilesSync, ConnectPrintsSettingsWithoutAnyPassword) {
    FakeApi api;
    // Two of the three runs below read the access page. The last is refused for its user name
    // before it gets that far.
    expect_access(api, 2);
    const std::vector<std::string> base{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
    // Copies the common options for each command. command() is not used here because it would add
    // a password file, which connect has no need of.
    auto with = [&](std::vector<std::string> tail) {
        auto all = base;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    auto run = run_harbrix(with({"files", "connect", "--environment", "env-1", "--user", "deploy"}), options());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Add this line to ~/.ssh/known_hosts, so ssh and rclone check the environment's host key:\n\n"
              "[sftp.example]:2222 " + kHostKey + "\n\n"
              "Add this to ~/.ssh/config:\n\n"
              "Host hosting-env-1\n  HostName sftp.example\n  Port 2222\n  User deploy\n"
              "  # Signs in with your SSH agent; to use a key file instead, add: IdentityFile <path>\n"
              "  StrictHostKeyChecking yes\n\n"
              "Add this to rclone's config file (`rclone config file` shows where it is):\n\n"
              "[hosting-env-1]\ntype = sftp\nhost = sftp.example\nport = 2222\nuser = deploy\nkey_use_agent = true\n"
              "known_hosts_file = ~/.ssh/known_hosts\nshell_type = none\n\n"
              "No password is printed: these sign in with your SSH agent. Then: sftp hosting-env-1, or rclone lsf "
              "hosting-env-1:\n");
    run = run_harbrix(with({"--json", "files", "connect", "--environment", "env-1", "--user", "deploy", "--key-file",
                            "keys/id"}),
                      options());
    EXPECT_EQ(run.status, 0) << run.err;
    const auto connection = ordered_json::parse(run.out)["connection"];
    // A relative key file is made absolute against the working directory, because the printed
    // settings will be read from somewhere else.
    EXPECT_EQ(connection["keyFile"], (work_.path() / "keys/id").string());
    EXPECT_EQ(connection["port"], 2222);
    // Printing the settings takes only the access page, so after two successful runs the engine
    // has still not been started.
    EXPECT_FALSE(fs::exists(record()));

    // The user name goes into the ssh_config block as it is, so a line break in it would add a
    // line of its own, here a ProxyCommand that ssh would run. It is refused before any settings
    // are printed.
    run = run_harbrix(with({"files", "connect", "--environment", "env-1", "--user", "deploy\nProxyCommand x"}),
                      options());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    api.verify();
}

// The engine's listing is read by our own reader: one it refuses (nesting beyond the budget,
// text that is not UTF-8) has no rows, as any listing that is not an array.
TEST_F(FilesSync, ListingsTheReaderRefusesHaveNoRows) {
    // 200 levels go past the reader's nesting budget, and the text is otherwise well-formed, so
    // the depth is the only ground for refusing it.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The first listing is the control: the same kind of row is shown when nothing is wrong with
    // the text. In the second the deep value sits in a field the listing does not show, yet it
    // costs the whole listing and not just that field.
    const std::pair<std::string, std::string> cases[] = {
        {R"([{"Path":"a.txt","IsDir":false,"Size":6,"ModTime":"t"}])", "  file  6  a.txt\n"},
        {R"([{"Path":"a.txt","IsDir":false,"Size":6,"Tiers":)" + deep + "}]", "The folder is empty.\n"},
        {"[{\"Path\":\"\xff.txt\",\"IsDir\":false,\"Size\":6}]", "The folder is empty.\n"},
    };
    for (const auto& [listing, text] : cases) {
        // For lsjson the fake engine prints the report file as it stands, so the bytes reach
        // harbrix's reader unchanged.
        write_file(report(), listing);
        FakeApi api;
        expect_access(api);
        const auto run = run_harbrix(command(api, {"files", "ls", "env:/web"}), options());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, text) << listing.substr(0, 60);
        api.verify();
    }
}

// The printed ssh_config block is read back by the real ssh: a key file path with blanks,
// quotes or backslashes reaches it whole, and a plain path is printed as it is.
TEST_F(FilesSync, ConnectQuotesKeyFilesAsSshReadsThem) {
    // The plain path must appear without quotes and the one with blanks inside double quotes. The
    // third has a single quote, a tab, double quotes and a backslash; its empty line means that no
    // spelling is prescribed and ssh's reading alone decides.
    const std::pair<std::string, std::string> cases[] = {
        {"keys/id", "  IdentityFile " + (work_.path() / "keys/id").string()},
        {"my keys/id key", "  IdentityFile \"" + (work_.path() / "my keys/id key").string() + "\""},
        {"keys/it's\ta \"b\"\\c", ""},
    };
    for (const auto& [key_file, line] : cases) {
        FakeApi api;
        expect_access(api);
        auto run = run_harbrix({"--json", "--api-url", api.api_url(), "--token", "t", "--company", "acme", "files",
                                "connect", "--environment", "env-1", "--user", "deploy", "--key-file", key_file},
                               options());
        // Ends the test on failure, because the next line parses the output and takes the block
        // out of it.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string block = ordered_json::parse(run.out)["connection"]["sshConfig"];
        if (!line.empty()) {
            // The line breaks on both sides make this match a whole line of the block, so a path
            // with something added to it would not pass.
            EXPECT_NE(block.find("\n" + line + "\n"), std::string::npos) << block;
        }
        const auto config = work_.path() / "ssh_config";
        write_file(config, block + "\n");
        // -G makes ssh print the settings it worked out for the host and exit without connecting,
        // and -F has it read this file in place of the user's own configuration.
        const auto read_back = run_program("/usr/bin/ssh", {"-G", "-F", config.string(), "hosting-env-1"});
        EXPECT_EQ(read_back.status, 0) << read_back.err;
        // ssh prints its keywords in lower case and the path with the quoting removed, so the
        // unquoted path is what has to come back.
        EXPECT_NE(read_back.out.find("\nidentityfile " + (work_.path() / key_file).string() + "\n"),
                  std::string::npos)
            << block << "\n" << read_back.err;
        api.verify();
    }
}

}  // namespace
}  // namespace files_sync_test
}  // namespace harbrix::testing
