#include "platform/private_files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <fmt/format.h>

#include "platform/file_lock.hpp"
#include "platform/file_steps.hpp"
#include "platform/io.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::platform {
namespace {
namespace private_files_test {

using harbrix::testing::TempDir;

// What a step's failure says, to compare with the text it must give.
std::optional<std::string> text_of(const SaveProblem& problem) {
    return problem ? std::optional<std::string>(problem->text()) : std::nullopt;
}

mode_t mode_of(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

void write_file(const std::string& path, mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    ::chmod(path.c_str(), mode);
}

TEST(PrivateFiles, EnsureDirectoryCreatesPrivateFolderAndAcceptsExistingOnes) {
    TempDir root;
    std::string folder = root.str() + "/a/b/harbrix";
    EXPECT_EQ(ensure_directory(folder), std::nullopt);
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_EQ(validate_private_directory(folder), std::nullopt);
    // An existing open folder is accepted by ensure but refused by validation, not repaired.
    std::string open_folder = root.str() + "/open";
    ASSERT_EQ(::mkdir(open_folder.c_str(), 0755), 0);
    ::chmod(open_folder.c_str(), 0755);
    EXPECT_EQ(ensure_directory(open_folder), std::nullopt);
    EXPECT_EQ(validate_private_directory(open_folder), "mode 0755 allows group or other users");
    EXPECT_EQ(mode_of(open_folder), 0755u);
    // A file in the way.
    write_file(root.str() + "/file", 0600);
    EXPECT_EQ(text_of(ensure_directory(root.str() + "/file")), root.str() + "/file is a file, not a directory");
}

TEST(PrivateFiles, EnsureDirectoryGivesTheFoldersItMakesTheirModesWhateverTheUmask) {
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        TempDir root;
        const std::string folder = root.str() + "/a/b/harbrix";
        const mode_t old_mask = ::umask(mask);
        const SaveProblem problem = ensure_directory(folder);
        ::umask(old_mask);
        EXPECT_EQ(problem, std::nullopt) << mask;
        EXPECT_EQ(mode_of(root.str() + "/a"), 0755u) << mask;
        EXPECT_EQ(mode_of(root.str() + "/a/b"), 0755u) << mask;
        EXPECT_EQ(mode_of(folder), 0700u) << mask;
    }
}

TEST(PrivateFiles, EnsureDirectoryRefusesALinkWhereAFolderAboveItGoes) {
    TempDir root;
    ASSERT_EQ(::symlink((root.str() + "/nowhere").c_str(), (root.str() + "/dangling").c_str()), 0);
    EXPECT_EQ(text_of(ensure_directory(root.str() + "/dangling/x/harbrix")),
              root.str() + "/dangling is a symbolic link; refusing to use it");
    EXPECT_FALSE(std::filesystem::exists(root.str() + "/nowhere"));
}

// At each level of the path, whatever stands where a folder goes and is not one is refused,
// and nothing is made through it; only a link to a folder above, the user's own arrangement, is
// taken as it is.
TEST(PrivateFiles, EnsureDirectoryRefusesWhatIsNoFolderAtEachLevel) {
    enum class Planted { File, DanglingLink, LinkToAFile, LinkToAFolder };
    const std::string symbolic_link = " is a symbolic link; refusing to use it";
    const std::string file = " is a file, not a directory";
    struct Case {
        std::string level;  // under the root, on the way to a/b/harbrix
        Planted planted;
        std::string refusal;  // empty: accepted
    };
    const Case cases[] = {
        {"a", Planted::File, file},
        {"a", Planted::DanglingLink, symbolic_link},
        {"a", Planted::LinkToAFile, file},
        {"a", Planted::LinkToAFolder, ""},
        {"a/b", Planted::File, file},
        {"a/b", Planted::DanglingLink, symbolic_link},
        {"a/b", Planted::LinkToAFile, file},
        {"a/b", Planted::LinkToAFolder, ""},
        {"a/b/harbrix", Planted::File, file},
        {"a/b/harbrix", Planted::DanglingLink, symbolic_link},
        {"a/b/harbrix", Planted::LinkToAFile, symbolic_link},
        {"a/b/harbrix", Planted::LinkToAFolder, symbolic_link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level + " " + std::to_string(static_cast<int>(c.planted)));
        TempDir root;
        const std::string at = root.str() + "/" + c.level;
        std::filesystem::create_directories(std::filesystem::path(at).parent_path());
        const std::string target = root.str() + "/target";
        switch (c.planted) {
            case Planted::File: write_file(at, 0600); break;
            case Planted::DanglingLink: ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0); break;
            case Planted::LinkToAFile:
                write_file(target, 0600);
                ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
                break;
            case Planted::LinkToAFolder:
                ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
                ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
                break;
        }
        const SaveProblem problem = ensure_directory(root.str() + "/a/b/harbrix");
        if (c.refusal.empty()) {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_EQ(mode_of(root.str() + "/a/b/harbrix"), 0700u);
        } else {
            EXPECT_EQ(text_of(problem), at + c.refusal);
            // Nothing was made through what stood there.
            if (c.planted == Planted::LinkToAFolder) {
                EXPECT_TRUE(std::filesystem::is_empty(target));
            } else {
                EXPECT_FALSE(std::filesystem::is_directory(target));
            }
        }
    }
}

TEST(PrivateFiles, ValidationRefusals) {
    TempDir root;
    std::string good = root.str() + "/good.json";
    write_file(good, 0600);
    EXPECT_EQ(validate_private_file(good), std::nullopt);
    EXPECT_EQ(validate_private_file(root.str() + "/missing.json"), std::nullopt);

    std::string open_file = root.str() + "/open.json";
    write_file(open_file, 0644);
    EXPECT_EQ(validate_private_file(open_file), "mode 0644 allows group or other users");

    std::string link = root.str() + "/link.json";
    ASSERT_EQ(::symlink(good.c_str(), link.c_str()), 0);
    EXPECT_EQ(validate_private_file(link), link + " is a symbolic link; refusing to use it");

    std::string fifo = root.str() + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(validate_private_file(fifo), fifo + " is the wrong file type; refusing to use it");
    EXPECT_EQ(validate_private_directory(good), good + " is the wrong file type; refusing to use it");
    EXPECT_EQ(validate_private_file(root.str()), root.str() + " is the wrong file type; refusing to use it");
}

TEST(PrivateFiles, AForeignOwnerIsRefused) {
    // Root makes a file and a folder of another user's; anyone else has root's own at hand.
    TempDir root;
    std::string file = "/etc/passwd";
    std::string folder = "/etc";
    uid_t owner = 0;
    mode_t folder_mode = mode_of(folder);
    if (::geteuid() == 0) {
        owner = 65534;
        file = root.str() + "/foreign.json";
        folder = root.str() + "/foreign";
        write_file(file, 0600);
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ::chmod(folder.c_str(), 0755);
        folder_mode = 0755;
        ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
        ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    }
    EXPECT_EQ(validate_private_file(file), fmt::format("the owner is uid {}", owner));
    EXPECT_EQ(validate_private_directory(folder), fmt::format("the owner is uid {}", owner));
    auto opened = open_private_directory(folder);
    ASSERT_TRUE(std::holds_alternative<SaveFailure>(opened));
    EXPECT_EQ(std::get<SaveFailure>(opened).text(), fmt::format("{}: the owner is uid {}", folder, owner));
    EXPECT_EQ(mode_of(folder), folder_mode);
}

TEST(PrivateFiles, OpenPrivateDirectoryMakesOrRepairsARealFolderOnly) {
    TempDir root;
    const std::string made = root.str() + "/made";
    const std::string open_folder = root.str() + "/open";
    const std::string target = root.str() + "/target";
    const std::string link = root.str() + "/link";
    const std::string dangling = root.str() + "/dangling";
    const std::string file = root.str() + "/file";
    ASSERT_EQ(::mkdir(open_folder.c_str(), 0755), 0);
    ::chmod(open_folder.c_str(), 0755);
    ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    ::chmod(target.c_str(), 0755);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(::symlink((root.str() + "/nowhere").c_str(), dangling.c_str()), 0);
    write_file(file, 0600);
    struct Case {
        std::string path;
        std::string problem;  // empty: opened
    };
    const Case cases[] = {
        {made, ""},
        {open_folder, ""},
        {link, link + " is a symbolic link; refusing to use it"},
        {dangling, dangling + " is a symbolic link; refusing to use it"},
        {file, file + " is the wrong file type; refusing to use it"},
    };
    mode_t old_mask = ::umask(0);
    for (const auto& c : cases) {
        auto opened = open_private_directory(c.path);
        if (c.problem.empty()) {
            ASSERT_TRUE(std::holds_alternative<Fd>(opened)) << std::get<SaveFailure>(opened).text();
            EXPECT_TRUE(std::get<Fd>(opened).valid());
            EXPECT_EQ(mode_of(c.path), 0700u) << c.path;
        } else {
            ASSERT_TRUE(std::holds_alternative<SaveFailure>(opened)) << c.path;
            EXPECT_EQ(std::get<SaveFailure>(opened).text(), c.problem);
        }
    }
    ::umask(old_mask);
    // What a link points at is never touched, nor made where a dangling one points.
    EXPECT_EQ(mode_of(target), 0755u);
    EXPECT_NE(::access((root.str() + "/nowhere").c_str(), F_OK), 0);
}

TEST(PrivateFiles, TemporaryFoldersAreFreshPrivateFoldersWhereTheEnvironmentSays) {
    TempDir root;
    const std::string file = root.str() + "/file";
    write_file(file, 0600);
    // The first variable set wins, in the order the system's own lookup uses.
    const std::pair<std::map<std::string, std::string, std::less<>>, std::string> places[] = {
        {{{"TMPDIR", root.str()}, {"TMP", file}}, root.str()},
        {{{"TMP", root.str()}, {"TEMP", file}}, root.str()},
        {{{"TEMP", root.str()}, {"TEMPDIR", file}}, root.str()},
        {{{"TEMPDIR", root.str()}}, root.str()},
        {{}, "/tmp"},
    };
    for (const auto& [values, expected] : places) {
        EXPECT_EQ(temporary_folder(MapEnvironment(values)), expected);
    }
    const MapEnvironment here({{"TMPDIR", root.str()}});
    mode_t old_mask = ::umask(0);
    auto first = make_private_temporary_folder(here, "harbrix-test-");
    auto second = make_private_temporary_folder(here, "harbrix-test-");
    ::umask(old_mask);
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(first)) << std::get<std::string>(first);
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(second)) << std::get<std::string>(second);
    const auto& made = std::get<std::filesystem::path>(first);
    EXPECT_EQ(made.parent_path(), root.path());
    EXPECT_TRUE(made.filename().string().starts_with("harbrix-test-")) << made;
    EXPECT_NE(made, std::get<std::filesystem::path>(second));
    EXPECT_EQ(mode_of(made.string()), 0700u);
    // A temporary folder that is not a folder is a failure in the system's words, not an exception.
    const std::pair<std::string, std::string> refusals[] = {
        {file, system_error_text(ENOTDIR)},
        {root.str() + "/missing", system_error_text(ENOENT)},
    };
    for (const auto& [base, problem] : refusals) {
        auto refused = make_private_temporary_folder(MapEnvironment({{"TMPDIR", base}}), "harbrix-test-");
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << base;
        EXPECT_EQ(std::get<std::string>(refused), problem);
    }
}

TEST(PrivateFiles, CreateIsNewAndPrivateAndNeverOverwrites) {
    TempDir root;
    std::string path = root.str() + "/secret";
    mode_t old_mask = ::umask(0);  // even a permissive umask must not open it up
    auto created = create_private_file(path);
    ::umask(old_mask);
    ASSERT_TRUE(std::holds_alternative<Fd>(created));
    EXPECT_EQ(write_all(std::get<Fd>(created).get(), "token"), 0);
    EXPECT_EQ(mode_of(path), 0600u);
    auto again = create_private_file(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(again));
    EXPECT_EQ(std::get<std::string>(again), path + " already exists; refusing to overwrite it");

    auto opened = open_private_file(path);
    ASSERT_TRUE(std::holds_alternative<Fd>(opened));
    std::string error;
    EXPECT_EQ(read_up_to(std::get<Fd>(opened).get(), 3, &error), "tok");
    auto missing = open_private_file(root.str() + "/none");
    ASSERT_TRUE(std::holds_alternative<Fd>(missing));
    EXPECT_FALSE(std::get<Fd>(missing).valid());
}

TEST(FileLock, ASecondHolderInTheSameProcessWaitsUntilTheFirstLetsGo) {
    TempDir root;
    std::string path = root.str() + "/default.lock";
    auto first = acquire_file_lock(path, {});
    ASSERT_TRUE(std::holds_alternative<FileLock>(first));

    // With a held lock the waiter gives up at its deadline; time is simulated.
    auto fake_now = std::chrono::steady_clock::now();
    int sleeps = 0;
    LockTiming simulated{std::chrono::milliseconds(25), std::chrono::milliseconds(35000),
                         [&](std::chrono::milliseconds step) { fake_now += step; ++sleeps; },
                         [&] { return fake_now; }};
    auto waiter = acquire_file_lock(path, simulated);
    ASSERT_TRUE(std::holds_alternative<LockError>(waiter));
    EXPECT_EQ(std::get<LockError>(waiter).kind, LockFailure::TimedOut);
    EXPECT_EQ(sleeps, 1400);

    // Released while waiting: the holder lets go during the waiter's first pause, and the
    // waiter's next attempt gets it.
    int pauses = 0;
    LockTiming releasing{std::chrono::milliseconds(25), std::chrono::milliseconds(35000),
                         [&](std::chrono::milliseconds step) {
                             fake_now += step;
                             if (++pauses == 1) first = FileLock();
                         },
                         [&] { return fake_now; }};
    auto second = acquire_file_lock(path, releasing);
    EXPECT_TRUE(std::holds_alternative<FileLock>(second));
    EXPECT_EQ(pauses, 1);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
}

TEST(FileLock, AnythingButARegularFileIsRefusedAtOnce) {
    TempDir root;
    const std::string fifo = root.str() + "/fifo.lock";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = root.str() + "/folder.lock";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const std::string& path : {fifo, folder}) {
        auto lock = acquire_file_lock(path, {});
        ASSERT_TRUE(std::holds_alternative<LockError>(lock)) << path;
        EXPECT_EQ(std::get<LockError>(lock).kind, LockFailure::OpenFailed) << path;
    }
}

}  // namespace private_files_test
}  // namespace
}  // namespace harbrix::platform
