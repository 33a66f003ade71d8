// The harness itself: requests reach the fake API and are recorded as sent, canned answers go
// out as declared, and stubs that were never used fail the test.

#include <arpa/inet.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace harness_test {
namespace {

// Sends raw bytes to the fake and returns everything it answers until it closes.
std::string exchange(int port, const std::string& request, bool half_close = true) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    if (half_close) ::shutdown(fd, SHUT_WR);
    std::string answer;
    char buffer[4096];
    ssize_t got;
    while ((got = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, got);
    ::close(fd);
    return answer;
}

TEST(FakeApi, RecordsTheRequestAsSentAndAnswersFromTheStub) {
    FakeApi api;
    api.expect("POST", "/api/v1/c/acme/things")
        .query("page=2&q=a%20b")
        .header("Authorization", "Bearer t")
        .json_body(R"({"b":1,"a":"x"})")
        .respond_json(201, R"({"uuid":"u1"})", {{"X-Request-Id", "req-1"}});
    std::string body = R"({"a":"x","b":1})";
    std::string answer = exchange(
        api.port(), "POST /api/v1/c/acme/things?page=2&q=a%20b HTTP/1.1\r\nHost: x\r\n"
                    "authorization: Bearer t\r\nContent-Type: application/json\r\nContent-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    EXPECT_EQ(answer,
              "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nX-Request-Id: req-1\r\n"
              "Content-Length: 13\r\n\r\n{\"uuid\":\"u1\"}");

    auto requests = api.requests();
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/v1/c/acme/things?page=2&q=a%20b");
    EXPECT_EQ(request.path, "/api/v1/c/acme/things");
    EXPECT_EQ(request.query, "page=2&q=a%20b");
    ASSERT_EQ(request.headers.size(), 5u);
    EXPECT_EQ(request.headers[1], (std::pair<std::string, std::string>{"authorization", "Bearer t"}));
    EXPECT_EQ(request.headers[4].first, "Connection");
    EXPECT_EQ(request.body, body);
}

TEST(FakeApi, ChunkedRequestBodiesAreJoinedAndChunkedAnswersSent) {
    FakeApi api;
    api.expect("PUT", "/upload").body("hello world").respond(200).chunked({"ab", "cde"});
    std::string answer = exchange(api.port(),
                                  "PUT /upload HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
                                  "Connection: close\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n");
    EXPECT_EQ(answer,
              "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n3\r\ncde\r\n0\r\n\r\n");
}

TEST(FakeApi, CutsTheConnectionAfterTheGivenBytesAndDelays) {
    FakeApi api;
    api.expect("GET", "/slow").respond(200, "0123456789").delay(std::chrono::milliseconds(150));
    api.expect("GET", "/cut").respond(200, "0123456789").cut_after(12);
    auto started = std::chrono::steady_clock::now();
    std::string slow = exchange(api.port(), "GET /slow HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_TRUE(slow.ends_with("\r\n\r\n0123456789"));
    EXPECT_EQ(exchange(api.port(), "GET /cut HTTP/1.1\r\n\r\n"), "HTTP/1.1 200");
}

TEST(FakeApi, KeepAliveServesSeveralRequestsOnOneConnectionAndTimesCounts) {
    FakeApi api;
    api.expect("GET", "/ping").times(2).respond(204);
    std::string answer = exchange(api.port(),
                                  "GET /ping HTTP/1.1\r\n\r\nGET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer,
              "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n"
              "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(api.requests().size(), 2u);
}

TEST(FakeApi, AnUnusedStubFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            FakeApi api;
            api.expect("GET", "/api/v1/never");
        },
        "stub GET /api/v1/never was never used");
}

TEST(FakeApi, AnUnexpectedRequestFailsTheTestAndIsAnswered404) {
    EXPECT_NONFATAL_FAILURE(
        {
            FakeApi api;
            std::string answer =
                exchange(api.port(), "DELETE /api/v1/x HTTP/1.1\r\nConnection: close\r\n\r\n");
            EXPECT_TRUE(answer.starts_with("HTTP/1.1 404 Not Found\r\n"));
        },
        "unexpected request DELETE /api/v1/x");
}

TEST(RunHarbrix, GivesTheChildAFreshConfigurationFolderInputAndEnvironment) {
    auto run = run_program("sh", {"-c", "test -d \"$HARBRIX_CONFIG_HOME\" && echo \"$EXTRA\"; cat"},
                           RunOptions{.env = {{"EXTRA", "x"}}, .input = "piped"});
    EXPECT_EQ(run.out, "x\npiped");
    EXPECT_EQ(run.status, 0);
    auto failing = run_program("sh", {"-c", "echo e >&2; exit 7"});
    EXPECT_EQ(failing.err, "e\n");
    EXPECT_EQ(failing.status, 7);
}

}  // namespace
}  // namespace harness_test
}  // namespace harbrix::testing
