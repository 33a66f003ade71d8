#include "platform/atomic_file.hpp"
#include "platform/file_steps.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace atomic_file_test {
namespace {

using harbrix::testing::TempDir;

// What a step's failure says, to compare with the text it must give.
std::optional<std::string> text_of(const SaveProblem& problem) {
    return problem ? std::optional<std::string>(problem->text()) : std::nullopt;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> names_in(const TempDir& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

mode_t mode_of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

AtomicFile created(const std::string& path, mode_t mode) {
    auto made = AtomicFile::create(path, mode);
    if (auto* problem = std::get_if<SaveFailure>(&made)) ADD_FAILURE() << problem->text();
    return std::get<AtomicFile>(std::move(made));
}

TEST(AtomicFile, CommitReplacesTheOldFileWithTheNewBytesAndMode) {
    TempDir folder;
    const std::string target = folder.str() + "/profile.json";
    write_text(target, "old content");
    ::chmod(target.c_str(), 0644);

    AtomicFile file = created(target, 0600);
    EXPECT_FALSE(file.write("new "));
    EXPECT_FALSE(file.write("content"));
    // Until the commit the target is untouched and the bytes sit in a private sibling.
    EXPECT_EQ(read_text(target), "old content");
    EXPECT_EQ(std::filesystem::path(file.temporary_path()).parent_path(), folder.path());
    EXPECT_EQ(mode_of(file.temporary_path()), 0600u);
    EXPECT_EQ(names_in(folder).size(), 2u);

    EXPECT_EQ(file.commit(), std::nullopt);
    EXPECT_EQ(read_text(target), "new content");
    EXPECT_EQ(mode_of(target), 0600u);
    EXPECT_EQ(names_in(folder), std::set<std::string>{"profile.json"});
    // A committed file takes no more bytes, and its destruction removes nothing.
    EXPECT_TRUE(file.write("more"));
    EXPECT_TRUE(file.commit());
}

TEST(AtomicFile, ModeIsExactWhateverTheUmask) {
    TempDir folder;
    const std::string target = folder.str() + "/shared.txt";
    mode_t previous = ::umask(077);
    {
        AtomicFile file = created(target, 0644);
        EXPECT_FALSE(file.write("x"));
        EXPECT_FALSE(file.commit());
    }
    ::umask(previous);
    EXPECT_EQ(mode_of(target), 0644u);
}

TEST(AtomicFile, FailedCommitLeavesTheTargetAndNoTemporary) {
    // A folder in the target's place refuses the final move.
    TempDir folder;
    const std::string target = folder.str() + "/taken";
    std::filesystem::create_directory(target);
    write_text(target + "/inside", "kept");

    AtomicFile file = created(target, 0600);
    EXPECT_FALSE(file.write("new content"));
    auto problem = file.commit();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->text().find("could not be moved into place at " + target + ": Is a directory"),
              std::string::npos)
        << problem->text();
    EXPECT_EQ(names_in(folder), std::set<std::string>{"taken"});
    EXPECT_EQ(read_text(target + "/inside"), "kept");
    EXPECT_TRUE(file.write("again"));
}

TEST(AtomicFile, DestroyedWithoutCommitLeavesTheOldFile) {
    TempDir folder;
    const std::string target = folder.str() + "/profile.json";
    write_text(target, "old content");
    {
        AtomicFile file = created(target, 0600);
        EXPECT_FALSE(file.write("half of the new"));
        AtomicFile moved = std::move(file);  // the temporary has one owner, removed once
    }
    EXPECT_EQ(read_text(target), "old content");
    EXPECT_EQ(names_in(folder), std::set<std::string>{"profile.json"});
}

TEST(AtomicFile, CreateFailsWithTheSystemsWordsAndLeavesNothing) {
    TempDir folder;
    auto made = AtomicFile::create(folder.str() + "/missing/profile.json", 0600);
    auto* problem = std::get_if<SaveFailure>(&made);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->error, ENOENT);
    EXPECT_NE(problem->text().find("could not be created: No such file or directory"), std::string::npos)
        << problem->text();
    EXPECT_TRUE(names_in(folder).empty());
}

TEST(AtomicFile, NewFileRefusesAnExistingTargetAndNeverReplacesOne) {
    TempDir folder;
    const std::string target = folder.str() + "/bundle.zip";
    write_text(target, "kept");
    std::filesystem::create_symlink(folder.str() + "/nowhere", folder.str() + "/dangling");
    for (const std::string& taken : {target, folder.str() + "/dangling"}) {
        auto made = AtomicFile::create_new(taken, 0600);
        auto* problem = std::get_if<SaveFailure>(&made);
        ASSERT_NE(problem, nullptr) << taken;
        EXPECT_EQ(problem->text(), taken + " already exists; refusing to overwrite it");
    }

    // A target that appears while the bytes are written is refused at the move, not replaced.
    const std::string late = folder.str() + "/late.zip";
    auto made = AtomicFile::create_new(late, 0600);
    ASSERT_TRUE(std::holds_alternative<AtomicFile>(made));
    AtomicFile file = std::get<AtomicFile>(std::move(made));
    EXPECT_FALSE(file.write("new bytes"));
    write_text(late, "someone else's");
    const SaveProblem refused = file.commit_new();
    EXPECT_EQ(text_of(refused), late + " already exists; refusing to overwrite it");
    // Callers that word the refusal themselves tell it from other failures by the number.
    EXPECT_EQ(refused ? refused->error : 0, EEXIST);
    EXPECT_EQ(read_text(late), "someone else's");
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"bundle.zip", "dangling", "late.zip"}));

    const std::string fresh = folder.str() + "/fresh.zip";
    AtomicFile written = std::get<AtomicFile>(AtomicFile::create_new(fresh, 0600));
    EXPECT_FALSE(written.write("all of it"));
    EXPECT_FALSE(written.commit_new());
    EXPECT_EQ(read_text(fresh), "all of it");
    EXPECT_EQ(mode_of(fresh), 0600u);

    AtomicFile dropped = std::get<AtomicFile>(AtomicFile::create_new(folder.str() + "/dropped.zip", 0600));
    EXPECT_FALSE(dropped.write("part"));
    EXPECT_FALSE(dropped.remove());
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"bundle.zip", "dangling", "fresh.zip", "late.zip"}));
}

bool is_link(const std::string& path) { return std::filesystem::is_symlink(std::filesystem::symlink_status(path)); }

TEST(AtomicFile, ALinkAtTheTargetIsReplacedNeverWrittenThrough) {
    // A link in the file's place is a name, not a way to the file it points at: a save puts
    // its own file there, or refuses when it must not replace anything; what the link pointed
    // at keeps its bytes and nothing appears where a dangling one pointed.
    for (const bool dangling : {false, true}) {
        for (const Existing existing : {Existing::Replace, Existing::Refuse}) {
            const std::string label = fmt::format("dangling {} refuse {}", dangling, existing == Existing::Refuse);
            TempDir folder;
            const std::string target = folder.str() + "/profile.json";
            const std::string pointed = folder.str() + "/elsewhere";
            if (!dangling) write_text(pointed, "someone else's");
            std::filesystem::create_symlink(pointed, target);

            const auto problem = save_file_atomically(target, "new content", 0600, existing);
            if (existing == Existing::Replace) {
                EXPECT_EQ(problem, std::nullopt) << label;
                EXPECT_FALSE(is_link(target)) << label;
                EXPECT_EQ(read_text(target), "new content") << label;
                EXPECT_EQ(mode_of(target), 0600u) << label;
            } else {
                EXPECT_EQ(text_of(problem), target + " already exists; refusing to overwrite it") << label;
                EXPECT_TRUE(is_link(target)) << label;
            }
            if (dangling) {
                EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pointed))) << label;
                EXPECT_EQ(names_in(folder), std::set<std::string>{"profile.json"}) << label;
            } else {
                EXPECT_EQ(read_text(pointed), "someone else's") << label;
                EXPECT_EQ(names_in(folder), (std::set<std::string>{"elsewhere", "profile.json"})) << label;
            }
        }
    }
}

TEST(AtomicFile, ALinkAtTheTemporaryNameIsNeverFollowed) {
    // Someone who can write in the folder plants a link at the name the temporary is to take:
    // the creation fails on the name, and neither the link nor what it points at is touched.
    for (const bool dangling : {false, true}) {
        TempDir folder;
        const std::string target = folder.str() + "/profile.json";
        const std::string temporary = target + ".tmp.planted";
        const std::string pointed = folder.str() + "/elsewhere";
        write_text(target, "old content");
        if (!dangling) write_text(pointed, "someone else's");
        std::filesystem::create_symlink(pointed, temporary);

        auto made = AtomicFile::create_at(target, temporary, 0600);
        auto* problem = std::get_if<SaveFailure>(&made);
        ASSERT_NE(problem, nullptr) << dangling;
        EXPECT_EQ(problem->text(), temporary + " could not be created: File exists");
        EXPECT_EQ(problem->error, EEXIST);
        EXPECT_TRUE(is_link(temporary)) << dangling;
        EXPECT_EQ(read_text(target), "old content");
        if (dangling) {
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(pointed)));
        } else {
            EXPECT_EQ(read_text(pointed), "someone else's");
        }
    }
}

// The lowest descriptor number free now: every one below it is taken.
int lowest_free_descriptor() {
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_GE(probe, 0);
    ::close(probe);
    return probe;
}

// Holds the process below `limit` descriptors while it lives, so that once every number below
// the limit is taken the next open(2) fails, for root too (who opens a folder of any mode).
class DescriptorLimit {
public:
    explicit DescriptorLimit(int limit) {
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved_), 0);
        struct rlimit lowered = saved_;
        lowered.rlim_cur = static_cast<rlim_t>(limit);
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    struct rlimit saved_ {};
};

TEST(AtomicFile, AFolderThatCannotBeFlushedLeavesTheCommitASuccess) {
    // The folder cannot be opened to be flushed once no descriptor is left for it; the file is
    // in place all the same, so the commit succeeds and says what was left unflushed.
    TempDir folder;
    for (const bool only_new : {false, true}) {
        const std::string target = folder.str() + (only_new ? "/new.json" : "/replaced.json");
        if (!only_new) write_text(target, "old");
        // The file takes the lowest free number, and the move (or its naming) frees it again: a
        // limit at that number leaves the folder's open nothing to take.
        const int limit = lowest_free_descriptor();
        AtomicFile file = only_new ? std::get<AtomicFile>(AtomicFile::create_new(target, 0600)) : created(target, 0600);
        EXPECT_FALSE(file.write("new"));
        SaveProblem committed;
        {
            DescriptorLimit held(limit);
            committed = only_new ? file.commit_new() : file.commit();
        }
        EXPECT_EQ(committed, std::nullopt) << only_new;
        ASSERT_TRUE(file.folder_unflushed()) << only_new;
        EXPECT_EQ(file.folder_unflushed()->text(), folder.str() + " could not be opened: Too many open files");
        EXPECT_EQ(read_text(target), "new");
        EXPECT_EQ(names_in(folder), (only_new ? std::set<std::string>{"new.json", "replaced.json"}
                                              : std::set<std::string>{"replaced.json"}));
    }
}

// What opening a path for writing reaches, the links ending at it followed by the kernel; and
// what such an open refuses, refused with its error number.
TEST(SaveToNamedPath, FollowsEveryLinkAtTheEndAndRefusesWhatOpenWould) {
    struct Case {
        const char* name;
        // Name, and what it points to ("/..." standing for the test's folder made absolute).
        std::vector<std::pair<std::string, std::string>> links;
        std::string written;                                     // "" when refused
        int error;
    };
    const Case cases[] = {
        {"a chain of relative links", {{"out", "one"}, {"one", "sub/real"}}, "sub/real", 0},
        {"an absolute link", {{"out", "/sub/real"}}, "sub/real", 0},
        {"a link back up", {{"sub/out", "../sub/real"}}, "sub/real", 0},
        {"a dangling link in a chain", {{"out", "one"}, {"one", "sub/made"}}, "sub/made", 0},
        {"a loop", {{"out", "one"}, {"one", "out"}}, "", ELOOP},
        {"a link to a folder", {{"out", "sub"}}, "", EISDIR},
        {"a link into a missing folder", {{"out", "gone/made"}}, "", ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        std::filesystem::create_directories(folder.path() / "sub");
        const std::string real = folder.str() + "/sub/real";
        write_text(real, "an older and longer file");
        ::chmod(real.c_str(), 0640);
        std::string start;
        for (const auto& [name, target] : c.links) {
            const std::string pointed = target.starts_with('/') ? folder.str() + target : target;
            std::filesystem::create_symlink(pointed, folder.path() / name);
            if (start.empty()) start = folder.str() + "/" + name;
        }
        const SaveProblem problem = save_to_named_path(start, "new", 0644);
        EXPECT_EQ(problem ? problem->error : 0, c.error);
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(start)));
        if (c.written.empty()) {
            EXPECT_EQ(text_of(problem), start + " could not be opened: " + system_error_text(c.error));
            EXPECT_EQ(read_text(real), "an older and longer file");
            continue;
        }
        EXPECT_EQ(problem, std::nullopt);
        const std::string written = folder.str() + "/" + c.written;
        EXPECT_EQ(read_text(written), "new");
        EXPECT_EQ(mode_of(written), c.written == "sub/real" ? 0640u : 0644u);
    }
}

// A write into an existing file that fails once bytes went in (here past the process's limit
// of file size, as a file system's own blocks or a quota told late refuse it) puts back exactly
// what it wrote over, where it was, and cuts the file to its old length only where it grew past
// it: the save fails with the old file as it was, one already past the limit too (the write
// went over its first bytes alone, which go back under the limit). With a second name the file
// is written into; with none, its renamed temporary is refused by the limit first.
TEST(SaveToNamedPath, AWriteThatFailsOnceBytesWentInPutsTheOldFileBack) {
    struct Case {
        const char* name;
        std::string old;
        std::string bytes;
        bool linked;
    };
    constexpr rlim_t kLimit = 4096;
    const Case cases[] = {
        {"an old file shorter than the new", std::string(100, 'o'), std::string(10000, 'n'), true},
        {"an old file past the limit", std::string(8000, 'o'), std::string(6000, 'n'), true},
        {"an old file past the limit, of one name", std::string(8000, 'o'),
         std::string(6000, 'n'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const std::string path = folder.str() + "/document";
        write_text(path, c.old);
        // A second name, so that the file is written into rather than replaced.
        if (c.linked) {
            ASSERT_EQ(::link(path.c_str(), (folder.str() + "/other").c_str()), 0);
        }
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = saved;
        limited.rlim_cur = kLimit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const SaveProblem problem = save_to_named_path(path, c.bytes, 0644);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, ignored);
        EXPECT_EQ(text_of(problem), path + " could not be written: " + system_error_text(EFBIG));
        EXPECT_TRUE(read_text(path) == c.old) << "the old file is not as it was";
        const std::set<std::string> names = c.linked ? std::set<std::string>{"document", "other"}
                                                     : std::set<std::string>{"document"};
        EXPECT_EQ(names_in(folder), names);
    }
}

// A device is written into, never truncated nor renamed over: made in a scratch folder like
// /dev/null and /dev/full, which needs root.
TEST(SaveToNamedPath, WritesIntoADeviceAndTellsItsFailure) {
    TempDir folder;
    const std::string null = folder.str() + "/null";
    const std::string full = folder.str() + "/full";
    if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "devices can only be made as root";
    }
    EXPECT_EQ(save_to_named_path(null, "answer", 0644), std::nullopt);
    const SaveProblem refused = save_to_named_path(full, "answer", 0644);
    EXPECT_EQ(text_of(refused), full + " could not be written: " + system_error_text(ENOSPC));
    EXPECT_EQ(refused ? refused->error : 0, ENOSPC);
    for (const auto& device : {null, full}) {
        struct stat info {};
        ASSERT_EQ(::lstat(device.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << device;
    }
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"full", "null"}));
}

std::pair<dev_t, ino_t> identity_at(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_dev, info.st_ino};
}

// Only a file that a new one can stand for without any change but its bytes is replaced by a
// renamed temporary (a new file, so a reader never sees half of it); every other is written
// into, which keeps the file itself. Either way the file ends with exactly the new bytes,
// shorter or longer than the old ones.
TEST(SaveToNamedPath, RenamesOverOnlyAFileThatANewOneCanStandFor) {
    struct Case {
        const char* name;
        // False where this machine cannot lay the case out.
        std::function<bool(const std::string& path, const std::string& folder)> plant;
        bool renamed;
        bool needs_root = false;
    };
    const Case cases[] = {
        {"a plain file of this user", [](const std::string&, const std::string&) { return true; }, true},
        {"a file of mode 0600",
         [](const std::string& path, const std::string&) { return ::chmod(path.c_str(), 0600) == 0; }, true},
        {"a file with a set-group-id bit",
         [](const std::string& path, const std::string&) { return ::chmod(path.c_str(), 02750) == 0; }, false},
        {"one of two hard links",
         [](const std::string& path, const std::string& folder) {
             return ::link(path.c_str(), (folder + "/other").c_str()) == 0;
         },
         false},
        // A file system without `user.` attributes cannot show this case.
        {"a file with an attribute",
         [](const std::string& path, const std::string&) {
             return ::setxattr(path.c_str(), "user.harbrix.note", "kept", 4, 0) == 0;
         },
         false},
        // The new file is given the old one's group, which root may give.
        {"a file of this user in another group",
         [](const std::string& path, const std::string&) { return ::chown(path.c_str(), ::geteuid(), 2345) == 0; },
         true, true},
        {"another user's file",
         [](const std::string& path, const std::string&) { return ::chown(path.c_str(), 1234, 2345) == 0; }, false,
         true},
    };
    for (const auto& c : cases) {
        for (const std::string& bytes : {std::string("new"), std::string(100, 'n')}) {
            SCOPED_TRACE(fmt::format("{}, {} bytes", c.name, bytes.size()));
            if (c.needs_root && ::geteuid() != 0) continue;
            TempDir folder;
            const std::string path = folder.str() + "/saved.txt";
            write_text(path, "an older and longer file");
            ::chmod(path.c_str(), 0644);
            if (!c.plant(path, folder.str())) continue;
            struct stat before {};
            ASSERT_EQ(::stat(path.c_str(), &before), 0);
            const auto identity = identity_at(path);
            EXPECT_EQ(save_to_named_path(path, bytes, 0600), std::nullopt);
            EXPECT_EQ(read_text(path), bytes);
            EXPECT_EQ(identity_at(path) != identity, c.renamed);
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            // A write by anyone but root takes a set-group-id bit away, as the kernel decides.
            if (::geteuid() == 0 || (before.st_mode & 06000) == 0) {
                EXPECT_EQ(after.st_mode, before.st_mode);
            }
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
            for (const auto& name : names_in(folder)) {
                EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
            }
        }
    }
}

// A file the save made goes again when its bytes cannot all be written (here a file size limit
// the save meets), so a failed save leaves nothing behind; a file that was there stays.
TEST(SaveToNamedPath, AFileItMadeGoesAgainWhenTheWriteFails) {
    TempDir folder;
    const std::string made = folder.str() + "/made.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const SaveProblem problem = save_to_named_path(made, "more than four bytes", 0644);
        ::_exit(problem && problem->error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(names_in(folder), std::set<std::string>{});
}

}  // namespace
}  // namespace atomic_file_test
}  // namespace harbrix::platform
