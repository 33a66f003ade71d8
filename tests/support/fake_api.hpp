#pragma once
// An in-process fake of the platform API for black-box command tests: a small HTTP/1.1 server
// on 127.0.0.1 with a table of expected requests and canned answers. Every request is recorded
// as it arrived (raw target, headers in order, body). A stub that is never used, or a request
// that matches no stub, fails the test when the fake is destroyed (or at verify()).
//
//   FakeApi api;
//   api.expect("GET", "/api/v1/me").header("authorization", "Bearer t").respond_json(200, R"({})");
//   auto run = run_harbrix({"--api-url", api.api_url(), "whoami"});

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace harbrix::testing {

struct ForgePhase;

using Headers = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query exactly as sent
    std::string path;    // target before "?"
    std::string query;   // target after "?", raw; empty when there is none
    Headers headers;     // in the order sent, names as sent
    std::string body;    // de-chunked

    // The first header of that name (compared without case).
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
    // How many headers carry that name.
    [[nodiscard]] std::size_t header_count(std::string_view name) const;
};

struct CannedAnswer {
    int status = 200;
    Headers headers;
    std::string body;
    // When not empty the body is sent in these chunks with chunked transfer encoding.
    std::vector<std::string> chunks;
    std::chrono::milliseconds delay{0};
    // Close the connection after this many bytes of the answer (status line included).
    std::optional<std::size_t> cut_after;
    // Send this many bytes of the answer (status line included), then nothing more until the
    // fake stops: a transfer still in progress whenever the test acts on it.
    std::optional<std::size_t> stall_after;
    // Answer only once the test calls FakeApi::release_held (or the fake stops).
    bool held = false;
};

class Stub {
public:
    Stub(std::string method, std::string path) : method_(std::move(method)), path_(std::move(path)) {}

    // Matchers; all given ones must hold.
    Stub& query(std::string raw_query);
    Stub& header(std::string name, std::string value);
    Stub& body(std::string exact);
    // The body must be JSON equal to this document (member order ignored).
    Stub& json_body(std::string document);
    Stub& match(std::function<bool(const RecordedRequest&)> predicate);
    // How many requests this stub answers (1 unless said).
    Stub& times(int count);
    // Answers up to this many requests, and none is fine too: for a program that rereads on
    // its own schedule.
    Stub& up_to(int count);

    // Answers.
    Stub& respond(int status, std::string body = {}, Headers headers = {});
    Stub& respond_json(int status, std::string body, Headers headers = {});
    Stub& chunked(std::vector<std::string> chunks);
    Stub& delay(std::chrono::milliseconds delay);
    Stub& cut_after(std::size_t bytes);
    Stub& stall_after(std::size_t bytes);
    // The answer waits until FakeApi::release_held: a request in flight for as long as the test
    // needs it to be.
    Stub& held();
    // The answer made from the request it answers (a redirect that carries the request's own
    // state back): made anew for each request, in a replay of the forge sweep too.
    using AnswerMaker = std::function<CannedAnswer(const RecordedRequest&)>;
    Stub& respond_from(AnswerMaker make);

    [[nodiscard]] bool matches(const RecordedRequest& request) const;
    [[nodiscard]] std::string describe() const;

private:
    friend class FakeApi;
    std::string method_;
    std::string path_;
    std::optional<std::string> query_;
    Headers headers_;
    std::optional<std::string> body_;
    std::optional<std::string> json_body_;
    std::vector<std::function<bool(const RecordedRequest&)>> predicates_;
    int times_ = 1;
    bool optional_ = false;
    int used_ = 0;
    CannedAnswer answer_;
    AnswerMaker make_;
};

class FakeApi {
public:
    FakeApi();
    ~FakeApi();
    FakeApi(const FakeApi&) = delete;
    FakeApi& operator=(const FakeApi&) = delete;

    Stub& expect(std::string method, std::string path);

    [[nodiscard]] int port() const { return port_; }
    // http://127.0.0.1:PORT
    [[nodiscard]] std::string base_url() const;
    // http://127.0.0.1:PORT/api/v1
    [[nodiscard]] std::string api_url() const;

    [[nodiscard]] std::vector<RecordedRequest> requests() const;
    // Lets every held answer go, those waiting now and those to come.
    void release_held();
    // Fails the test for every unused stub and every unexpected request, once.
    void verify();

private:
    void accept_loop();
    void serve(int fd);
    CannedAnswer answer_for(const RecordedRequest& request);
    CannedAnswer forged(CannedAnswer answer) const;
    CannedAnswer replayed(const RecordedRequest& request, const ForgePhase& phase);
    bool wait_or_stop(std::chrono::milliseconds delay);
    // False when the fake stopped before the held answers were let go.
    bool wait_for_release();

    int listen_fd_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_cv_;
    bool stopping_ = false;
    bool released_ = false;
    bool verified_ = false;
    std::vector<std::unique_ptr<Stub>> stubs_;
    std::vector<RecordedRequest> requests_;
    // In the forge sweep: what was sent to the current harbrix run, so that the same run can be
    // answered again on a terminal (see support/forge_sweep.hpp).
    struct Sent {
        unsigned run = 0;
        std::string method;
        std::string target;
        CannedAnswer answer;
        bool replayed = false;
        std::string path;
        Stub::AnswerMaker make;  // of an answer made from its request
    };
    std::vector<Sent> sent_;
    unsigned replay_ = 0;  // the replay the `replayed` marks of sent_ belong to
    std::vector<std::string> unexpected_;
    std::vector<int> open_fds_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace harbrix::testing
