#include "oauth/callback_listener.hpp"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>

#include "http/http_client.hpp"
#include "oauth/callback_url.hpp"
#include "platform/private_files.hpp"

namespace harbrix::oauth {
namespace {

constexpr std::string_view kWhite = " \t\r\n\f\v";
// What a pasted line may grow to before the rest of it is dropped unread.
constexpr std::size_t kPasteLineCap = 8 * 1024 * 1024;

bool is_utf8(std::string_view bytes) { return http::decode_utf8_lossy(bytes) == bytes; }

std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(kWhite);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhite) - first + 1);
}

// The first and second white-space-separated words of the request line.
std::pair<std::string_view, std::string_view> first_two_words(std::string_view line) {
    std::string_view words[2];
    for (auto& word : words) {
        auto start = line.find_first_not_of(kWhite);
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        auto end = line.find_first_of(kWhite);
        word = line.substr(0, end);
        line.remove_prefix(word.size());
    }
    return {words[0], words[1]};
}

SignInOutcome decide_request_line(std::string_view line, std::string_view expected_state) {
    if (line.size() >= kCallbackLineLimit) return make_unusable_failure("the callback request is too large");
    auto [method, target] = first_two_words(line);
    if (method != "GET") return make_unusable_failure("the callback must be a GET request");
    if (target.empty()) return make_unusable_failure("the callback request had no target");
    auto url = resolve_callback_target(target);
    if (!url) return make_unusable_failure("the callback target is not a URL");
    return check_callback_url(*url, expected_state);
}

void set_timeout(int fd, int option, std::chrono::milliseconds limit) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(limit.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, option, &value, sizeof value);
}

enum class LineRead { Line, Nothing, Failed };

// Bytes up to and including the first line feed, at most kCallbackLineLimit of them.
LineRead read_request_line(int connection, std::string& line) {
    char buffer[8192];
    while (line.size() < kCallbackLineLimit) {
        ssize_t got = ::recv(connection, buffer, std::min(sizeof buffer, kCallbackLineLimit - line.size()), 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return LineRead::Failed;
        }
        if (got == 0) break;
        std::string_view chunk(buffer, static_cast<std::size_t>(got));
        auto feed = chunk.find('\n');
        if (feed != std::string_view::npos) {
            line.append(chunk.substr(0, feed + 1));
            return LineRead::Line;
        }
        line.append(chunk);
    }
    return line.empty() ? LineRead::Nothing : LineRead::Line;
}

void send_answer(int connection, const SignInOutcome& outcome) {
    std::string status = outcome ? "200 OK" : "400 Bad Request";
    std::string body = outcome ? "Callback received. Return to the terminal to finish signing in.\n"
                               : outcome.failure().message + "\n";
    std::string answer = fmt::format(
        "HTTP/1.1 {}\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\nConnection: "
        "close\r\n\r\n{}",
        status, body.size(), body);
    std::string_view rest = answer;
    while (!rest.empty()) {
        ssize_t sent = ::send(connection, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return;
        rest.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Closing with request headers still unread would reset the connection, and the browser
// could lose the answer: say we are done, then let the rest of the request drain away.
void close_gracefully(platform::Fd connection) {
    ::shutdown(connection.get(), SHUT_WR);
    char buffer[4096];
    for (std::size_t drained = 0; drained < 65536;) {
        ssize_t got = ::recv(connection.get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        drained += static_cast<std::size_t>(got);
    }
}

}  // namespace

Result<platform::Fd> bind_callback_listener(std::uint16_t port) {
    auto failure = [](int error) {
        return make_unusable_failure(fmt::format(
            "could not listen on {}: {}; finish any other sign-in using that registered callback and retry",
            kRedirectUri, platform::system_error_text(error)));
    };
    platform::Fd listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener.valid()) return failure(errno);
    int on = 1;
    if (::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) return failure(errno);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return failure(errno);
    if (::listen(listener.get(), 16) != 0) return failure(errno);
    return listener;
}

std::uint16_t bound_port(int listener) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

void serve_sign_in_callback(platform::Fd listener, const std::string& expected_state, const OutcomeSender& sender,
                            const ListenerSettings& settings) {
    for (;;) {
        int accepted = ::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;
        }
        platform::Fd connection(accepted);
        set_timeout(connection.get(), SO_RCVTIMEO, settings.read_timeout);
        set_timeout(connection.get(), SO_SNDTIMEO, settings.read_timeout);
        std::string line;
        LineRead read = read_request_line(connection.get(), line);
        // Not a request at all: the connection goes and the listener stays for the browser.
        if (read != LineRead::Line) continue;
        if (!is_utf8(line)) return;

        SignInOutcome outcome = decide_request_line(line, expected_state);
        send_answer(connection.get(), outcome);
        sender.post(std::move(outcome));
        close_gracefully(std::move(connection));
        return;
    }
}

namespace {

enum class PasteRead { Line, End };

// One line of standard input without its line feed. A line longer than the cap keeps only
// its start and is marked oversized; the rest is read and dropped.
class LineReader {
public:
    explicit LineReader(platform::InputStream& in) : in_(in) {}

    PasteRead next(std::string& line, bool& oversized) {
        line.clear();
        oversized = false;
        for (;;) {
            auto feed = std::string_view(buffer_).substr(offset_).find('\n');
            if (feed != std::string_view::npos) {
                take(feed, line, oversized);
                offset_ += feed + 1;
                return PasteRead::Line;
            }
            take(buffer_.size() - offset_, line, oversized);
            buffer_.clear();
            offset_ = 0;
            if (ended_) return line.empty() && !oversized ? PasteRead::End : PasteRead::Line;
            char chunk[4096];
            long got = in_.read(chunk, sizeof chunk);
            if (got < 0) return PasteRead::End;
            if (got == 0) {
                ended_ = true;
                continue;
            }
            buffer_.assign(chunk, static_cast<std::size_t>(got));
        }
    }

private:
    void take(std::size_t count, std::string& line, bool& oversized) {
        std::size_t room = kPasteLineCap - std::min(kPasteLineCap, line.size());
        if (count > room) oversized = true;
        line.append(buffer_, offset_, std::min(count, room));
    }

    platform::InputStream& in_;
    std::string buffer_;
    std::size_t offset_ = 0;
    bool ended_ = false;
};

SignInOutcome decide_pasted_line(std::string_view text, bool oversized, std::string_view expected_state) {
    if (oversized || text.size() >= kCallbackLineLimit) return make_unusable_failure("the callback URL is too large");
    auto url = parse_absolute_url(text);
    if (!url) return make_unusable_failure("that is not a callback URL");
    return check_callback_url(*url, expected_state);
}

}  // namespace

void read_pasted_callback(platform::InputStream& in, platform::OutputStream& err,
                          const std::string& expected_state, const OutcomeSender& sender) {
    LineReader reader(in);
    std::string line;
    bool oversized = false;
    while (reader.next(line, oversized) == PasteRead::Line) {
        // The sign-in is over; its streams may already be gone with it.
        if (sender.receiver_gone()) return;
        if (!oversized && !is_utf8(line)) return;
        std::string_view text = line;
        if (text.ends_with('\n')) text.remove_suffix(1);
        if (text.ends_with('\r')) text.remove_suffix(1);
        text = trim(text);
        if (text.empty() && !oversized) continue;
        SignInOutcome outcome = decide_pasted_line(text, oversized, expected_state);
        if (outcome) {
            sender.post(std::move(outcome));
            return;
        }
        err.write(fmt::format("\n{}\nPaste the complete 127.0.0.1 callback URL.\nCallback URL > \n",
                              outcome.failure().display()));
    }
}

}  // namespace harbrix::oauth
