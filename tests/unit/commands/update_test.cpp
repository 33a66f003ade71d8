// The update command in process: the running copy placed through HARBRIX_ENTRY inside fake
// global trees, fake npm, pnpm, yarn and bun scripts on the command's PATH, and a registry
// served on the loopback interface.

#include "cli/tree/update.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "commands/update/installed.hpp"
#include "commands/update/manager.hpp"
#include "commands/update/query.hpp"
#include "commands/update/registry.hpp"
#include "commands/update/update.hpp"
#include "output/answer.hpp"
#include "support/fake_api.hpp"
#include "support/manual_clock.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"
#include "support/test_files.hpp"

namespace harbrix::update {
namespace update_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FakeApi;
using testing::QuickClock;
using testing::TempDir;
using testing::TestContext;

// Runs the update command from start to finish without touching a real package manager or
// registry. Each test lays out an install tree, points HARBRIX_ENTRY at a file in it, writes shell
// scripts that stand in for the tools, and queues the registry's answer. The command then places
// the copy, asks for the latest version and perhaps installs, and the test compares its exact
// text, its exit kind and the shared call log. UpdateRunTest adds an install that leaves a
// launcher behind. The plain tests at the end cover the helpers for queries, versions, command
// lines and paths.
void write_file(const fs::path& path, const std::string& text, bool executable = false) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // The stream above is already closed, which matters because Linux refuses to execute a file
    // that is still open for writing. Only the owner gets the execute bit, and without it the PATH
    // lookup passes the script over.
    if (executable)
        fs::permissions(path,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

// The slash between scope and name is sent as %2F, so the registry sees the whole package name as
// one path segment.
constexpr const char* kLatestPath = "/@velmora%2Fharbrix/latest";

// Holds one temporary tree, one registry and one clock for each test. The context is declared last
// because it is built from the streams, environment and clock declared before it.
class UpdateTest : public ::testing::Test {
  protected:
    UpdateTest() {
        fs::create_directories(bin());
        // Only the fake folder is on PATH, so a tool that a test does not write counts as missing,
        // even on a machine where npm is installed.
        test.env().set("PATH", bin().string());
        test.env().set("HOME", (root() / "home").string());
        test.env().set("HARBRIX_TEST_UPDATE_REGISTRY", registry.base_url());
    }

    [[nodiscard]] fs::path root() const { return dir.path(); }
    [[nodiscard]] fs::path bin() const { return dir.path() / "bin"; }
    // All fake tools append to this one file, so it shows the order of calls across tools. It does
    // not exist until the first call, and calls() then reads as empty text.
    [[nodiscard]] fs::path log() const { return dir.path() / "calls.log"; }

    // A fake package manager: it logs "<name> <args>" and then runs `cases`, the arms of a
    // `case "$*" in` (an unknown call exits 3).
    void tool(const std::string& name, const std::string& cases) {
        // The arguments are joined by blanks and matched as one string, so an arm such as 'root
        // -g' fits only that exact call. The caller closes each arm with `;;`. Logging comes
        // before the match, so even an unknown call leaves a trace.
        write_file(bin() / name,
                   "#!/bin/sh\necho \"" + name + " $*\" >> '" + log().string() +
                       "'\ncase \"$*\" in\n" + cases + "\n*) exit 3 ;;\nesac\n",
                   true);
    }

    // A launcher that logs its call and prints `output`.
    void launcher(const fs::path& path, const std::string& output) {
        // The output becomes the format string of a shell printf, so a backslash and n in it turn
        // into a line end, and a percent sign would be read as a directive.
        write_file(path,
                   "#!/bin/sh\necho \"launcher $*\" >> '" + log().string() + "'\nprintf '" +
                       output + "'\n",
                   true);
    }

    // The running copy, as an existing file under the temporary folder.
    fs::path entry(const fs::path& relative) {
        // The file stays empty because only its place matters: the folders in `relative` decide
        // the install method and the package name that the command works out.
        const fs::path path = root() / relative;
        write_file(path, "");
        test.env().set("HARBRIX_ENTRY", path.string());
        return path;
    }

    void latest(const std::string& version) {
        // Queue this before each run that gets as far as the registry; a copy that cannot be
        // placed stops before asking.
        registry.expect("GET", kLatestPath)
            .respond_json(200, R"({"name":"@velmora/harbrix","version":")" + version +
                                   R"(","dist":{"tarball":"t"}})");
    }

    // Uses the fixture's own context, so output adds up over several runs in one test. Tests that
    // compare whole output for each case build a fresh TestContext for it.
    Status run(bool check = false, bool json = false, bool dry_run = false) {
        GlobalOptions globals;
        globals.json = json;
        globals.dry_run = dry_run;
        cli::Update args;
        args.check = check;
        return run_update(context, globals, args);
    }

    [[nodiscard]] std::string calls() const { return testing::read_file(log()); }

    TempDir dir;
    FakeApi registry;
    TestContext test;
    // Each poll lets a moment of real time pass, so a tool that answers at once is seen to
    // answer, and a 2-second limit costs half a second.
    QuickClock clock{4};
    // Shares the fixture's environment object, so a variable that a test sets later is still seen
    // by the command.
    platform::Context context{test.context().out, test.context().err, test.context().in, test.env(),
                              clock};
};

// Lies inside the folder that npm_root_arm reports, and that is what makes this copy a global npm
// install.
constexpr const char* kNpmGlobal = "global/lib/node_modules/@velmora/harbrix/bin/harbrix";

std::string npm_root_arm(const fs::path& root) {
    return "'root -g') echo '" + (root / "global/lib/node_modules").string() + "' ;;";
}

// Where each package manager keeps its global packages, and the command the dry run names.
TEST_F(UpdateTest, EachKindInstalledGloballyIsDescribedByADryRun) {
    struct Case {
        std::string name;
        std::string entry;
        std::string tool;
        std::string arms;  // the tool's answers; ROOT stands for the temporary folder
        std::string method;
        std::string package;
        std::string command;
        bool home = true;
    };
    // The tools answer with stray blanks or a trailing slash, which must not spoil the match. Bun
    // names its bin folder, and the global tree is found beside it: opt/.bun/bin leads to
    // opt/.bun/install/global. With no arms bun exits 3, and HOME supplies the folder. When
    // packages are nested, the innermost one is updated, here @acme/tool-x.
    const std::vector<Case> cases = {
        {"npm", kNpmGlobal, "npm", "'root -g') echo 'ROOT/global/lib/node_modules/' ;;", "npm",
         "@velmora/harbrix", "npm i -g @velmora/harbrix@latest"},
        {"pnpm",
         "pnpm/global/5/.pnpm/@velmora+harbrix@1.0.0/node_modules/@velmora/harbrix/bin/harbrix",
         "pnpm", "'root -g') echo ' ROOT/pnpm/global/5 ' ;;", "pnpm", "@velmora/harbrix",
         "pnpm add -g @velmora/harbrix@latest"},
        {"yarn", "yarn/global/node_modules/@velmora/harbrix/bin/harbrix", "yarn",
         "'global dir') echo 'ROOT/yarn/global' ;;", "yarn", "@velmora/harbrix",
         "yarn global add @velmora/harbrix@latest"},
        {"bun beside its bin folder",
         "opt/.bun/install/global/node_modules/@velmora/harbrix/bin/harbrix", "bun",
         "'pm bin -g') echo 'ROOT/opt/.bun/bin' ;;", "bun", "@velmora/harbrix",
         "bun add -g @velmora/harbrix@latest", false},
        {"bun under HOME", "home/.bun/install/global/node_modules/@velmora/harbrix/bin/harbrix",
         "bun", "", "bun", "@velmora/harbrix", "bun add -g @velmora/harbrix@latest"},
        {"another package that carries it",
         "global/lib/node_modules/@velmora/harbrix/node_modules/@acme/tool-x/bin/h", "npm",
         "'root -g') echo 'ROOT/global/lib/node_modules' ;;", "npm", "@acme/tool-x",
         "npm i -g @acme/tool-x@latest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log());
        std::string arms = c.arms;
        // Replaces every ROOT in turn, searching from the start each time until none is left.
        for (std::size_t at; (at = arms.find("ROOT")) != std::string::npos;)
            arms.replace(at, 4, root().string());
        tool(c.tool, arms);
        // With HOME empty, Bun's own answer is the only way left to find its global tree.
        if (!c.home)
            test.env().set("HOME", "");
        entry(c.entry);
        std::string path = "/" + c.package + "/latest";
        // The search starts at index 1 to skip the leading slash, so "/@acme/tool-x/latest"
        // becomes "/@acme%2Ftool-x/latest" and the slash before "latest" stays.
        if (c.package.front() == '@')
            path.replace(path.find('/', 1), 1, "%2F");
        registry.expect("GET", path).respond_json(200, R"({"version":"1.1.0"})");

        TestContext fresh;
        platform::Context quiet{fresh.context().out, fresh.context().err, fresh.context().in,
                                test.env(), clock};
        GlobalOptions globals;
        globals.dry_run = true;
        // A dry run succeeds even though 1.1.0 is newer than 1.0.888. Under --check the same
        // answer is a refusal.
        ASSERT_TRUE(run_update(quiet, globals, cli::Update{}));
        EXPECT_EQ(fresh.out(),
                  "Current version: 1.0.888\nLatest published: 1.1.0\nUpdate target: " + c.package +
                      "\nInstall method: " + c.method + " (global)\nCommand: " + c.command +
                      "\nNothing was run (--dry-run).\n");
        // One line in the log shows that the tool was asked where its packages are and that the
        // install command was not run.
        EXPECT_EQ(calls(), c.tool + " " +
                               (c.tool == "npm" || c.tool == "pnpm" ? "root -g"
                                : c.tool == "yarn"                  ? "global dir"
                                                                    : "pm bin -g") +
                               "\n");
        // Takes the tool away and puts HOME back, so the next case cannot be placed by what this
        // one left behind.
        fs::remove(bin() / c.tool);
        test.env().set("HOME", (root() / "home").string());
    }
}

TEST_F(UpdateTest, TheRegistryIsAskedForTheLatestVersionOfThePackage) {
    tool("npm", npm_root_arm(root()));
    entry(kNpmGlobal);
    // Two extra slashes end the base address, and the path asked for below must still begin with a
    // single one.
    test.env().set("HARBRIX_TEST_UPDATE_REGISTRY", registry.base_url() + "//");
    latest("1.0.888");
    ASSERT_TRUE(run(true));
    const auto requests = registry.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, kLatestPath);
    EXPECT_EQ(requests[0].body, "");
    // The request is a bare GET: no body, and no authorization header.
    EXPECT_FALSE(requests[0].header("authorization"));
}

TEST_F(UpdateTest, CheckJudgesThePublishedVersion) {
    struct Case {
        std::string name;
        int status;
        std::string body;
        std::string latest;  // as reported
        std::string sentence;
        std::optional<ExitKind> failure;
    };
    // A newer release makes --check fail as Refused, and an unreadable answer as Unusable, so a
    // script can tell them apart by exit kind. "2.0.0-beta.1" splits at its dots into a third part
    // "0-beta", which is no number, so it never counts as newer. The oversized body has its
    // version right at the front and is still discarded as a whole.
    const std::vector<Case> cases = {
        {"the same", 200, R"({"version":"1.0.888"})", "1.0.888",
         "This copy is the published version.", std::nullopt},
        {"older", 200, R"({"version":"1.0.887"})", "1.0.887",
         "The published version is not newer than this copy; there is nothing to update.",
         std::nullopt},
        {"a pre-release reads as no version", 200, R"({"version":"2.0.0-beta.1"})", "2.0.0-beta.1",
         "The published version is not newer than this copy; there is nothing to update.",
         std::nullopt},
        {"newer", 200, R"({"version":"1.1.0"})", "1.1.0",
         "A newer release is available: run `harbrix update`.", ExitKind::Refused},
        {"an error status", 503, R"({"version":"1.1.0"})", "unknown",
         "The published version is unknown: the registry did not answer.", ExitKind::Unusable},
        {"not JSON", 200, "<html>", "unknown",
         "The published version is unknown: the registry did not answer.", ExitKind::Unusable},
        {"a version that is no text", 200, R"({"version":110})", "unknown",
         "The published version is unknown: the registry did not answer.", ExitKind::Unusable},
        {"an answer past 1 MiB", 200,
         R"({"version":"1.1.0","readme":")" + std::string(1 << 20, 'x') + "\"}", "unknown",
         "The published version is unknown: the registry did not answer.", ExitKind::Unusable},
    };
    tool("npm", npm_root_arm(root()));
    entry(kNpmGlobal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.expect("GET", kLatestPath)
            .respond(c.status, c.body, {{"Content-Type", "application/json"}});
        TestContext fresh;
        platform::Context quiet{fresh.context().out, fresh.context().err, fresh.context().in,
                                test.env(), clock};
        // Each case gets its own streams, so the report can be compared in full and a failure can
        // be shown to have written nothing.
        Status status = run_update(quiet, GlobalOptions{}, cli::Update{.check = true});
        const std::string report =
            "Current version: 1.0.888\nLatest published: " + c.latest +
            "\nUpdate target: @velmora/harbrix\nInstall method: npm (global)\n"
            "Command: npm i -g @velmora/harbrix@latest\n" +
            c.sentence;
        if (c.failure) {
            ASSERT_FALSE(status);
            EXPECT_EQ(status.failure().exit_kind, *c.failure);
            // On failure the report travels in the message and standard output stays empty.
            // `reported` is false because nobody has shown it yet.
            EXPECT_EQ(status.failure().message, report);
            EXPECT_FALSE(status.failure().reported);
            EXPECT_EQ(fresh.out(), "");
        } else {
            ASSERT_TRUE(status);
            EXPECT_EQ(fresh.out(), report + "\n");
        }
    }
}

TEST_F(UpdateTest, AnUnreachableRegistryLeavesTheVersionUnknown) {
    tool("npm", npm_root_arm(root()));
    entry(kNpmGlobal);
    // Plain http to another machine is never asked, and a closed port answers nothing.
    for (const std::string& base :
         {std::string("http://example.com"), std::string("http://127.0.0.1:1")}) {
        test.env().set("HARBRIX_TEST_UPDATE_REGISTRY", base);
        Status status = run(true, true);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
        // Under --json the report goes to standard output even on failure, so the message holds
        // only the closing sentence.
        EXPECT_EQ(status.failure().message,
                  "The published version is unknown: the registry did not answer.");
    }
    // Both runs wrote to the same stream. The report has no nested object, so the first closing
    // brace ends the first report, and the 2 takes in that brace and the line end after it. An
    // unknown version makes both `latest` and `upToDate` null.
    EXPECT_EQ(test.out().substr(0, test.out().find('}') + 2),
              "{\n  \"current\": \"1.0.888\",\n  \"latest\": null,\n  \"upToDate\": null,\n"
              "  \"target\": \"@velmora/harbrix\",\n  \"installMethod\": \"npm\",\n  \"scope\": "
              "\"global\",\n"
              "  \"command\": \"npm i -g @velmora/harbrix@latest\",\n  \"action\": \"check\",\n  "
              "\"from\": null,\n"
              "  \"interrupted\": false\n}\n");
}

TEST_F(UpdateTest, NpxReportsWithoutRunningAnything) {
    // The `_npx` folder in the path is enough to place this copy, so no tool is written and none
    // is asked.
    entry(".npm/_npx/4f2a/node_modules/@velmora/harbrix/bin/harbrix");
    latest("1.1.0");
    Status status = run();
    ASSERT_FALSE(status);
    // Refused even without --check: there is no command to run for an npx copy, and a newer
    // version exists.
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Refused);
    EXPECT_EQ(status.failure().message,
              "Current version: 1.0.888\nLatest published: 1.1.0\nUpdate target: @velmora/harbrix\n"
              "Install method: npx (global)\nCommand: none\n"
              "This copy was run through npx, which fetches a fresh copy on its own.\n"
              "A newer release is available: run `harbrix update`.");
    EXPECT_EQ(calls(), "");
}

// Copies this command cannot update stop before the registry is asked, --check or not.
TEST_F(UpdateTest, CopiesThatCannotBePlacedStopWithTheirNote) {
    const std::string r = root().string();
    struct Case {
        std::string name;
        std::string entry;
        std::string tool;
        std::string arms;
        std::string message;
        std::string calls;
        std::optional<std::string> package_json;  // folder, relative to the root
        bool home = true;
    };
    // A tool that prints the right folder but exits 1 is believed no more than a missing one. For
    // a source checkout the folders above the entry are searched only so far: src/a/b/build
    // reaches the package.json in src/a, while src/a/b/c/d/e/f/g does not reach the one in src.
    // Package names are judged before any tool is asked, so those cases log no call and a name
    // such as --registry=http: never becomes an argument.
    const std::vector<Case> cases = {
        {"a project's own npm copy", "work/site/node_modules/@velmora/harbrix/bin/harbrix", "npm",
         "'root -g') echo '" + r + "/global/lib/node_modules' ;;",
         "This copy is a local install in " + r +
             "/work/site, so the update belongs to that project's own "
             "dependency and is not run from here.\n\nRun this by hand in that project: npm i "
             "@velmora/harbrix@latest",
         "npm root -g\n"},
        {"npm that fails to answer", kNpmGlobal, "npm",
         "'root -g') echo '" + r + "/global/lib/node_modules'; exit 1 ;;",
         "This copy could not be placed with confidence: npm did not say where its global packages "
         "are. harbrix "
         "will not guess whether this is a global install or a project's own, because the global "
         "command against "
         "a project's own would install a second copy rather than update the one in use. Update it "
         "the way your "
         "package manager updates it: `npm i -g @velmora/harbrix@latest` for a global install, or "
         "`npm i @velmora/harbrix@latest` inside the project for a local one.",
         "npm root -g\n"},
        {"npm missing", kNpmGlobal, "", "",
         "This copy could not be placed with confidence: npm did not say where its global packages "
         "are. harbrix "
         "will not guess whether this is a global install or a project's own, because the global "
         "command against "
         "a project's own would install a second copy rather than update the one in use. Update it "
         "the way your "
         "package manager updates it: `npm i -g @velmora/harbrix@latest` for a global install, or "
         "`npm i @velmora/harbrix@latest` inside the project for a local one.",
         ""},
        {"bun without HOME", "opt/.bun/install/global/node_modules/@velmora/harbrix/bin/harbrix",
         "bun", "'pm bin -g') echo '   ' ;;",
         "This copy could not be placed with confidence: Bun's global directories are unknown. "
         "harbrix will not "
         "guess whether this is a global install or a project's own, because the global command "
         "against a "
         "project's own would install a second copy rather than update the one in use. Update it "
         "the way your "
         "package manager updates it: `bun add -g @velmora/harbrix@latest` for a global install, "
         "or "
         "`bun add @velmora/harbrix@latest` inside the project for a local one.",
         "bun pm bin -g\n", std::nullopt, false},
        {"a source checkout three folders up", "src/a/b/build/harbrix", "", "",
         "This copy runs from a source checkout, so there is no installed package to update.\n\n"
         "Run this by hand: npm i -g @velmora/harbrix@latest",
         "", "src/a"},
        {"a checkout seven folders up is too far", "src/a/b/c/d/e/f/g/harbrix", "", "",
         "This copy cannot be attributed to a package manager, so harbrix will not guess how to "
         "update it.\n\n"
         "Run this by hand: npm i -g @velmora/harbrix@latest",
         "", "src"},
        {"a package name that is an option",
         "x/.pnpm/node_modules/--registry=http:/evil/bin/harbrix", "pnpm",
         "'root -g') echo '" + r + "/x' ;;",
         "The package this copy was installed as, \"--registry=http:\", is not an npm package "
         "name, so harbrix "
         "will not hand it to a package manager.\n\nRun this by hand: npm i -g "
         "@velmora/harbrix@latest",
         ""},
        {"a package name in capitals", "x/node_modules/@Velmora/Harbrix/bin/harbrix", "npm",
         "'root -g') echo '" + r + "/x' ;;",
         "The package this copy was installed as, \"@Velmora/Harbrix\", is not an npm package "
         "name, so harbrix "
         "will not hand it to a package manager.\n\nRun this by hand: npm i -g "
         "@velmora/harbrix@latest",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log());
        // Clears every manager, not just this case's own, since a script left over from an earlier
        // case would answer in place of a missing one.
        for (const char* name : {"npm", "pnpm", "yarn", "bun"})
            fs::remove(bin() / name);
        if (!c.tool.empty())
            tool(c.tool, c.arms);
        if (c.package_json)
            write_file(root() / *c.package_json / "package.json",
                       R"({"version":"0","name":"@velmora/harbrix"})");
        test.env().set("HOME", c.home ? (root() / "home").string() : "");
        entry(c.entry);
        // The plain run and --check must stop in the same way, with the same message.
        for (bool check : {false, true}) {
            Status status = run(check);
            ASSERT_FALSE(status);
            EXPECT_EQ(status.failure().exit_kind, ExitKind::Unusable);
            EXPECT_EQ(status.failure().message, c.message);
        }
        // The expected log appears twice because the command ran twice, once for each value of
        // `check`.
        EXPECT_EQ(calls(), c.calls + c.calls);
        // The package.json must go before the next case, which could otherwise be taken for a
        // source checkout.
        if (c.package_json)
            fs::remove(root() / *c.package_json / "package.json");
    }
    EXPECT_EQ(test.out(), "");
    EXPECT_TRUE(registry.requests().empty());
}

TEST_F(UpdateTest, AHangingQueryIsKilledAtTwoSeconds) {
    const fs::path pids = root() / "pids";
    // It prints its answer and keeps running, with a child of its own.
    tool("npm", "'root -g') echo '" + (root() / "global/lib/node_modules").string() +
                    "'; sleep 30 & echo $$ $! > '" + pids.string() + "'; wait ;;");
    entry(kNpmGlobal);
    const auto started = clock.steady_now();
    Status status = run(true);
    // On the run's clock: the tool was given its two seconds, not the 30 it would take.
    const auto took = clock.steady_now() - started;
    ASSERT_FALSE(status);
    // The right folder was printed before the limit, yet the copy counts as not placed: an answer
    // is used only when its tool also finishes. Comparing the start of the message is enough here.
    EXPECT_EQ(
        status.failure().message.substr(0, 86),
        "This copy could not be placed with confidence: npm did not say where its global packag");
    // The lower bound shows that the tool got its full time, the upper one that the command did
    // not wait for the 30-second sleep.
    EXPECT_GE(took, 2s);
    EXPECT_LT(took, 2500ms);
    std::istringstream ids(testing::read_file(pids));
    pid_t tool_pid = 0;
    pid_t helper_pid = 0;
    ids >> tool_pid >> helper_pid;
    // Without the file both numbers would stay 0, and kill with 0 addresses the test's own process
    // group, so the check below would say nothing about the tool.
    ASSERT_GT(helper_pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists. A zombie still counts as
    // existing, so a failure here means the tool was both killed and reaped.
    EXPECT_NE(::kill(tool_pid, 0), 0);
    // The tool's own child went with it (at most a zombie waiting for its new parent); it is
    // looked for during a minute at most, only to end a hang.
    for (int i = 0; i < 6000; ++i) {
        // The state letter follows the closing parenthesis of the command name, and Z marks a
        // zombie. Empty text means the process is gone altogether.
        const std::string stat =
            testing::read_file("/proc/" + std::to_string(helper_pid) + "/stat");
        if (stat.empty() || stat.find(") Z") != std::string::npos)
            break;
        std::this_thread::sleep_for(10ms);
    }
    // Read once more, so that the assertion also holds the loop to account when it ran through all
    // 6000 rounds of 10 ms.
    const std::string stat = testing::read_file("/proc/" + std::to_string(helper_pid) + "/stat");
    EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << stat;
}

// Adds an npm that really changes the tree, so a run can be followed past the install to the
// question of which version is now there.
class UpdateRunTest : public UpdateTest {
  protected:
    // npm's global tree under the root, whose install places a launcher that reports `installs`.
    void npm(const std::string& installs, int install_status = 0) {
        const fs::path launcher = root() / "global/bin/harbrix";
        // The launcher is written only when the install arm runs, and `prefix -g` leads the
        // command to it. `installs` passes through two printf calls, so a line end needs four
        // backslashes in the C++ text: the outer printf turns two into one, and the launcher's own
        // printf turns the rest into the line end. The exit status comes last, so a failing
        // install has still written its launcher.
        tool("npm", npm_root_arm(root()) + "\n'prefix -g') echo '" + (root() / "global").string() +
                        "' ;;\n'i -g @velmora/harbrix@latest') echo 'added 1 package'; mkdir -p '" +
                        launcher.parent_path().string() +
                        "'; printf '#!/bin/sh\\necho \"launcher $*\" >> " + log().string() +
                        "\\nprintf \"" + installs + "\"\\n' > '" + launcher.string() +
                        "'; chmod +x '" + launcher.string() + "'; exit " +
                        std::to_string(install_status) + " ;;");
        entry(kNpmGlobal);
    }
};

TEST_F(UpdateRunTest, ARunInstallsAndConfirmsTheNewVersion) {
    npm("1.1.0\\\\n");
    latest("1.1.0");
    ASSERT_TRUE(run());
    // "Current version" is what the new launcher says, not the version that is running; the old
    // one appears only in the closing line.
    EXPECT_EQ(test.out(),
              "Running: npm i -g @velmora/harbrix@latest\nadded 1 package\n"
              "Current version: 1.1.0\nLatest published: 1.1.0\nUpdate target: @velmora/harbrix\n"
              "Install method: npm (global)\nCommand: npm i -g @velmora/harbrix@latest\n"
              "Updated 1.0.888 \u2192 1.1.0.\n");
    EXPECT_EQ(test.err(), "");
    // The order matters: place the copy, install, find the launcher, then ask it for its version.
    // Asking earlier would read the old copy.
    EXPECT_EQ(calls(),
              "npm root -g\nnpm i -g @velmora/harbrix@latest\nnpm prefix -g\nlauncher --version\n");
    // The new copy is installed: an answer lost now says the change was made.
    EXPECT_EQ(context.carried_out, CarriedOut::Change);
}

TEST_F(UpdateRunTest, UnderJsonOnlyTheReportReachesStandardOutput) {
    // Only the first line counts, and of "1.1.0-rc.2 (linux)" only 1.1.0 is kept.
    npm("1.1.0-rc.2 (linux)\\\\nsecond line\\\\n");
    latest("1.1.0");
    ASSERT_TRUE(run(false, true));
    EXPECT_EQ(test.out(),
              "{\n  \"current\": \"1.1.0\",\n  \"latest\": \"1.1.0\",\n  \"upToDate\": true,\n"
              "  \"target\": \"@velmora/harbrix\",\n  \"installMethod\": \"npm\",\n  \"scope\": "
              "\"global\",\n"
              "  \"command\": \"npm i -g @velmora/harbrix@latest\",\n  \"action\": \"run\",\n"
              "  \"from\": \"1.0.888\",\n  \"interrupted\": false\n}\n");
    // The "Running" line and npm's own standard output move to standard error, so a program can
    // parse standard output as one JSON document.
    EXPECT_EQ(test.err(), "Running: npm i -g @velmora/harbrix@latest\nadded 1 package\n");
    EXPECT_EQ(context.carried_out, CarriedOut::Change);
}

TEST_F(UpdateRunTest, ARunWhoseVersionDidNotMoveIsRefused) {
    struct Case {
        std::string name;
        std::string launcher_prints;
        // What the report says was published: the installed version once the launcher names one.
        std::string latest;
        bool remove_launcher = false;
    };
    // The registry says 1.1.0 in each case. When the launcher names 1.0.888, that version replaces
    // the registry's in the report; "v1.1.0" does not start with a digit and names nothing, so the
    // registry's stays.
    for (const Case& c :
         {Case{"the same version", "1.0.888\\\\n", "1.0.888"},
          Case{"no version", "v1.1.0\\\\n", "1.1.0"}, Case{"no launcher", "", "1.1.0", true}}) {
        SCOPED_TRACE(c.name);
        npm(c.launcher_prints);
        // Replaces the whole npm script with one whose install does nothing and whose prefix holds
        // no launcher. PATH has none either, so there is nobody to ask.
        if (c.remove_launcher) {
            tool("npm", npm_root_arm(root()) +
                            "\n'i -g @velmora/harbrix@latest') ;;\n'prefix -g') echo /nowhere ;;");
        }
        latest("1.1.0");
        TestContext fresh;
        platform::Context quiet{fresh.context().out, fresh.context().err, fresh.context().in,
                                test.env(), clock};
        Status status = run_update(quiet, GlobalOptions{}, cli::Update{});
        ASSERT_FALSE(status);
        EXPECT_EQ(status.failure().exit_kind, ExitKind::Refused);
        EXPECT_EQ(status.failure().message,
                  "Current version: 1.0.888\nLatest published: " + c.latest +
                      "\nUpdate target: @velmora/harbrix\n"
                      "Install method: npm (global)\nCommand: npm i -g @velmora/harbrix@latest\n"
                      "The version did not move: still 1.0.888.");
        // The install exited with 0, but since no new version was seen, the run does not count as
        // having changed anything.
        EXPECT_EQ(quiet.carried_out, CarriedOut::Nothing);
        // A launcher left here would be found under the prefix by a later case.
        fs::remove_all(root() / "global/bin");
    }
}

// Both streams of the package manager are relayed as they come: to a terminal without their
// control characters, to a pipe as they were written. Under --json its standard output joins
// its standard error on ours.
TEST_F(UpdateTest, TheInstallOutputReachesATerminalWithoutControlCharacters) {
    // The shell's printf turns the octal escapes into raw bytes: an em dash, a line erase and a
    // carriage return on one stream, and a clipboard sequence, a two-byte control character and a
    // delete on the other.
    tool("npm", "'i -g @velmora/harbrix@latest') printf 'added \\342\\200\\224 1\\033[2K\\r\\n'; "
                "printf 'warn \\033]52;c;eA==\\007\\302\\233""2J\\177\\n' >&2 ;;");
    const InstallCommand install = build_install_command(InstallMethod::Npm, "@velmora/harbrix", true);
    const std::string written_out = "added \xe2\x80\x94 1\x1b[2K\r\n";
    // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
    // and the 2 would become part of it.
    const std::string written_err = "warn \x1b]52;c;eA==\x07\xc2\x9b""2J\x7f\n";
    // The em dash is made of the bytes e2 80 94, whose last two fall in the range of the control
    // characters 80 to 9f. The filter therefore has to work on whole characters, since dropping
    // single bytes would break the dash. Printable remains such as "[2K" stay.
    const std::string shown_out = "added \xe2\x80\x94 1[2K\n";
    const std::string shown_err = "warn ]52;c;eA==2J\n";
    for (const bool terminal : {true, false}) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(fmt::format("terminal {} json {}", terminal, json));
            TestContext shown({}, terminal);
            platform::Context context{shown.context().out, shown.context().err, shown.context().in,
                                      test.env(), clock};
            // Calls the runner directly, without placement or registry, so the streams hold
            // nothing but the package manager's output.
            const PackageManagerRun ran = run_package_manager(context, install, json);
            EXPECT_EQ(ran.status, 0);
            EXPECT_EQ(ran.output_lost, std::nullopt);
            const std::string& out = terminal ? shown_out : written_out;
            const std::string& err = terminal ? shown_err : written_err;
            EXPECT_EQ(shown.out(), json ? "" : out);
            // Under --json both streams end up on standard error, and the terminal filter applies
            // to them there in the same way.
            EXPECT_EQ(shown.err(), json ? out + err : err);
        }
    }
}

TEST_F(UpdateRunTest, AFailedInstallPrintsNoReport) {
    npm("1.1.0\\\\n", 1);
    latest("1.0.888");  // the install runs whatever the registry says
    Status status = run();
    ASSERT_FALSE(status);
    EXPECT_EQ(status.failure().exit_kind, ExitKind::Refused);
    EXPECT_EQ(status.failure().message,
              "npm i -g @velmora/harbrix@latest exited with status 1.\n\nNothing was changed by "
              "this command; the "
              "package manager's own output above says why.");
    EXPECT_EQ(test.out(), "Running: npm i -g @velmora/harbrix@latest\nadded 1 package\n");
    // Neither `prefix -g` nor the launcher is called: after a failed install there is no new
    // version to ask for.
    EXPECT_EQ(calls(), "npm root -g\nnpm i -g @velmora/harbrix@latest\n");
}

// A read of the install's output that fails does not stop the install: it runs to its end, past
// far more output than a pipe holds, and its own status is judged, with the news that its output
// could not be shown.
TEST_F(UpdateTest, AnInstallWhoseOutputCannotBeReadRunsToItsEndAndSaysSo) {
    const fs::path finished = root() / "finished";
    const InstallCommand install = build_install_command(InstallMethod::Npm, "@velmora/harbrix", true);
    for (const int status : {0, 4}) {
        SCOPED_TRACE(status);
        fs::remove(finished);
        // The million zero bytes are far more than a pipe holds, so `head` would block for good if
        // nobody kept reading. The marker file is touched only after they are written, which makes
        // it proof that the install was not held up or killed.
        tool("npm", "'i -g @velmora/harbrix@latest') echo 'added 1 package'; sleep 0.2; head -c 1000000 "
                    "/dev/zero; touch '" + finished.string() + "'; exit " + std::to_string(status) + " ;;");
        int reads = 0;
        // Only the very first read fails, with EIO, and later ones are real. That leaves the
        // command able to go on draining the pipe after it has given up showing the output.
        const platform::StreamReader failing = [&reads](int fd, char* buffer, std::size_t size) -> long {
            if (reads++ == 0) {
                errno = EIO;
                return -1;
            }
            return ::read(fd, buffer, size);
        };
        TestContext shown;
        platform::Context context{shown.context().out, shown.context().err, shown.context().in, test.env(),
                                  clock};
        const Status installed = install_with_package_manager(context, install, false, failing);
        EXPECT_TRUE(fs::exists(finished));
        // After the failed read nothing more is shown, not even the bytes that later reads
        // deliver, so the user never sees a text with a gap in it.
        EXPECT_EQ(shown.out(), "");
        // The install's own status decides the result. With 0 it is a success, and the lost output
        // is a notice on standard error; with 4 it is a failure, and the same news goes into the
        // message, so standard error stays empty.
        if (status == 0) {
            EXPECT_TRUE(installed);
            EXPECT_EQ(shown.err(),
                      "The package manager's output could not be shown (Input/output error); it exited with "
                      "status 0.\n");
        } else {
            ASSERT_FALSE(installed);
            EXPECT_EQ(installed.failure().exit_kind, ExitKind::Refused);
            EXPECT_EQ(installed.failure().message,
                      "npm i -g @velmora/harbrix@latest exited with status 4.\n\nNothing was changed by this "
                      "command; the package manager's output could not be shown (Input/output error), so run "
                      "it by hand to see why.");
            EXPECT_EQ(shown.err(), "");
        }
    }
}

TEST_F(UpdateRunTest, TheLauncherIsFoundOnPathWhenTheManagerDoesNotSayAndAHangingOneIsKilled) {
    const fs::path yarn_tree = root() / "yarn/global";
    const fs::path elsewhere = root() / "elsewhere";
    // Yarn names a bin folder that was never created, so the launcher has to be looked up on PATH
    // instead.
    tool("yarn", "'global dir') echo '" + yarn_tree.string() +
                     "' ;;\n'global add @velmora/harbrix@latest') ;;\n"
                     "'global bin') echo '" +
                     (root() / "empty").string() + "' ;;");
    entry("yarn/global/node_modules/@velmora/harbrix/bin/harbrix");
    // The empty entries between the colons must not stop the search before it reaches the last
    // folder.
    test.env().set("PATH", ":" + bin().string() + "::" + elsewhere.string());
    // One printf handles this text, so the line end needs two backslashes here and not the four
    // that npm() needs.
    launcher(elsewhere / "harbrix", "1.2.0\\n");
    latest("1.1.0");
    ASSERT_TRUE(run());
    // The launcher reports 1.2.0 although the registry said 1.1.0. What is really installed wins,
    // and it fills both lines.
    EXPECT_NE(test.out().find("Current version: 1.2.0\nLatest published: 1.2.0\n"),
              std::string::npos);
    EXPECT_EQ(calls(),
              "yarn global dir\nyarn global add @velmora/harbrix@latest\nyarn global bin\nlauncher "
              "--version\n");

    // A launcher that never answers is given 10 seconds.
    write_file(elsewhere / "harbrix", "#!/bin/sh\nexec sleep 60\n", true);
    latest("1.1.0");
    const auto started = clock.steady_now();
    Status status = run();
    // On the run's clock: the launcher's ten seconds, and the quick answers of the others.
    const auto took = clock.steady_now() - started;
    EXPECT_GE(took, 10s);
    // Leaves up to two seconds on the run's clock for the calls to yarn, well short of the 60
    // seconds the launcher would sleep.
    EXPECT_LT(took, 12s);
    ASSERT_FALSE(status);
    // A launcher without an answer is treated like one that names no version, even though the
    // install itself exited with 0.
    EXPECT_NE(status.failure().message.find("The version did not move: still 1.0.888."),
              std::string::npos);
}

TEST(UpdateQuery, AnswersAreOneTrimmedUtf8TextWithinTheirLimits) {
    TempDir dir;
    struct Case {
        std::string name;
        std::string script;
        std::optional<std::string> answer;
    };
    // At most 4096 bytes are kept. In "4096 bytes kept" the tool prints 4099 times b and then an
    // x, and the x falls outside. In the cut case 4095 bytes are followed by a two-byte character,
    // so only its first byte fits, the text is not valid UTF-8 and the answer is dropped. White
    // space alone is no answer either.
    const std::vector<Case> cases = {
        {"a folder between blanks", "printf ' /usr/lib/node_modules\\n'", "/usr/lib/node_modules"},
        {"only white space", "printf '  \\n\\t'", std::nullopt},
        {"a failing exit status", "echo /folder; exit 1", std::nullopt},
        {"not UTF-8", "printf '/f\\377'", std::nullopt},
        {"4096 bytes kept", "printf '%4100s' x | tr ' ' b", std::string(4096, 'b')},
        // Far more than a pipe holds: read while the tool runs, it ends long before the limit.
        {"a chatty tool", "head -c 2000000 /dev/zero | tr '\\0' c", std::string(4096, 'c')},
        {"a cut inside a character", "printf '%4095s\\303\\251' '' | tr ' ' a", std::nullopt},
        {"a tool that cannot start", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext test;
        QuickClock clock{4};
        platform::Context context{test.context().out, test.context().err, test.context().in,
                                  test.env(), clock};
        test.env().set("PATH", dir.str());
        const fs::path tool = dir.path() / "tool";
        // The empty script stands for a tool that cannot be started, so the one written by the
        // case before must be gone.
        fs::remove(tool);
        if (!c.script.empty())
            write_file(tool, "#!/bin/sh\n" + c.script + "\n", true);
        EXPECT_EQ(query_tool_output(context, "tool", {}), c.answer);
    }
}

TEST(UpdateQuery, ToolsAreFoundOnTheCommandsPathOnly) {
    TempDir dir;
    write_file(dir.path() / "b/tool", "#!/bin/sh\necho b\n", true);
    // Comes first on PATH but lacks the execute bit, so the search has to go on to b/tool.
    write_file(dir.path() / "a/tool", "not executable");
    // A folder usually carries execute bits, so the bit alone is not enough: the match must be a
    // file.
    fs::create_directories(dir.path() / "a/tool2");
    TestContext test;
    test.env().set("PATH",
                   "::" + (dir.path() / "a").string() + ":" + (dir.path() / "b").string() + ":");
    EXPECT_EQ(find_program(test.context(), "tool"), dir.path() / "b/tool");
    EXPECT_EQ(find_program(test.context(), "tool2"), std::nullopt);
    // A name with a slash in it is taken as a path and found although PATH does not list /bin.
    EXPECT_EQ(find_program(test.context(), "/bin/sh"), fs::path("/bin/sh"));
}

TEST(UpdateVersions, ParseAndCompare) {
    using Triple = std::array<std::uint64_t, 3>;
    EXPECT_EQ(parse_version_triple("1.0.888"), (Triple{1, 0, 888}));
    // Numbers after the third are ignored, and each part may carry one plus sign.
    EXPECT_EQ(parse_version_triple("1.2.3.4"), (Triple{1, 2, 3}));
    EXPECT_EQ(parse_version_triple("+1.2.+3"), (Triple{1, 2, 3}));
    // The largest 64-bit number still fits; one more, in the list below, overflows and makes the
    // whole version unreadable instead of wrapping to 0.
    EXPECT_EQ(parse_version_triple("18446744073709551615.0.0"),
              (Triple{18446744073709551615u, 0, 0}));
    for (const char* bad : {"1.2", "1..3", "1.2.3-beta.1", "v1.2.3", "1.2.x", "",
                            "18446744073709551616.0.0", "-1.2.3", "++1.2.3"}) {
        EXPECT_EQ(parse_version_triple(bad), std::nullopt) << bad;
    }
    // Parts are compared as numbers from the left, so the 1 in 1.1.0 outweighs the 888 in 1.0.888.
    EXPECT_TRUE(is_newer_version("1.1.0", "1.0.888"));
    EXPECT_TRUE(is_newer_version("2.0.0", "1.99.99"));
    EXPECT_FALSE(is_newer_version("1.0.888", "1.0.888"));
    EXPECT_FALSE(is_newer_version("1.0.887", "1.0.888"));
    // A version that cannot be read, on either side, means "not newer", so it never prompts an
    // update.
    EXPECT_FALSE(is_newer_version("2.0.0-beta.1", "1.0.888"));
    EXPECT_FALSE(is_newer_version("2.0.0", "x"));

    // Here a suffix is cut off, where parse_version_triple refuses it, and a fourth number is
    // kept. Blanks and a carriage return around the version are dropped, but an empty first line
    // ends the search with no answer.
    EXPECT_EQ(version_of_first_line("1.2.3-beta.4\n"), "1.2.3");
    EXPECT_EQ(version_of_first_line("1.2.3.4"), "1.2.3.4");
    EXPECT_EQ(version_of_first_line("  1.2.3 \r\nother\n"), "1.2.3");
    EXPECT_EQ(version_of_first_line("1.2\n"), std::nullopt);
    EXPECT_EQ(version_of_first_line("v1.2.3\n"), std::nullopt);
    EXPECT_EQ(version_of_first_line(""), std::nullopt);
    EXPECT_EQ(version_of_first_line("\n1.2.3\n"), std::nullopt);
}

TEST(UpdateInstallCommand, EachManagerGlobalAndLocal) {
    struct Case {
        InstallMethod method;
        bool global;
        std::string line;
    };
    // Yarn puts `global` before `add` where the others take -g, and npm says `i` where the others
    // say `add`.
    for (const Case& c : {Case{InstallMethod::Npm, true, "npm i -g p@latest"},
                          Case{InstallMethod::Npm, false, "npm i p@latest"},
                          Case{InstallMethod::Pnpm, true, "pnpm add -g p@latest"},
                          Case{InstallMethod::Pnpm, false, "pnpm add p@latest"},
                          Case{InstallMethod::Yarn, true, "yarn global add p@latest"},
                          Case{InstallMethod::Yarn, false, "yarn add p@latest"},
                          Case{InstallMethod::Bun, true, "bun add -g p@latest"},
                          Case{InstallMethod::Bun, false, "bun add p@latest"}}) {
        EXPECT_EQ(format_command_line(build_install_command(c.method, "p", c.global)), c.line);
    }
}

TEST(UpdatePlacement, PathsNameTheirKindAndPackage) {
    struct Case {
        std::string path;
        InstallMethod kind;
        std::string package;
    };
    // When several markers appear, .pnpm wins over .bun, and .bun over yarn. Matching is
    // case-sensitive, so "Yarn" is no marker and the path counts as npm. Backslashes separate
    // folders too. The package comes from the last node_modules; if nothing usable follows it, as
    // with a scope that has no name, the result is @velmora/harbrix.
    const std::vector<Case> cases = {
        {"/u/_npx/1/node_modules/@velmora/harbrix/bin/h", InstallMethod::Npx, "@velmora/harbrix"},
        {"/u/.pnpm/x/.bun/yarn/h", InstallMethod::Pnpm, "@velmora/harbrix"},
        {"/u/.bun/yarn/node_modules/tools", InstallMethod::Bun, "tools"},
        {"/u/Yarn/node_modules/@velmora/harbrix/bin", InstallMethod::Npm, "@velmora/harbrix"},
        {"/u/yarn/node_modules/@velmora", InstallMethod::Yarn, "@velmora/harbrix"},
        {"C:\\x\\node_modules\\@velmora\\harbrix\\bin", InstallMethod::Npm, "@velmora/harbrix"},
        {"/nowhere-at-all/x/node_modules", InstallMethod::Unknown, "@velmora/harbrix"},
        {"/a/node_modules/b/node_modules/@s/c/bin", InstallMethod::Unknown, "@s/c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classify_install_path(c.path), c.kind) << c.path;
        EXPECT_EQ(package_name_from_path(c.path), c.package) << c.path;
    }
    EXPECT_TRUE(is_valid_package_name("@velmora/harbrix"));
    EXPECT_TRUE(is_valid_package_name("tools.x_y-1"));
    // A name must not start with a dash, dot or underscore, in the scope or after it, and must not
    // hold capitals, blanks or shell characters. A slash is allowed only between a scope and its
    // name.
    for (const char* bad :
         {"", "-g", ".x", "_x", "@/x", "@s/", "@s", "A", "a b", "a/b", "@s/.x", "@-s/x", "a;b"}) {
        EXPECT_FALSE(is_valid_package_name(bad)) << bad;
    }
    // npm allows names of up to 214 characters, so 215 is the first length refused.
    EXPECT_FALSE(is_valid_package_name(std::string(215, 'a')));

    // Works on the text of the path alone: "b/.." cancels out, doubled and trailing slashes go,
    // and ".." at the root stays at the root. A relative path is first joined to the current
    // folder.
    EXPECT_EQ(normalize_path_lexically("/a/./b/../c//d/"), fs::path("/a/c/d"));
    EXPECT_EQ(normalize_path_lexically("/../a"), fs::path("/a"));
    EXPECT_EQ(normalize_path_lexically("rel/x"), fs::current_path() / "rel/x");
    EXPECT_TRUE(
        path_lies_within("/g/lib/node_modules/@velmora/harbrix/bin", "/g/lib/node_modules/"));
    // Both sides are normalized first, so /g/bin/../lib/x counts as lying in /g/lib.
    EXPECT_TRUE(path_lies_within("/g/bin/../lib/x", "/g/lib"));
    // Whole folder names are compared; a plain text prefix would wrongly place lib2 inside lib.
    EXPECT_FALSE(path_lies_within("/g/lib2/x", "/g/lib"));
    EXPECT_FALSE(path_lies_within("/g", "/g/lib"));
}

}  // namespace
}  // namespace update_test
}  // namespace harbrix::update
