// The cost of a save into a folder of many names (300,000 by default,
// HARBRIX_BENCH_FOLDER_NAMES): a megabyte's `billing export download --out` into it, beside the
// same save into an empty folder, in the same run, reported as a ratio. A save sweeps its
// folder for what dead runs left there, and that sweep must cost the folder's listing and no
// more: nothing held, nothing looked up, for each name. The folders are made in
// HARBRIX_BENCH_DOWNLOAD_DIR (else the current folder), on the disk a user saves to, and go at
// the end. HARBRIX_BENCH_BINARY names another build of the program to time in its place.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pack_server.hpp"
#include "ratio_reporter.hpp"

namespace {

namespace fs = std::filesystem;
using harbrix::bench::PackServer;
using harbrix::bench::time_saves_of_the_pack;

constexpr std::uint64_t kSaveBytes = 1000000;

std::uint64_t folder_names() {
    const char* value = std::getenv("HARBRIX_BENCH_FOLDER_NAMES");
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : 300000ULL;
}

fs::path bench_folder() {
    const char* value = std::getenv("HARBRIX_BENCH_DOWNLOAD_DIR");
    return value != nullptr && *value != '\0' ? fs::path(value) : fs::current_path();
}

PackServer& server() {
    static PackServer instance(kSaveBytes);
    return instance;
}

// A folder made anew for the run, holding `names` empty files (none of them a name the program
// gives its own files), removed with what it holds when the run ends.
class Folder {
public:
    Folder(const std::string& name, std::uint64_t names) : path_(bench_folder() / name) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (std::uint64_t at = 0; at < names; ++at) {
            const std::string file = (path_ / ("document-" + std::to_string(at) + ".pdf")).string();
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    [[nodiscard]] std::string target() const { return (path_ / "harbrix-bench-save.zip").string(); }

private:
    fs::path path_;
};

void save_into(benchmark::State& state, const Folder& folder) {
    time_saves_of_the_pack(state, server(), folder.target());
}

void BM_SaveIntoAFullFolder(benchmark::State& state) {
    static const Folder folder("harbrix-bench-full-folder", folder_names());
    save_into(state, folder);
}

void BM_SaveIntoAnEmptyFolder(benchmark::State& state) {
    static const Folder folder("harbrix-bench-empty-folder", 0);
    save_into(state, folder);
}

BENCHMARK(BM_SaveIntoAnEmptyFolder)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_SaveIntoAFullFolder)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return harbrix::bench::run_with_ratio(argc, argv, "save into a folder of many names / into an empty folder",
                                          "BM_SaveIntoAFullFolder", "BM_SaveIntoAnEmptyFolder");
}
