// The parts of a dev copy in process: the table prefix read from a site's wp-config.php, the
// manifest's reader and writer, the outcome's text, the folder copy and the export wait on a
// clock moved by hand.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "commands/dev/export_download.hpp"
#include "commands/dev/manifest.hpp"
#include "commands/dev/outcome.hpp"
#include "commands/dev/prepare.hpp"
#include "commands/dev/templates.hpp"
#include "commands/dev/tree_copy.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"
#include "support/manual_clock.hpp"
#include "support/run_harbrix.hpp"
#include "support/shown_text.hpp"
#include "support/stalled_read.hpp"
#include "support/test_files.hpp"

namespace harbrix {
namespace dev_copy_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CommandThreadClock;
using testing::FakeApi;

// The prefix is taken from the text without running any PHP. Whatever cannot be read as a plain
// quoted name falls back to wp_, so the caller always has a prefix to use.
TEST(DevCopy, TablePrefix) {
    struct Case {
        std::string text;
        std::string prefix;
    };
    // Either quote works if it closes with its own kind, and Unicode spaces may stand around the
    // equals sign. A hyphen, a variable, an empty name, mixed quotes or a missing end give wp_. A
    // mention in a comment does not end the search, so late_ is still found on the next line, and
    // $table_prefix2 counts as another variable.
    const Case cases[] = {
        {"", "wp_"},
        {"<?php $table_prefix  =  \"shop_site\" ;", "shop_site"},
        {"$table_prefix='x1';", "x1"},
        {"$table_prefix\xC2\xA0=\xE2\x80\x83'nbsp_';", "nbsp_"},
        {"$table_prefix = 'my-site';", "wp_"},
        {"$table_prefix = $prefix;", "wp_"},
        {"$table_prefix = '';", "wp_"},
        {"$table_prefix = 'mixed\";", "wp_"},
        {"$table_prefix = 'open", "wp_"},
        {"// $table_prefix is set below\n$table_prefix = 'late_';", "wp_"},
        {"$table_prefix2 = 'other_';", "wp_"},
    };
    for (const auto& c : cases) EXPECT_EQ(read_table_prefix(c.text), c.prefix) << c.text;
}

TEST(DevCopy, GeneratedFilesHoldFreshSecrets) {
    const auto first = render_wp_config("abcdefghi", "wp_");
    const auto second = render_wp_config("abcdefghi", "wp_");
    ASSERT_TRUE(first && second);
    // The arguments are the same both times, so any difference comes from values drawn anew for
    // each file.
    EXPECT_NE(*first, *second);
    // The require must come last: WordPress starts loading in wp-settings.php and needs the
    // constants and the prefix set before it.
    EXPECT_TRUE(first->ends_with("require_once ABSPATH . 'wp-settings.php';\n"));
    // The argument counts bytes, and each byte becomes two hex digits, so 4 gives 8 characters.
    EXPECT_EQ(random_hex(4)->size(), 8u);
    const auto compose = render_compose_file("0a1b2c3d", "abcdefghi", 8080, 8025);
    EXPECT_TRUE(compose.ends_with("volumes:\n  database: {}\n"));
    // That address would offer the local site on every network interface, so the compose file must
    // not name it.
    EXPECT_EQ(compose.find("0.0.0.0"), std::string::npos);
    const auto port = find_free_local_port();
    ASSERT_TRUE(port);
    EXPECT_GT(*port, 0);
}

// databaseCapturedAt and adapted are left at their defaults. The expected file text, with its null
// and false, and the "unrecorded time" in the outcome text both depend on that.
DevManifest sample_manifest() {
    DevManifest manifest;
    manifest.id = "0a1b2c3d";
    manifest.company = "acme";
    manifest.environment = "env-1";
    manifest.database = "db-1";
    manifest.from = "wordpress";
    manifest.webPort = 8080;
    manifest.mailPort = 8025;
    manifest.filesPulledAt = "2026-01-01T00:00:00.000Z";
    manifest.databaseExport = "exp-1";
    return manifest;
}

TEST(DevCopy, ManifestReadsBackAndRefusesWhatIsNotOne) {
    const testing::TempDir folder;
    auto manifest = sample_manifest();
    // The two rounds cover a missing and a present capture time. The second write goes to the same
    // folder, so it also shows that an existing manifest is replaced.
    for (const bool captured : {false, true}) {
        if (captured) manifest.databaseCapturedAt = "2026-01-01T00:00:05Z";
        ASSERT_TRUE(write_dev_manifest(folder.str(), manifest));
        const auto read = read_dev_manifest(folder.str());
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, manifest);
    }
    // The text is pinned to the byte: member order, two-space indent and final newline. An unset
    // capture time is written as null, not left out.
    EXPECT_EQ(render_dev_manifest_file(sample_manifest()),
              "{\n  \"schema\": 1,\n  \"id\": \"0a1b2c3d\",\n  \"company\": \"acme\",\n  \"environment\": \"env-1\",\n"
              "  \"database\": \"db-1\",\n  \"from\": \"wordpress\",\n  \"webPort\": 8080,\n  \"mailPort\": 8025,\n"
              "  \"filesPulledAt\": \"2026-01-01T00:00:00.000Z\",\n  \"databaseExport\": \"exp-1\",\n"
              "  \"databaseCapturedAt\": null,\n  \"adapted\": false\n}\n");

    // These members stay the same and are valid, so a refusal below comes from schema, webPort,
    // adapted or the shape of the text around them.
    const std::string members =
        R"("id":"0a1b2c3d","company":"acme","environment":"env-1","database":"db-1","from":"wordpress",)"
        R"("mailPort":8025,"filesPulledAt":"2026-01-01T00:00:00.000Z","databaseExport":"exp-1")";
    struct Case {
        std::string text;
        bool reads;
    };
    // The reader accepts members in any order, unknown members, another schema number such as 7, a
    // missing capture time and a plain array in field order. It refuses a missing adapted, a port
    // outside 0 to 65535 (65536 and -1 are the nearest misses), a schema of 256, a repeated
    // member, a string where a boolean belongs, empty text and anything after the closing brace.
    const Case cases[] = {
        {R"({"adapted":false,"extra":[1],"schema":1,"webPort":8080,)" + members + "}", true},
        {R"({"schema":7,"webPort":8080,"adapted":false,"databaseCapturedAt":null,)" + members + "}", true},
        {R"([1,"0a1b2c3d","acme","env-1","db-1","wordpress",8080,8025,"2026-01-01T00:00:00.000Z","exp-1",null,false])",
         true},
        {R"({"schema":1,"webPort":8080,)" + members + "}", false},
        {R"({"schema":1,"webPort":65536,"adapted":false,)" + members + "}", false},
        {R"({"schema":1,"webPort":-1,"adapted":false,)" + members + "}", false},
        {R"({"schema":256,"webPort":80,"adapted":false,)" + members + "}", false},
        {R"({"schema":1,"schema":1,"webPort":80,"adapted":false,)" + members + "}", false},
        {R"({"schema":1,"webPort":80,"adapted":"no",)" + members + "}", false},
        {"", false},
        {R"({"schema":1,"webPort":80,"adapted":false,)" + members + "}{}", false},
    };
    for (const auto& c : cases) {
        // The path is used for the message alone; the text is passed in and no such file is
        // opened. All the refusals share one sentence, so the message does not tell which rule was
        // broken.
        const auto read = parse_dev_manifest(c.text, "/x/harbrix-dev.json");
        EXPECT_EQ(static_cast<bool>(read), c.reads) << c.text;
        if (!read) {
            EXPECT_EQ(read.failure().message, "/x/harbrix-dev.json cannot be read.");
        }
    }

    // The byte FF cannot occur in UTF-8. A file that cannot be read as text gets the "not a dev
    // copy" message, not the "cannot be read" one that malformed JSON gets above.
    testing::write_file(folder.path() / "harbrix-dev.json", "{\"schema\": \"\xFF\"}");
    const auto not_utf8 = read_dev_manifest(folder.str());
    ASSERT_FALSE(not_utf8);
    EXPECT_EQ(not_utf8.failure().message, folder.str() + " is not a dev copy: it has no harbrix-dev.json.");
}

TEST(DevCopy, OutcomeTexts) {
    // A pull that stopped leaves no manifest and no replaced folder, so both are empty. The pull's
    // own outcome and message then become those of the whole command.
    DevPrepareResult stopped{new_local_files_answer("pull", "interrupted", "Stopped by Ctrl-C."), std::nullopt,
                             std::nullopt};
    const auto failed = build_prepare_answer("prepare", "/h/site", std::move(stopped));
    EXPECT_EQ(failed.outcome, "interrupted");
    EXPECT_EQ(render_dev_outcome(failed), "The files pull stopped: Stopped by Ctrl-C.");
    // The exit carries the same sentence as the rendered text, so a script reading the failure and
    // a person reading the output are told the same thing.
    EXPECT_FALSE(dev_outcome_exit(failed));
    EXPECT_EQ(dev_outcome_exit(failed).failure().message, "The files pull stopped: Stopped by Ctrl-C.");

    // The last value is where the replaced copy was kept. It adds the second sentence to the text,
    // and the manifest supplies the lines below it, with port 8080 for the site and 8025 for mail.
    DevPrepareResult swapped{new_local_files_answer("pull", "completed", "Completed."), sample_manifest(),
                             "/h/site.previous-20260101T000000Z"};
    const auto refreshed = build_prepare_answer("refresh", "/h/site", std::move(swapped));
    EXPECT_EQ(render_dev_outcome(refreshed),
              "Ready. Run harbrix dev start /h/site. The copy it replaced is kept at /h/site.previous-20260101T000000Z.\n"
              "  Site:      http://localhost:8080\n"
              "  Mail:      http://localhost:8025\n"
              "  From:      acme environment env-1, env:wordpress\n"
              "  Files:     pulled 2026-01-01T00:00:00.000Z\n"
              "  Database:  export exp-1, captured at an unrecorded time");
    // A Docker failure replaces the whole text with its reason, but the manifest stays in the
    // answer for callers that read the data.
    const auto docker = mark_dev_outcome_docker_failed(refreshed, "docker compose stop failed; its output above says why.");
    EXPECT_EQ(render_dev_outcome(docker), "docker compose stop failed; its output above says why.");
    EXPECT_EQ(docker.manifest, refreshed.manifest);
}

TEST(DevCopy, FolderCopyKeepsLinksAsLinks) {
    const testing::TempDir work;
    testing::write_file(work.path() / "from/a/b.txt", "b");
    // One link is absolute and leaves the tree, the other is relative and stays inside. Both must
    // arrive with their target text unchanged; following the first would copy the contents of /etc
    // into the site.
    fs::create_symlink("/etc", work.path() / "from/a/etc");
    fs::create_symlink("b.txt", work.path() / "from/a/near");
    // The folder "to" does not exist yet, so the copy also has to create the parents of its
    // target.
    ASSERT_TRUE(copy_folder_tree((work.path() / "from").string(), (work.path() / "to/files").string()));
    // symlink_status looks at the entry itself. Plain status would follow a link and pass even if
    // the file had been turned into one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(work.path() / "to/files/a/b.txt")));
    EXPECT_EQ(fs::read_symlink(work.path() / "to/files/a/etc"), "/etc");
    EXPECT_EQ(fs::read_symlink(work.path() / "to/files/a/near"), "b.txt");
    const auto missing = copy_folder_tree((work.path() / "nowhere").string(), (work.path() / "to2").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().message, (work.path() / "nowhere").string() + " could not be copied.");

    ASSERT_TRUE(move_path((work.path() / "to").string(), (work.path() / "moved").string()));
    // The folder is empty on purpose: a plain POSIX rename may replace an empty directory, so this
    // shows that move_path refuses any existing target instead of relying on rename to do so.
    fs::create_directories(work.path() / "taken");
    const auto onto = move_path((work.path() / "moved").string(), (work.path() / "taken").string());
    ASSERT_FALSE(onto);
    EXPECT_EQ(onto.failure().message,
              (work.path() / "moved").string() + " could not be moved to " + (work.path() / "taken").string() +
                  ": File exists.");
    // The suffix is joined to the folder's own name, which gives a sibling beside it and not an
    // entry inside it.
    EXPECT_EQ(path_with_suffix("/h/site", ".refresh"), "/h/site.refresh");
}

TEST(DevCopy, FolderCopyNeverWritesThroughALinkAtTheTarget) {
    // The target already holds a link where the copy puts a file or a folder: the copy fails
    // and what the link points at stays as it was.
    struct Case {
        std::string link;  // relative to the target
        std::string victim;
    };
    // The links stand where the copy puts a file, a folder, and a file two folders down, so the
    // check must hold at every depth and not just at the top. The victims lie beside the target,
    // outside the tree being written.
    const Case cases[] = {{"a.txt", "outside.txt"}, {"sub", "outside"}, {"sub2/deep/a.txt", "outside2.txt"}};
    for (const auto& c : cases) {
        const testing::TempDir work;
        testing::write_file(work.path() / "from/a.txt", "new");
        testing::write_file(work.path() / "from/sub/a.txt", "new");
        testing::write_file(work.path() / "from/sub2/deep/a.txt", "new");
        const auto victim = work.path() / c.victim;
        // The victim's name decides its kind: a name ending in .txt becomes a file with known
        // content, any other an empty folder. The check after the copy makes the same choice.
        if (c.victim.ends_with(".txt")) {
            testing::write_file(victim, "kept");
        } else {
            fs::create_directories(victim);
        }
        // The folders above the link are real ones, so in the deep case the copy gets through sub2
        // and deep before it meets the link.
        fs::create_directories((work.path() / "to" / c.link).parent_path());
        fs::create_symlink(victim, work.path() / "to" / c.link);
        const auto copied = copy_folder_tree((work.path() / "from").string(), (work.path() / "to").string());
        // The failure alone is not enough, since a copy could write through the link and fail
        // afterwards. The victim is therefore checked as well.
        EXPECT_FALSE(copied) << c.link;
        if (c.victim.ends_with(".txt")) {
            EXPECT_EQ(testing::read_file(victim), "kept") << c.link;
        } else {
            EXPECT_TRUE(fs::is_empty(victim)) << c.link;
        }
    }
    // The target folder itself a link is refused as well.
    const testing::TempDir work;
    testing::write_file(work.path() / "from/a.txt", "new");
    fs::create_directories(work.path() / "outside");
    fs::create_directory_symlink(work.path() / "outside", work.path() / "to");
    EXPECT_FALSE(copy_folder_tree((work.path() / "from").string(), (work.path() / "to").string()));
    EXPECT_TRUE(fs::is_empty(work.path() / "outside"));
}

// What one wait leaves behind: its answer, the progress text it wrote to the error stream and the
// time that passed on the test's clock.
struct WaitRun {
    Result<api::HostingDatabaseExportData> result;
    std::string err;
    std::chrono::nanoseconds waited;
};

// The clock comes from the caller so that a test can tie it to a fake answer before the wait
// begins. The streams and the context live only in this function, so the error text and the
// elapsed time are taken out before it returns.
WaitRun wait_for(const FakeApi& api, CommandThreadClock& clock) {
    platform::StringOutputStream out;
    platform::StringOutputStream err;
    platform::StringInputStream in{""};
    platform::MapEnvironment env;
    platform::Context context{out, err, in, env, clock};
    const auto client = testing::client_for(api);
    auto result = wait_for_database_export(context, client, "acme", "env-1", "exp-1");
    return {std::move(result), err.data(), clock.elapsed()};
}

WaitRun wait_for(const FakeApi& api) {
    CommandThreadClock clock;
    return wait_for(api, clock);
}

const std::string kList = "/api/v1/c/acme/hosting/environments/env-1/database-exports";

// Status and downloadable are set separately, because an export can have succeeded and still not
// be ready to download.
std::string listed(const std::string& status, bool downloadable) {
    return R"({"environmentUuid":"env-1","exports":[{"downloadable":)" + std::string(downloadable ? "true" : "false") +
           R"(,"format":"sql-gzip","requestedAt":"2026-01-01T00:00:00Z","restoreTool":"mysql","scopeLabel":"db",)"
           R"("status":")" + status + R"(","uuid":"exp-1"}]})";
}

// Reads fall at 0, 5 and 10 s, hence the 10 s waited. The second answer says succeeded but is not
// downloadable, so the wait goes on. The two unready answers each give a progress line, and the
// third ends the wait without one.
TEST(DevCopy, TheExportWaitReadsEveryFiveSecondsUntilReady) {
    FakeApi api;
    api.expect("GET", kList).respond_json(200, listed("queued", false));
    api.expect("GET", kList).respond_json(200, listed("succeeded", false));
    api.expect("GET", kList).respond_json(200, listed("succeeded", true));
    const auto run = wait_for(api);
    ASSERT_TRUE(run.result) << run.result.failure().message;
    EXPECT_EQ(run.result->uuid, "exp-1");
    EXPECT_EQ(run.err, "Waiting for database export exp-1: queued\nWaiting for database export exp-1: succeeded\n");
    EXPECT_EQ(run.waited, 10s);
    api.verify();
}

TEST(DevCopy, TheExportWaitEndsAfterThirtyMinutes) {
    FakeApi api;
    // At 0 s, 5 s, ..., 1795 s: nothing is read at the deadline itself.
    api.expect("GET", kList).times(360).respond_json(200, listed("running", false));
    // 360 reads 5 s apart fill the 1800 s exactly. A read at the deadline would be the 361st,
    // which the fake does not expect.
    const auto run = wait_for(api);
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.failure().message,
              "The database export exp-1 took longer than 30 minutes; nothing was started.");
    EXPECT_EQ(run.result.failure().exit_kind, ExitKind::Unusable);
    EXPECT_EQ(run.waited, 1800s);
    api.verify();
}

TEST(DevCopy, AnExportReadThatStallsIsCutAtTheThirtyMinutes) {
    FakeApi api;
    CommandThreadClock clock;
    // Answering the first request moves the clock by 1794 s, and the pause of 5 s brings it to
    // 1799 s. That leaves 1 s, so the second request gets a limit far below its usual one.
    api.expect("GET", kList).match(testing::taking(clock, 1794s)).respond_json(200, listed("running", false));
    // At 1799 s, after one pause of 5 s, with 1 s left.
    api.expect("GET", kList).respond_json(200, listed("succeeded", true)).delay(testing::kStalledAnswer);
    const auto run = wait_for(api, clock);
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.failure().message,
              "The database export exp-1 took longer than 30 minutes; nothing was started.");
    // The stalled answer would have reported a finished export, so the failure shows that the
    // request was cut before it arrived. The hand-moved clock does not advance during that stall,
    // which is why the total is 1799 s and not 1800 s.
    EXPECT_EQ(run.waited, 1799s);
}

}  // namespace
}  // namespace dev_copy_test
}  // namespace harbrix
