// Listing a folder: each entry once with what it is, links told as links, and a folder that
// cannot be listed said so rather than taken for an empty one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/files.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::platform {
namespace list_folder_test {
namespace {

namespace fs = std::filesystem;

// Keying by name makes the comparison independent of the order in which the folder is read. A name
// met twice fails the expectation but does not stop the loop, and the map keeps the kind seen
// first.
std::map<std::string, std::optional<PathKind>> kinds_of(const std::vector<FolderEntry>& entries) {
    std::map<std::string, std::optional<PathKind>> kinds;
    for (const FolderEntry& entry : entries) {
        EXPECT_TRUE(kinds.emplace(entry.name, entry.kind).second) << entry.name << " listed twice";
    }
    return kinds;
}

TEST(ListFolder, GivesEachEntryWithItsKindAndNeverFollowsALinkInside) {
    testing::TempDir root;
    const fs::path folder = root.path() / "site";
    testing::write_file(folder / "index.php", "<?php\n");
    testing::write_file(folder / "uploads" / "a.png", "png");
    // Followed, this link would be told as a folder, and the dangling one below would lead to
    // nothing; both come out as links only if the entry itself is examined.
    fs::create_symlink(folder / "uploads", folder / "to-uploads");
    fs::create_symlink(root.path() / "missing", folder / "dangling");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    // The maps must match exactly, so "a.png" turning up would fail: the listing stays one level
    // deep and does not go into "uploads".
    const std::map<std::string, std::optional<PathKind>> expected = {
        {"index.php", PathKind::File}, {"uploads", PathKind::Folder}, {"to-uploads", PathKind::Link},
        {"dangling", PathKind::Link},  {"pipe", PathKind::Other},
    };
    auto listed = list_folder(folder.string());
    // The message is evaluated only when the assertion fails, which is when the variant holds the
    // reason; on success this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<FolderEntry>>(listed)) << std::get<std::string>(listed);
    EXPECT_EQ(kinds_of(std::get<std::vector<FolderEntry>>(listed)), expected);

    // The folder named by a link is listed itself; an empty one lists nothing.
    fs::create_symlink(folder, root.path() / "to-site");
    listed = list_folder((root.path() / "to-site").string());
    ASSERT_TRUE(std::holds_alternative<std::vector<FolderEntry>>(listed));
    EXPECT_EQ(kinds_of(std::get<std::vector<FolderEntry>>(listed)), expected);
    fs::create_directories(root.path() / "empty");
    listed = list_folder((root.path() / "empty").string());
    ASSERT_TRUE(std::holds_alternative<std::vector<FolderEntry>>(listed));
    EXPECT_TRUE(std::get<std::vector<FolderEntry>>(listed).empty());
}

TEST(ListFolder, AFolderThatCannotBeListedGivesTheSystemsReason) {
    testing::TempDir root;
    testing::write_file(root.path() / "file", "x");
    // Reasons are compared whole, so a path added to the text would fail. The last case names
    // something below a regular file, which the system refuses as ENOTDIR, not ENOENT.
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {root.path() / "missing", "No such file or directory"},
        {root.path() / "file", "Not a directory"},
        {root.path() / "file" / "below", "Not a directory"},
    };
    for (const auto& c : cases) {
        const auto listed = list_folder(c.path.string());
        // Stops the test before std::get could throw on a listing.
        ASSERT_TRUE(std::holds_alternative<std::string>(listed)) << c.path;
        EXPECT_EQ(std::get<std::string>(listed), c.reason) << c.path;
    }
}

}  // namespace
}  // namespace list_folder_test
}  // namespace harbrix::platform
