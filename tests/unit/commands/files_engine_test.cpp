// The copy engine's cache: where it lives, how its program comes out of the publisher's ZIP
// archive, and the fetch that checks both digests before anything is saved or run.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/files/engine/engine_archive.hpp"
#include "commands/files/engine/engine_cache.hpp"
#include "support/fake_api.hpp"

namespace harbrix {
namespace {

namespace fs = std::filesystem;

std::string hex_sha256(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    ::SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string text;
    for (const unsigned char byte : digest) text += fmt::format("{:02x}", byte);
    return text;
}

void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xffU));
    out.push_back(static_cast<char>((value >> 8U) & 0xffU));
}
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffffU);
    put16(out, value >> 16U);
}

std::string raw_deflate(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

struct Member {
    std::string name;
    std::string data;
    bool deflated = false;
    // What the directory declares, when it lies.
    std::optional<std::uint32_t> declared_size;
    std::uint16_t method_override = 0xffff;
};

Member stored(std::string name, std::string data) { return {std::move(name), std::move(data), false, std::nullopt, 0xffff}; }
Member deflated(std::string name, std::string data) { return {std::move(name), std::move(data), true, std::nullopt, 0xffff}; }
Member declaring(Member member, std::uint32_t size) {
    member.declared_size = size;
    return member;
}

// A minimal ZIP writer: local headers, the central directory and its end record.
std::string make_zip(const std::vector<Member>& members, std::string_view comment = {}) {
    std::string zip;
    std::string directory;
    for (const auto& member : members) {
        const auto stored = member.deflated ? raw_deflate(member.data) : member.data;
        const std::uint16_t method =
            member.method_override != 0xffff ? member.method_override : (member.deflated ? 8 : 0);
        const auto size = member.declared_size.value_or(static_cast<std::uint32_t>(member.data.size()));
        const auto offset = static_cast<std::uint32_t>(zip.size());
        put32(zip, 0x04034b50);
        put16(zip, 20), put16(zip, 0), put16(zip, method), put32(zip, 0), put32(zip, 0);
        put32(zip, static_cast<std::uint32_t>(stored.size())), put32(zip, size);
        put16(zip, static_cast<std::uint32_t>(member.name.size())), put16(zip, 0);
        zip += member.name;
        zip += stored;
        put32(directory, 0x02014b50);
        put16(directory, 20), put16(directory, 20), put16(directory, 0), put16(directory, method);
        put32(directory, 0), put32(directory, 0);
        put32(directory, static_cast<std::uint32_t>(stored.size())), put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(member.name.size()));
        put16(directory, 0), put16(directory, 0), put16(directory, 0), put16(directory, 0);
        put32(directory, 0), put32(directory, offset);
        directory += member.name;
    }
    const auto directory_offset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    put32(zip, 0x06054b50);
    put16(zip, 0), put16(zip, 0);
    put16(zip, static_cast<std::uint32_t>(members.size())), put16(zip, static_cast<std::uint32_t>(members.size()));
    put32(zip, static_cast<std::uint32_t>(directory.size())), put32(zip, directory_offset);
    put16(zip, static_cast<std::uint32_t>(comment.size()));
    zip += comment;
    return zip;
}

const std::string kMember = "rclone-v1.75.2-linux-amd64/rclone";
const std::string kProgram = std::string(5000, 'x') + "#!/bin/sh\necho engine\n";

TEST(EngineArchive, ReadsTheMemberOrRefusesTheArchive) {
    struct Case {
        std::string name;
        std::string archive;
        std::optional<std::string> program;
    };
    const auto good = make_zip({deflated("README.txt", "read me"), deflated(kMember, kProgram)});
    const std::vector<Member> longer{declaring(deflated(kMember, kProgram), kProgram.size() - 1)};
    const std::vector<Member> shorter{declaring(deflated(kMember, kProgram), kProgram.size() + 1)};
    auto bzip_member = stored(kMember, kProgram);
    bzip_member.method_override = 12;
    const std::vector<Member> bzip{bzip_member};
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
    const auto entry = bad_local.rfind("PK\x01\x02");
    bad_local[entry + 45] = '\x7f';
    EXPECT_EQ(extract_engine_program(bad_local, kMember), std::nullopt);
}

TEST(EngineCacheFolder, FollowsXdgThenHome) {
    struct Case {
        std::map<std::string, std::string, std::less<>> env;
        std::string folder;
    };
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
        root_ = fs::temp_directory_path() / fmt::format("harbrix-engine-{}-{}", ::getpid(), counter_++);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    CopyEnginePins pins(const std::string& archive) const {
        return {api_.base_url() + "/v1.75.2",
                {{"linux", "x86_64", "linux-amd64", hex_sha256(archive), hex_sha256(kProgram)}}};
    }
    CopyEngineSource source() const {
        return {(root_ / "cache").string(), api_.base_url() + "/v1.75.2", "linux", "x86_64"};
    }
    std::variant<std::string, EngineUnavailable> ensure(const CopyEnginePins& pinned) {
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
    api_.expect("GET", "/v1.75.2/rclone-v1.75.2-linux-amd64.zip").respond(200, archive);
    fs::create_directories(root_ / "cache/rclone/1.60.0");
    std::ofstream{root_ / "cache/rclone/stray"} << "x";
    fs::create_directory_symlink(root_, root_ / "cache/rclone/link");

    const auto first = ensure(pins(archive));
    ASSERT_EQ(std::get<std::string>(first), program_path());
    EXPECT_EQ(err_.data(), fmt::format("Fetching the copy engine (rclone 1.75.2, once) from {}\n", url()));
    EXPECT_EQ(out_.data(), "");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator{root_ / "cache/rclone"}) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"1.75.2"});
    EXPECT_TRUE(fs::exists(root_ / "cache"));  // the link was removed, not what it led to
    struct stat info {};
    ASSERT_EQ(::stat(program_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777U, 0700U);
    ASSERT_EQ(::stat((root_ / "cache/rclone/1.75.2").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777U, 0700U);

    // Cached: no second download, and the copy is checked again.
    EXPECT_EQ(std::get<std::string>(ensure(pins(archive))), program_path());
    api_.verify();

    std::fstream file{program_path(), std::ios::in | std::ios::out | std::ios::binary};
    file.seekp(10);
    file.put('y');
    file.close();
    EXPECT_EQ(std::get<EngineUnavailable>(ensure(pins(archive))).message,
              fmt::format("The cached copy engine at {} does not match its pinned checksum, so it was not run. "
                          "Delete that file and run the command again to fetch a fresh copy.",
                          program_path()));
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
        EXPECT_FALSE(fs::exists(root_ / "cache/rclone")) << c.name;
    }
    api_.verify();
}

TEST_F(EngineFetch, UnsupportedSystemsAndUnsafeLocations) {
    const auto good = make_zip({deflated(kMember, kProgram)});
    auto arm = pins(good);
    arm.archives[0].processor = "aarch64";
    arm.archives[0].suffix = "linux-arm64";
    EXPECT_EQ(std::get<EngineUnavailable>(ensure(arm)).message,
              "The files commands are not supported on this system. They run on 64-bit Linux (x64 or arm64, kernel "
              "3.2 or newer), macOS 12 or newer (Intel or Apple silicon) and 64-bit Windows 10 or newer.");

    // Plain http is for this computer only, and a redirect may only lead to https.
    api_.expect("GET", "/v1.75.2/rclone-v1.75.2-linux-amd64.zip")
        .respond(302, "", {{"Location", api_.base_url() + "/elsewhere.zip"}});
    EXPECT_EQ(std::get<EngineUnavailable>(ensure(pins(good))).message, describe_copy_engine_fetch_failure(url()));
    api_.verify();
}

}  // namespace
}  // namespace harbrix
