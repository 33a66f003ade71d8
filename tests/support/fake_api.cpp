/*
 * Answers HTTP requests on a loopback port with what a test has set up, and records what was
 * asked. One thread accepts connections and gives each its own thread in serve(), which reads a
 * request, picks its answer in answer_for() under `mutex_`, and writes it out. While the forge
 * sweep is on, answers given in a run are also kept in `sent_`, and a replay is served from there
 * instead of from the stubs. A stub is filled in through the reference expect() returns, without
 * the lock, so finish it before its request can arrive. Destruction joins all threads, then
 * reports through verify().
 */
#include "support/fake_api.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/forge_sweep.hpp"

namespace harbrix::testing {
namespace {

// How much may pile up without a line end before Reader::line gives up. It applies to each line in
// turn, not to the head as a whole.
constexpr std::size_t kMaxHead = 64 * 1024;

// The tests' stand-in for a browser is curl, which names itself; the program sends no name.
bool from_browser_stand_in(const RecordedRequest& request) {
    const auto agent = request.header("User-Agent");
    return agent && agent->starts_with("curl/");
}

// The casts matter: std::tolower is undefined for a negative value, which a plain char above 0x7f
// can be.
bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

std::string reason_phrase(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 422: return "Unprocessable Entity";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// Reads from a connection with a buffer of what arrived beyond the last request.
class Reader {
public:
    // Borrows the descriptor; serve() closes it. One Reader must last as long as the connection,
    // since its buffer may already hold the start of the next request.
    explicit Reader(int fd) : fd_(fd) {}

    // False at the end of the stream.
    bool fill() {
        char chunk[16384];
        ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
        // A receive error counts as the end of the stream too, so callers have one case to handle.
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    // Takes one line off the buffer and returns it without its CRLF. Nothing comes back when the
    // stream ends first, or when more than `limit` bytes are waiting with no CRLF among them.
    std::optional<std::string> line(std::size_t limit) {
        for (;;) {
            auto end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                std::string result = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return result;
            }
            if (buffer_.size() > limit || !fill()) return std::nullopt;
        }
    }

    // Waits until `count` bytes are there and takes exactly those; whatever arrived after them
    // stays for the next call.
    std::optional<std::string> bytes(std::size_t count) {
        while (buffer_.size() < count) {
            if (!fill()) return std::nullopt;
        }
        std::string result = buffer_.substr(0, count);
        buffer_.erase(0, count);
        return result;
    }

private:
    int fd_;
    std::string buffer_;
};

void send_all(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the test program. The loop is needed because send may take only part of the
        // data, and a failure just stops it, as the client is gone.
        ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::optional<RecordedRequest> read_request(Reader& reader, int fd) {
    auto request_line = reader.line(kMaxHead);
    if (!request_line) return std::nullopt;
    RecordedRequest request;
    auto first_space = request_line->find(' ');
    // The target is what lies between the first and the last space: in `GET /a?b=1 HTTP/1.1` these
    // are at 3 and 10, which gives `/a?b=1`, then the path `/a` and the query `b=1`. A line with a
    // single space finds the same one twice and is refused.
    auto second_space = request_line->rfind(' ');
    if (first_space == std::string::npos || second_space == first_space) return std::nullopt;
    request.method = request_line->substr(0, first_space);
    request.target = request_line->substr(first_space + 1, second_space - first_space - 1);
    auto question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos) request.query = request.target.substr(question + 1);

    for (;;) {
        auto header_line = reader.line(kMaxHead);
        if (!header_line) return std::nullopt;
        if (header_line->empty()) break;
        auto colon = header_line->find(':');
        if (colon == std::string::npos) return std::nullopt;
        request.headers.emplace_back(header_line->substr(0, colon),
                                     trim(std::string_view(*header_line).substr(colon + 1)));
    }

    // A client that sent this header may hold its body back until it hears the interim answer, so
    // it has to go out before the body is read.
    if (auto expect = request.header("expect"); expect && iequals(*expect, "100-continue")) {
        send_all(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    auto encoding = request.header("transfer-encoding");
    if (encoding && iequals(*encoding, "chunked")) {
        for (;;) {
            auto size_line = reader.line(kMaxHead);
            if (!size_line) return std::nullopt;
            // Reading stops at the first character that is no hex digit, so a chunk extension is
            // ignored: `1a;x` is 26. A line that starts with no number throws, which serve() turns
            // into a dropped connection.
            std::size_t size = std::stoul(*size_line, nullptr, 16);
            if (size == 0) {
                // Trailers end with an empty line.
                while (true) {
                    auto trailer = reader.line(kMaxHead);
                    if (!trailer) return std::nullopt;
                    if (trailer->empty()) break;
                }
                break;
            }
            // The two extra bytes are the CRLF that closes each chunk: they must leave the buffer,
            // or the next size line would read as empty, but they are not part of the body.
            auto chunk = reader.bytes(size + 2);
            if (!chunk) return std::nullopt;
            request.body.append(*chunk, 0, size);
        }
    } else if (auto length = request.header("content-length")) {
        auto body = reader.bytes(std::stoul(*length));
        if (!body) return std::nullopt;
        request.body = std::move(*body);
    }
    return request;
}

// Builds the whole answer as bytes, which is what cut_after and stall_after count in. Chunks, when
// there are any, take the place of the body.
std::string serialize(const CannedAnswer& answer, bool head_request) {
    std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                       reason_phrase(answer.status) + "\r\n";
    bool has_length = false;
    for (const auto& [name, value] : answer.headers) {
        // A stub that gives its own Content-Length keeps it, whether or not it fits the body;
        // otherwise the length is counted below.
        has_length = has_length || iequals(name, "content-length");
        text += name + ": " + value + "\r\n";
    }
    if (!answer.chunks.empty()) {
        text += "Transfer-Encoding: chunked\r\n\r\n";
        for (const auto& chunk : answer.chunks) {
            if (chunk.empty()) continue;  // an empty chunk would end the body
            char size[32];
            // Chunk sizes go out in hex: a chunk of 26 bytes is announced as `1a`.
            std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
            text += size + chunk + "\r\n";
        }
        text += "0\r\n\r\n";
        return text;
    }
    if (!has_length) text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    text += "\r\n";
    // An answer to HEAD states the length the body would have but carries none of it.
    if (!head_request) text += answer.body;
    return text;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (iequals(key, name)) return value;
    }
    return std::nullopt;
}

std::size_t RecordedRequest::header_count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        headers.begin(), headers.end(), [&](const auto& entry) { return iequals(entry.first, name); }));
}

Stub& Stub::query(std::string raw_query) {
    query_ = std::move(raw_query);
    return *this;
}
Stub& Stub::header(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
}
Stub& Stub::body(std::string exact) {
    body_ = std::move(exact);
    return *this;
}
Stub& Stub::json_body(std::string document) {
    json_body_ = std::move(document);
    return *this;
}
Stub& Stub::match(std::function<bool(const RecordedRequest&)> predicate) {
    predicates_.push_back(std::move(predicate));
    return *this;
}
// The stub stops matching after `count` requests, and verify() reports it when fewer came.
Stub& Stub::times(int count) {
    times_ = count;
    return *this;
}
// Sets the same upper bound as times(), but verify() accepts fewer requests, even none.
Stub& Stub::up_to(int count) {
    times_ = count;
    optional_ = true;
    return *this;
}
// Replaces status, body and headers together, so headers from an earlier call are lost; chunks,
// delay, hold, cut and stall stay as they were.
Stub& Stub::respond(int status, std::string body, Headers headers) {
    answer_.status = status;
    answer_.body = std::move(body);
    answer_.headers = std::move(headers);
    return *this;
}
Stub& Stub::respond_json(int status, std::string body, Headers headers) {
    headers.emplace(headers.begin(), "Content-Type", "application/json");
    return respond(status, std::move(body), std::move(headers));
}
Stub& Stub::chunked(std::vector<std::string> chunks) {
    answer_.chunks = std::move(chunks);
    return *this;
}
Stub& Stub::delay(std::chrono::milliseconds delay) {
    answer_.delay = delay;
    return *this;
}
Stub& Stub::held() {
    answer_.held = true;
    return *this;
}
// Once set, the maker supplies the entire answer: a status, delay or cut set on the stub itself is
// not used, so the maker has to put them in what it returns.
Stub& Stub::respond_from(AnswerMaker make) {
    make_ = std::move(make);
    return *this;
}
// Counted from the first byte of the status line, not of the body. The connection then stays open
// and silent until the client has waited long enough or the fake API stops.
Stub& Stub::stall_after(std::size_t bytes) {
    answer_.stall_after = bytes;
    return *this;
}

// Counted like stall_after, but the connection is closed at that point; 0 closes it without a
// single byte of answer.
Stub& Stub::cut_after(std::size_t bytes) {
    answer_.cut_after = bytes;
    return *this;
}

// A condition that was not set accepts anything, so a stub without query() also matches requests
// that carry one. Predicates run last, while answer_for() holds `mutex_`, so they must not call
// back into methods that take it, such as requests().
bool Stub::matches(const RecordedRequest& request) const {
    if (request.method != method_ || request.path != path_) return false;
    if (query_ && request.query != *query_) return false;
    for (const auto& [name, value] : headers_) {
        // Only the first header of that name is compared; a repeated one further down is not
        // looked at.
        auto actual = request.header(name);
        if (!actual || *actual != value) return false;
    }
    if (body_ && request.body != *body_) return false;
    if (json_body_) {
        auto expected = nlohmann::json::parse(*json_body_);
        // Parsed without exceptions, so a request body that is not JSON simply does not match.
        // Comparing parsed values makes spacing and the order of object keys irrelevant.
        auto actual = nlohmann::json::parse(request.body, nullptr, false);
        if (actual.is_discarded() || actual != expected) return false;
    }
    return std::all_of(predicates_.begin(), predicates_.end(),
                       [&](const auto& predicate) { return predicate(request); });
}

std::string Stub::describe() const {
    std::string text = method_ + " " + path_;
    if (query_) text += "?" + *query_;
    return text;
}

FakeApi::FakeApi() {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_fd_ < 0) throw std::runtime_error("fake API: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so several fake APIs can run side by side;
    // getsockname below tells which it was.
    address.sin_port = 0;
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 64) != 0) {
        ::close(listen_fd_);
        throw std::runtime_error("fake API: bind failed");
    }
    socklen_t length = sizeof address;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses the listening socket at once.
    acceptor_ = std::thread([this] { accept_loop(); });
}

FakeApi::~FakeApi() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Wakes connection threads that are blocked in recv or send. The flag is set under the
        // same lock, so accept_loop() cannot add a connection that this loop misses.
        for (int fd : open_fds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopping_cv_.notify_all();
    ::shutdown(listen_fd_, SHUT_RDWR);
    // The acceptor goes first: once it has ended, no more threads can be added to `connections_`.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are joined outside the lock, because each takes `mutex_` at the end of
        // serve() and would otherwise never finish.
        connections.swap(connections_);
    }
    for (auto& connection : connections) connection.join();
    ::close(listen_fd_);
    // Comes after every join, when no request can change the counts any more.
    verify();
}

Stub& FakeApi::expect(std::string method, std::string path) {
    std::lock_guard lock(mutex_);
    // Each stub is allocated on its own, so the reference a test holds stays valid while the
    // vector grows.
    stubs_.push_back(std::make_unique<Stub>(std::move(method), std::move(path)));
    return *stubs_.back();
}

std::string FakeApi::base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::string FakeApi::api_url() const { return base_url() + "/api/v1"; }

// Gives a copy taken under the lock, since connection threads may still be adding to the list.
// Requests of a forge replay are not in it.
std::vector<RecordedRequest> FakeApi::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeApi::verify() {
    std::lock_guard lock(mutex_);
    // Reports once: when a test has already called this, the destructor's call adds nothing, and
    // neither do requests that came in between.
    if (verified_) return;
    verified_ = true;
    for (const auto& stub : stubs_) {
        if (!stub->optional_ && stub->used_ < stub->times_) {
            ADD_FAILURE() << "fake API: stub " << stub->describe() << " was never used ("
                          << stub->used_ << " of " << stub->times_ << " requests)";
        }
    }
    for (const auto& request : unexpected_) {
        ADD_FAILURE() << "fake API: unexpected request " << request;
    }
}

void FakeApi::accept_loop() {
    for (;;) {
        int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard lock(mutex_);
        // A connection accepted while the destructor was starting is closed here; its descriptor
        // was not yet in `open_fds_` to be shut down.
        if (fd < 0 || stopping_) {
            if (fd >= 0) ::close(fd);
            return;
        }
        open_fds_.push_back(fd);
        connections_.emplace_back([this, fd] { serve(fd); });
    }
}

// True when the delay ran its full length, false when the fake API is stopping and the answer
// should be dropped.
bool FakeApi::wait_or_stop(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !stopping_cv_.wait_for(lock, delay, [this] { return stopping_; });
}

void FakeApi::release_held() {
    {
        std::lock_guard lock(mutex_);
        // Never reset: answers marked as held that come after this go out without waiting.
        released_ = true;
    }
    stopping_cv_.notify_all();
}

bool FakeApi::wait_for_release() {
    std::unique_lock lock(mutex_);
    stopping_cv_.wait(lock, [this] { return stopping_ || released_; });
    return !stopping_;
}

// Picks the answer for one request, all under `mutex_`, so that parallel connections cannot use up
// the same stub twice.
CannedAnswer FakeApi::answer_for(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const bool sweeping = forge_sweep_on();
    const ForgePhase phase = sweeping ? forge_phase() : ForgePhase{};
    if (sweeping && phase.replaying) return replayed(request, phase);
    requests_.push_back(request);
    CannedAnswer answer;
    Stub::AnswerMaker make;
    bool found = false;
    for (auto& stub : stubs_) {
        // The first stub in the order of expect() wins, and a used-up one is passed over. Two
        // stubs for the same request, each with times(1), therefore answer the first and the
        // second request in turn.
        if (stub->used_ < stub->times_ && stub->matches(request)) {
            ++stub->used_;
            make = stub->make_;
            answer = make ? make(request) : stub->answer_;
            found = true;
            break;
        }
    }
    if (!found) {
        // Only noted here, and turned into a test failure by verify(), while the client gets a
        // plain 404 to go on with.
        unexpected_.push_back(request.method + " " + request.target);
        answer.status = 404;
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = R"({"message":"The fake API has no stub for this request."})";
        return answer;
    }
    // Has to come before the forging below, so that the body noted is the one the stub gave.
    if (forge_scouting_on() && answer.chunks.empty()) note_served_answer(answer.body);
    if (sweeping && phase.in_run) {
        if (phase.forging) answer = forged(std::move(answer));
        // Only answers of the current run are kept; those of an earlier run could otherwise be
        // mistaken for answers to the same requests now.
        std::erase_if(sent_, [&](const Sent& sent) { return sent.run != phase.run; });
        // Stored after forging, so a replay repeats the very bytes the first run received.
        sent_.push_back({phase.run, request.method, request.target, answer, false, request.path, std::move(make)});
    }
    return answer;
}

CannedAnswer FakeApi::forged(CannedAnswer answer) const {
    // An answer whose bytes are placed (chunks, a cut, a stall, a length of its own) keeps them.
    const bool placed = !answer.chunks.empty() || answer.cut_after || answer.stall_after ||
                        std::any_of(answer.headers.begin(), answer.headers.end(),
                                    [](const auto& header) { return iequals(header.first, "content-length"); });
    if (!placed) answer.body = forge_json_body(answer.body);
    return answer;
}

// Looks for an answer from the closest match to the loosest: the same method and target, then a
// maker for the same path, then, while arguments are forged, anything of the same method. The
// caller holds `mutex_`. A request that finds nothing gets a 404 and is not counted as unexpected.
CannedAnswer FakeApi::replayed(const RecordedRequest& request, const ForgePhase& phase) {
    // Each replay answers from the first answer again.
    if (phase.replay != replay_) {
        replay_ = phase.replay;
        for (auto& sent : sent_) sent.replayed = false;
    }
    // The browser's requests are the sign-in pages', not the API's: answered as the first run's.
    if (phase.arguments != ForgePhase::Arguments::Off && !from_browser_stand_in(request)) {
        if (auto ended = argument_replay_answer(phase, carries_forged_argument(request.target, request.body))) {
            CannedAnswer answer;
            // Status 0 stands for no answer at all: cutting after 0 bytes makes serve() close the
            // connection in silence.
            if (ended->status == 0) {
                answer.cut_after = 0;
                return answer;
            }
            answer.status = ended->status;
            answer.headers = {{"Content-Type", "application/json"}};
            answer.body = ended->body;
            return answer;
        }
    }
    // The same request again gets the same answer; one asked more often than the first run did
    // (a poll that ends sooner or later) gets the last answer given to it.
    Sent* last = nullptr;
    for (auto& sent : sent_) {
        if (sent.run != phase.run || sent.method != request.method || sent.target != request.target) continue;
        if (!sent.replayed) {
            sent.replayed = true;
            return sent.answer;
        }
        // If the first run asked for a target twice and got A then B, a replay that asks three
        // times gets A, B and B.
        last = &sent;
    }
    if (last != nullptr) return last->answer;
    // An answer made from its request is made for this one: the replay's request differs from
    // the first run's where the program drew a value of its own (a sign-in's state).
    for (const auto& sent : sent_) {
        if (sent.run == phase.run && sent.make && sent.method == request.method && sent.path == request.path) {
            return forged(sent.make(request));
        }
    }
    // A forged value on the command line asks for other targets: the request takes the next
    // answer of its method that the first run got, or the last one.
    if (phase.arguments != ForgePhase::Arguments::Off) {
        // `last` is still null here, as any exact match has returned above, so it can be used
        // again for the looser search.
        for (auto& sent : sent_) {
            if (sent.run != phase.run || sent.method != request.method) continue;
            if (!sent.replayed) {
                sent.replayed = true;
                return sent.answer;
            }
            last = &sent;
        }
        if (last != nullptr) return last->answer;
    }
    CannedAnswer answer;
    answer.status = 404;
    answer.headers = {{"Content-Type", "application/json"}};
    answer.body = R"({"message":"The fake API did not answer this request in the first run."})";
    return answer;
}

// Handles one connection, request after request, until the client ends it or asks to, an answer
// cuts it, or the fake API stops. Waiting and sending happen without the lock, so a slow or held
// answer does not block other connections.
void FakeApi::serve(int fd) {
    Reader reader(fd);
    for (;;) {
        std::optional<RecordedRequest> request;
        try {
            request = read_request(reader, fd);
        } catch (const std::exception&) {
            // A malformed size or length: drop the connection like a real server would.
        }
        if (!request) break;
        CannedAnswer answer = answer_for(*request);
        if (answer.delay.count() > 0 && !wait_or_stop(answer.delay)) break;
        if (answer.held && !wait_for_release()) break;
        std::string bytes = serialize(answer, request->method == "HEAD");
        if (answer.cut_after) {
            send_all(fd, std::string_view(bytes).substr(0, *answer.cut_after));
            break;
        }
        if (answer.stall_after) {
            send_all(fd, std::string_view(bytes).substr(0, *answer.stall_after));
            // The wait is only there to keep the socket open; the destructor ends it early through
            // `stopping_cv_`.
            wait_or_stop(std::chrono::hours(24));
            break;
        }
        send_all(fd, bytes);
        auto connection = request->header("connection");
        if (connection && iequals(*connection, "close")) break;
    }
    std::lock_guard lock(mutex_);
    // The descriptor leaves the list before it is closed, under the lock: the system may hand out
    // its number again at once, and the destructor would then shut down a stranger's socket.
    open_fds_.erase(std::remove(open_fds_.begin(), open_fds_.end(), fd), open_fds_.end());
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

}  // namespace harbrix::testing
