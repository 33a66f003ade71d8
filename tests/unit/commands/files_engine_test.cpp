// The copy engine's cache: where it lives, how its program comes out of the publisher's ZIP
// archive, and the fetch that checks both digests before anything is saved or run.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/files/engine/engine_archive.hpp"
#include "commands/files/engine/engine_cache.hpp"
#include "support/fake_api.hpp"
#include "support/test_files.hpp"
#include "support/zip_writer.hpp"

namespace harbrix {
namespace {
namespace files_engine_test {

namespace fs = std::filesystem;
using testing::Member;
using testing::make_zip;
using testing::stored;
using testing::deflated;
using testing::declaring;

// Tests the copy engine from the archive bytes up to the saved program. The first tests hand
// archives built in memory to extract_engine_program(), which yields the program or nothing, and
// the folder test feeds environment maps to the cache lookup. The EngineFetch fixture then runs
// ensure_copy_engine() as a whole, with a fake server, pinned digests and a temporary folder for
// each test. Its pins are computed from the archive a test chooses, so a test decides which of the
// two digest checks fails.
const std::string kMember = "rclone-v1.75.2-linux-amd64/rclone";
// 5022 bytes, nearly all the same letter, so the deflated archive stays tiny. The fetch test also
// relies on byte 10 being an 'x' when it overwrites it.
const std::string kProgram = std::string(5000, 'x') + "#!/bin/sh\necho engine\n";

// A case without a program expects a refusal, which is an empty optional rather than an exception
// or partial data.
TEST(EngineArchive, ReadsTheMemberOrRefusesTheArchive) {
    struct Case {
        std::string name;
        std::string archive;
        std::optional<std::string> program;
    };
    // The wanted member comes second, so the search has to go past an entry that does not match.
    const auto good = make_zip({deflated("README.txt", "read me"), deflated(kMember, kProgram)});
    // The data inflates to 5022 bytes, while these two archives declare 5021 and 5023. A
    // difference of one byte either way has to be refused.
    const std::vector<Member> longer{declaring(deflated(kMember, kProgram), kProgram.size() - 1)};
    const std::vector<Member> shorter{declaring(deflated(kMember, kProgram), kProgram.size() + 1)};
    // The bytes are plainly stored and intact, so the method number alone causes the refusal.
    auto bzip_member = stored(kMember, kProgram);
    bzip_member.method_override = 12;
    const std::vector<Member> bzip{bzip_member};
    // A ZIP comment's length is a 16-bit field, so 65535 bytes is the longest valid one and 65536
    // must fail. The first truncated case keeps 200 bytes from the front and the 22-byte end
    // record, so the record is found but what it describes is gone. The next case drops the last
    // 40 bytes, end record included. Member names must match in full and in case.
    const Case cases[] = {
        {"deflated", good, kProgram},
        {"stored", make_zip({stored(kMember, kProgram)}), kProgram},
        {"comment of 65535 bytes", make_zip({stored(kMember, kProgram)}, std::string(65535, 'c')), kProgram},
        {"comment of 65536 bytes", make_zip({stored(kMember, kProgram)}, std::string(65536, 'c')), std::nullopt},
        {"member missing", make_zip({stored("rclone-v1.75.2-linux-amd64/rclone.1", kProgram)}), std::nullopt},
        {"name differs in case", make_zip({stored("RCLONE-v1.75.2-linux-amd64/rclone", kProgram)}), std::nullopt},
        {"inflates past its size", make_zip(longer), std::nullopt},
        {"inflates short of its size", make_zip(shorter), std::nullopt},
        {"unknown method", make_zip(bzip), std::nullopt},
        {"shorter than an end record", "PK\x05\x06", std::nullopt},
        {"truncated in the data", good.substr(0, 200) + good.substr(good.size() - 22), std::nullopt},
        {"cut before the directory", good.substr(0, good.size() - 40), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extract_engine_program(c.archive, kMember), c.program) << c.name;
    }
}

TEST(EngineArchive, OffsetsPointingOutsideTheArchiveAreRefused) {
    auto zip = make_zip({stored(kMember, kProgram)});
    // The end record's directory offset, then an entry's local header offset, sent far away.
    auto bad_directory = zip;
    bad_directory[bad_directory.size() - 6] = '\x7f';
    EXPECT_EQ(extract_engine_program(bad_directory, kMember), std::nullopt);
    auto bad_local = zip;
    // The archive has one member, so searching backwards for the signature finds its directory
    // entry behind the stored data.
    const auto entry = bad_local.rfind("PK\x01\x02");
    // The local header offset takes up bytes 42 to 45 of the entry, lowest byte first. Setting the
    // last one turns offset 0 into 0x7f000000, about 2 GiB, far beyond this small archive.
    bad_local[entry + 45] = '\x7f';
    EXPECT_EQ(extract_engine_program(bad_local, kMember), std::nullopt);
}

// The kilobytes of a /proc/self/status line ("VmRSS:", "VmHWM:").
long status_kilobytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // std::stol skips the blanks after the name and stops at the unit, so "VmRSS:   1234 kB"
        // gives 1234.
        if (line.starts_with(name)) return std::stol(line.substr(name.size()));
    }
    // For a missing "VmRSS:" line this makes the child's `before > 0` check fail, so the test
    // cannot pass without a starting size.
    return -1;
}

// The declared size is an unverified number in the archive. Reserving it up front would cost 1 GiB
// for a member that inflates to 5022 bytes, so the child measures how far its memory peak rises
// during extraction.
TEST(EngineArchive, AMemberDeclaringAGibibyteTakesOnlyWhatItsDataYields) {
    const auto archive = make_zip({declaring(deflated(kMember, kProgram), 1U << 30)});
    ASSERT_LT(archive.size(), 1000U);
    // In a child, whose peak resident size starts at its size when forked.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        const long before = status_kilobytes("VmRSS:");
        const bool refused = !extract_engine_program(archive, kMember);
        const long grown = status_kilobytes("VmHWM:") - before;
        // The exit code is the child's one way to report, and _exit skips the exit handlers and
        // stream flushing inherited from the test runner. The limit is 64 * 1024 kilobytes, or 64
        // MiB, far below the declared 1 GiB.
        _exit(refused && before > 0 && grown < 64 * 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to trust, so it must have exited normally as
    // well as with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(EngineCacheFolder, FollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        std::string folder;
    };
    // An empty XDG_CACHE_HOME counts as unset and falls through to HOME. LOCALAPPDATA plays no
    // part in this lookup. The empty folder in the last case marks an expected failure.
    const Case cases[] = {
        {{{"XDG_CACHE_HOME", "/x/cache"}, {"HOME", "/home/a"}}, "/x/cache/harbrix"},
        {{{"XDG_CACHE_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.cache/harbrix"},
        {{{"HOME", "/home/a"}, {"LOCALAPPDATA", "/w"}}, "/home/a/.cache/harbrix"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const platform::MapEnvironment env{c.env};
        const auto folder = resolve_copy_engine_cache_folder(env);
        if (c.folder.empty()) {
            EXPECT_EQ(std::get<EngineUnavailable>(folder).message,
                      "XDG_CACHE_HOME and HOME are not set, so no cache folder can be found");
        } else {
            EXPECT_EQ(std::get<std::string>(folder), c.folder);
        }
    }
}

class EngineFetch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter separates
        // the tests within one process.
        root_ = fs::temp_directory_path() / fmt::format("harbrix-engine-{}-{}", ::getpid(), counter_++);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The archive digest follows the argument, but the program digest is always that of kProgram.
    // Passing an archive with another program inside therefore gets through the first check and
    // fails the second.
    CopyEnginePins pins(const std::string& archive) const {
        return {api_.base_url() + "/v1.75.2",
                {{"linux", "x86_64", "linux-amd64", testing::sha256_hex(archive), testing::sha256_hex(kProgram)}}};
    }
    CopyEngineSource source() const {
        return {(root_ / "cache").string(), api_.base_url() + "/v1.75.2", "linux", "x86_64"};
    }
    // The streams belong to the fixture, so the output of several calls in one test accumulates in
    // out_ and err_.
    std::variant<CopyEngineProgram, EngineUnavailable> ensure(const CopyEnginePins& pinned) {
        platform::Context context{out_, err_, in_, env_, clock_};
        return ensure_copy_engine(context, source(), pinned);
    }
    std::string program_path() const { return (root_ / "cache/rclone/1.75.2/rclone").string(); }
    std::string url() const { return api_.base_url() + "/v1.75.2/rclone-v1.75.2-linux-amd64.zip"; }

    static inline int counter_ = 0;
    fs::path root_;
    testing::FakeApi api_;
    platform::StringOutputStream out_;
    platform::StringOutputStream err_;
    platform::StringInputStream in_{""};
    platform::MapEnvironment env_;
    platform::SystemClock clock_;
};

TEST_F(EngineFetch, FetchesChecksSavesPrunesAndReusesTheProgram) {
    const auto archive = make_zip({deflated(kMember, kProgram)});
    // One download is expected although ensure() runs three times in this test; the later calls
    // have to work from the cache.
    api_.expect("GET", "/v1.75.2/rclone-v1.75.2-linux-amd64.zip").respond(200, archive);
    fs::create_directories(root_ / "cache/rclone/1.60.0");
    std::ofstream{root_ / "cache/rclone/stray"} << "x";
    // This link leads to the folder that holds the cache itself. Pruning that followed it would
    // delete the program just saved and everything else the test set up.
    fs::create_directory_symlink(root_, root_ / "cache/rclone/link");
    // An old version holding links that lead out of the cache: the links go, their targets stay.
    std::ofstream{root_ / "outside.txt"} << "kept";
    fs::create_directories(root_ / "outside");
    std::ofstream{root_ / "outside/keep.txt"} << "kept";
    fs::create_directory_symlink(root_ / "outside", root_ / "cache/rclone/1.60.0/lib");
    fs::create_symlink(root_ / "outside.txt", root_ / "cache/rclone/1.60.0/rclone");

    const auto first = ensure(pins(archive));
    ASSERT_EQ(std::get<CopyEngineProgram>(first).path, program_path());
    EXPECT_EQ(err_.data(), fmt::format("Fetching the copy engine (rclone 1.75.2, once) from {}\n", url()));
    EXPECT_EQ(out_.data(), "");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator{root_ / "cache/rclone"}) {
        left.push_back(entry.path().filename().string());
    }
    // The old version, the stray file and the link are all gone, so pruning covers whatever sits
    // beside the pinned version, not just folders.
    EXPECT_EQ(left, std::vector<std::string>{"1.75.2"});
    EXPECT_TRUE(fs::exists(root_ / "cache"));  // the link was removed, not what it led to
    EXPECT_TRUE(fs::exists(root_ / "outside/keep.txt"));
    EXPECT_TRUE(fs::exists(root_ / "outside.txt"));
    struct stat info {};
    ASSERT_EQ(::stat(program_path().c_str(), &info), 0);
    // The mask drops the file type and keeps the permission and special bits: the owner alone may
    // read, write and run the program. Its folder is held to the same mode.
    EXPECT_EQ(info.st_mode & 07777U, 0700U);
    ASSERT_EQ(::stat((root_ / "cache/rclone/1.75.2").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777U, 0700U);

    // Cached: no second download, and the copy is checked again.
    EXPECT_EQ(std::get<CopyEngineProgram>(ensure(pins(archive))).path, program_path());
    api_.verify();

    // Opening for both reading and writing keeps the contents. One byte changes from 'x' to 'y'
    // and the size stays at 5022, so a size comparison would miss it and the digest has to catch
    // it.
    std::fstream file{program_path(), std::ios::in | std::ios::out | std::ios::binary};
    file.seekp(10);
    file.put('y');
    file.close();
    EXPECT_EQ(std::get<EngineUnavailable>(ensure(pins(archive))).message,
              fmt::format("The cached copy engine at {} does not match its pinned checksum, so it was not run. "
                          "Delete that file and run the command again to fetch a fresh copy.",
                          program_path()));
    // The mismatching file is left in place for the user to delete, neither removed nor replaced
    // by a new download.
    EXPECT_EQ(fs::file_size(program_path()), kProgram.size());
}

TEST_F(EngineFetch, RefusedArchivesLeaveNothingInTheCache) {
    struct Case {
        std::string name;
        int status;
        std::string served;
        std::string pinned_archive;
        std::string message;
    };
    const auto good = make_zip({deflated(kMember, kProgram)});
    const auto other = make_zip({deflated(kMember, kProgram + "changed")});
    const auto zip = "rclone-v1.75.2-linux-amd64.zip";
    // Each case gets one step further. The extra "x" breaks the archive digest. `other` is pinned
    // to its own digest, so the program digest is what refuses it. The truncated archive is pinned
    // as truncated, so it passes the first check and fails when the program is taken out.
    const Case cases[] = {
        {"status", 404, "", good,
         fmt::format("The copy engine could not be fetched from {} (HTTP 404). Run the command again later. "
                     "Nothing was sent.",
                     url())},
        {"archive digest", 200, good + "x", good,
         fmt::format("The downloaded {} does not match its pinned checksum, so it was not used. Nothing was sent. "
                     "Try again later; if it keeps failing, update harbrix (`harbrix update`).",
                     zip)},
        {"program digest", 200, other, other,
         fmt::format("The downloaded {} does not hold the pinned program, so it was not used. Nothing was sent.", zip)},
        {"truncated", 200, good.substr(0, good.size() / 2), good.substr(0, good.size() / 2),
         fmt::format("The downloaded {} does not hold the pinned program, so it was not used. Nothing was sent.", zip)},
    };
    for (const auto& c : cases) {
        api_.expect("GET", "/v1.75.2/rclone-v1.75.2-linux-amd64.zip").respond(c.status, c.served);
        EXPECT_EQ(std::get<EngineUnavailable>(ensure(pins(c.pinned_archive))).message, c.message) << c.name;
        // Not even an empty folder may remain. This also means the next case starts without a
        // cached program and has to download again.
        EXPECT_FALSE(fs::exists(root_ / "cache/rclone")) << c.name;
    }
    api_.verify();
}

TEST_F(EngineFetch, UnsupportedSystemsAndUnsafeLocations) {
    const auto good = make_zip({deflated(kMember, kProgram)});
    // The pins now list an arm archive alone while source() still asks for x86_64, so nothing
    // matches. No request is expected yet: the refusal comes before any fetch.
    auto arm = pins(good);
    arm.archives[0].processor = "aarch64";
    arm.archives[0].suffix = "linux-arm64";
    EXPECT_EQ(std::get<EngineUnavailable>(ensure(arm)).message,
              "The files commands are not supported on this system. They run on 64-bit Linux (x64 or arm64, kernel "
              "3.2 or newer), macOS 12 or newer (Intel or Apple silicon) and 64-bit Windows 10 or newer.");

    // Plain http is for this computer only, and a redirect may only lead to https.
    api_.expect("GET", "/v1.75.2/rclone-v1.75.2-linux-amd64.zip")
        .respond(302, "", {{"Location", api_.base_url() + "/elsewhere.zip"}});
    // The redirect leads to plain http on the fake server, so it is not followed, and nothing is
    // expected at /elsewhere.zip. The user sees the general fetch failure with the original
    // address.
    EXPECT_EQ(std::get<EngineUnavailable>(ensure(pins(good))).message, describe_copy_engine_fetch_failure(url()));
    api_.verify();
}

}  // namespace files_engine_test
}  // namespace
}  // namespace harbrix
