// The cost of a download into a file through the program's own path (`billing export download`,
// the pack streamed from a local server into a new file and read back), beside `curl -s -o F
// URL && sync F` of the same stream, in the same run, reported as a ratio. A gigabyte by default
// (HARBRIX_BENCH_DOWNLOAD_BYTES), into a folder of the disk the run is in
// (HARBRIX_BENCH_DOWNLOAD_DIR, else the current folder), so that the file's flush and its read
// back meet the disk a user saves to, not a memory file system. HARBRIX_BENCH_BINARY names
// another build of the program to time in place of this tree's (an older commit's, say).

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "loopback_server.hpp"
#include "ratio_reporter.hpp"

extern char** environ;

namespace {

std::uint64_t download_size() {
    const char* value = std::getenv("HARBRIX_BENCH_DOWNLOAD_BYTES");
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : 1000000000ULL;
}

std::string program() {
    const char* value = std::getenv("HARBRIX_BENCH_BINARY");
    return value != nullptr && *value != '\0' ? value : HARBRIX_BINARY;
}

std::string download_folder() {
    const char* value = std::getenv("HARBRIX_BENCH_DOWNLOAD_DIR");
    return value != nullptr && *value != '\0' ? value : ".";
}

// A pack's record and its bytes, streamed as the download asks for them: the body is never held
// whole, so the server costs the same for both clients.
class PackServer {
public:
    [[nodiscard]] std::string base() const { return server_.base(); }

private:
    void route(httplib::Server& routes) {
        routes.Get("/api/v1/platform/billing/exports/e1", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"documentCount":1,"downloadUrl":")" + base() +
                                     R"(/api/v1/platform/billing/exports/e1/download","format":"xero",)"
                                     R"("from":"2026-01-01","grossCents":1,"netCents":1,"profileName":"Xero",)"
                                     R"("profileRevision":1,"profileUuid":"p1","state":"ready","to":"2026-01-31",)"
                                     R"("uuid":"e1","vatCents":0})",
                                 "application/json");
        });
        routes.Get("/api/v1/platform/billing/exports/e1/download",
                   [this](const httplib::Request&, httplib::Response& response) {
                       response.set_content_provider(
                           download_size(), "application/zip",
                           [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               const std::size_t at = offset % block_.size();
                               const std::size_t part = std::min(length, block_.size() - at);
                               return sink.write(block_.data() + at, part);
                           });
                   });
    }

    // A mebibyte of the pack's bytes, repeated.
    static std::string pattern() {
        std::string block(1 << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 % 251);
        return block;
    }

    const std::string block_ = pattern();
    harbrix::bench::LoopbackServer server_{[this](httplib::Server& routes) { route(routes); }};
};

PackServer& server() {
    static PackServer instance;
    return instance;
}

// Runs the program with `argv` (found on PATH when it names no folder), its output to
// /dev/null: whether it ended with status 0.
bool ran(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The file each run makes, gone before the next one (the download must make it new).
std::string target() { return download_folder() + "/harbrix-bench-download.zip"; }

bool holds_the_pack(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) == download_size();
}

void BM_DownloadIntoAFile(benchmark::State& state) {
    const std::string out = target();
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(out.c_str());
        state.ResumeTiming();
        if (!ran({program(), "--api-url", server().base() + "/api/v1", "--token", "bench-token", "billing",
                  "export", "download", "--uuid", "e1", "--out", out}) ||
            !holds_the_pack(out)) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    ::unlink(out.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * download_size()));
}

void BM_CurlIntoAFileAndSync(benchmark::State& state) {
    const std::string out = target();
    const std::string url = server().base() + "/api/v1/platform/billing/exports/e1/download";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(out.c_str());
        state.ResumeTiming();
        if (!ran({"curl", "-s", "-o", out, url}) || !ran({"sync", out}) || !holds_the_pack(out)) {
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
