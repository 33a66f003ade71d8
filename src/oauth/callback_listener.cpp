#include "oauth/callback_listener.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "oauth/callback_url.hpp"
#include "output/terminal_text.hpp"
#include "platform/loopback.hpp"
#include "platform/private_files.hpp"

namespace harbrix::oauth {
namespace {

// What a pasted line may grow to before the rest of it is dropped unread.
constexpr std::size_t kPasteLineCap = 8 * 1024 * 1024;


// The first and second white-space-separated words of the request line.
std::pair<std::string_view, std::string_view> first_two_words(std::string_view line) {
    std::string_view words[2];
    for (auto& word : words) {
        auto start = line.find_first_not_of(kAsciiWhitespace);
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        auto end = line.find_first_of(kAsciiWhitespace);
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

enum class LineRead { Line, Nothing, Failed };

// Bytes up to and including the first line feed, at most kCallbackLineLimit of them.
LineRead read_request_line(const platform::Fd& connection, std::string& line) {
    char buffer[8192];
    while (line.size() < kCallbackLineLimit) {
        long got = platform::receive_some(connection, buffer, std::min(sizeof buffer, kCallbackLineLimit - line.size()));
        if (got < 0) return LineRead::Failed;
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

void send_answer(const platform::Fd& connection, const SignInOutcome& outcome) {
    std::string status = outcome ? "200 OK" : "400 Bad Request";
    std::string body = outcome ? "Callback received. Return to the terminal to finish signing in.\n"
                               : outcome.failure().message + "\n";
    std::string answer = fmt::format(
        "HTTP/1.1 {}\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\nConnection: "
        "close\r\n\r\n{}",
        status, body.size(), body);
    platform::send_all(connection, answer);
}

}  // namespace

Result<platform::Fd> bind_callback_listener(std::uint16_t port) {
    int error = 0;
    platform::Fd listener = platform::listen_on_loopback(port, error);
    if (listener.valid()) return listener;
    return make_unusable_failure(fmt::format(
        "could not listen on {}: {}; finish any other sign-in using that registered callback and retry",
        kRedirectUri, platform::system_error_text(error)));
}

std::uint16_t bound_port(const platform::Fd& listener) { return platform::loopback_port(listener); }

void serve_sign_in_callback(platform::Fd listener, const std::string& expected_state, const OutcomeSender& sender,
                            const ListenerSettings& settings) {
    for (;;) {
        platform::Fd connection = platform::accept_connection(listener);
        if (!connection.valid()) return;
        platform::set_connection_timeouts(connection, settings.read_timeout);
        std::string line;
        LineRead read = read_request_line(connection, line);
        // Not a request at all: the connection goes and the listener stays for the browser.
        if (read != LineRead::Line) continue;
        if (!utf8::is_valid(line)) return;

        SignInOutcome outcome = decide_request_line(line, expected_state);
        send_answer(connection, outcome);
        sender.post(std::move(outcome));
        // Closing with request headers still unread would reset the connection, and the
        // browser could lose the answer.
        platform::finish_sending_and_drain(std::move(connection), 65536);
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
        if (!oversized && !utf8::is_valid(line)) return;
        std::string_view text = line;
        if (text.ends_with('\n')) text.remove_suffix(1);
        if (text.ends_with('\r')) text.remove_suffix(1);
        text = trim_ascii_whitespace(text);
        if (text.empty() && !oversized) continue;
        SignInOutcome outcome = decide_pasted_line(text, oversized, expected_state);
        if (outcome) {
            sender.post(std::move(outcome));
            return;
        }
        write_text(err, fmt::format("\n{}\nPaste the complete 127.0.0.1 callback URL.\nCallback URL > \n",
                                    outcome.failure().display()));
    }
}

}  // namespace harbrix::oauth
