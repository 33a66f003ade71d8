#include "oauth/callback_listener.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "oauth/callback_url.hpp"
#include "output/failure_text.hpp"
#include "output/terminal_text.hpp"
#include "output/text.hpp"
#include "platform/file_steps.hpp"
#include "platform/loopback.hpp"
#include "platform/private_files.hpp"

namespace harbrix::oauth {
namespace oauth_callback_listener {
namespace {

// What a pasted line may grow to before the rest of it is dropped unread.
constexpr std::size_t kPasteLineCap = 8 * 1024 * 1024;


// The first two white-space-separated words of the request line: the method and the target.
struct RequestWords {
    std::string_view method;
    std::string_view target;
};

RequestWords first_two_words(std::string_view line) {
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

// The path of a request target's part before its query and fragment, resolved against the
// redirect address; nothing when it names none. A target whose scheme or authority does not
// parse still names the path written after them: a request for the callback is then refused by
// the callback's own rules rather than passed over as another's.
std::optional<std::string> target_path(std::string_view written) {
    if (auto url = resolve_callback_target(written)) return url->path;
    // Only a target with a scheme or an authority of its own fails to resolve.
    if (!written.starts_with("//")) written.remove_prefix(std::min(written.find(':') + 1, written.size()));
    if (written.starts_with("//")) {
        auto slash = written.find('/', 2);
        if (slash == std::string_view::npos) return std::nullopt;
        written.remove_prefix(slash);
    }
    if (!written.starts_with('/')) return std::nullopt;
    auto url = resolve_callback_target(written);
    if (!url) return std::nullopt;
    return url->path;
}

// An HTTP method is a token: visible ASCII without the separators.
bool is_method_token(std::string_view word) {
    constexpr std::string_view kSeparators = "\"(),/:;<=>?@[\\]{}";
    return !word.empty() && std::ranges::all_of(word, [kSeparators](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f && kSeparators.find(c) == std::string_view::npos;
    });
}

// What a complete request line, or one cut at the cap, asks for.
struct RequestLine {
    RequestWords words;
    // A target whose path can be told; a target cut at the cap before its query or fragment
    // began may go on to any path, and is none.
    bool has_target = false;
    std::optional<std::string> path;
};

RequestLine read_request_line(std::string_view line) {
    RequestLine request{.words = first_two_words(line)};
    std::string_view target = request.words.target;
    auto path_end = target.find_first_of("?#");
    bool cut = line.size() >= kCallbackLineLimit && !line.ends_with('\n') &&
               target.data() + target.size() == line.data() + line.size();
    request.has_target = !target.empty() && !(cut && path_end == std::string_view::npos);
    if (request.has_target) request.path = target_path(target.substr(0, path_end));
    return request;
}

// The outcome of a request for the callback path. The line is whole unless it reached the cap.
SignInOutcome decide_callback_request(std::string_view line, const RequestWords& words,
                                      std::string_view expected_state) {
    if (line.size() >= kCallbackLineLimit) return make_unusable_failure("the callback request is too large");
    if (words.method != "GET") return make_unusable_failure("the callback must be a GET request");
    auto url = resolve_callback_target(words.target);
    if (!url) return make_unusable_failure("the callback target is not a URL");
    return check_callback_url(*url, expected_state);
}

using ListenerClock = std::chrono::steady_clock;

// What a connection answered 404 may still send before it is closed.
constexpr std::size_t kDrainCap = 65536;

struct HeldConnection {
    platform::Fd connection;
    ListenerClock::time_point deadline;
    std::string line;
    // Answered 404: what it still sends is read and dropped until it ends, so that closing
    // does not reset it before the answer is read.
    bool answered = false;
    std::size_t drained = 0;
    bool done = false;
};

enum class LineProgress { Waiting, Gone, Line };

// Takes what has arrived, keeping bytes up to and including the first line feed, at most
// kCallbackLineLimit of them.
LineProgress read_held_line(HeldConnection& held) {
    char buffer[8192];
    long got = platform::receive_available(held.connection, buffer,
                                           std::min(sizeof buffer, kCallbackLineLimit - held.line.size()));
    if (got == platform::kNothingToReceive) return LineProgress::Waiting;
    if (got < 0) return LineProgress::Gone;
    if (got == 0) return held.line.empty() ? LineProgress::Gone : LineProgress::Line;
    std::string_view chunk(buffer, static_cast<std::size_t>(got));
    auto feed = chunk.find('\n');
    if (feed != std::string_view::npos) {
        held.line.append(chunk.substr(0, feed + 1));
        return LineProgress::Line;
    }
    held.line.append(chunk);
    return held.line.size() >= kCallbackLineLimit ? LineProgress::Line : LineProgress::Waiting;
}

void drain_answered(HeldConnection& held) {
    char buffer[4096];
    long got = platform::receive_available(held.connection, buffer, sizeof buffer);
    if (got == platform::kNothingToReceive) return;
    if (got <= 0) {
        held.done = true;
        return;
    }
    held.drained += static_cast<std::size_t>(got);
    if (held.drained >= kDrainCap) held.done = true;
}

void answer_not_found(HeldConnection& held) {
    constexpr std::string_view kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // A fresh connection takes these few bytes at once; one that does not is not waited for.
    if (!platform::send_without_waiting(held.connection, kNotFound)) {
        held.done = true;
        return;
    }
    platform::finish_sending(held.connection);
    held.answered = true;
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
}  // namespace oauth_callback_listener

Result<platform::Fd> bind_callback_listener(std::uint16_t port) {
    int error = 0;
    platform::Fd listener = platform::listen_on_loopback(port, error);
    if (listener.valid()) return listener;
    return make_unusable_failure(failure_format(
        "could not listen on {}: {}; finish any other sign-in using that registered callback and retry",
        kRedirectUri, platform::system_error_text(error)));
}

std::uint16_t bound_port(const platform::Fd& listener) { return platform::loopback_port(listener); }

void serve_sign_in_callback(platform::Fd listener, const std::string& expected_state, const OutcomeSender& sender,
                            const ListenerSettings& settings) {
    using namespace oauth_callback_listener;
    // Every connection is read as it becomes readable, so one that sends nothing never holds up
    // another; the listener is only ever asked for a connection it already has.
    platform::stop_blocking_on_accept(listener);
    std::vector<HeldConnection> held;
    std::vector<platform::ReadWatch> watched;
    for (;;) {
        auto now = ListenerClock::now();
        std::erase_if(held, [now](const HeldConnection& one) { return one.done || one.deadline <= now; });
        // Without a connection there is no deadline to keep; the wait is only ever renewed.
        auto wait = std::chrono::milliseconds(std::chrono::hours(1));
        for (const HeldConnection& one : held) {
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(one.deadline - now));
        }
        watched.assign(1, platform::ReadWatch{.fd = listener.get()});
        for (const HeldConnection& one : held) watched.push_back(platform::ReadWatch{.fd = one.connection.get()});
        if (!platform::wait_until_readable(watched, wait)) return;

        for (std::size_t index = 0; index < held.size(); ++index) {
            HeldConnection& one = held[index];
            if (!watched[index + 1].ready) continue;
            if (one.answered) {
                drain_answered(one);
                continue;
            }
            LineProgress progress = read_held_line(one);
            // Not a request at all: the connection goes and the listener stays for the browser.
            if (progress == LineProgress::Gone) one.done = true;
            if (progress != LineProgress::Line) continue;

            // A browser asks for its icon, a program may probe the port with any method, a
            // browser trying https sends a TLS hello: only the callback decides. What reads as a
            // request is told there is nothing else here; what does not is dropped unanswered.
            RequestLine request = read_request_line(one.line);
            if (request.path != "/callback") {
                if (request.has_target && is_method_token(request.words.method)) {
                    answer_not_found(one);
                } else {
                    one.done = true;
                }
                continue;
            }
            if (!utf8::is_valid(one.line)) return;
            SignInOutcome outcome = decide_callback_request(one.line, request.words, expected_state);
            // The deciding connection is answered as a one-request server would: waiting, but
            // not for longer than a request line may take.
            platform::set_connection_timeouts(one.connection, settings.line_deadline);
            send_answer(one.connection, outcome);
            sender.post(std::move(outcome));
            // Closing with request headers still unread would reset the connection, and the
            // browser could lose the answer.
            platform::finish_sending_and_drain(std::move(one.connection), kDrainCap);
            return;
        }

        if (watched[0].ready) {
            bool listener_failed = false;
            platform::Fd connection = platform::accept_waiting_connection(listener, listener_failed);
            if (listener_failed) return;
            if (!connection.valid()) continue;
            // Held in the order accepted, so the front is the one held longest.
            if (held.size() >= std::max<std::size_t>(settings.held_connection_cap, 1)) held.erase(held.begin());
            held.push_back(HeldConnection{.connection = std::move(connection),
                                          .deadline = ListenerClock::now() + settings.line_deadline});
        }
    }
}

namespace oauth_callback_listener {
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
}  // namespace oauth_callback_listener

void read_pasted_callback(platform::InputStream& in, platform::OutputStream& err,
                          const std::string& expected_state, const OutcomeSender& sender) {
    using namespace oauth_callback_listener;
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
        show_text(err, text::format("\n{}\nPaste the complete 127.0.0.1 callback URL.\nCallback URL > \n",
                                    failure_display_text(outcome.failure())));
    }
}

}  // namespace harbrix::oauth
