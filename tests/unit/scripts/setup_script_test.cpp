// scripts/setup against stand-ins for apt-get and dpkg-query that fail as apt does while another
// package install holds its locks: the set-up waits for the lock, says so, and gives up with a
// clear sentence once the wait runs out. A stand-in sleep keeps the test from waiting.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace setup_script_test {

const std::string kListsLocked =
    "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)\n"
    "E: Unable to lock directory /var/lib/apt/lists/\n";
const std::string kFrontendLocked =
    "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?\n";
const std::string kWaitForLists =
    "harbrix: waiting up to 300 seconds for another package install to finish before updating the package "
    "lists\n";
const std::string kWaitForInstall =
    "harbrix: waiting up to 300 seconds for another package install to finish before installing the packages\n";
const std::string kInstall = "apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=5 tmux\n";

// A folder of stand-ins put first on PATH. dpkg-query says every package is installed but tmux
// (or, with TMUX_INSTALLED, that one too). apt-get logs its arguments and fails its first
// UPDATE_LOCKED updates and INSTALL_LOCKED installs as apt does on a held lock, or every one of
// a step with "always"; with INSTALL_FAILS an install fails for a reason of its own.
struct StandIns {
    StandIns() {
        const std::string folder = "'" + dir.str() + "'";
        add("dpkg-query", "case \"$3\" in tmux) [ -n \"${TMUX_INSTALLED:-}\" ] || exit 1;; esac\n"
                          "printf 'install ok installed'\n");
        add("apt-get", "cd " + folder + "\n" +
                           R"(echo "apt-get $*" >> log
n=$(( $(cat "$1.count" 2>/dev/null || echo 0) + 1 )); echo "$n" > "$1.count"
locked() { [ "$1" = always ] || [ "$n" -le "$1" ]; }
case "$1" in
update) if locked "${UPDATE_LOCKED:-0}"; then printf '%s' ")" + kListsLocked + R"(" >&2; exit 100; fi;;
install) if locked "${INSTALL_LOCKED:-0}"; then printf '%s' ")" + kFrontendLocked + R"(" >&2; exit 100; fi
  if [ -n "${INSTALL_FAILS:-}" ]; then echo 'E: Unable to locate package tmux' >&2; exit 100; fi
  echo 'installed tmux';;
esac
)");
        add("sleep", "echo \"sleep $*\" >> " + folder + "/log\n");
        add("sudo", "exec \"$@\"\n");
    }
    void add(const std::string& name, const std::string& body) {
        write_file(dir.path() / name, "#!/bin/sh\n" + body);
        std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_all);
    }
    [[nodiscard]] std::string log() const {
        return std::filesystem::exists(dir.path() / "log") ? read_file(dir.path() / "log") : "";
    }
    TempDir dir;
};

TEST(SetupScript, WaitsForThePackageLocksAndGivesUpClearlyWhenTheWaitRunsOut) {
    const std::string script = (tests_source_dir().parent_path() / "scripts" / "setup").string();
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> env;
        int status;
        std::string err;
        std::string log;
    };
    const std::string update = "apt-get update -qq\n";
    const Case cases[] = {
        {"everything installed", {{"TMUX_INSTALLED", "1"}}, 0, "", ""},
        {"no lock held", {}, 0, "harbrix: installing packages: tmux\n", update + kInstall},
        {"both locks held a while",
         {{"UPDATE_LOCKED", "2"}, {"INSTALL_LOCKED", "1"}},
         0,
         "harbrix: installing packages: tmux\n" + kWaitForLists + kWaitForInstall,
         update + "sleep 5\n" + update + "sleep 5\n" + update + kInstall + "sleep 5\n" + kInstall},
        {"the lists' lock held past the wait",
         {{"UPDATE_LOCKED", "always"}, {"HARBRIX_SETUP_LOCK_WAIT", "0"}},
         1,
         "harbrix: installing packages: tmux\n" + kListsLocked +
             "harbrix: another package install still held the package lock after 0 seconds, so updating the "
             "package lists failed; run scripts/setup again once it has finished\n",
         update},
        {"the dpkg lock held past the wait",
         {{"INSTALL_LOCKED", "always"}, {"HARBRIX_SETUP_LOCK_WAIT", "0"}},
         1,
         "harbrix: installing packages: tmux\n" + kFrontendLocked +
             "harbrix: another package install still held the package lock after 0 seconds, so installing the "
             "packages failed; run scripts/setup again once it has finished\n",
         update + kInstall},
        // Any other failure is apt's own, shown at once and never waited on.
        {"an install that fails otherwise",
         {{"INSTALL_FAILS", "1"}},
         100,
         "harbrix: installing packages: tmux\nE: Unable to locate package tmux\n",
         update + kInstall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StandIns stand_ins;
        // A set-up that no longer stops trying fails here in seconds, not at the end of its wait.
        RunOptions options{.env = c.env, .timeout = std::chrono::seconds(20)};
        options.env.emplace_back("PATH", stand_ins.dir.str() + ":/usr/bin:/bin");
        const RunResult run = run_program("/bin/bash", {script}, options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(stand_ins.log(), c.log);
    }
}

}  // namespace setup_script_test
}  // namespace harbrix::testing
