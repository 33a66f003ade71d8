// `harbrix files` ls, copy, mkdir, move and rm with the real copy engine (Debian's rclone, zipped
// and served as the pinned engine) against `rclone serve sftp` on 127.0.0.1 with a fixed host
// key, which the fake API serves on the environment's access page.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/full_file_system.hpp"
#include "support/run_harbrix.hpp"
#include "support/sftp_engine.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace files_local_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The tests that fetch the engine serve the archive under this name below /v1.75.2/ and expect the
// same name again in the "Fetching the copy engine" line, so all three places move together when
// the pinned release changes.
const std::string kZipName = "rclone-v1.75.2-linux-amd64.zip";

// The engine and server come from the shared fixture; the local side is work()/"local".
class FilesLocal : public SftpEngineTest {
protected:
    // What is written here has to exist before a run: options() makes the local folder the working
    // directory, and login() passes the password file by its path.
    void SetUp() override {
        SftpEngineTest::SetUp();
        fs::create_directories(local());
        write_file(work() / "password", "secret-pass\n");
    }

    fs::path local() const { return work() / "local"; }

    // Ties the answer to env-1, the environment login() names. The key argument picks which public
    // key the access page serves, so a test can serve one that the SFTP server does not hold.
    void expect_access(FakeApi& api, const char* key = "hostkey") const {
        SftpEngineTest::expect_access(api, "env-1", key);
    }

    // Nothing can be fetched from the default pins base, so a run with it has to find the engine
    // in its cache; a test of the download passes the fake API's address and an empty cache
    // instead. The working directory is local(), which is why a command can say up.txt and the
    // tests then look for local()/"up.txt".
    RunOptions options(const std::string& pins_base = "http://127.0.0.1:9/v1.75.2", const fs::path& cache = {}) const {
        RunOptions run = engine_options(pins_base, cache);
        run.working_directory = local().string();
        return run;
    }

    // Takes the command by value and appends the sign-in after it, so {"files", "ls"} becomes
    // files ls --environment env-1 --user deploy --password-file <work>/password. Tests of another
    // way to sign in spell their options out, as this would add a password file beside it.
    std::vector<std::string> login(std::vector<std::string> command) const {
        for (const char* extra : {"--environment", "env-1", "--user", "deploy", "--password-file"}) {
            command.emplace_back(extra);
        }
        command.push_back((work() / "password").string());
        return command;
    }

    // Puts the API address, token and company ahead of the tail. Global options such as --json or
    // --confirm therefore come first in a tail, before the word "files".
    std::vector<std::string> with_api(const FakeApi& api, std::vector<std::string> tail) const {
        std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    }
};

// The path is written untidily on purpose: env:/./site// has to list the same folder as env:/site,
// with the "." part and the trailing slashes dropped.
TEST_F(FilesLocal, ListsAFolderAsTextAndJson) {
    write_file(remote() / "site/a.txt", "hello\n");
    fs::create_directories(remote() / "site/sub");
    FakeApi api;
    expect_access(api);
    auto run = run_harbrix(with_api(api, login({"files", "ls", "env:/./site//"})), options());
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines{run.out};
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // The order in which the engine lists a folder is not part of what is tested, so the rows are
    // sorted first; "  dir" then comes before "  file".
    std::sort(rows.begin(), rows.end());
    // "hello\n" is 6 bytes, hence the 6. A folder has "-" in place of a size, and "dir" is padded
    // to the width of "file" so that the names line up.
    EXPECT_EQ(rows, (std::vector<std::string>{"  dir   -  sub", "  file  6  a.txt"}));
    EXPECT_EQ(run.err, "");
    api.verify();

    FakeApi json_api;
    expect_access(json_api);
    run = run_harbrix(with_api(json_api, login({"--json", "files", "ls", "env:/site/sub"})), options());
    EXPECT_EQ(run.status, 0) << run.err;
    const auto document = ordered_json::parse(run.out);
    // ordered_json keeps the keys in the order they were printed, so comparing them as a vector
    // checks their order as well as their names. A key added, dropped or moved in the output fails
    // here.
    std::vector<std::string> keys;
    for (const auto& item : document.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"kind", "command", "outcome", "message", "entries", "preview",
                                              "transferred", "failed", "backupDir", "conflicts", "connection",
                                              "detail"}));
    EXPECT_EQ(document["outcome"], "completed");
    // An empty folder gives empty arrays and not null, while a detail with nothing to say is null.
    // Scripts that read the output can rely on that difference.
    EXPECT_EQ(document["entries"], ordered_json::array());
    EXPECT_EQ(document["failed"], ordered_json::array());
    EXPECT_TRUE(document["detail"].is_null());
    json_api.verify();
}

// The steps share one server and one local folder and build on each other, so their order matters.
// The fourth moves the file the first one uploaded, and the fifth removes the file the second one
// has already downloaded.
TEST_F(FilesLocal, CopiesBothWaysMakesMovesAndRemoves) {
    write_file(local() / "up.txt", "from here\n");
    write_file(remote() / "down.txt", "from there\n");
    struct Step {
        std::vector<std::string> command;
        std::string description;
    };
    // The descriptions also pin how paths are read. env:down.txt without a slash is shown as
    // env:/down.txt, a local path is shown in full, and the target site/moved.txt counts as an
    // environment path although it has no env: prefix. The folder got/ does not exist beforehand,
    // so the copy has to make it.
    const Step steps[] = {
        {{"files", "copy", "up.txt", "env:/site/up.txt"},
         "Copy " + (local() / "up.txt").string() + " to env:/site/up.txt. Files that differ are replaced; nothing is "
                                                    "deleted."},
        {{"files", "copy", "env:down.txt", "got/down.txt"},
         "Copy env:/down.txt to " + (local() / "got/down.txt").string() +
             ". Files that differ are replaced; nothing is deleted."},
        {{"files", "mkdir", "env:/new/folder"}, "Make the folder env:/new/folder."},
        {{"files", "move", "env:/site/up.txt", "site/moved.txt"}, "Move env:/site/up.txt to env:/site/moved.txt."},
        {{"files", "rm", "env:/down.txt"}, "Remove the file env:/down.txt. A folder needs --recursive."},
    };
    for (const auto& step : steps) {
        FakeApi api;
        expect_access(api);
        auto command = login(step.command);
        // Inserted in front of "files" so that it stands among the global options. Without it a
        // change is described but not sent, as the mkdir case in ChecksBeforeTheEngineIsPrepared
        // shows.
        command.insert(command.begin(), "--confirm");
        const auto run = run_harbrix(with_api(api, command), options());
        EXPECT_EQ(run.status, 0) << step.description << run.err;
        // The output opens with what is about to be done and closes with the result. Whatever is
        // printed in between is left open, which is why the two ends are compared and not the
        // whole text.
        EXPECT_TRUE(run.out.starts_with(step.description + "\n")) << run.out;
        EXPECT_TRUE(run.out.ends_with("Completed.\n")) << run.out;
        api.verify();
    }
    // The end state is checked once, after the last step: the upload lives on under its new name
    // only, and the download is still here although its source was removed later.
    EXPECT_EQ(read_file(remote() / "site/moved.txt"), "from here\n");
    EXPECT_FALSE(fs::exists(remote() / "site/up.txt"));
    EXPECT_EQ(read_file(local() / "got/down.txt"), "from there\n");
    EXPECT_TRUE(fs::is_directory(remote() / "new/folder"));
    EXPECT_FALSE(fs::exists(remote() / "down.txt"));
}

TEST_F(FilesLocal, AMissingPathIsNotFoundAndExitsOne) {
    FakeApi api;
    expect_access(api);
    auto run = run_harbrix(with_api(api, login({"--confirm", "files", "rm", "env:/nope.txt"})), options());
    EXPECT_EQ(run.status, 1);
    // What is to be removed is printed before the attempt, so it appears even though the file
    // turns out not to exist.
    EXPECT_NE(run.out.find("Remove the file env:/nope.txt. A folder needs --recursive.\n"), std::string::npos);
    api.verify();

    FakeApi list_api;
    expect_access(list_api);
    run = run_harbrix(with_api(list_api, login({"files", "ls", "env:/nodir"})), options());
    EXPECT_EQ(run.status, 1);
    // The plain sentence comes first and more text follows, indented by two blanks. That further
    // text is not compared.
    EXPECT_TRUE(run.out.starts_with("That path does not exist.\n  ")) << run.out;
    list_api.verify();
}

TEST_F(FilesLocal, AServerWithAnotherHostKeyIsRefusedAndNothingIsCopied) {
    write_file(local() / "up.txt", "x");
    FakeApi api;
    // The access page serves the public half of another key than the one the server answers with,
    // so the comparison during the connection fails.
    expect_access(api, "otherkey");
    const auto run = run_harbrix(
        with_api(api, login({"--json", "--confirm", "files", "copy", "up.txt", "env:/up.txt"})), options());
    EXPECT_EQ(run.status, 1) << run.err;
    const auto document = ordered_json::parse(run.out);
    EXPECT_EQ(document["sent"], true);
    // A confirmed change nests its answer under "result", whereas files ls --json has "outcome" at
    // the top level.
    EXPECT_EQ(document["result"]["outcome"], "host-key-mismatch");
    EXPECT_EQ(document["result"]["message"],
              "The environment's SSH host key does not match the key the platform serves, so the connection was "
              "stopped before signing in. Nothing was sent.");
    EXPECT_FALSE(fs::exists(remote() / "up.txt"));
    api.verify();
}

TEST_F(FilesLocal, ATemporaryFolderThatIsNoFolderIsAPlainFailure) {
    write_file(work() / "not-a-folder", "x");
    FakeApi api;
    expect_access(api);
    RunOptions run_options = options();
    // TMPDIR names an ordinary file, so making anything below it fails with ENOTDIR, whose text is
    // the "Not a directory" expected at the end of the message.
    run_options.env.emplace_back("TMPDIR", (work() / "not-a-folder").string());
    const auto run = run_harbrix(with_api(api, login({"files", "ls", "env:/"})), run_options);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err, "harbrix: The environment's host key could not be written for the copy engine: Not a directory.\n");
}

TEST_F(FilesLocal, AHostThatWouldSplitTheKnownHostsLineIsRefusedBeforeAnythingIsWritten) {
    // The engine is not cached yet and cannot be fetched, and the temporary folder is a file:
    // the refusal can only be the answer when the host is checked before the engine is prepared
    // and before its known_hosts file is written.
    write_file(work() / "not-a-folder", "x");
    // Fields of a known_hosts line are parted by blanks, so a space or tab would end the host
    // early, and a line break would begin a second entry, here one that matches any host (*). The
    // escape and delete characters part nothing but are refused as well.
    const std::string hosts[] = {"127.0.0.1 extra", "127.0.0.1\n* ssh-ed25519 AAAA", "127.0.0.1\t",
                                 "127.0.0.1\x1b[2J", "127.0.0.1\x7f"};
    for (const auto& host : hosts) {
        SCOPED_TRACE(host);
        // Starts from the answer that other tests connect with and changes the host alone, so the
        // refusal cannot come from some other field.
        auto document = ordered_json::parse(access_answer(public_key("hostkey")));
        document["connection"]["host"] = host;
        FakeApi api;
        api.expect("GET", kAccess).respond_json(200, document.dump());
        // A new cache for each host, so that finding it empty afterwards speaks for this run and
        // not for an earlier one.
        const TempDir cache;
        RunOptions run_options = options("http://127.0.0.1:9/v1.75.2", cache.path());
        run_options.env.emplace_back("TMPDIR", (work() / "not-a-folder").string());
        const auto run = run_harbrix(with_api(api, login({"files", "ls", "env:/"})), run_options);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "");
        // The message does not repeat the host, so its control characters are not echoed to the
        // terminal.
        EXPECT_EQ(run.err,
                  "harbrix: The platform served an SFTP host this CLI cannot hand to the copy engine, so nothing was "
                  "sent.\n");
        EXPECT_TRUE(fs::is_empty(cache.path()));
        api.verify();
    }
}

TEST_F(FilesLocal, PasswordFromStandardInput) {
    write_file(remote() / "a.txt", "a");
    FakeApi api;
    expect_access(api);
    auto options_with_input = options();
    // The password comes through --password-stdin here, so the command is spelled out without
    // login(), which would name a password file too.
    options_with_input.input = "secret-pass\n";
    const auto run = run_harbrix(
        with_api(api, {"files", "ls", "env:/", "--environment", "env-1", "--user", "deploy", "--password-stdin"}),
        options_with_input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  file  1  a.txt\n");
    EXPECT_EQ(run.out.find("secret-pass"), std::string::npos);
    api.verify();
}

TEST_F(FilesLocal, TheFirstRunFetchesTheEngineFromItsPinnedLocation) {
    FakeApi api;
    expect_access(api);
    // The same fake API serves the access page and the archive, and the pins base passed below has
    // to point at it. With an empty cache the run must ask for both.
    api.expect("GET", "/v1.75.2/" + kZipName).respond(200, archive());
    const TempDir cache;
    const auto run = run_harbrix(with_api(api, login({"files", "ls"})), options(api.base_url() + "/v1.75.2", cache.path()));
    EXPECT_EQ(run.status, 0) << run.err;
    // The notice goes to standard error, so standard output holds nothing but the listing and can
    // still be piped.
    EXPECT_EQ(run.err, "Fetching the copy engine (rclone 1.75.2, once) from " + api.base_url() + "/v1.75.2/" +
                           kZipName + "\n");
    // files ls without a path lists the environment's root, which is empty in this test.
    EXPECT_EQ(run.out, "The folder is empty.\n");
    // The program is kept under harbrix/rclone/<release>/rclone in the cache. FilesScriptEngine
    // puts its scripts at this same place to have them run.
    EXPECT_TRUE(fs::exists(cache.path() / "harbrix/rclone/1.75.2/rclone"));
    api.verify();
}

// A fetched engine that cannot be saved in a full cache, or in one the user may not write (run
// as nobody where the tests run as root, whose rights refuse nothing), says so naming the
// engine's folder, with the system's reason alone.
TEST_F(FilesLocal, AFetchedEngineThatCannotBeSavedGivesTheSystemsReason) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "a full cache" : "a cache the user may not write");
        FakeApi api;
        expect_access(api);
        api.expect("GET", "/v1.75.2/" + kZipName).respond(200, archive());
        const TempDir scratch;
        // Others may pass through the scratch folder without listing it. The user that the second
        // turn switches to can therefore reach the cache, and the refusal comes from the cache's
        // own permissions and not from the folder above it.
        fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_exec);
        const fs::path cache = scratch.path() / "cache";
        fs::create_directories(cache);
        RunOptions run_options = options(api.base_url() + "/v1.75.2", cache);
        // The password goes in on standard input, so the run does not depend on the switched user
        // being able to read the password file under work().
        run_options.input = "secret-pass\n";
        const std::vector<std::string> line =
            with_api(api, {"files", "ls", "env:/", "--environment", "env-1", "--user", "deploy", "--password-stdin"});
        RunResult run;
        if (full) {
            auto filled = run_harbrix_with_full_folder(cache, line, run_options);
            // The helper returns either a run or the reason why no full folder could be set up.
            // Skipping leaves the whole test, not just this turn of the loop.
            if (auto* reason = std::get_if<std::string>(&filled)) GTEST_SKIP() << *reason;
            run = std::get<FullFolderRun>(filled).run;
        } else {
            // Permission bits do not hold root back, so a root run goes on as 65534, which is
            // nobody. Any other user keeps its own id and is held back by the bits set below.
            const unsigned user = ::geteuid() == 0 ? 65534 : ::geteuid();
            ::chown(cache.c_str(), user, user);
            // Read and execute let the owner enter and list the folder but create nothing in it.
            // The read bit is also what lets the emptiness check below look inside when the tests
            // do not run as root.
            fs::permissions(cache, fs::perms::owner_read | fs::perms::owner_exec);
            std::vector<std::string> dropped{std::to_string(user), std::to_string(user), harbrix_binary()};
            dropped.insert(dropped.end(), line.begin(), line.end());
            run = run_program(probe_binary("as_user_probe"), dropped, run_options);
            EXPECT_TRUE(fs::is_empty(cache));
        }
        // The notice is expected in both turns, since the fetch is announced before saving the
        // engine fails.
        EXPECT_EQ(run.err, "Fetching the copy engine (rclone 1.75.2, once) from " + api.base_url() + "/v1.75.2/" +
                               kZipName + "\n");
        // The files command's answer.
        EXPECT_EQ(run.out, "The copy engine could not be saved under " + (cache / "harbrix" / "rclone").string() +
                               ": " + (full ? "No space left on device" : "Permission denied") + ".\n");
        EXPECT_EQ(run.status, 2);
        api.verify();
    }
}

TEST_F(FilesLocal, ChecksBeforeTheEngineIsPrepared) {
    struct Case {
        std::vector<std::string> command;
        std::string err;
        int status;
    };
    // ".." is refused and not resolved. A copy needs exactly one environment side, so two local
    // paths and two environment paths get the same answer. For rm a bare "/" already means the
    // environment's root. The mkdir case is a valid change without --confirm: it is described, not
    // sent, and exits 2.
    const Case cases[] = {
        {{"files", "ls", "env:/a/../b"}, "An environment path cannot use \"..\": env:/a/../b\n", 2},
        {{"--confirm", "files", "copy", "./a", "./b"},
         "One side of a copy is the environment (env:/path) and the other a path on this computer. To move inside "
         "the environment, use files move.\n",
         2},
        {{"--confirm", "files", "copy", "env:/a", "env:/b"},
         "One side of a copy is the environment (env:/path) and the other a path on this computer. To move inside "
         "the environment, use files move.\n",
         2},
        {{"--confirm", "files", "move", "env:/a", "env:/"}, "The environment's root cannot be moved.\n", 2},
        {{"--confirm", "files", "rm", "/"},
         "The environment's root is never removed. Name the file or folder inside it.\n", 2},
        {{"files", "mkdir", "env:/x"}, "Make the folder env:/x." + kNothingSent, 2},
    };
    for (const auto& c : cases) {
        FakeApi api;
        // The fake API is given no expectations, because these answers have to come from the
        // command line alone.
        const auto run = run_harbrix(with_api(api, login(c.command)), options());
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "harbrix: " + c.err);
        api.verify();
    }
    // A dry run contacts nothing at all.
    FakeApi api;
    const auto run = run_harbrix(with_api(api, login({"--dry-run", "files", "rm", "--recursive", "env:/old"})), options());
    // A dry run exits 0 and answers on standard output, while the same kind of change with neither
    // --dry-run nor --confirm exits 2.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Would: Remove the folder env:/old and everything in it.\nNothing was sent (--dry-run).\n");
    api.verify();
}

TEST_F(FilesLocal, UnavailableAccessHostKeyAndEngineAreOutcomes) {
    // access picks the answer that is served: "key" has the real host key, an empty string a blank
    // one, and the unpublished text replaces the whole connection object. With pins set to false
    // the run is given no pinned engine.
    struct Case {
        std::string access;
        bool pins;
        std::string outcome;
        std::string message;
        int status;
    };
    // This connection has no host key at all, yet the expected outcome is access-unavailable. Its
    // note is what the user gets to read.
    const std::string unpublished =
        R"({"available":false,"host":"127.0.0.1","port":22,"note":"The SFTP endpoint is not published yet."})";
    const Case cases[] = {
        {unpublished, true, "access-unavailable", "The SFTP endpoint is not published yet.", 1},
        {"", true, "host-key-unavailable",
         "The platform does not serve this environment's SSH host key yet, so the connection cannot be verified and "
         "nothing was sent. The files commands never trust a key on first use; try again once the environment's "
         "access page shows its host key.",
         1},
        {"key", false, "engine-unavailable",
         "This build of harbrix names no pinned copy engine, so the files commands that move files on this computer "
         "cannot run. It lacks the engine's download location and pinned digests, which a build takes from the "
         "CMake settings HARBRIX_COPY_ENGINE_DOWNLOAD_BASE and HARBRIX_COPY_ENGINE_DIGESTS.",
         2},
    };
    for (const auto& c : cases) {
        FakeApi api;
        std::string answer = access_answer(c.access == "key" ? public_key("hostkey") : "");
        if (c.access == unpublished) {
            auto document = ordered_json::parse(answer);
            document["connection"] = ordered_json::parse(unpublished);
            answer = document.dump();
        }
        api.expect("GET", kAccess).respond_json(200, answer);
        auto run_options = options();
        // Relies on engine_options() putting the pins second in the environment. If that order
        // changes, another variable is removed and the engine-unavailable case fails.
        if (!c.pins) run_options.env.erase(run_options.env.begin() + 1);
        const auto run = run_harbrix(with_api(api, login({"--json", "files", "ls"})), run_options);
        EXPECT_EQ(run.status, c.status) << c.outcome << run.err;
        const auto document = ordered_json::parse(run.out);
        // With --json each of these failures is still a document on standard output, with nothing
        // on standard error, and the exit status tells them apart from success.
        EXPECT_EQ(document["outcome"], c.outcome);
        EXPECT_EQ(document["message"], c.message);
        EXPECT_EQ(run.err, "");
        api.verify();
    }
}

TEST_F(FilesLocal, KeyFileAndSshAgentSignIns) {
    write_file(remote() / "k.txt", "k");
    FakeApi api;
    expect_access(api);
    auto run = run_harbrix(with_api(api, {"files", "ls", "--environment", "env-1", "--user", "deploy", "--key-file",
                                          (shared() / "userkey").string()}),
                           options());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  file  1  k.txt\n");
    api.verify();

    // The agent holds the key; its socket reaches the engine through the environment.
    const auto socket = (work() / "agent.sock").string();
    const auto agent_process = start_ssh_agent(socket);
    const auto agent_pid = agent_process.pid;
    // This has to end the test and not just record a failure, because kill() with 0 or a negative
    // number signals a whole group of processes.
    ASSERT_GT(agent_pid, 0);
    RunOptions add;
    add.env = {{"SSH_AUTH_SOCK", socket}};
    // The socket exists once it is bound, a moment before the agent listens: the agent is ready
    // once `ssh-add -l` reaches it (1, no keys yet) rather than failing to connect (2). A minute
    // of tries only ends a hang.
    for (int tries = 0; tries < 2400; ++tries) {
        if (fs::exists(socket) && run_program("/usr/bin/ssh-add", {"-l"}, add).status != 2) break;
        std::this_thread::sleep_for(std::chrono::milliseconds{25});
    }
    EXPECT_EQ(run_program("/usr/bin/ssh-add", {(shared() / "userkey").string()}, add).status, 0);
    FakeApi agent_api;
    expect_access(agent_api);
    auto agent_options = options();
    // With no password and no key file named, the agent is what is left to sign in with, so the
    // listing can succeed only if this variable reaches the engine.
    agent_options.env.emplace_back("SSH_AUTH_SOCK", socket);
    run = run_harbrix(with_api(agent_api, {"files", "ls", "--environment", "env-1", "--user", "deploy"}),
                      agent_options);
    ::kill(agent_pid, SIGTERM);
    ::waitpid(agent_pid, nullptr, 0);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  file  1  k.txt\n");
    agent_api.verify();
}

// A stand-in engine pinned in a cache of its own: a shell script, so that a test can make the
// engine misbehave in ways the real one never does.
class FilesScriptEngine : public FilesLocal {
protected:
    fs::path cache() const { return work() / "script-cache"; }
    fs::path cached_program() const { return cache() / "harbrix/rclone/1.75.2/rclone"; }

    // Writes the script where the cached engine is looked for and takes the digest from the bytes
    // on disk, so the "#!/bin/sh" line is covered too. Write the file first: the pins have to
    // match it, or the run would turn to the unreachable download address.
    RunOptions script_options(const std::string& script) const {
        write_file(cached_program(), "#!/bin/sh\n" + script);
        fs::permissions(cached_program(), fs::perms::owner_all);
        const auto sha = sha256_hex(read_file(cached_program()));
        RunOptions run;
        run.env = {{"XDG_CACHE_HOME", cache().string()},
                   {"HARBRIX_TEST_COPY_ENGINE_PINS", "http://127.0.0.1:9/v1.75.2\nlinux-amd64 " + sha + " " + sha}};
        run.working_directory = local().string();
        return run;
    }
};

TEST_F(FilesScriptEngine, AnEngineSayingMoreThanEightMebibytesIsStopped) {
    struct Case {
        const char* stream;
        std::string script;
    };
    // 8 MiB is 8,388,608 bytes, so 9,000,000 goes past it by 611,392. exec makes head take the
    // shell's place, so the process that gets stopped is the one writing. The second script sends
    // the same bytes to standard error, which is the engine's log.
    const std::vector<Case> cases = {
        {"output", "exec head -c 9000000 /dev/zero\n"},
        {"log", "exec head -c 9000000 /dev/zero >&2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream);
        FakeApi api;
        expect_access(api);
        // No password is given, so no run to obscure one comes first and the listing itself is
        // what overflows.
        const auto run = run_harbrix(with_api(api, {"files", "ls", "--environment", "env-1", "--user", "deploy"}),
                                     script_options(c.script));
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(fmt::format("The copy engine wrote more than 8 MiB to its {}, so it was stopped.",
                                           c.stream)),
                  std::string::npos)
            << run.err;
        // None of the output that was read before the stop is passed on.
        EXPECT_EQ(run.out, "");
        api.verify();
    }
}

TEST_F(FilesScriptEngine, TheEngineThatRunsIsTheFileThatWasChecked) {
    // The first run (preparing the password) puts another program in the checked one's place;
    // the listing that follows must still come from the checked program.
    const auto swapped = work() / "swapped";
    write_file(swapped, "#!/bin/sh\necho '[{\"Path\":\"swapped.txt\",\"Size\":1,\"IsDir\":false}]'\n");
    fs::permissions(swapped, fs::perms::owner_all);
    // Called with "obscure" among its arguments, the script moves the swapped program over its own
    // path and exits; otherwise it lists checked.txt. Running whatever now lies at the path would
    // print swapped.txt. The doubled braces are fmt's way of writing single ones.
    const auto options = script_options(fmt::format(
        "case \"$*\" in *obscure*) mv -f '{}' '{}'; echo obscured; exit 0;; esac\n"
        "echo '[{{\"Path\":\"checked.txt\",\"Size\":1,\"IsDir\":false}}]'\n",
        swapped.string(), cached_program().string()));
    FakeApi api;
    expect_access(api);
    // login() matters here: its password is what causes the obscure run that does the swap.
    const auto run = run_harbrix(with_api(api, login({"files", "ls"})), options);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "  file  1  checked.txt\n");
    // The move took the file away, which proves the swap happened. Without this check the test
    // would also pass if the first run had never come.
    EXPECT_FALSE(fs::exists(swapped));
    api.verify();
}

}  // namespace
}  // namespace files_local_test
}  // namespace harbrix::testing
