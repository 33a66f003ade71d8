// The cost of a download into a file through the program's own path (`billing export download`,
// the pack streamed from a local server into a new file and read back), beside `curl -s -o F
// URL && sync F` of the same stream, in the same run, reported as a ratio. A gigabyte by default
// (HARBRIX_BENCH_DOWNLOAD_BYTES), into a folder of the disk the run is in
// (HARBRIX_BENCH_DOWNLOAD_DIR, else the current folder), so that the file's flush and its read
// back meet the disk a user saves to, not a memory file system. HARBRIX_BENCH_BINARY names
// another build of the program to time in place of this tree's (an older commit's, say).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "pack_server.hpp"
#include "ratio_reporter.hpp"

namespace {

using harbrix::bench::PackServer;
using harbrix::bench::ran;

std::uint64_t download_size() {
    const char* value = std::getenv("HARBRIX_BENCH_DOWNLOAD_BYTES");
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : 1000000000ULL;
}

std::string download_folder() {
    const char* value = std::getenv("HARBRIX_BENCH_DOWNLOAD_DIR");
    return value != nullptr && *value != '\0' ? value : ".";
}

PackServer& server() {
    static PackServer instance(download_size());
    return instance;
}

// The file each run makes, gone before the next one (the download must make it new).
std::string target() { return download_folder() + "/harbrix-bench-download.zip"; }

void BM_DownloadIntoAFile(benchmark::State& state) {
    time_saves_of_the_pack(state, server(), target());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * download_size()));
}

void BM_CurlIntoAFileAndSync(benchmark::State& state) {
    const std::string out = target();
    const std::string url = server().base() + "/api/v1/platform/billing/exports/e1/download";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(out.c_str());
        state.ResumeTiming();
        if (!ran({"curl", "-s", "-o", out, url}) || !ran({"sync", out}) || !server().holds_the_pack(out)) {
            state.SkipWithError("curl or sync failed");
            break;
        }
    }
    ::unlink(out.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * download_size()));
}

BENCHMARK(BM_DownloadIntoAFile)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CurlIntoAFileAndSync)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return harbrix::bench::run_with_ratio(argc, argv, "download into a file / curl -o and sync", "BM_DownloadIntoAFile",
                                          "BM_CurlIntoAFileAndSync");
}
