/*
 * Covers the way from a profile name to a held lock: names are validated, the config folder is
 * chosen from the environment, the credentials path and its lock path are built, and the lock is
 * taken. Name and folder tests are tables of inputs with exact messages, run on in-memory
 * environments. The lock tests use real temporary folders and read elapsed time from the test
 * context's clock.
 */
#include "store/profile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/file_lock.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace profile_test {
namespace {

using testing::TempDir;
using testing::TestContext;

TEST(ProfileNames, Validation) {
    // Three runs of ten characters and two hyphens make 32, the longest length allowed; the
    // refused case below adds one "x" to reach 33.
    const std::string thirty_two = "abcdefghij-0123456789-abcdefghij";
    ASSERT_EQ(thirty_two.size(), 32u);
    EXPECT_TRUE(validate_profile_name(thirty_two));
    EXPECT_EQ(*resolve_profile_name(std::nullopt), "default");
    struct Case {
        std::string name;
        std::string message;
    };
    const Case refused[] = {
        {"Work", "profile must be 1-32 characters of a-z, 0-9 or -: got \"Work\""},
        {"my_work", "profile must be 1-32 characters of a-z, 0-9 or -: got \"my_work\""},
        {"", "profile must be 1-32 characters of a-z, 0-9 or -: got \"\""},
        {thirty_two + "x", "profile must be 1-32 characters of a-z, 0-9 or -: got \"" + thirty_two + "x\""},
        {"a\"b\\c\n\x1b", "profile must be 1-32 characters of a-z, 0-9 or -: got \"a\\\"b\\\\c\\n\\u{1b}\""},
        {"credentials",
         "profile \"credentials\" is reserved for the npm client's credentials.json document in this "
         "directory; choose another name"},
    };
    for (const Case& c : refused) {
        auto result = resolve_profile_name(c.name);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.failure().message, c.message);
        EXPECT_EQ(result.failure().exit_kind, ExitKind::Unusable);
    }
}

TEST(ConfigFolder, FirstSetVariableWins) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        std::optional<std::string> folder;
    };
    // An empty variable counts as unset and the search moves on. HARBRIX_CONFIG_HOME is used as it
    // stands, while XDG_CONFIG_HOME gains /harbrix and HOME gains /.config/harbrix.
    const Case cases[] = {
        {{{"HARBRIX_CONFIG_HOME", "/c"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/c"},
        {{{"HARBRIX_CONFIG_HOME", ""}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x/harbrix"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}}, "/h/.config/harbrix"},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        platform::MapEnvironment env(c.env);
        auto folder = config_directory(env);
        if (c.folder) {
            ASSERT_TRUE(folder);
            EXPECT_EQ(*folder, *c.folder);
        } else {
            ASSERT_FALSE(folder);
            EXPECT_EQ(folder.failure().message,
                      "XDG_CONFIG_HOME and HOME are not set, so no config directory can be found");
        }
    }
    platform::MapEnvironment env(std::map<std::string, std::string, std::less<>>{{"HARBRIX_CONFIG_HOME", "/c"}});
    EXPECT_EQ(*resolve_credentials_path("work", env), "/c/work.json");
    // The lock sits beside the credentials file, with .lock in place of .json.
    EXPECT_EQ(lock_path_for("/c/work.json"), "/c/work.lock");
}

TEST(ProfileLock, CreatesThePrivateFolderAndGivesUpAfterTheDeadline) {
    TempDir root;
    TestContext test;
    std::string path = root.str() + "/config/default.json";
    // The config folder doesn't exist yet, so taking the lock has to create it. This result must
    // stay in scope to the end of the test, since the second attempt relies on the lock still
    // being held.
    auto held = acquire_profile_lock(path, test.context());
    ASSERT_TRUE(held) << held.failure().message;
    struct stat info {};
    ASSERT_EQ(::stat((root.str() + "/config").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((root.str() + "/config/default.lock").c_str(), &info), 0);
    // The lock file carries no content; only the lock on it matters.
    EXPECT_EQ(info.st_size, 0);

    auto started = test.clock().steady_now();
    auto waiter = acquire_profile_lock(path, test.context());
    ASSERT_FALSE(waiter);
    EXPECT_EQ(waiter.failure().message,
              "another command held this profile for too long; finish it and retry");
    // The wait must last the full 35 seconds and may overrun by at most 25 ms, so a change to the
    // deadline or to the retry pause can break these two bounds.
    EXPECT_GE(test.clock().steady_now() - started, std::chrono::seconds(35));
    EXPECT_LE(test.clock().steady_now() - started, std::chrono::milliseconds(35025));
}

TEST(ProfileLock, ALockThatCannotBeOpenedSaysWhy) {
    TempDir root;
    const std::string lock = root.str() + "/default.lock";
    // Each entry puts a different obstacle at the lock path and gives the reason expected at the
    // end of the message. The link is refused for being a link, wherever it points.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a folder", [&] { ASSERT_EQ(::mkdir(lock.c_str(), 0700), 0); }, "Is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, "not a regular file"},
        {"a link", [&] { ASSERT_EQ(::symlink("elsewhere", lock.c_str()), 0); }, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's obstacle, as mkdir, mkfifo and symlink all fail on a path
        // that exists; for a link, only the link itself goes.
        std::filesystem::remove_all(lock);
        c.make();
        TestContext test;
        auto held = acquire_profile_lock(root.str() + "/default.json", test.context());
        ASSERT_FALSE(held);
        EXPECT_EQ(held.failure().message, std::string("credential lock could not be opened: ") + c.reason);
    }
}

TEST(ProfileLock, AnOpenFolderIsRefusedNotRepaired) {
    TempDir root;
    TestContext test;
    ::chmod(root.str().c_str(), 0755);
    // The folder already exists with mode 0755, so the attempt must fail and report that mode
    // rather than carry on as it does for a folder it creates itself.
    auto held = acquire_profile_lock(root.str() + "/default.json", test.context());
    ASSERT_FALSE(held);
    EXPECT_EQ(held.failure().message, "config directory " + root.str() +
                                          " \u2014 ValidateDirectory failed: mode 0755 allows group "
                                          "or other users");
}

}  // namespace
}  // namespace profile_test
}  // namespace harbrix
