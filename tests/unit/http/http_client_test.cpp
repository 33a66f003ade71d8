#include "http/http_client.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "http/stream.hpp"
#include "http/upload.hpp"
#include "support/fake_api.hpp"
#include "support/raw_http_server.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::http {
namespace http_client_test {
namespace {

using harbrix::testing::FakeApi;
constexpr std::size_t kLimit = 8 * 1024 * 1024;

Response response_of(const Outcome& outcome) {
    if (const auto* error = std::get_if<Error>(&outcome)) {
        ADD_FAILURE() << "request failed: " << error->message;
        return {};
    }
    return std::get<Response>(outcome);
}

Error error_of(const Outcome& outcome) {
    if (!std::holds_alternative<Error>(outcome)) {
        ADD_FAILURE() << "request succeeded with status " << std::get<Response>(outcome).status;
        return {ErrorKind::SendFailed, "", false};
    }
    return std::get<Error>(outcome);
}

TEST(HttpClient, SendsOnlyTheGivenHeadersInOrderWithFormEncodedQuery) {
    FakeApi api;
    api.expect("GET", "/api/v1/things")
        .query("filter%5Bname%5D=a+b&q=*%7E")
        .respond(200, "[]", {{"X-Request-Id", "r1"}, {"Content-Type", "application/json"}});
    Client client;
    Request request{.method = "GET",
                    .url = api.api_url() + "/things",
                    .query = {{"filter[name]", "a b"}, {"q", "*~"}},
                    .headers = {{"authorization", "Bearer t"}, {"accept", "application/json"}}};
    Response response = response_of(client.send(request, kLimit));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "[]");
    EXPECT_EQ(response.header("x-request-id"), "r1");

    auto recorded = api.requests().at(0);
    std::vector<std::string> names;
    for (const auto& [name, value] : recorded.headers) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "authorization", "accept"}));
}

TEST(HttpClient, BodilessWritesSendContentLengthZeroAndNothingElse) {
    for (const char* method : {"POST", "PUT", "PATCH"}) {
        FakeApi api;
        api.expect(method, "/x").respond(204);
        Client client;
        Request request{.method = method, .url = api.base_url() + "/x"};
        EXPECT_EQ(response_of(client.send(request, kLimit)).status, 204) << method;
        auto recorded = api.requests().at(0);
        EXPECT_EQ(recorded.header("content-length"), "0") << method;
        EXPECT_EQ(recorded.header_count("content-type"), 0u) << method;
        EXPECT_EQ(recorded.header_count("expect"), 0u) << method;
        EXPECT_EQ(recorded.header_count("accept"), 0u) << method;
    }
}

TEST(HttpClient, JsonBodyGoesOutWithItsContentType) {
    FakeApi api;
    api.expect("DELETE", "/x").body(R"({"a":1})").header("content-type", "application/json").respond(200);
    Client client;
    Request request{.method = "DELETE",
                    .url = api.base_url() + "/x",
                    .headers = {{"content-type", "application/json"}},
                    .body = R"({"a":1})"};
    EXPECT_EQ(response_of(client.send(request, kLimit)).status, 200);
    EXPECT_EQ(api.requests().at(0).header_count("expect"), 0u);
}

TEST(HttpClient, RedirectsAreReturnedNotFollowed) {
    FakeApi api;
    api.expect("GET", "/old").respond(302, "", {{"Location", "/new"}});
    Client client;
    Response response = response_of(client.send({.url = api.base_url() + "/old"}, kLimit));
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(api.requests().size(), 1u);
}

TEST(HttpClient, BodyLimitIsExactForPlainAndChunkedBodies) {
    FakeApi api;
    api.expect("GET", "/exact").respond(200, std::string(kLimit, 'a'));
    api.expect("GET", "/over").respond(404, std::string(kLimit + 1, 'a'));
    api.expect("GET", "/chunked-over").respond(200).chunked({std::string(kLimit, 'a'), "b"});
    api.expect("GET", "/chunked").respond(200).chunked({"ab", "", "cd"});
    Client client;
    EXPECT_EQ(response_of(client.send({.url = api.base_url() + "/exact"}, kLimit)).body.size(), kLimit);
    EXPECT_EQ(error_of(client.send({.url = api.base_url() + "/over"}, kLimit)).kind,
              ErrorKind::BodyTooLarge);
    EXPECT_EQ(error_of(client.send({.url = api.base_url() + "/chunked-over"}, kLimit)).kind,
              ErrorKind::BodyTooLarge);
    EXPECT_EQ(response_of(client.send({.url = api.base_url() + "/chunked"}, kLimit)).body, "abcd");
}

TEST(HttpClient, ErrorBodiesCanBeReadBrieflyWhileSuccessesKeepTheLimit) {
    FakeApi api;
    api.expect("GET", "/big-error").respond(500, std::string(100000, 'z'));
    api.expect("GET", "/big-success").respond(200, std::string(100000, 'z'));
    Client client;
    Response response = response_of(
        client.send_reading_errors_briefly({.url = api.base_url() + "/big-error"}, 1000, 8192));
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, std::string(8192, 'z'));
    Error error = error_of(
        client.send_reading_errors_briefly({.url = api.base_url() + "/big-success"}, 1000, 8192));
    EXPECT_EQ(error.kind, ErrorKind::BodyTooLarge);
    EXPECT_EQ(error.status, 200);
}

TEST(HttpClient, ACutConnectionIsAReadFailureOnceTheHeadArrived) {
    FakeApi api;
    api.expect("GET", "/mid-body").respond(200, std::string(1000, 'x')).cut_after(100);
    api.expect("GET", "/mid-head").respond(200, "x").cut_after(10);
    Client client;
    Error mid_body = error_of(client.send({.url = api.base_url() + "/mid-body"}, kLimit));
    EXPECT_EQ(mid_body.kind, ErrorKind::ReadFailed);
    EXPECT_EQ(mid_body.message.find(api.base_url()), std::string::npos) << mid_body.message;
    EXPECT_EQ(error_of(client.send({.url = api.base_url() + "/mid-head"}, kLimit)).kind,
              ErrorKind::SendFailed);
}

TEST(HttpClient, TheTotalTimeLimitEndsAStalledAnswer) {
    FakeApi api;
    // The answer would come after a minute (the fake drops it when it stops): only the limit
    // can end the request with a time-out.
    api.expect("GET", "/stall").respond(200, "late").delay(std::chrono::seconds(60));
    Client client(Settings{.timeout = std::chrono::milliseconds(200)});
    const Error error = error_of(client.send({.url = api.base_url() + "/stall"}, kLimit));
    EXPECT_EQ(error.kind, ErrorKind::TimedOut);
    // The request went out before the time ran out.
    EXPECT_FALSE(error.never_sent);
}

// A host that takes the connection and never answers its TLS handshake: the time limit runs out
// while the connection is made, before any byte of the request could leave.
TEST(HttpClient, ATimeOutWhileTheConnectionIsMadeSentNothing) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The kernel completes the connection into the backlog; nobody ever reads the hello.
    Client client(Settings{.timeout = std::chrono::milliseconds(200)});
    const Error error = error_of(client.send(
        {.url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"}, kLimit));
    ::close(listener);
    EXPECT_EQ(error.kind, ErrorKind::TimedOut);
    EXPECT_TRUE(error.never_sent);
}

TEST(HttpClient, HeaderValuesWithLineBreaksOrNulAreRefusedBeforeSending) {
    FakeApi api;
    Client client;
    for (std::string bad : {std::string("t\r\nX-Evil: 1"), std::string("t\n"), std::string("t\0u", 3)}) {
        Request request{.url = api.base_url() + "/x", .headers = {{"authorization", "Bearer " + bad}}};
        Error error = error_of(client.send(request, kLimit));
        EXPECT_EQ(error.kind, ErrorKind::Refused);
        EXPECT_EQ(error.message, "the request carries a header value with a line break or NUL");
    }
    EXPECT_TRUE(api.requests().empty());
}

TEST(HttpClient, CredentialsGoOverPlainHttpOnlyToThisMachine) {
    // Names under .invalid never resolve: a request that was not refused fails to send instead.
    struct Case {
        std::string url;
        Headers headers;
        bool carries_credentials;
        bool refused;
    };
    const Case cases[] = {
        {"http://api.harbrix.invalid/x", {{"authorization", "Bearer t"}}, false, true},
        {"HTTP://api.harbrix.invalid/x", {{"Authorization", "Bearer t"}}, false, true},
        {"http://user:pw@api.harbrix.invalid/x", {{"AUTHORIZATION", "Basic dTpw"}}, false, true},
        {"http://127.0.0.1.harbrix.invalid/x", {{"authorization", "Bearer t"}}, false, true},
        {"http://api.harbrix.invalid/oauth/token", {}, true, true},
        {"not a url", {{"authorization", "Bearer t"}}, false, true},
        {"http://api.harbrix.invalid/x", {{"accept", "application/json"}}, false, false},
        {"https://api.harbrix.invalid/x", {{"authorization", "Bearer t"}}, true, false},
        // User information in the URL goes out as a Basic authorization of curl's own.
        {"http://user:pw@api.harbrix.invalid/x", {}, false, true},
        {"http://user@api.harbrix.invalid/x", {}, false, true},
        {"http://:pw@api.harbrix.invalid/x", {}, false, true},
        {"user:pw@api.harbrix.invalid/x", {}, false, true},
        {"http://@api.harbrix.invalid/x", {}, false, false},
        {"https://user:pw@api.harbrix.invalid/x", {}, false, false},
    };
    Client client;
    for (const auto& c : cases) {
        Request request{.url = c.url, .headers = c.headers, .carries_credentials = c.carries_credentials};
        Error error = error_of(client.send(request, kLimit));
        EXPECT_EQ(error.kind == ErrorKind::Refused, c.refused) << c.url << ": " << error.message;
        if (c.refused) {
            EXPECT_EQ(error.message, "credentials are only sent over https or plain http to this machine");
        }
    }

    FakeApi api;
    api.expect("POST", "/api/v1/oauth/token").respond(200, "{}");
    Request loopback{.method = "POST",
                     .url = api.api_url() + "/oauth/token",
                     .headers = {{"authorization", "Bearer t"}},
                     .body = "refresh_token=r",
                     .carries_credentials = true};
    EXPECT_EQ(response_of(client.send(loopback, kLimit)).status, 200);

    api.expect("GET", "/api/v1/me").header("authorization", "Basic dXNlcjpwdw==").respond(200, "{}");
    std::string with_user = api.api_url().insert(std::string_view("http://").size(), "user:pw@");
    EXPECT_EQ(response_of(client.send({.url = with_user + "/me"}, kLimit)).status, 200);
}

TEST(HttpClient, NothingListeningIsASendFailure) {
    int port = 0;
    {
        FakeApi gone;
        port = gone.port();
    }
    Client client;
    Error error =
        error_of(client.send({.url = "http://127.0.0.1:" + std::to_string(port) + "/x"}, kLimit));
    EXPECT_EQ(error.kind, ErrorKind::SendFailed);
    EXPECT_FALSE(error.answer_started);
    EXPECT_TRUE(error.never_sent);
}

// `openssl s_server` on a free loopback port, ended as soon as the test is done with it.
class TlsServer {
public:
    TlsServer(std::string cert, std::string key) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string program = "openssl", command = "s_server", accept = "-accept",
                    address = "127.0.0.1:0", cert_flag = "-cert", key_flag = "-key", www = "-www";
        char* argv[] = {program.data(), command.data(),  accept.data(), address.data(),
                        cert_flag.data(), cert.data(), key_flag.data(), key.data(),
                        www.data(), nullptr};
        if (::posix_spawnp(&pid_, "openssl", &actions, nullptr, argv, environ) != 0) pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Once it listens it names its port ("ACCEPT 127.0.0.1:PORT"). The pipe stays open
        // until the end so that a later message cannot kill it early.
        output_ = ::fdopen(out[0], "r");
        char line[256];
        while (output_ != nullptr && std::fgets(line, sizeof line, output_) != nullptr) {
            std::string_view text(line);
            if (text.starts_with("ACCEPT ")) {
                port_ = std::atoi(line + text.rfind(':') + 1);
                break;
            }
        }
    }
    ~TlsServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) std::fclose(output_);
    }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;
    // 0 when the server did not start.
    [[nodiscard]] int port() const { return port_; }

private:
    pid_t pid_ = -1;
    std::FILE* output_ = nullptr;
    int port_ = 0;
};

// A server whose certificate comes from a throw-away authority that nothing trusts.
TEST(HttpClient, AnUntrustedCertificateIsRefused) {
    harbrix::testing::TempDir folder;
    std::string key = folder.str() + "/key.pem";
    std::string cert = folder.str() + "/cert.pem";
    auto made = harbrix::testing::run_program(
        "openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_EQ(made.status, 0) << made.err;

    TlsServer server(cert, key);
    ASSERT_NE(server.port(), 0) << "openssl s_server did not start";
    Client client;
    Error error = error_of(
        client.send({.url = "https://127.0.0.1:" + std::to_string(server.port()) + "/"}, kLimit));
    EXPECT_EQ(error.kind, ErrorKind::SendFailed);
    EXPECT_NE(error.message.find("certificate"), std::string::npos) << error.message;
    // Refused in the handshake: nothing of the request left.
    EXPECT_TRUE(error.never_sent);
}

TEST(HttpEncoding, FormEncodingAndHeaderValues) {
    EXPECT_EQ(form_encode("a b*-._~/\xc3\xa9"), "a+b*-._%7E%2F%C3%A9");
    EXPECT_EQ(form_encode_pairs({{"page", "2"}, {"perPage", "100"}}), "page=2&perPage=100");
    EXPECT_EQ(form_encode_pairs({}), "");
    EXPECT_TRUE(is_valid_header_value("Bearer abc.def"));
    EXPECT_FALSE(is_valid_header_value("a\rb"));
}

}  // namespace

using harbrix::testing::RawHttpServer;

// Header lines sent until the client goes: `first` opens the answer, `line` repeats.
RawHttpServer::Answer endless(std::string first, std::string line) {
    return [first = std::move(first), line = std::move(line)](const std::string&, const RawHttpServer::Send& send) {
        if (!send(first)) return;
        std::string batch;
        for (int i = 0; i < 64; ++i) batch += line;
        for (int i = 0; i < 1000000 && send(batch); ++i) {
        }
    };
}

const std::string kHeadCapText =
    "the answer head and trailers are larger than " + std::to_string(kAnswerHeadLimit) + " bytes";

TEST(HttpClient, HeaderLinesWithoutEndStopAtTheHeadCap) {
    struct Case {
        std::string name;
        RawHttpServer::Answer answer;
        ErrorKind kind;
        bool answer_started;
        std::uint16_t status;
    };
    const Case cases[] = {
        {"trailers", RawHttpServer::endless_trailers, ErrorKind::ReadFailed, true, 200},
        {"head", endless("HTTP/1.1 200 OK\r\n", "X-Head: " + std::string(50, 'h') + "\r\n"), ErrorKind::SendFailed,
         false, 0},
        {"interim answers", endless("", "HTTP/1.1 100 Continue\r\n\r\n"), ErrorKind::SendFailed, false, 0},
    };
    for (const auto& c : cases) {
        RawHttpServer server(c.answer);
        Error error = error_of(Client{}.send({.url = server.base_url() + "/api/v1/me"}, kLimit));
        EXPECT_EQ(error.kind, c.kind) << c.name;
        EXPECT_EQ(error.message, kHeadCapText) << c.name;
        EXPECT_EQ(error.answer_started, c.answer_started) << c.name;
        EXPECT_EQ(error.status, c.status) << c.name;
    }
}

// Far more than any real answer sends, yet within the cap: read as usual.
TEST(HttpClient, ALargeHeadWithinTheCapIsRead) {
    RawHttpServer server([](const std::string&, const RawHttpServer::Send& send) {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n";
        for (int i = 0; i < 200; ++i) head += "X-Big-" + std::to_string(i) + ": " + std::string(1000, 'v') + "\r\n";
        send(head + "\r\n{}");
    });
    Response response = response_of(Client{}.send({.url = server.base_url() + "/big"}, kLimit));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "{}");
    EXPECT_EQ(response.header("x-big-199"), std::string(1000, 'v'));
}

// An exception thrown by what reads or writes a body must not unwind through libcurl: the
// transfer stops and fails with the exception's words.
class ThrowingSource final : public BodySource {
public:
    [[nodiscard]] std::uint64_t length() const override { return 10; }
    std::optional<std::size_t> read(char*, std::size_t) override { throw std::bad_alloc(); }
    [[nodiscard]] std::string failure() const override { return "unused"; }
};

TEST(HttpClient, ExceptionsInBodyCallbacksFailTheTransferInsteadOfCrossingTheTransport) {
    FakeApi api;
    api.expect("GET", "/a").respond(200, "body");
    api.expect("GET", "/b").respond(200, "body");
    const std::pair<std::string, std::function<Chunk(std::string_view)>> sinks[] = {
        {"out of memory", [](std::string_view) -> Chunk { throw std::bad_alloc(); }},
        {"the disk went away", [](std::string_view) -> Chunk { throw std::runtime_error("the disk went away"); }},
    };
    const char* paths[] = {"/a", "/b"};
    for (std::size_t i = 0; i < 2; ++i) {
        Error error = error_of(stream({.url = api.base_url() + paths[i]}, {}, sinks[i].second));
        EXPECT_EQ(error.kind, ErrorKind::ReadFailed) << sinks[i].first;
        EXPECT_EQ(error.message, sinks[i].first);
    }

    RawHttpServer server([](const std::string&, const RawHttpServer::Send&) {});
    ThrowingSource source;
    Error upload = error_of(
        send_upload({.method = "POST", .url = server.base_url() + "/upload"}, source, {}, kLimit, 8192));
    EXPECT_EQ(upload.kind, ErrorKind::SendFailed);
    EXPECT_EQ(upload.message, "out of memory");
}

}  // namespace http_client_test
}  // namespace harbrix::http
