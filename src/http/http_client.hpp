#pragma once
// The program's one HTTP client: HTTP/1.1 over libcurl with TLS verified against the system's
// certificate store, a total time limit per request, no redirects, no headers of its own, and
// every answer body read within a limit.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace harbrix::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method = "GET";
    // The URL without its query; the query pairs are form-encoded and appended.
    std::string url;
    std::vector<std::pair<std::string, std::string>> query;
    // Sent in this order, after the few curl writes itself (Host, and Content-Length for a
    // body). Values holding CR, LF or NUL are refused before anything is sent.
    Headers headers;
    // A request body. A POST, PUT or PATCH without one sends Content-Length: 0.
    std::optional<std::string> body;
    // Set when the body carries a secret (a refresh token, a code, a password). Such a request,
    // like any with an Authorization header, is only sent over https or to a loopback host.
    bool carries_credentials = false;
};

struct Response {
    std::uint16_t status = 0;
    // The final answer's header fields as received, names as sent by the server.
    Headers headers;
    std::string body;

    // The first value of that header (name compared without case).
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
};

enum class ErrorKind {
    Refused,       // the request could not be sent safely (see message); nothing was sent
    SendFailed,    // nothing, or no answer head, came back
    ProxyRefused,  // the proxy on the way refused the tunnel (see message); nothing reached the API
    ReadFailed,    // the answer head came back but its body could not be read to the end
    BodyTooLarge,  // the body grew past the limit
    TimedOut,      // the total time limit ran out
};

struct Error {
    ErrorKind kind;
    // The transport's own words, without the request URL.
    std::string message;
    // Whether the head of the final answer had arrived when it failed, and its status.
    bool answer_started = false;
    std::uint16_t status = 0;
    // Set only where no byte of the request can have left this machine: its connection, to the
    // API or to the proxy on the way, was never made (a name that did not resolve, a connection
    // refused, a TLS handshake that failed) and nothing of any request was written.
    bool never_sent = false;
};

using Outcome = std::variant<Response, Error>;

// The most the header lines of one answer may take in all, interim answers and trailers
// included: far above any real head, so that only a server sending header lines without end
// reaches it, and then the transfer fails instead of growing without bound.
inline constexpr std::size_t kAnswerHeadLimit = 256 * 1024;

struct Settings {
    std::chrono::milliseconds timeout{30000};
};

class Client {
public:
    explicit Client(Settings settings = {});
    ~Client();
    Client(Client&&) noexcept;
    Client& operator=(Client&&) noexcept;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Sends the request and reads at most `body_limit` bytes of the answer body, whatever the
    // status. A body of exactly `body_limit` bytes is read; one byte more is BodyTooLarge.
    Outcome send(const Request& request, std::size_t body_limit) const;

    // Like send for a 2xx answer; the body of any other answer is cut after `error_keep`
    // bytes without failing, and nothing after the cut is read: an error body is only ever
    // shown in part.
    Outcome send_reading_errors_briefly(const Request& request, std::size_t body_limit,
                                        std::size_t error_keep) const;

    [[nodiscard]] const Settings& settings() const { return settings_; }

private:
    Outcome perform(const Request& request, std::size_t limit,
                    std::optional<std::size_t> error_keep) const;

    Settings settings_;
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

// Once per process, before any thread starts: initialises the transport's global state.
// Harmless to call again.
void global_init();

// application/x-www-form-urlencoded: space as "+"; letters, digits and "*-._" unchanged;
// every other byte as %XX in upper case.
std::string form_encode(std::string_view text);
std::string form_encode_pairs(const std::vector<std::pair<std::string, std::string>>& pairs);


// True when the text is safe as a header value: no CR, LF or NUL.
bool is_valid_header_value(std::string_view value);

}  // namespace harbrix::http
