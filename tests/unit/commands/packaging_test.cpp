// Packaging an application's source for an environment setup: a ZIP named as is, or a real git
// checkout archived at its commit, with the temporary folder gone whatever the outcome.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "commands/common/packaging.hpp"
#include "platform/clock.hpp"
#include "platform/io.hpp"
#include "platform/process.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix {
namespace packaging_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sets a variable of this process for one test.
class ScopedVariable {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may stop being valid once the variable changes. The name is kept as a bare pointer, so it
    // must outlive this object; the string literals passed in this test do.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that did not exist before is removed again instead of being left empty, since a
    // child process can tell the two apart. Doing this in the destructor also covers a test that
    // leaves early through a failed ASSERT.
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, and the first restore would come while the
    // other object still relied on its value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    // Empty means the variable was not set at all, which is different from being set to an empty
    // string.
    std::optional<std::string> old_;
};

// Lists the entry names of an archive. A file that libzip cannot open gives a single marker name,
// so the comparison in the test fails with a readable difference instead of using a null handle.
std::set<std::string> zip_entries(const fs::path& archive) {
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (zip == nullptr) return {"<not a zip>"};
    std::set<std::string> names;
    // The names are copied into strings here because the pointers from zip_get_name belong to the
    // handle and end with it. The set makes the comparison independent of the order of entries in
    // the archive.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) names.insert(zip_get_name(zip, i, 0));
    // Closes the handle without writing anything back to the file.
    zip_discard(zip);
    return names;
}

// Gives each test its own root folder with a checkout to package and a separate temporary folder
// to inspect afterwards. Tests build a repository with git(), write() and commit_two_files(),
// package it with package_dir(), and use temp_is_empty() to see whether anything was left behind.
class Packaging : public ::testing::Test {
protected:
    // Must stay the first member: the paths and the environment below are initialised from it in
    // declaration order, and it is destroyed after them.
    testing::TempDir root;
    fs::path temp = root.path() / "tmp";
    fs::path checkout = root.path() / "checkout";
    platform::SystemClock clock;
    // The packaging folder is made where the command's environment says, not this process's.
    platform::MapEnvironment env{{{"TMPDIR", temp.string()}}};
    // Filled in by SetUp and destroyed with the fixture, which puts the variable back before the
    // next test runs.
    std::optional<ScopedVariable> ceiling;

    void SetUp() override {
        // The folder has to exist even for tests that package nothing into it, because
        // fs::is_empty throws on a missing path.
        fs::create_directories(temp);
        fs::create_directories(checkout);
        // A checkout that is no repository must not be taken for a folder of some repository above it.
        ceiling.emplace("GIT_CEILING_DIRECTORIES", root.str());
    }

    // Parent folders are created first because an output stream does not make them. The stream is
    // a temporary, so it is closed at the end of the statement and the next git call sees the
    // whole content.
    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Runs the real git in the checkout and returns its standard output. A failure is recorded
    // with EXPECT, so the test carries on and the caller still receives whatever was printed.
    std::string git(const std::vector<std::string>& arguments) {
        platform::ProcessLaunch launch;
        launch.program = "git";
        // These options must precede the subcommand. They supply an identity and turn signing off,
        // so that a commit works whatever the machine's own git configuration says.
        launch.args = {"-C", checkout.string(), "-c", "user.name=Test", "-c", "user.email=test@example.com",
                       "-c", "commit.gpgsign=false", "-c", "init.defaultBranch=main"};
        launch.args.insert(launch.args.end(), arguments.begin(), arguments.end());
        auto result = platform::run_process(launch);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        return result.out;
    }
    // Leaves a clean repository with one commit, holding one file at the top and one in a
    // subfolder.
    void commit_two_files() {
        git({"init", "-q"});
        write(checkout / "index.js", "console.log(1);\n");
        write(checkout / "src" / "app.js", "export {};\n");
        git({"add", "."});
        git({"commit", "-q", "-m", "first"});
    }
    // A deadline is a fixed point on the steady clock, so the time starts to run when this is
    // called. A negative argument gives a deadline that has already passed.
    Deadline in(std::chrono::seconds seconds) const { return Deadline(clock.steady_now() + seconds); }
    Result<PackagedSource> package_dir(Deadline deadline) {
        return package_setup_source(clock, env, PackagingRequest{std::nullopt, checkout, deadline});
    }
    bool temp_is_empty() const { return fs::is_empty(temp); }
};

TEST_F(Packaging, ACleanCheckoutIsArchivedAtItsCommitInAPrivateFolder) {
    commit_two_files();
    // rev-parse ends its output with a newline; the first 40 characters are the commit hash alone.
    const std::string head(git({"rev-parse", "HEAD"}).substr(0, 40));
    {
        // The result lives in this inner block so that it is destroyed before the check below it
        // that the temporary folder is empty.
        auto packaged = package_dir(in(60s));
        ASSERT_TRUE(packaged) << packaged.failure().message;
        EXPECT_EQ(packaged->commit, head);
        // The count is present and zero for a clean checkout, whereas a named archive leaves it
        // without a value.
        EXPECT_EQ(packaged->uncommitted_paths, 0u);
        EXPECT_EQ(packaged->file_name, "project.zip");
        EXPECT_EQ(packaged->upload.file_name, "project.zip");
        EXPECT_EQ(packaged->upload.content_type, "application/zip");
        ASSERT_TRUE(packaged->packaging_folder);
        const fs::path folder = packaged->packaging_folder->path();
        // The process's own TMPDIR is not touched by the test, so this parent shows that the
        // folder's place came from the environment passed in.
        EXPECT_EQ(folder.parent_path(), temp);
        EXPECT_TRUE(folder.filename().string().starts_with("harbrix-setup-"));
        // Read, write and search for the owner and nothing for group or others, as the source
        // inside may be private.
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
        // Git writes a folder as an entry of its own, which is why "src/" appears beside the file
        // in it.
        EXPECT_EQ(zip_entries(packaged->upload.path), (std::set<std::string>{"index.js", "src/", "src/app.js"}));

        // Each upload streams the archive afresh.
        for (int upload = 0; upload < 2; ++upload) {
            // Opening the same upload twice must give a full-sized part each time, so a repeated
            // attempt does not start from where the first one stopped.
            auto part = open_upload_part(packaged->upload, "archive");
            ASSERT_TRUE(part) << part.failure().message;
            EXPECT_EQ(part->file_name, "project.zip");
            EXPECT_EQ(part->size, fs::file_size(packaged->upload.path));
        }
    }
    EXPECT_TRUE(temp_is_empty()) << "the packaging folder goes with the record";
}

TEST_F(Packaging, ADirtyCheckoutPackagesItsCommitAndCountsWhatIsLeftOut) {
    commit_two_files();
    write(checkout / "index.js", "console.log(2);\n");
    write(checkout / "notes.txt", "untracked\n");
    write(checkout / "new" / "a.txt", "untracked\n");
    auto packaged = package_dir(in(60s));
    ASSERT_TRUE(packaged) << packaged.failure().message;
    // One changed tracked file, one untracked file and one untracked folder with a single file in
    // it make 3, whether that folder is counted as one path or by its content.
    EXPECT_EQ(packaged->uncommitted_paths, 3u);
    // The same names as for a clean checkout: notes.txt and new/ stay out because the archive is
    // made from the commit and not from the working folder.
    EXPECT_EQ(zip_entries(packaged->upload.path), (std::set<std::string>{"index.js", "src/", "src/app.js"}));
}

TEST_F(Packaging, GitFailuresCarryItsFirstErrorLineAndLeaveNothingBehind) {
    const fs::path bin = root.path() / "bin";
    fs::create_directories(bin);
    // Puts a shell script in place of git. It needs the execute permission to be launched, and it
    // names its shell by an absolute path because PATH will hold only this folder.
    auto fake_git = [&](const std::string& script) {
        write(bin / "git", "#!/bin/sh\n" + script);
        fs::permissions(bin / "git", fs::perms::owner_all);
    };

    // A folder that is no repository.
    auto plain = package_dir(in(60s));
    ASSERT_FALSE(plain);
    // Only the start is compared, which leaves the rest of git's own sentence open.
    EXPECT_TRUE(plain.failure().message.starts_with("git rev-parse failed: fatal: not a git repository"))
        << plain.failure().message;

    // A repository without commits.
    git({"init", "-q"});
    // The same folder is now a repository, but HEAD points to a branch without a commit, so
    // resolving it fails with a different message.
    auto empty = package_dir(in(60s));
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.failure().message,
              "git rev-parse failed: fatal: ambiguous argument 'HEAD': unknown revision or path not in the working "
              "tree.");
    EXPECT_EQ(empty.failure().exit_kind, ExitKind::Unusable);

    struct Case {
        std::string script;  // empty: no git at all
        Deadline deadline;
        std::string message;
    };
    // Only the first line of standard error reaches the message, and a silent failure reads "no
    // detail". The archive script chooses by its third argument: other calls print abc and
    // succeed, so packaging gets past rev-parse and fails one step later, with the folder already
    // made.
    const Case cases[] = {
        {"exit 3\n", in(60s), "git rev-parse failed: no detail"},
        {"echo 'first line' >&2\necho 'second line' >&2\nexit 1\n", in(60s), "git rev-parse failed: first line"},
        {"sleep 30\n", in(-1s), "git rev-parse was still running when the command's time limit ran out."},
        // Archiving fails after the folder was made: the folder goes too.
        {"case \"$3\" in archive) echo 'cannot write' >&2; exit 128;; *) echo abc;; esac\n", in(60s),
         "git archive failed: cannot write"},
        {"", in(60s), "git rev-parse failed: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clears the script of the previous case, which the last case depends on: with no script
        // of its own it must find no git at all. Removing a file that is not there is no error.
        fs::remove(bin / "git");
        if (!c.script.empty()) fake_git(c.script);
        // Replaces the whole search path, so the real git cannot be found. It is restored at the
        // end of each pass.
        ScopedVariable path("PATH", bin.string());
        // A late git is killed, not waited for: one waited for would end well, 30 s later, and
        // the message would not be the time limit's.
        auto failed = package_dir(c.deadline);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.failure().message, c.message);
        // Checked for each case, so it covers failures before the folder exists as well as the one
        // after.
        EXPECT_TRUE(temp_is_empty());
    }
}

TEST_F(Packaging, ANamedArchiveIsTakenAsItIs) {
    const fs::path archive = root.path() / "my site.zip";
    // Two bytes are not a complete ZIP, yet packaging succeeds below: a named file is passed on
    // without its content being examined.
    write(archive, "PK");
    auto packaged = package_setup_source(clock, env, PackagingRequest{archive, std::nullopt, in(60s)});
    ASSERT_TRUE(packaged) << packaged.failure().message;
    // The name is the last component of the path, with its space kept.
    EXPECT_EQ(packaged->file_name, "my site.zip");
    EXPECT_EQ(packaged->upload.path, archive);
    // No checkout was read and no folder was made, so these three members have no value, unlike
    // for a packaged folder.
    EXPECT_FALSE(packaged->commit);
    EXPECT_FALSE(packaged->uncommitted_paths);
    EXPECT_FALSE(packaged->packaging_folder);

    struct Case {
        std::optional<fs::path> archive;
        std::optional<fs::path> dir;
        std::string message;
    };
    // Both sources, neither, a folder where a file is wanted, and a path that does not exist. The
    // first two are refused for the choice itself, although the archive and the checkout both
    // exist.
    const Case cases[] = {
        {archive, checkout, "Name one source: --source-archive or --source-dir, not both."},
        {std::nullopt, std::nullopt,
         "This document declares applications that build from source, so one of --source-dir or --source-archive "
         "is required."},
        {checkout, std::nullopt, "--file [" + checkout.string() + "] is not a readable file."},
        {root.path() / "missing.zip", std::nullopt, "--file [" + (root.path() / "missing.zip").string() + "] is not a readable file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto failed = package_setup_source(clock, env, PackagingRequest{c.archive, c.dir, in(60s)});
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.failure().message, c.message);
    }
    // Neither the accepted archive nor the refusals may have left anything in the temporary
    // folder.
    EXPECT_TRUE(temp_is_empty());
}

}  // namespace
}  // namespace packaging_test
}  // namespace harbrix
