// Removing a tree under an open folder: everything in it goes, a link inside goes as a link and
// what it leads to stays, and the folder that was opened is the one the removal works in.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/fd.hpp"
#include "platform/folder_copy.hpp"
#include "support/run_harbrix.hpp"
#include "support/test_files.hpp"

namespace harbrix::platform {
namespace remove_tree_test {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

Fd open_test_folder(const fs::path& path) { return Fd{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)}; }

TEST(RemoveTree, RemovesEverythingInsideAndNoLinkIsFollowed) {
    const testing::TempDir root;
    const fs::path tree = root.path() / "folder/tree";
    write_file(tree / "a.txt", "a");
    write_file(tree / "deep/er/b.txt", "b");
    write_file(root.path() / "outside/keep.txt", "kept");
    write_file(root.path() / "outside.txt", "kept too");
    fs::create_directory_symlink(root.path() / "outside", tree / "deep/to-outside");
    fs::create_symlink(root.path() / "outside.txt", tree / "to-file");
    fs::create_symlink(root.path() / "missing", tree / "dangling");
    ASSERT_EQ(::mkfifo((tree / "pipe").c_str(), 0600), 0);
    // The tree's own name may be a link too: it goes, and its target stays.
    fs::create_directory_symlink(root.path() / "outside", root.path() / "folder/link");
    write_file(root.path() / "folder/stays.txt", "s");

    const Fd folder = open_test_folder(root.path() / "folder");
    ASSERT_TRUE(folder.valid());
    EXPECT_EQ(remove_tree_at(folder.get(), "tree"), std::nullopt);
    EXPECT_EQ(remove_tree_at(folder.get(), "link"), std::nullopt);
    EXPECT_EQ(remove_tree_at(folder.get(), "never-there"), std::nullopt);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root.path() / "folder/link")));
    EXPECT_EQ(read_file(root.path() / "folder/stays.txt"), "s");
    EXPECT_EQ(read_file(root.path() / "outside/keep.txt"), "kept");
    EXPECT_EQ(read_file(root.path() / "outside.txt"), "kept too");

    // Only an entry of the folder itself: never its parent, itself, or a path through another.
    write_file(root.path() / "folder/sub/c.txt", "c");
    for (const char* name : {"", ".", "..", "sub/c.txt"}) {
        EXPECT_EQ(remove_tree_at(folder.get(), name), "Invalid argument") << name;
    }
    EXPECT_EQ(read_file(root.path() / "folder/sub/c.txt"), "c");
}

TEST(RemoveTree, WorksInTheFolderThatWasOpenedWhateverItsNameLeadsToLater) {
    const testing::TempDir root;
    write_file(root.path() / "cache/old/program", "old");
    write_file(root.path() / "elsewhere/old/precious", "precious");
    const Fd folder = open_test_folder(root.path() / "cache");
    ASSERT_TRUE(folder.valid());
    // After the folder was opened (and checked), its name is made to lead somewhere else.
    fs::rename(root.path() / "cache", root.path() / "cache-moved");
    fs::create_directory_symlink(root.path() / "elsewhere", root.path() / "cache");

    EXPECT_EQ(remove_tree_at(folder.get(), "old"), std::nullopt);
    EXPECT_FALSE(fs::exists(root.path() / "cache-moved/old"));
    EXPECT_EQ(read_file(root.path() / "elsewhere/old/precious"), "precious");
}

}  // namespace
}  // namespace remove_tree_test
}  // namespace harbrix::platform
