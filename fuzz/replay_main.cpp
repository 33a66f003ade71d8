// Replays seeds through a fuzz target without libFuzzer: each file named on the command line,
// and every file of each folder named (in name order), goes to LLVMFuzzerTestOneInput once. The
// test tree links every target's entry with this file and runs it on the target's seeds under
// the tree's sanitizers, so a seed that crashes the target, fails one of its checks or trips a
// sanitizer fails the tests. The line naming a seed is written before the seed runs, so that a
// failure's report says which seed it was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "platform/files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using namespace harbrix;

// Far above the longest input scripts/fuzz gives any target.
constexpr std::uint64_t kSeedLimit = std::uint64_t{1} << 20;

// The seed files one argument names, or nothing (said on standard error) when it names none.
std::vector<std::string> seed_paths(const std::string& argument) {
    if (platform::path_kind(argument, platform::Links::Follow) != platform::PathKind::Folder) {
        return {argument};
    }
    auto listing = platform::list_folder(argument);
    if (const auto* reason = std::get_if<std::string>(&listing)) {
        fmt::print(stderr, "replay: cannot list {}: {}\n", argument, *reason);
        return {};
    }
    std::vector<std::string> paths;
    for (const auto& entry : std::get<std::vector<platform::FolderEntry>>(listing)) {
        paths.push_back(argument + "/" + entry.name);
    }
    std::sort(paths.begin(), paths.end());
    if (paths.empty()) fmt::print(stderr, "replay: {} holds no seed\n", argument);
    return paths;
}

bool replay(const std::string& path) {
    const auto read = platform::read_regular_file(path, kSeedLimit, platform::Links::Follow);
    if (read.status != platform::FileReadStatus::Read) {
        fmt::print(stderr, "replay: cannot read {} as a seed of at most {} bytes\n", path, kSeedLimit);
        return false;
    }
    fmt::print(stderr, "replay: {} ({} bytes)\n", path, read.bytes.size());
    // A buffer of exactly the seed's size, as libFuzzer gives: a read past its end is reported.
    const auto data = std::make_unique<std::uint8_t[]>(read.bytes.size());
    std::memcpy(data.get(), read.bytes.data(), read.bytes.size());
    LLVMFuzzerTestOneInput(data.get(), read.bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: {} SEED-FOLDER-OR-FILE...\n", argv[0]);
        return 2;
    }
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const auto paths = seed_paths(argv[i]);
        if (paths.empty()) return 1;
        for (const auto& path : paths) {
            if (!replay(path)) return 1;
            ++count;
        }
    }
    fmt::print(stderr, "replay: {} seeds ran clean\n", count);
    return 0;
}
