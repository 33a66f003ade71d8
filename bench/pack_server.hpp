#pragma once
// A billing export's pack served from a loopback port, streamed as a download asks for it, and
// a way to run a program as a shell would (its output to /dev/null): what the benchmarks of a
// save into a file (`billing export download --out`) share. HARBRIX_BENCH_BINARY names another
// build of the program to time in place of this tree's (an older commit's, say).

#include <fcntl.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "loopback_server.hpp"

extern char** environ;

namespace harbrix::bench {

inline std::string program() {
    const char* value = std::getenv("HARBRIX_BENCH_BINARY");
    return value != nullptr && *value != '\0' ? value : HARBRIX_BINARY;
}

// A pack's record and its `size` bytes, streamed as the download asks for them: the body is
// never held whole, so the server costs the same for every client.
class PackServer {
public:
    explicit PackServer(std::uint64_t size) : size_(size) {}

    [[nodiscard]] std::string base() const { return server_.base(); }
    [[nodiscard]] std::uint64_t size() const { return size_; }

    // The program's line that saves the pack at `out`.
    [[nodiscard]] std::vector<std::string> download_to(const std::string& out) const {
        return {program(), "--api-url", base() + "/api/v1", "--token", "bench-token", "billing",
                "export", "download", "--uuid", "e1", "--out", out};
    }

    // Whether `path` holds a file of the pack's size.
    [[nodiscard]] bool holds_the_pack(const std::string& path) const {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) == size_;
    }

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
                           size_, "application/zip",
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

    const std::uint64_t size_;
    const std::string block_ = pattern();
    LoopbackServer server_{[this](httplib::Server& routes) { route(routes); }};
};

// Runs the program with `argv` (found on PATH when it names no folder), its output to
// /dev/null: whether it ended with status 0.
inline bool ran(const std::vector<std::string>& argv) {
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

// Times the program's save of the pack `server` streams into a new file at `out`, once an
// iteration (the file there before removed outside the timing), each read back against the pack.
inline void time_saves_of_the_pack(benchmark::State& state, const PackServer& server,
                                   const std::string& out) {
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(out.c_str());
        state.ResumeTiming();
        if (!ran(server.download_to(out)) || !server.holds_the_pack(out)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    ::unlink(out.c_str());
}

}  // namespace harbrix::bench
