// `harbrix dev` against the fake API, with the real copy engine pulling from `rclone serve sftp`
// and a fake `docker` first on PATH (nothing here can run Compose): the script logs its working
// folder and arguments, answers the address and service listings the test sets, prints the
// noise it is given on both streams, fails when asked to, and runs what the test gives it when
// it stops a copy.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/save_targets.hpp"
#include "support/sftp_engine.hpp"
#include "support/terminal_run.hpp"
#include "support/test_files.hpp"

namespace harbrix::testing {
namespace dev_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The three routes a preparation uses in turn: a POST here asks for an export, kList is read to
// see how that export stands, and kLink hands out the signed address of the finished file.
const std::string kStore = kEnvironment + "/databases/db-1/exports";
const std::string kList = kEnvironment + "/database-exports";
const std::string kLink = kEnvironment + "/database-exports/exp-1/download";
// The length of 4 is given because the literal holds a zero byte; without it the string would end
// after three bytes. Four header bytes and the ten of "a database" make 14, the figure the size
// checks below count on.
const std::string kGzip = std::string("\x1F\x8B\x08\x00", 4) + "a database";

// The log line is written before anything can fail, so failed calls are recorded too, one
// bracketed argument at a time. The case patterns match the whole argument text, so FAKE_FAIL must
// hold everything after "compose ". The service listing exits with 3 even though it has printed
// its answer, and the status tests still expect success. Both listings leave before the standard
// output noise, so they carry only their answer there.
const std::string kFakeDocker = R"(#!/bin/sh
line="$PWD"
for argument in "$@"; do line="$line [$argument]"; done
echo "$line" >> "$FAKE_DOCKER_LOG"
[ -n "$FAKE_NOISE" ] && printf '%s\n' "err $FAKE_NOISE" >&2
if [ "$*" = "compose stop" ] && [ -n "$FAKE_ON_STOP" ]; then sh -c "$FAKE_ON_STOP"; fi
case "$*" in
    "compose run --rm cli wp option get siteurl") printf '%s\n' "$FAKE_SITEURL"; exit "${FAKE_SITEURL_EXIT:-0}" ;;
    "compose ps --format {{.Service}} {{.State}}") printf '%s' "$FAKE_PS"; exit 3 ;;
    "compose $FAKE_FAIL") echo "compose went wrong"; exit 1 ;;
esac
[ -n "$FAKE_NOISE" ] && printf '%s\n' "out $FAKE_NOISE"
echo "docker did $*"
exit 0
)";

// The text in more is spliced in raw after the uuid, so it has to bring its own leading comma, as
// in ,"sizeBytes":14. Left empty, it yields an export with no size, capture time or failure
// reason.
std::string export_json(const std::string& status, bool downloadable, const std::string& more = {},
                        const std::string& format = "sql-gzip") {
    return R"({"downloadable":)" + std::string(downloadable ? "true" : "false") + R"(,"format":")" + format +
           R"(","requestedAt":"2026-01-01T00:00:00Z","restoreTool":"mysql","scopeLabel":"shop db","status":")" +
           status + R"(","uuid":"exp-1")" + more + "}";
}

// An empty argument gives an empty array, which is how a test says that the export is no longer
// listed.
std::string list_json(const std::string& exports) {
    return R"({"environmentUuid":"env-1","exports":[)" + exports + "]}";
}

// Reads the entry itself and not what a link points to. A path that is missing leaves the zeroed
// struct as it was and yields 0, which matches none of the modes expected here. The mask keeps the
// set-id and sticky bits, so comparing with 0600 rules those out as well.
int mode_of(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return static_cast<int>(info.st_mode & 07777);
}

// A final newline adds no empty last line: "a\nb\n" gives two entries. The line counts and fixed
// indexes in the tests rest on this.
std::vector<std::string> output_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives each test a scratch folder with the fake docker, a password file and an empty home, and
// the pieces to build on: command lines, platform expectations, the remote site and a ready-made
// copy. Tests queue what the platform is to answer, run the program with options(), then look at
// its output, the folder and the docker log.
class Dev : public SftpEngineTest {
protected:
    void SetUp() override {
        SftpEngineTest::SetUp();
        write_file(work() / "bin/docker", kFakeDocker);
        // Without the execute bit the search along PATH would pass the script over.
        fs::permissions(work() / "bin/docker", fs::perms::owner_all);
        write_file(work() / "password", "secret-pass\n");
        // Each run made with options() starts in this folder, so it has to exist beforehand.
        fs::create_directories(home());
    }

    fs::path home() const { return work() / "home"; }
    // Where the folder argument "site" ends up, because options() makes home() the working
    // directory.
    fs::path copy() const { return home() / "site"; }
    // Only for tests in which docker has run. The script creates the log on its first call, so
    // tests that expect no call check that the file does not exist.
    std::string docker_log() const { return read_file(work() / "docker.log"); }

    // The extra variables come after the defaults. They steer the fake docker through its FAKE_
    // names, or switch on the save seams.
    RunOptions options(std::vector<std::pair<std::string, std::string>> extra = {}) const {
        RunOptions run = engine_options();
        // The scratch bin comes first so that the fake is found before a real docker; the system
        // folders stay because the script itself needs sh and the usual tools.
        run.env.emplace_back("PATH", (work() / "bin").string() + ":/usr/bin:/bin");
        run.env.emplace_back("FAKE_DOCKER_LOG", (work() / "docker.log").string());
        for (auto& pair : extra) run.env.push_back(std::move(pair));
        run.working_directory = home().string();
        return run;
    }

    std::vector<std::string> sign_in() const { return {"--user", "deploy", "--password-file", (work() / "password").string()}; }

    // Globals go before the word dev, and a caller's list replaces the default instead of adding
    // to it. A test that wants JSON therefore has to repeat --confirm, or the command would be
    // refused.
    std::vector<std::string> prepare(const FakeApi& api, std::vector<std::string> globals = {"--confirm"}) const {
        std::vector<std::string> all{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
        all.insert(all.end(), globals.begin(), globals.end());
        for (const char* word : {"dev", "prepare", "site", "--environment", "env-1", "--database", "db-1", "--from",
                                 "env:/wordpress"}) {
            all.emplace_back(word);
        }
        for (auto& word : sign_in()) all.push_back(word);
        return all;
    }

    // The uneven spacing and double quotes around the table prefix are deliberate: the prefix has
    // to be found in a hand-edited file. The .git and cache entries are there to be left behind by
    // the pull.
    void put_site() const {
        write_file(remote() / "wordpress/index.php", "<?php // the site\n");
        write_file(remote() / "wordpress/wp-config.php",
                        "<?php\n$table_prefix  =  \"shop_\" ;\n");
        write_file(remote() / "wordpress/.git/HEAD", "ref\n");
        write_file(remote() / "wordpress/wp-content/cache/page.html", "cached\n");
    }

    // Names no environment, database or source path. The refresh has to take them from the
    // manifest in the folder, and the expectations for env-1 and db-1 are met only if it does.
    std::vector<std::string> refresh(const FakeApi& api) const {
        std::vector<std::string> command{"--api-url", api.api_url(), "--token", "t", "--company", "acme", "--confirm",
                                         "dev", "refresh", "site"};
        for (auto& word : sign_in()) command.push_back(word);
        return command;
    }

    // Folder iteration has no set order, so callers look at the number of entries, or at the first
    // one only when there is exactly one.
    std::vector<fs::path> previous_copies() const {
        std::vector<fs::path> previous;
        for (const auto& entry : fs::directory_iterator(home())) {
            if (entry.path().filename().string().starts_with("site.previous-")) previous.push_back(entry.path());
        }
        return previous;
    }

    // The platform's side of a preparation up to the ready export.
    void expect_export(FakeApi& api, const std::string& ready) const {
        // Queued in the order of a real preparation: access for the files pull first, then the
        // request for an export, then the listing.
        expect_access(api);
        api.expect("POST", kStore)
            .header("accept", "application/json")
            .body("")
            .respond_json(201, export_json("queued", false));
        // The export was just answered as queued, and this first listing already shows it in its
        // final state, whether succeeded, failed or gone, so one look settles it.
        api.expect("GET", kList).respond_json(200, list_json(ready));
    }

    void expect_download(FakeApi& api, const std::string& body, int status = 200) const {
        // The link points back at the fake API itself, so the same object can serve the file and
        // record how it was asked for.
        expect_link(api, api.base_url());
        api.expect("GET", "/signed/export.sql.gz").respond(status, body);
    }

    void expect_link(FakeApi& api, const std::string& origin) const {
        // The offered file name tries to climb out of its folder with "../". The copy must ignore
        // it and save under its own fixed name, database/database.sql.gz.
        api.expect("GET", kLink).respond_json(
            200, R"({"expiresAt":"2026-01-01T01:00:00Z","fileName":"../x.sql.gz","format":"sql-gzip",)"
                 R"("restoreTool":"mysql","url":")" + origin + R"(/signed/export.sql.gz"})");
    }

    // A prepared copy as `dev prepare` leaves it, made by hand.
    void put_copy(bool adapted, const fs::path& folder) const {
        // These values come back word for word in the expected output: the ports 8080 and 8025,
        // export exp-0, and the null capture time that is shown as "captured at an unrecorded
        // time".
        ordered_json manifest{{"schema", 1},
                              {"id", "0a1b2c3d"},
                              {"company", "acme"},
                              {"environment", "env-1"},
                              {"database", "db-1"},
                              {"from", "wordpress"},
                              {"webPort", 8080},
                              {"mailPort", 8025},
                              {"filesPulledAt", "2026-01-01T00:00:00.000Z"},
                              {"databaseExport", "exp-0"},
                              {"databaseCapturedAt", nullptr},
                              {"adapted", adapted}};
        write_file(folder / "harbrix-dev.json", manifest.dump(2) + "\n");
        // The text "old" marks this copy, so the refresh tests can tell which of two copies sits
        // in a folder.
        write_file(folder / "files/index.php", "old\n");
    }
};

// Follows one full preparation from the pull to the finished folder, and checks the manifest, the
// printed summary, the generated configuration, the file modes and that the secrets stay out of
// the output.
TEST_F(Dev, PrepareMakesAPrivateCopyWithNewSecrets) {
    put_site();
    FakeApi api;
    // The size of 14 is the true length of kGzip, so the download passes the size check. The
    // capture time carries an offset to show that it is kept as sent and not turned into UTC.
    expect_export(api, export_json("succeeded", true, R"(,"sizeBytes":14,"capturedAt":"2026-01-01T00:00:05+02:00")"));
    expect_download(api, kGzip);
    const auto run = run_harbrix(prepare(api), options());
    // Stops the test here on failure, since everything below reads files that only a finished copy
    // has. The same goes for the other asserts on the status.
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    api.verify();

    const auto manifest = ordered_json::parse(read_file(copy() / "harbrix-dev.json"));
    std::vector<std::string> keys;
    for (const auto& item : manifest.items()) keys.push_back(item.key());
    // Key order is part of what is checked. This works because ordered_json keeps the order of the
    // file, where the plain json type would sort the keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"schema", "id", "company", "environment", "database", "from", "webPort",
                                              "mailPort", "filesPulledAt", "databaseExport", "databaseCapturedAt",
                                              "adapted"}));
    EXPECT_TRUE(std::regex_match(manifest["id"].get<std::string>(), std::regex{"[0-9a-f]{8}"}));
    EXPECT_EQ(manifest["company"], "acme");
    EXPECT_EQ(manifest["from"], "wordpress");
    EXPECT_EQ(manifest["databaseExport"], "exp-1");
    EXPECT_EQ(manifest["databaseCapturedAt"], "2026-01-01T00:00:05+02:00");
    EXPECT_TRUE(std::regex_match(manifest["filesPulledAt"].get<std::string>(),
                                 std::regex{R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"}));
    // The database still holds the site's own address at this point; rewriting it is left to the
    // first start, which turns this to true.
    EXPECT_EQ(manifest["adapted"], false);
    EXPECT_TRUE(read_file(copy() / "harbrix-dev.json").ends_with("}\n"));
    // The ports are chosen while preparing, so the expected text is built from the manifest
    // instead of fixed numbers.
    const auto web = manifest["webPort"].get<int>();
    const auto mail = manifest["mailPort"].get<int>();

    const std::string folder = copy().string();
    const std::string expected_head =
        "Make a local copy in " + folder + ": pull env:wordpress into files/, export database db-1 and download it, "
        "and write a local wp-config.php and compose.yaml.\nReady. Run harbrix dev start " + folder + ".\n" +
        "  Site:      http://localhost:" + std::to_string(web) + "\n  Mail:      http://localhost:" +
        std::to_string(mail) + "\n  From:      acme environment env-1, env:wordpress\n  Files:     pulled " +
        manifest["filesPulledAt"].get<std::string>() +
        "\n  Database:  export exp-1, captured 2026-01-01T00:00:05+02:00\n\nThis is an unsanitized copy";
    // Only the head and the tail of the answer are pinned here; the status test holds the full
    // wording of the warning between them.
    EXPECT_TRUE(run.out.starts_with(expected_head)) << run.out;
    EXPECT_TRUE(run.out.ends_with("from files/ leaves wp-config.php alone.\n")) << run.out;

    // The pull left out what never belongs in a copy; the site's own configuration is gone.
    EXPECT_EQ(read_file(copy() / "files/index.php"), "<?php // the site\n");
    EXPECT_FALSE(fs::exists(copy() / "files/.git"));
    EXPECT_FALSE(fs::exists(copy() / "files/wp-content/cache/page.html"));
    EXPECT_EQ(read_file(copy() / "database/database.sql.gz"), kGzip);

    const auto config = output_lines(read_file(copy() / "files/wp-config.php"));
    // The checks below pick lines by index, so a changed line count has to stop the test before an
    // index points at the wrong line or past the end.
    ASSERT_EQ(config.size(), 33u);
    // The prefix is written afresh in one standard form: the odd spacing and double quotes of the
    // site's file are gone and only the value shop_ is carried over.
    EXPECT_EQ(config[16], "$table_prefix = 'shop_';");
    std::smatch found;
    // The match refers into config[4] and does not copy it, which is fine because config outlives
    // it; the password is copied out on the next line.
    ASSERT_TRUE(std::regex_match(config[4], found, std::regex{R"(define\('DB_PASSWORD', '([a-z]{9})'\);)"}));
    const std::string password = found[1];
    // Indexes 8 to 15 are the eight keys and salts, each 64 hexadecimal digits.
    for (int salt = 8; salt < 16; ++salt) {
        EXPECT_TRUE(std::regex_match(config[salt], std::regex{R"(define\('[A-Z_]+', '[0-9a-f]{64}'\);)"}))
            << config[salt];
    }
    const auto compose = read_file(copy() / "compose.yaml");
    EXPECT_EQ(output_lines(compose).size(), 40u);
    EXPECT_NE(compose.find("name: harbrix-dev-" + manifest["id"].get<std::string>() + "\n"), std::string::npos);
    // The database service has to be given the same password that wp-config.php uses, or the site
    // could not sign in to its own database.
    EXPECT_NE(compose.find("      MARIADB_PASSWORD: " + password + "\n"), std::string::npos);
    // The address in front of the port keeps the copy reachable from this machine only. Without it
    // Compose would publish the port on every interface.
    EXPECT_NE(compose.find("      - \"127.0.0.1:" + std::to_string(web) + ":80\"\n"), std::string::npos);
    EXPECT_NE(compose.find("      - \"127.0.0.1:" + std::to_string(mail) + ":8025\"\n"), std::string::npos);
    // The new password belongs in the two files and nowhere in what the command prints.
    EXPECT_EQ(run.out.find(password), std::string::npos);
    EXPECT_EQ(run.err.find(password), std::string::npos);

    // The folder and the files in it are closed to other users, since they hold a real database
    // and its password.
    EXPECT_EQ(mode_of(copy()), 0700);
    for (const char* file : {"harbrix-dev.json", "compose.yaml", "files/wp-config.php", "database/database.sql.gz"}) {
        EXPECT_EQ(mode_of(copy() / file), 0600) << file;
    }
    // The signed link is fetched without the bearer token.
    for (const auto& request : api.requests()) {
        if (request.path == "/signed/export.sql.gz") {
            EXPECT_FALSE(request.header("authorization")) << request.path;
        }
    }
    // The log appears with the first docker call, so its absence shows that preparing runs no
    // docker at all.
    EXPECT_FALSE(fs::exists(work() / "docker.log"));
}

// The export is a new file that only this user may read: made only where nothing is, and
// whatever is there (a link, a FIFO, a file, a folder) is left as it was, even by root.
TEST_F(Dev, TheExportIsANewPrivateFileAndWhateverIsThereIsKept) {
    // One remote site serves all the cases, because a pull only reads from it.
    put_site();
    int copies = 0;
    for (const auto& c : save_target_cases()) {
        // The copy's own folder, with the export's name fixed; the table's other users are no
        // matter to a save that refuses every existing path.
        if (c.needs != SaveTargetNeeds::Nothing || c.kind == SaveTargetKind::Stdout ||
            c.kind == SaveTargetKind::LongName || c.kind == SaveTargetKind::LongNewName ||
            c.kind == SaveTargetKind::ReadOnlyFolder) {
            continue;
        }
        SCOPED_TRACE(c.name);
        // Each case gets its own folder name, site-1, site-2 and so on, so nothing left by one
        // case can be met by the next.
        const std::string name = "site-" + std::to_string(++copies);
        // The copy's folder must be new, so whatever the export meets is put there while the
        // platform is asked for the download.
        SaveLayout target(c.kind, home() / name / "database/database.sql.gz", work() / ("elsewhere-" + name));
        // The same layout, never saved to: what the other folder must still hold afterwards.
        SaveLayout untouched(c.kind, work() / ("untouched-" + name) / "database/database.sql.gz",
                             work() / ("untouched-elsewhere-" + name));
        ASSERT_EQ(untouched.plant(), std::nullopt);
        // Only a new path leaves room for the export; with anything already there, the save must
        // refuse and the whole preparation fails.
        const bool saves = c.kind == SaveTargetKind::NewPath;
        // A copy that cannot be made whole goes, with whatever was put into it.
        if (!saves) fs::remove_all(work() / ("untouched-" + name));
        FakeApi api;
        expect_export(api, export_json("succeeded", true, R"(,"sizeBytes":14)"));
        bool planted = false;
        api.expect("GET", kLink)
            .match([&](const RecordedRequest&) {
                // The layout is planted on the first call only, should the matcher be asked more
                // than once. By then the command has already accepted the folder as new, which is
                // what lets the export meet something in its place.
                if (!std::exchange(planted, true)) {
                    EXPECT_EQ(target.plant(), std::nullopt);
                }
                return true;
            })
            .respond_json(200, R"({"expiresAt":"2026-01-01T01:00:00Z","fileName":"x.sql.gz","format":"sql-gzip",)"
                               R"("restoreTool":"mysql","url":")" + api.base_url() + R"(/signed/export.sql.gz"})");
        // Nothing is fetched for a file that cannot be made.
        if (saves) api.expect("GET", "/signed/export.sql.gz").respond(200, kGzip);
        auto command = prepare(api);
        // Compares whole arguments, so only the folder word changes and values such as
        // env:/wordpress stay as they are.
        std::replace(command.begin(), command.end(), std::string("site"), name);
        const auto run = run_harbrix(command, options());
        const std::string path = target.path().string();
        if (saves) {
            EXPECT_EQ(run.status, 0) << run.err;
            // Looks at the entry without following it, so a link to a regular file would not pass.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            EXPECT_EQ(read_file(path), kGzip);
            EXPECT_EQ(mode_of(path), 0600);
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("\nharbrix: credential " + path + " could not be written: "), std::string::npos)
                << run.err;
            // A copy that could not be made whole is not kept.
            EXPECT_FALSE(fs::exists(home() / name));
        }
        if (c.kind == SaveTargetKind::Fifo) {
            // Nothing may have been written into the pipe, not even the start of the download.
            EXPECT_EQ(target.fifo_received(), "");
        }
        // The outside folder must equal its untouched twin, which shows that no write went through
        // a link to a place beyond the copy.
        EXPECT_EQ(SaveLayout::snapshot(work() / ("elsewhere-" + name)),
                  SaveLayout::snapshot(work() / ("untouched-elsewhere-" + name)));
        // A save that was refused or finished leaves no half-written helper file next to its
        // target.
        EXPECT_EQ(target.temporaries(), std::vector<std::string>{});
        api.verify();
    }
}

TEST_F(Dev, PrepareAsJsonCarriesThePullAndTheManifest) {
    put_site();
    FakeApi api;
    expect_export(api, export_json("succeeded", true));
    expect_download(api, kGzip);
    // The list replaces the default globals, so --confirm is given again next to --json.
    const auto run = run_harbrix(prepare(api, {"--confirm", "--json"}), options());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto document = ordered_json::parse(run.out);
    EXPECT_EQ(document["sent"], true);
    const auto& result = document["result"];
    std::vector<std::string> keys;
    for (const auto& item : result.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"kind", "action", "folder", "outcome", "message", "manifest", "siteUrl",
                                              "mailUrl", "services", "pull", "previous"}));
    EXPECT_EQ(result["kind"], "dev");
    EXPECT_EQ(result["action"], "prepare");
    EXPECT_EQ(result["outcome"], "completed");
    EXPECT_EQ(result["pull"]["command"], "pull");
    // This listing carried no capture time, and the manifest says so with null instead of leaving
    // the key out.
    EXPECT_EQ(result["manifest"]["databaseCapturedAt"], nullptr);
    EXPECT_TRUE(result["manifest"]["webPort"].is_number());
    EXPECT_EQ(result["siteUrl"], "http://localhost:" + std::to_string(result["manifest"]["webPort"].get<int>()));
    // Null here means that docker was not asked. An empty string, as in the status test, means it
    // was asked and nothing runs.
    EXPECT_EQ(result["services"], nullptr);
    // Only a refresh puts an older copy aside, so a first preparation has none to name.
    EXPECT_EQ(result["previous"], nullptr);
    api.verify();
}

TEST_F(Dev, PrepareRefusesBeforeAskingThePlatform) {
    write_file(home() / "full/file.txt", "x");
    fs::create_directories(home() / "empty");
    struct Case {
        std::vector<std::string> command;
        int status;
        std::string out;
        std::string err;
    };
    const std::string empty = (home() / "empty").string();
    // The same sentence serves the dry run, which prints it after "Would:", and the run without
    // --confirm, which gives it as the reason for stopping.
    const std::string description =
        "Make a local copy in " + empty + ": pull env:wordpress into files/, export database db-1 and download it, "
        "and write a local wp-config.php and compose.yaml.";
    // The first two are refused although --confirm is given, for a folder with something in it and
    // for a path that climbs. The last two name an empty folder, which is acceptable, and stop
    // only because of --dry-run or the lack of consent.
    const Case cases[] = {
        {{"--confirm", "dev", "prepare", "full", "--from", "env:/wordpress"},
         2,
         "",
         "harbrix: " + (home() / "full").string() + " already exists and is not empty. Name a new folder.\n"},
        {{"--confirm", "dev", "prepare", "site", "--from", "env:/a/../etc"},
         2,
         "",
         "harbrix: An environment path cannot use \"..\": env:/a/../etc\n"},
        {{"--dry-run", "dev", "prepare", "empty", "--from", "env:/wordpress"},
         0,
         "Would: " + description + "\nNothing was sent (--dry-run).\n",
         ""},
        {{"dev", "prepare", "empty", "--from", "env:/wordpress"}, 2, "", "harbrix: " + description + kNothingSent},
    };
    for (const auto& c : cases) {
        // No expectation is queued, so verify() holds only if the command stops without the
        // platform's help.
        FakeApi api;
        auto command = args(api, {});
        command.insert(command.end(), c.command.begin(), c.command.end());
        for (const char* word : {"--environment", "env-1", "--database", "db-1", "--user", "deploy"}) {
            command.emplace_back(word);
        }
        const auto run = run_harbrix(command, options());
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        api.verify();
    }
    // A folder that was there before the command has to survive a run that does nothing, and no
    // new folder may appear.
    EXPECT_TRUE(fs::exists(home() / "empty"));
    EXPECT_FALSE(fs::exists(copy()));
}

// Each case lets the files pull succeed and then breaks the database part at a different point:
// the export's outcome, its format, the link, or the downloaded bytes.
TEST_F(Dev, AFailedPreparationLeavesNoFolderAndTheExportOnThePlatform) {
    struct Case {
        std::string name;
        std::string ready;  // the listing of the export
        std::optional<std::string> body;
        int download_status = 200;
        std::string err;
        // Where the signed link points when no download is expected.
        std::optional<std::string> link_origin;
    };
    // A missing body means that no file may be fetched. In "short" the 14 bytes of kGzip are set
    // against a recorded 99. In "not gzip" no size is recorded, so the 9 bytes of "plain SQL" fail
    // on content and the message shows null for the size. A reason that already ends in a full
    // stop must not get a second one.
    const Case cases[] = {
        {"failed", export_json("failed", false, R"(,"failureReason":"Disk full")"), std::nullopt, 200,
         "The database export exp-1 did not finish: Disk full."},
        {"failed with a reason that ends a sentence", export_json("failed", false, R"(,"failureReason":"Disk full.")"),
         std::nullopt, 200, "The database export exp-1 did not finish: Disk full."},
        {"failed without a reason", export_json("expired", false), std::nullopt, 200,
         "The database export exp-1 did not finish: expired."},
        {"no longer listed", "", std::nullopt, 200, "The database export exp-1 did not finish: it is no longer listed."},
        {"wrong format", export_json("succeeded", true, "", "pg-custom"), std::nullopt, 200,
         "A dev copy runs MariaDB or MySQL; this export is not sql-gzip."},
        {"short", export_json("succeeded", true, R"(,"sizeBytes":99)"), kGzip, 200,
         "The downloaded database export is not the file the platform recorded (14 of 99 bytes)."},
        // Cut off at the recorded size: the rest is never written.
        {"longer than recorded", export_json("succeeded", true, R"(,"sizeBytes":4)"), kGzip + std::string(1 << 20, 'x'),
         200, "The downloaded database export is not the file the platform recorded (more than 4 bytes)."},
        {"not gzip", export_json("succeeded", true), std::string("plain SQL"), 200,
         "The downloaded database export is not the file the platform recorded (9 of null bytes)."},
        {"refused", export_json("succeeded", true), std::string("gone"), 404,
         "The database export download was refused."},
        // The link is signed: it never goes in the clear to another host.
        {"plain http elsewhere", export_json("succeeded", true), std::nullopt, 200,
         "The database export download link is not https; nothing was downloaded.", "http://files.example.test"},
    };
    put_site();
    for (const auto& c : cases) {
        FakeApi api;
        expect_export(api, c.ready);
        // No case sets both a body and a link origin, so the link is queued at most once. With
        // neither, the command must already stop at the listing.
        if (c.body) expect_download(api, *c.body, c.download_status);
        if (c.link_origin) expect_link(api, *c.link_origin);
        const auto run = run_harbrix(prepare(api), options());
        EXPECT_EQ(run.status, 2) << c.name << run.out;
        // The pull's progress comes first.
        EXPECT_TRUE(run.err.ends_with("\nharbrix: " + c.err + "\n")) << c.name << run.err;
        EXPECT_EQ(run.out, "") << c.name;
        // The pull had already filled the folder by then, so this shows that it is cleared away
        // and not merely never made.
        EXPECT_FALSE(fs::exists(copy())) << c.name;
        api.verify();
    }
}

TEST_F(Dev, AStoppedPullAsksForNoExportAndLeavesNoFolder) {
    put_site();
    FakeApi api;
    // The platform names a host key other than the one the server shows, so the pull must stop. No
    // export is queued either, so asking for one would go against the expectations.
    expect_access(api, "env-1", "otherkey");
    const auto run = run_harbrix(prepare(api, {"--confirm", "--json"}), options());
    // A pull that stops gives status 1 with a full result document on standard output, unlike the
    // failures above, which give 2 and a line on standard error.
    EXPECT_EQ(run.status, 1) << run.err;
    const auto result = ordered_json::parse(run.out)["result"];
    EXPECT_EQ(result["outcome"], "host-key-mismatch");
    EXPECT_TRUE(result["message"].get<std::string>().starts_with("The files pull stopped: The environment's SSH host key"));
    EXPECT_EQ(result["manifest"], nullptr);
    EXPECT_EQ(result["siteUrl"], nullptr);
    EXPECT_EQ(result["pull"]["outcome"], "host-key-mismatch");
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(fs::exists(copy()));
    api.verify();
}

TEST_F(Dev, TheFirstStartRewritesTheAddressOnce) {
    put_copy(false, copy());
    // The blanks around the address must be trimmed: the search text in the docker log below has
    // none.
    const auto siteurl = options({{"FAKE_SITEURL", "  https://shop.example  "}});
    // Runs without a folder argument and from inside the copy, so the current folder has to be
    // taken as the copy. The second start names it from outside.
    auto run = run_harbrix({"dev", "start"}, [&] {
        auto in_copy = siteurl;
        in_copy.working_directory = copy().string();
        return in_copy;
    }());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Running. https://shop.example now reads http://localhost:8080.\n"
              "  Site:      http://localhost:8080\n"
              "  Mail:      http://localhost:8025\n"
              "  From:      acme environment env-1, env:wordpress\n"
              "  Files:     pulled 2026-01-01T00:00:00.000Z\n"
              "  Database:  export exp-0, captured at an unrecorded time\n");
    // Compose's own output goes to standard error, never into the answer.
    EXPECT_NE(run.err.find("docker did compose up -d --wait"), std::string::npos) << run.err;
    const std::string folder = copy().string();
    // The whole log is compared, so the order counts: the services must be up before the address
    // can be read from the database, and it must be read before it can be replaced.
    EXPECT_EQ(docker_log(), folder + " [compose] [up] [-d] [--wait]\n" + folder +
                                " [compose] [run] [--rm] [cli] [wp] [option] [get] [siteurl]\n" + folder +
                                " [compose] [run] [--rm] [cli] [wp] [search-replace] [https://shop.example] "
                                "[http://localhost:8080] [--skip-columns=guid] [--all-tables-with-prefix] [--quiet]\n");
    // Recorded in the manifest once the replacement has worked, so that later starts leave the
    // database alone.
    EXPECT_EQ(ordered_json::parse(read_file(copy() / "harbrix-dev.json"))["adapted"], true);
    EXPECT_EQ(mode_of(copy() / "harbrix-dev.json"), 0600);

    // Clears the log so that the next comparison sees the second start alone.
    fs::remove(work() / "docker.log");
    run = run_harbrix({"dev", "start", "site"}, siteurl);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Running.\n")) << run.out;
    // The address is still on offer from the fake, yet neither the reading nor the replacing runs
    // again.
    EXPECT_EQ(docker_log(), folder + " [compose] [up] [-d] [--wait]\n");
}

TEST_F(Dev, AnUnusableAddressOrAFailedComposeRunIsADockerFailure) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> env;
        std::string message;
    };
    // The first three answers come with a success status but cannot serve as an address: empty,
    // shaped like an option, and with a blank inside. The fourth is a good address from a command
    // that failed. The last two break the replacement and the start itself; FAKE_FAIL spells out
    // the full arguments because the script matches them whole.
    const Case cases[] = {
        {{{"FAKE_SITEURL", ""}}, "The site's address could not be read from the database."},
        {{{"FAKE_SITEURL", "--x"}}, "The site's address could not be read from the database."},
        {{{"FAKE_SITEURL", "https://shop.example/a b"}}, "The site's address could not be read from the database."},
        {{{"FAKE_SITEURL", "https://shop.example"}, {"FAKE_SITEURL_EXIT", "1"}},
         "The site's address could not be read from the database."},
        {{{"FAKE_SITEURL", "https://shop.example"}, {"FAKE_FAIL", "run --rm cli wp search-replace https://shop.example "
                                                                  "http://localhost:8080 --skip-columns=guid "
                                                                  "--all-tables-with-prefix --quiet"}},
         "Replacing https://shop.example with http://localhost:8080 failed."},
        {{{"FAKE_FAIL", "up -d --wait"}}, "docker compose up -d --wait failed; its output above says why."},
    };
    // One copy serves all the cases, which works because each failure has to leave it unadapted
    // for the next.
    put_copy(false, copy());
    for (const auto& c : cases) {
        const auto run = run_harbrix({"--json", "dev", "start", "site"}, options(c.env));
        EXPECT_EQ(run.status, 1) << c.message << run.err;
        const auto document = ordered_json::parse(run.out);
        // A start is not a confirmed change, so its document has the outcome at the top level, not
        // under "result" as prepare and delete do.
        EXPECT_EQ(document["outcome"], "docker-failed");
        EXPECT_EQ(document["message"], c.message);
        // The failure is told in the document alone; standard error may hold Compose's own output
        // but no message from the program.
        EXPECT_EQ(run.err.find("harbrix:"), std::string::npos) << run.err;
        // The rewrite did not finish, so the mark must stay false and the next start will try
        // again.
        EXPECT_EQ(ordered_json::parse(read_file(copy() / "harbrix-dev.json"))["adapted"], false);
    }
    // An address shaped like an option must not reach the replace command, which would read it as
    // a switch.
    EXPECT_EQ(docker_log().find("[search-replace] [--x]"), std::string::npos);
}

TEST_F(Dev, StatusShowsWhatRunsAndStopStops) {
    put_copy(true, copy());
    // Two lines from the listing become one line joined by commas. The fake ends this call with
    // status 3, so the command must use what was printed and not give up on the exit code.
    auto run = run_harbrix({"dev", "status", "site"}, options({{"FAKE_PS", "database running\nweb running\n"}}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "This is an unsanitized copy of your own site and database: keep the folder private.\n"
              "Locally: the database settings and salts are new, cron and automatic updates are off, WordPress "
              "blocks\noutgoing HTTP requests, and mail goes to Mailpit, not to anyone. The source wp-config.php is "
              "not kept.\nThe files and the database were taken at different moments. Never push the database back; "
              "`files push`\nfrom files/ leaves wp-config.php alone.\n"
              "  Site:      http://localhost:8080\n"
              "  Mail:      http://localhost:8025\n"
              "  From:      acme environment env-1, env:wordpress\n"
              "  Files:     pulled 2026-01-01T00:00:00.000Z\n"
              "  Database:  export exp-0, captured at an unrecorded time\n"
              "  Running:   database running, web running\n");
    run = run_harbrix({"--json", "dev", "status", "site"}, options());
    EXPECT_EQ(run.status, 0) << run.err;
    // Asked and nothing running gives an empty string in JSON, which the plain output below spells
    // out as "nothing".
    EXPECT_EQ(ordered_json::parse(run.out)["services"], "");
    run = run_harbrix({"dev", "status", "site"}, options());
    EXPECT_TRUE(run.out.ends_with("  Running:   nothing\n")) << run.out;

    run = run_harbrix({"dev", "stop", "site"}, options());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Stopped. Files and database stay.\n  Site:      http://localhost:8080\n"));
    // Checks only the end of the log, because the status calls before it were recorded too.
    EXPECT_TRUE(docker_log().ends_with(copy().string() + " [compose] [stop]\n")) << docker_log();
}

// What Compose prints reaches a terminal without its control characters and a pipe byte for
// byte, both of its streams, whether its standard output is captured or shown.
TEST_F(Dev, ComposeOutputReachesATerminalWithoutControlCharacters) {
    put_copy(true, copy());
    // The literal is split after \x07 and \x9b because a hexadecimal escape takes in every hex
    // digit that follows, so the b and the 2 would become part of it. The bytes c2 9b are one
    // control character in UTF-8, and both have to go together.
    const std::string noise = "a\x1b]0;retitled\x07" "b\xc2\x9b" "2J\x1b[201~\x7f\tc\rd";
    // What is left of the noise: the escape, bell, delete, carriage return and two-byte control
    // characters are gone, the tab stays, and the printable remains of each sequence show as
    // harmless text such as ]0;retitled.
    const std::string shown = "a]0;retitledb2J[201~\tcd";
    auto run = run_harbrix({"dev", "stop", "site"}, options({{"FAKE_NOISE", noise}}));
    EXPECT_EQ(run.status, 0) << run.err;
    // Through a pipe nothing is altered, and both of docker's streams land on standard error, so
    // standard output stays free for the command's own answer.
    EXPECT_EQ(run.err, "err " + noise + "\nout " + noise + "\ndocker did compose stop\n");

    const std::vector<std::string> env{"PATH=" + (work() / "bin").string() + ":/usr/bin:/bin",
                                       "FAKE_DOCKER_LOG=" + (work() / "docker.log").string(),
                                       "FAKE_NOISE=" + noise, "FAKE_PS=web running\n"};
    // The copy is named by its full path, since this call is given no working folder to resolve
    // "site" against.
    auto stop = run_on_terminal({"dev", "stop", copy().string()}, 80, env);
    EXPECT_EQ(stop.status, 0) << stop.out;
    EXPECT_TRUE(stop.out.starts_with("err " + shown + "\nout " + shown +
                                     "\ndocker did compose stop\nStopped. Files and database stay.\n"))
        << stop.out;
    auto status = run_on_terminal({"dev", "status", copy().string()}, 80, env);
    EXPECT_EQ(status.status, 0) << status.out;
    // Here docker's standard output is captured for the service list, so only its error stream
    // shows, and that must be cleaned as well.
    EXPECT_TRUE(status.out.starts_with("err " + shown + "\nThis is an unsanitized copy")) << status.out;
    EXPECT_NE(status.out.find("  Running:   web running\n"), std::string::npos) << status.out;
}

TEST_F(Dev, NoCopyOrNoDockerStopsBeforeAnything) {
    fs::create_directories(home() / "plain");
    const std::string plain = (home() / "plain").string();
    // Consent is given to all four, so that delete fails for the missing manifest and not for a
    // missing --confirm.
    for (const char* command : {"start", "stop", "status", "delete"}) {
        const auto run = run_harbrix({"--confirm", "dev", command, "plain"}, options());
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(run.err, "harbrix: " + plain + " is not a dev copy: it has no harbrix-dev.json.\n") << command;
        EXPECT_EQ(run.out, "");
    }
    // This is valid JSON but lacks the other fields, so the folder counts as a copy whose manifest
    // cannot be used, with a different message.
    write_file(home() / "plain/harbrix-dev.json", R"({"schema":1})");
    auto run = run_harbrix({"dev", "start", "plain"}, options());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: " + plain + "/harbrix-dev.json cannot be read.\n");
    EXPECT_FALSE(fs::exists(work() / "docker.log"));

    put_copy(false, copy());
    auto without_docker = options();
    // Relies on this later PATH taking the place of the one options() set, and on the machine
    // having no docker in the two system folders.
    without_docker.env.emplace_back("PATH", "/usr/bin:/bin");
    run = run_harbrix({"dev", "stop", "site"}, without_docker);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: Docker is not available here. Install Docker Desktop or Docker Engine with Compose.\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(Dev, DeleteRemovesTheCopyOnlyAfterComposeIsDown) {
    put_copy(true, copy());
    const std::string folder = copy().string();
    const std::string description = "Stop the copy in " + folder + " and remove the folder and its local database.";
    // Neither the dry run nor the run without consent may touch docker, which the missing log
    // confirms after both.
    auto run = run_harbrix({"--dry-run", "dev", "delete", "site"}, options());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");
    run = run_harbrix({"dev", "delete", "site"}, options());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: " + description + kNothingSent);
    EXPECT_FALSE(fs::exists(work() / "docker.log"));

    // Compose fails to take the services down, and the folder must then stay whole: removing it
    // would take away the compose.yaml needed to try again.
    run = run_harbrix({"--confirm", "dev", "delete", "site"}, options({{"FAKE_FAIL", "down --volumes"}}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, description + "\ndocker compose down failed; nothing was removed.\n");
    EXPECT_TRUE(fs::exists(copy() / "harbrix-dev.json"));

    run = run_harbrix({"--confirm", "--json", "dev", "delete", "site"}, options());
    EXPECT_EQ(run.status, 0) << run.err;
    const auto result = ordered_json::parse(run.out)["result"];
    EXPECT_EQ(result["message"], "Removed.");
    // Once the folder is gone there is no copy left to describe.
    EXPECT_EQ(result["manifest"], nullptr);
    EXPECT_FALSE(fs::exists(copy()));
    // The local database goes with --volumes; a plain down would leave named volumes behind.
    EXPECT_TRUE(docker_log().ends_with(folder + " [compose] [down] [--volumes]\n"));
}

// A refresh builds the new copy beside the old one, stops the old one and only then swaps the
// folders, so the working copy is out of use as briefly as possible and is still there afterwards.
TEST_F(Dev, RefreshSwapsInANewCopyAndKeepsTheOldOne) {
    put_copy(true, copy());
    // The current copy seeds the new one: a file the site no longer has stays, a link stays a link.
    write_file(copy() / "files/local-only.txt", "kept\n");
    // Points outside the copy on purpose: following it while seeding would bring in a file of this
    // machine, so it must be carried over as a link.
    fs::create_symlink("/etc/hostname", copy() / "files/outside");
    write_file(remote() / "wordpress/index.php", "new content\n");

    // Has no expectations, so the wrong company must be noticed from the manifest before anything
    // is sent.
    FakeApi other;
    auto run = run_harbrix({"--api-url", other.api_url(), "--token", "t", "--company", "other", "--confirm", "dev",
                            "refresh", "site", "--user", "deploy"},
                           options());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: This copy belongs to acme; refresh it with --company acme.\n");
    other.verify();

    FakeApi api;
    expect_export(api, export_json("succeeded", true));
    expect_download(api, kGzip);
    run = run_harbrix(refresh(api), options());
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    api.verify();

    const auto previous = previous_copies();
    ASSERT_EQ(previous.size(), 1u);
    // The suffix is a UTC time without separators, in the shape 20260101T000000Z, which avoids
    // colons in a folder name.
    EXPECT_TRUE(std::regex_match(previous[0].filename().string(), std::regex{R"(site\.previous-\d{8}T\d{6}Z)"}));
    EXPECT_EQ(read_file(previous[0] / "files/index.php"), "old\n");
    EXPECT_EQ(read_file(copy() / "files/index.php"), "new content\n");
    EXPECT_EQ(read_file(copy() / "files/local-only.txt"), "kept\n");
    EXPECT_TRUE(fs::is_symlink(copy() / "files/outside"));
    EXPECT_EQ(fs::read_symlink(copy() / "files/outside"), "/etc/hostname");
    EXPECT_FALSE(fs::exists(home() / "site.refresh"));
    // The old copy was already adapted, but the new database holds the site's own address again,
    // so the next start has to rewrite it.
    EXPECT_EQ(ordered_json::parse(read_file(copy() / "harbrix-dev.json"))["adapted"], false);

    const std::string folder = copy().string();
    EXPECT_TRUE(run.out.starts_with("Prepare a fresh copy beside " + folder + " with newer files and a new database "
                                    "export, then swap it in and keep the current copy as " + folder +
                                    ".previous-<time>.\nReady. Run harbrix dev start " + folder +
                                    ". The copy it replaced is kept at " + previous[0].string() + ".\n"))
        << run.out;
    // The long warning belongs to prepare and status and is not repeated after a refresh.
    EXPECT_EQ(run.out.find("unsanitized"), std::string::npos);
    // The old copy is stopped while still in its own folder, and the new one is not started; that
    // is left to the user.
    EXPECT_EQ(docker_log(), folder + " [compose] [stop]\n");
}

// The current copy's files seed the new one, each written as every save writes a file and read
// back as the bytes copied: on a share that tells its quota a file only at the close (and keeps
// what the quota took), a seed file over it, and on a file system that keeps only the first bytes
// of a file and says nothing, the copy cut short fails the refresh before anything is asked, and
// no copy cut short is swapped in.
TEST_F(Dev, ARefreshWhoseSeedIsRefusedAtTheCloseSwapsNothingIn) {
    put_copy(true, copy());
    // At 65536 bytes this is twice the quota of 32768 set below, so the seed copy cannot fit.
    const std::string large(64 * 1024, 'l');
    write_file(copy() / "files/large.bin", large);
    auto quota = save_seams_environment({SaveSeam::NoFallocate, SaveSeam::QuotaOfAFileAtClose});
    // Changes the quota in the list itself, which is why the pair is bound by reference.
    for (auto& [name, value] : quota) {
        if (name == "SAVE_SEAM_CLOSE_QUOTA_OF") value = "32768";
    }
    for (const auto& seams : {quota, save_seams_environment({SaveSeam::KeepsFirstBytes})}) {
        SCOPED_TRACE(seams.front().first);
        // Nothing is queued: the seed is copied and checked first, so a failure there must cost no
        // export on the platform.
        FakeApi api;
        const auto run = run_harbrix(refresh(api), options(seams));
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_EQ(run.err, "harbrix: " + (copy() / "files").string() + " could not be copied.\n");
        // The file being copied from has to come through whole, whatever happened to its
        // duplicate.
        EXPECT_EQ(read_file(copy() / "files/large.bin"), large);
        EXPECT_EQ(previous_copies(), std::vector<fs::path>{});
        EXPECT_FALSE(fs::exists(home() / "site.refresh"));
        api.verify();
    }
}

TEST_F(Dev, ARefreshWhoseNewCopyCannotMoveInPutsTheCopyBack) {
    put_copy(true, copy());
    write_file(remote() / "wordpress/index.php", "new content\n");
    FakeApi api;
    expect_export(api, export_json("succeeded", true));
    expect_download(api, kGzip);
    // Stopping the copy takes the new one away, so it cannot be moved into the folder once the
    // copy has made room for it.
    const std::string fresh = (home() / "site.refresh").string();
    // The move runs inside the fake's compose stop, which comes after the new copy is complete and
    // before the folders are swapped. An earlier moment would break the preparation instead of the
    // swap.
    const auto run =
        run_harbrix(refresh(api), options({{"FAKE_ON_STOP", "mv '" + fresh + "' '" + (work() / "gone").string() + "'"}}));
    EXPECT_EQ(run.status, 2) << run.out;
    EXPECT_EQ(run.out, "");
    const std::string folder = copy().string();
    EXPECT_TRUE(run.err.ends_with("harbrix: " + fresh + " could not be moved to " + folder +
                                  ": No such file or directory. The copy that was there is back at " + folder + ".\n"))
        << run.err;
    // The old text and the mark still being true show that this is the earlier copy itself, put
    // back under its own name.
    EXPECT_EQ(read_file(copy() / "files/index.php"), "old\n");
    EXPECT_EQ(ordered_json::parse(read_file(copy() / "harbrix-dev.json"))["adapted"], true);
    // The name the copy was given while it made room must not remain once it is back.
    EXPECT_EQ(previous_copies(), std::vector<fs::path>{});
    api.verify();
}

}  // namespace
}  // namespace dev_test
}  // namespace harbrix::testing
