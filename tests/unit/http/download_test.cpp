#include "http/download.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_api.hpp"
#include "support/raw_http_server.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::http {
namespace download_test {
namespace {

using harbrix::testing::FakeApi;
using harbrix::testing::TempDir;
using namespace std::chrono_literals;

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> names_in(const TempDir& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

platform::AtomicFile new_file(const std::string& path) {
    auto made = platform::AtomicFile::create_new(path, 0600);
    if (auto* problem = std::get_if<platform::SaveFailure>(&made)) ADD_FAILURE() << problem->text();
    return std::get<platform::AtomicFile>(std::move(made));
}

// One answer whose body arrives in chunks, `pause` apart: a large file on a slow but steady line.
class PacedServer {
public:
    PacedServer(std::vector<std::string> chunks, std::chrono::milliseconds pause) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(listener_, 1), 0);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, chunks = std::move(chunks), pause] {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = ::read(fd, buffer, sizeof buffer);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            for (const auto& chunk : chunks) {
                std::this_thread::sleep_for(pause);
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
                if (!send(fd, size + chunk + "\r\n")) break;
            }
            send(fd, "0\r\n\r\n");
            ::close(fd);
        });
    }
    ~PacedServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/bundle"; }

private:
    static bool send(int fd, const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(Download, ASteadyBodyOutlastsAWholeRequestLimitThatWouldCutItOff) {
    const std::vector<std::string> chunks(8, std::string(1000, 'b'));
    TempDir folder;
    {
        PacedServer server(chunks, 150ms);
        platform::AtomicFile file = new_file(folder.str() + "/cut.zip");
        auto got = download_to_file({.url = server.url()}, {.stream = {.total = 500ms}}, file);
        ASSERT_TRUE(std::holds_alternative<DownloadFailure>(got));
        EXPECT_EQ(std::get<DownloadFailure>(got).kind, DownloadError::EndedEarly);
        EXPECT_FALSE(file.remove());
    }
    PacedServer server(chunks, 150ms);
    const std::string path = folder.str() + "/whole.zip";
    platform::AtomicFile file = new_file(path);
    auto got = download_to_file({.url = server.url()}, {.stream = {.stall_time = 1s}}, file);
    ASSERT_TRUE(std::holds_alternative<std::uint64_t>(got));
    EXPECT_EQ(std::get<std::uint64_t>(got), 8000u);
    EXPECT_FALSE(file.commit_new());
    EXPECT_EQ(read_text(path), std::string(8000, 'b'));
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"whole.zip"});
}

TEST(Download, FailuresSayWhereTheyHappenedAndLeaveTheFileToTheCaller) {
    FakeApi api;
    api.expect("GET", "/refused").respond(403, std::string(100, 'e'), {{"X-Request-Id", "req-1"}});
    api.expect("GET", "/cut").respond(200, std::string(4000, 'x')).cut_after(1000);
    api.expect("GET", "/capped").chunked({std::string(600, 'x'), std::string(600, 'x')});
    TempDir folder;
    struct Case {
        std::string path;
        std::optional<std::uint64_t> cap;
        DownloadError kind;
    };
    const Case cases[] = {
        {"/refused", std::nullopt, DownloadError::Status},
        {"/cut", std::nullopt, DownloadError::EndedEarly},
        {"/capped", 1000, DownloadError::TooLarge},
    };
    for (const auto& c : cases) {
        platform::AtomicFile file = new_file(folder.str() + "/out.zip");
        auto got = download_to_file({.url = api.base_url() + c.path}, {.max_bytes = c.cap}, file);
        ASSERT_TRUE(std::holds_alternative<DownloadFailure>(got)) << c.path;
        const auto& failure = std::get<DownloadFailure>(got);
        EXPECT_EQ(failure.kind, c.kind) << c.path;
        if (c.kind == DownloadError::Status) {
            ASSERT_TRUE(failure.answer);
            EXPECT_EQ(failure.answer->status, 403);
            EXPECT_EQ(failure.answer->header("x-request-id"), "req-1");
        }
        EXPECT_FALSE(file.remove());
        EXPECT_TRUE(names_in(folder).empty()) << c.path;
    }

    // Nothing listening: no answer at all.
    platform::AtomicFile file = new_file(folder.str() + "/out.zip");
    auto nothing = download_to_file({.url = "http://127.0.0.1:1/x"}, {}, file);
    ASSERT_TRUE(std::holds_alternative<DownloadFailure>(nothing));
    EXPECT_EQ(std::get<DownloadFailure>(nothing).kind, DownloadError::NoAnswer);
}

}  // namespace

// The body is whole and written, but its trailers never end: the download fails at the head cap
// like a buffered answer, and the file is the caller's to remove.
TEST(Download, EndlessTrailersEndTheDownloadAtTheHeadCap) {
    harbrix::testing::RawHttpServer server(harbrix::testing::RawHttpServer::endless_trailers);
    TempDir folder;
    platform::AtomicFile file = new_file(folder.str() + "/out.zip");
    auto got = download_to_file({.url = server.base_url() + "/file"}, {}, file);
    ASSERT_TRUE(std::holds_alternative<DownloadFailure>(got));
    const auto& failure = std::get<DownloadFailure>(got);
    EXPECT_EQ(failure.kind, DownloadError::EndedEarly);
    EXPECT_EQ(failure.detail, "the answer head and trailers are larger than " + std::to_string(kAnswerHeadLimit) + " bytes");
    EXPECT_FALSE(file.remove());
    EXPECT_TRUE(names_in(folder).empty());
}

}  // namespace download_test
}  // namespace harbrix::http
