#include "http/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <new>

#include "core/percent_encoding.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "http/availability.hpp"
#include "http/curl_library.hpp"
#include "http/stream.hpp"
#include "http/transfer.hpp"
#include "http/upload.hpp"
#include "http/url.hpp"
#include "platform/io.hpp"
#include "platform/terminal.hpp"

namespace harbrix::http {
namespace http_client {
namespace {

// A header line without blanks before it, or blanks and its line end after it.
std::string_view trim(std::string_view text) {
    return trim_trailing(trim_leading(text, " \t"), " \t\r\n");
}

// What the callbacks gather during one transfer.
struct Transfer {
    std::size_t limit = 0;
    std::optional<std::size_t> error_keep;
    const ChunkSink* sink = nullptr;  // set for a streamed transfer
    bool stopped = false;             // the sink, or a non-2xx answer, ended a stream
    std::uint16_t status = 0;
    bool head_complete = false;
    bool too_large = false;
    bool cut = false;
    // Every header line of the transfer counts, interim answers' and trailers' too: libcurl
    // bounds each line but not how many come.
    std::size_t head_bytes = 0;
    bool head_too_large = false;
    // An exception of ours must not unwind through libcurl's C frames: a callback catches it,
    // keeps it here and stops the transfer, and the failure is worded once curl has returned.
    std::exception_ptr callback_failure;
    Headers headers;
    std::string body;
};

void take_header_line(Transfer* transfer, std::string_view line) {
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim (1xx) answer's headers are forgotten.
        transfer->headers.clear();
        transfer->head_complete = false;
        auto space = line.find(' ');
        transfer->status = 0;
        if (space != std::string_view::npos) {
            for (std::size_t i = space + 1; i < line.size() && i < space + 4; ++i) {
                if (!std::isdigit(static_cast<unsigned char>(line[i]))) break;
                transfer->status = static_cast<std::uint16_t>(transfer->status * 10 + (line[i] - '0'));
            }
        }
    } else if (trim(line).empty()) {
        if (transfer->status >= 200) transfer->head_complete = true;
    } else {
        auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            transfer->headers.emplace_back(std::string(line.substr(0, colon)),
                                           std::string(trim(line.substr(colon + 1))));
        }
    }
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t length = size * count;
    if (length > kAnswerHeadLimit - transfer->head_bytes) {
        transfer->head_too_large = true;
        return 0;  // stops the transfer
    }
    transfer->head_bytes += length;
    try {
        take_header_line(transfer, std::string_view(data, length));
    } catch (...) {
        transfer->callback_failure = std::current_exception();
        return 0;  // stops the transfer
    }
    return length;
}

std::size_t take_body_chunk(Transfer* transfer, char* data, std::size_t length) {
    bool success = transfer->status >= 200 && transfer->status <= 299;
    if (transfer->sink != nullptr) {
        if (!success || (*transfer->sink)(std::string_view(data, length)) == Chunk::Stop) {
            transfer->stopped = true;
            return 0;  // stops the transfer
        }
        return length;
    }
    if (!success && transfer->error_keep) {
        std::size_t keep = *transfer->error_keep;
        if (length > keep - std::min(keep, transfer->body.size())) {
            transfer->body.append(data, keep - std::min(keep, transfer->body.size()));
            transfer->cut = true;
            return 0;  // stops the transfer
        }
    } else if (length > transfer->limit - transfer->body.size()) {
        transfer->too_large = true;
        transfer->body.clear();
        transfer->body.shrink_to_fit();
        return 0;  // stops the transfer
    }
    transfer->body.append(data, length);
    return length;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto* transfer = static_cast<Transfer*>(user);
    try {
        return take_body_chunk(transfer, data, size * count);
    } catch (...) {
        transfer->callback_failure = std::current_exception();
        return 0;  // stops the transfer
    }
}

// Hands the streamed body to the transport, never more than its stated length; a source that
// fails or ends early stops the transfer instead of leaving the server waiting for the rest.
struct Upload {
    BodySource* source = nullptr;
    std::uint64_t left = 0;
    std::optional<std::string> failure;
    std::exception_ptr thrown;
};

std::size_t take_upload_chunk(Upload* upload, char* buffer, std::size_t size, std::size_t count) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size * count, upload->left));
    if (want == 0) return 0;
    auto got = upload->source->read(buffer, want);
    if (!got) {
        upload->failure = upload->source->failure();
        return CURL_READFUNC_ABORT;
    }
    if (*got == 0) {
        upload->failure = "the body ended before its stated length";
        return CURL_READFUNC_ABORT;
    }
    upload->left -= *got;
    return *got;
}

std::size_t on_upload(char* buffer, std::size_t size, std::size_t count, void* user) noexcept {
    auto* upload = static_cast<Upload*>(user);
    try {
        return take_upload_chunk(upload, buffer, size, count);
    } catch (...) {
        upload->thrown = std::current_exception();
        return CURL_READFUNC_ABORT;
    }
}

// What a callback's exception says, once libcurl has returned and it may be rethrown.
std::string callback_failure_text(const std::exception_ptr& thrown) {
    try {
        std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "the transfer failed inside this program";
    }
}

// Every occurrence of `needle` in `text` replaced by `by`.
std::string replaced(std::string text, std::string_view needle, std::string_view by) {
    if (needle.empty()) return text;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + by.size())) {
        text.replace(at, needle.size(), by);
    }
    return text;
}

// Removes every occurrence of `needle` from `text`.
std::string without(std::string text, std::string_view needle) { return replaced(std::move(text), needle, ""); }

// The proxy the environment names for a request, read by the transport itself: libcurl would
// show the value it read, user information and all, in the text of a proxy it cannot use.
struct EnvironmentProxy {
    std::string variable;  // the variable that names it, as spelt
    std::string value;     // as the environment gives it
    // What libcurl is handed as the proxy: the value without its user information, which goes
    // as the proxy's login instead; the value itself when it holds none; kUnusableProxy when it
    // cannot be used.
    std::string handed;
    // Why the value cannot be used as a proxy: libcurl cannot read it as a URL, or its login does
    // not decode. Then the transfer fails saying so, unless no_proxy exempts the host.
    std::optional<std::string> unreadable;
};

// Handed to libcurl for a proxy value that cannot be used: a lone DEL, which its URL parser
// refuses, so libcurl fails the transfer for want of a proxy it can read. Some values it
// would read and pass by (one whose login does not decode sends the request straight to the
// host), so what it meets is never the value itself. no_proxy still applies before it, as for
// any proxy it is handed.
constexpr const char* kUnusableProxy = "\x7f";

// libcurl's own rule: "<scheme>_proxy", then its upper-case form except for plain http, then
// all_proxy and ALL_PROXY; the first one set and not empty wins.
std::optional<EnvironmentProxy> environment_proxy(std::string_view url) {
    auto target = parse_url(url);
    std::string scheme = target ? target->scheme : "https";
    std::vector<std::string> names{scheme + "_proxy"};
    if (scheme != "http") names.push_back(ascii_uppercase(names.front()));
    names.emplace_back("all_proxy");
    names.emplace_back("ALL_PROXY");
    const platform::ProcessEnvironment environment;
    for (auto& name : names) {
        auto value = environment.get(name);
        if (value && !value->empty()) return EnvironmentProxy{std::move(name), *value, *value, std::nullopt};
    }
    return std::nullopt;
}

// The proxy as every message shows it: as the environment gave it, without user information,
// and with its control characters as escapes, so that a line break in the value cannot end the
// message's line.
std::string shown_proxy(const EnvironmentProxy& proxy) { return utf8::escape_controls(redact_url(proxy.value)); }

// Hands the environment's proxy to the handle, its user information as the proxy's login.
// no_proxy stays libcurl's to apply: it reads it for a proxy it is handed as for one it finds.
std::optional<EnvironmentProxy> hand_environment_proxy(const detail::CurlLibrary& curl, CURL* easy,
                                                       std::string_view url) {
    auto proxy = environment_proxy(url);
    if (!proxy) return std::nullopt;
    auto read = read_proxy_url(proxy->value);
    if (auto* why = std::get_if<std::string>(&read)) {
        proxy->unreadable = std::move(*why);
        proxy->handed = kUnusableProxy;
    } else {
        auto& readable = std::get<ProxyUrl>(read);
        proxy->handed = std::move(readable.url);
        if (readable.login) {
            curl.easy_setopt(easy, CURLOPT_PROXYUSERNAME, readable.login->user.c_str());
            curl.easy_setopt(easy, CURLOPT_PROXYPASSWORD, readable.login->password.c_str());
        }
    }
    curl.easy_setopt(easy, CURLOPT_PROXY, proxy->handed.c_str());
    return proxy;
}

// The library's words on a failed transfer, the proxy in them shown only as every message
// shows it; a proxy that cannot be used is named by its variable and shown form instead.
std::string proxy_failure_text(const EnvironmentProxy& proxy, CURLcode code, std::string message) {
    if (proxy.unreadable) {
        if (code == CURLE_COULDNT_RESOLVE_PROXY) {
            return "the proxy " + shown_proxy(proxy) + " in " + proxy.variable + " cannot be used: " +
                   *proxy.unreadable;
        }
        // libcurl never read the value, so its words on a host no_proxy exempts cannot hold it.
        return message;
    }
    return replaced(std::move(message), proxy.handed, shown_proxy(proxy));
}

struct HeaderList {
    const detail::CurlLibrary& curl;
    curl_slist* list = nullptr;
    ~HeaderList() { curl.slist_free_all(list); }
    bool add(const std::string& line) {
        curl_slist* next = curl.slist_append(list, line.c_str());
        if (next == nullptr) return false;
        list = next;
        return true;
    }
};

// Why the request must not leave this process, if it must not. Checked here, below every
// caller, so that no code path can put a line break into a header or a credential onto the
// network in the clear.
std::optional<std::string> refusal_of(const Request& request) {
    bool carries_credentials = request.carries_credentials || has_user_credentials(request.url);
    for (const auto& [name, value] : request.headers) {
        if (!is_valid_header_value(value) || !is_valid_header_value(name) ||
            name.find(':') != std::string::npos) {
            return "the request carries a header value with a line break or NUL";
        }
        carries_credentials = carries_credentials || equals_ignoring_ascii_case(name, "authorization");
    }
    if (carries_credentials && !may_carry_credentials(request.url)) {
        return "credentials are only sent over https or plain http to this machine";
    }
    return std::nullopt;
}

// The longest a transfer that watches the terminal waits before it looks again, as libcurl's
// own loop does; a key typed wakes it at once.
constexpr std::chrono::milliseconds kLongestTransferWait{1000};

// The result libcurl gave the finished transfer on `easy`.
CURLcode finished_result(const detail::CurlLibrary& curl, CURLM* multi, CURL* easy) {
    int left = 0;
    CURLcode result = CURLE_FAILED_INIT;
    while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    return result;
}

CURLcode multi_failure(CURLMcode code) {
    return code == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
}

// Runs the transfer. While a screen holds the terminal it runs on `multi`, whose wait watches the
// terminal besides the transfer's sockets, and is given up (`abandoned`) once a key typed ends
// the screen, before anything is sent when such a key is waiting already. Otherwise as
// curl_easy_perform runs it.
CURLcode run_transfer(const detail::CurlLibrary& curl, CURL* easy, CURLM*& multi, bool& abandoned) {
    platform::TypedKeysWatch keys;
    if (keys.descriptor() < 0) return curl.easy_perform(easy);
    if (keys.stop_asked()) {
        abandoned = true;
        return CURLE_ABORTED_BY_CALLBACK;
    }
    if (multi == nullptr) multi = curl.multi_init();
    if (multi == nullptr) return CURLE_OUT_OF_MEMORY;
    if (CURLMcode added = curl.multi_add_handle(multi, easy); added != CURLM_OK) return multi_failure(added);
    CURLcode result = CURLE_FAILED_INIT;
    for (;;) {
        int running = 0;
        if (CURLMcode performed = curl.multi_perform(multi, &running); performed != CURLM_OK) {
            result = multi_failure(performed);
            break;
        }
        if (running == 0) {
            result = finished_result(curl, multi, easy);
            break;
        }
        curl_waitfd terminal{keys.descriptor(), CURL_WAIT_POLLIN, 0};
        const auto wait = keys.next_look(kLongestTransferWait);
        if (CURLMcode polled = curl.multi_poll(multi, &terminal, 1, static_cast<int>(wait.count()), nullptr);
            polled != CURLM_OK) {
            result = multi_failure(polled);
            break;
        }
        if (keys.stop_asked()) {
            abandoned = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    curl.multi_remove_handle(multi, easy);
    return result;
}

// Whether the transfer that failed with `code` certainly sent nothing: libcurl gave it up while
// it made the connection (resolving a name, connecting to the host or its proxy, the TLS
// handshake, or the time limit running out meanwhile), it never came to the point where the
// request goes out (no pretransfer time), and it counts no byte of any request written (a
// reused connection lost after the request went out, and then a new one refused, counts the
// bytes of the first).
bool never_sent(const detail::CurlLibrary& curl, CURL* easy, CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            break;
        default:
            return false;
    }
    curl_off_t pretransfer = -1;
    long request_bytes = -1;
    return curl.easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer) == CURLE_OK &&
           pretransfer == 0 &&
           curl.easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &request_bytes) == CURLE_OK &&
           request_bytes == 0;
}

Error unloadable() { return Error{ErrorKind::SendFailed, detail::curl_library_failure(), false}; }

// A handle of its own for one streamed transfer.
struct EasyHandle {
    explicit EasyHandle(const detail::CurlLibrary& library) : curl(library), easy(curl.easy_init()) {}
    ~EasyHandle() {
        if (easy != nullptr) curl.easy_cleanup(easy);
        if (multi != nullptr) curl.multi_cleanup(multi);
    }
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;

    const detail::CurlLibrary& curl;
    CURL* easy;
    CURLM* multi = nullptr;
};

// A streamed transfer on a handle of its own, refused before anything is opened when the request
// may not be sent.
Outcome transfer_on_own_handle(const Request& request, const detail::TransferMode& mode) {
    if (auto refusal = refusal_of(request)) return Error{ErrorKind::Refused, std::move(*refusal), false};
    const detail::CurlLibrary* curl = detail::curl_library();
    if (curl == nullptr) return unloadable();
    EasyHandle easy{*curl};
    if (easy.easy == nullptr) return Error{ErrorKind::SendFailed, "the HTTP client could not be initialised", false};
    return detail::perform_transfer(easy.easy, easy.multi, request, mode);
}

}  // namespace
}  // namespace http_client

struct Client::Handle {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    ~Handle() {
        if (easy != nullptr) detail::curl_library()->easy_cleanup(easy);
        if (multi != nullptr) detail::curl_library()->multi_cleanup(multi);
    }
};

void global_init() { detail::curl_library(); }

std::optional<std::string> transport_failure() {
    if (detail::curl_library() != nullptr) return std::nullopt;
    return detail::curl_library_failure();
}

// libcurl is opened at the first request, not here: a command may build its client and
// still refuse before it sends anything.
Client::Client(Settings settings) : settings_(settings), handle_(std::make_unique<Handle>()) {}
Client::~Client() = default;
Client::Client(Client&&) noexcept = default;
Client& Client::operator=(Client&&) noexcept = default;

std::optional<std::string> Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equals_ignoring_ascii_case(key, name)) return value;
    }
    return std::nullopt;
}

Outcome Client::send(const Request& request, std::size_t body_limit) const {
    return perform(request, body_limit, std::nullopt);
}

Outcome Client::send_reading_errors_briefly(const Request& request, std::size_t body_limit,
                                            std::size_t error_keep) const {
    return perform(request, body_limit, error_keep);
}

Outcome Client::perform(const Request& request, std::size_t limit,
                        std::optional<std::size_t> error_keep) const {
    using namespace http_client;
    if (auto refusal = refusal_of(request)) return Error{ErrorKind::Refused, std::move(*refusal), false};
    const detail::CurlLibrary* curl = detail::curl_library();
    if (curl == nullptr) return unloadable();
    if (handle_->easy == nullptr) {
        handle_->easy = curl->easy_init();
        if (handle_->easy == nullptr) {
            return Error{ErrorKind::SendFailed, "the HTTP client could not be initialised", false};
        }
    } else {
        // Keeps live connections for the next request of the same command.
        curl->easy_reset(handle_->easy);
    }
    return detail::perform_transfer(handle_->easy, handle_->multi, request,
                                    detail::TransferMode{.limit = limit,
                                                         .error_keep = error_keep,
                                                         .timeout = settings_.timeout});
}

Outcome stream(const Request& request, const StreamLimits& limits, const ChunkSink& sink) {
    using namespace http_client;
    return transfer_on_own_handle(request, detail::TransferMode{.stream = &limits, .sink = &sink});
}

Outcome send_upload(const Request& request, BodySource& body, const StreamLimits& limits,
                    std::size_t body_limit, std::size_t error_keep) {
    using namespace http_client;
    return transfer_on_own_handle(request, detail::TransferMode{.limit = body_limit,
                                                                .error_keep = error_keep,
                                                                .stream = &limits,
                                                                .upload = &body});
}

namespace detail {

Outcome perform_transfer(CURL* easy, CURLM*& multi, const Request& request, const TransferMode& mode) {
    using namespace http_client;
    const std::size_t limit = mode.limit;
    // Every caller has opened the library to get its handle.
    const CurlLibrary& curl = *curl_library();

    std::string url = request.url;
    if (!request.query.empty()) {
        url += (url.find('?') == std::string::npos ? "?" : "&");
        url += form_encode_pairs(request.query);
    }

    Transfer transfer;
    transfer.limit = limit;
    transfer.error_keep = mode.error_keep;
    transfer.sink = mode.sink;
    char error_text[CURL_ERROR_SIZE] = {};

    HeaderList headers{curl};
    bool has_content_type = false;
    // curl would add Accept: */* and Expect: 100-continue of its own.
    bool ok = headers.add("Accept:") && headers.add("Expect:");
    for (const auto& [name, value] : request.headers) {
        has_content_type = has_content_type || equals_ignoring_ascii_case(name, "content-type");
        ok = ok && headers.add(value.empty() ? name + ";" : name + ": " + value);
    }
    const bool sends_body = request.body.has_value() || mode.upload != nullptr || request.method == "POST" ||
                            request.method == "PUT" || request.method == "PATCH";
    if (sends_body && !has_content_type) {
        // A bodiless POST would otherwise claim a form body.
        ok = ok && headers.add("Content-Type:");
    }
    if (!ok) {
        return Error{ErrorKind::SendFailed, "out of memory", false};
    }

    curl.easy_setopt(easy, CURLOPT_URL, url.c_str());
    // What is meant for this machine stays on it: a proxy named by the environment would carry
    // the request, and the credentials only a loopback host may receive in the clear, to wherever
    // it stands. Every other host keeps the environment's proxies as curl reads them.
    std::optional<EnvironmentProxy> proxy;
    if (auto target = parse_url(url); target && is_loopback_host(target->host)) {
        curl.easy_setopt(easy, CURLOPT_PROXY, "");
    } else {
        proxy = hand_environment_proxy(curl, easy, url);
    }
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl.easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // A proxy's answer to CONNECT is the proxy's, not the API's: kept from the header callback,
    // it would read as the answer's head. A refused tunnel is told apart after the transfer.
    curl.easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (mode.stream != nullptr) {
        const StreamLimits& limits = *mode.stream;
        curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
        curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.stall_bytes));
        curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall_time.count()));
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total.count()));
        // A body streamed into a file arrives in parts of this size, as curl's own tool takes
        // them: at libcurl's 16 KiB a gigabyte costs four times the reads and writes.
        if (mode.sink != nullptr) curl.easy_setopt(easy, CURLOPT_BUFFERSIZE, 102400L);
    } else {
        curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(mode.timeout.count()));
    }
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, error_text);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);

    static const std::string kEmpty;
    Upload upload;
    if (request.method == "GET" && !request.body) {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method == "POST") {
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
        } else {
            curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (mode.upload != nullptr) {
            upload.source = mode.upload;
            upload.left = mode.upload->length();
            curl.easy_setopt(easy, CURLOPT_READFUNCTION, on_upload);
            curl.easy_setopt(easy, CURLOPT_READDATA, &upload);
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload.left));
        } else if (sends_body) {
            const std::string& body = request.body ? *request.body : kEmpty;
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl.easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        }
    }

    bool abandoned = false;
    CURLcode code = run_transfer(curl, easy, multi, abandoned);
    const std::uint16_t status_seen = transfer.head_complete ? transfer.status : 0;
    if (abandoned) {
        return Error{transfer.head_complete ? ErrorKind::ReadFailed : ErrorKind::SendFailed,
                     "stopped by a key typed on the terminal", transfer.head_complete, status_seen};
    }
    if (transfer.head_too_large) {
        return Error{transfer.head_complete ? ErrorKind::ReadFailed : ErrorKind::SendFailed,
                     "the answer head and trailers are larger than " + std::to_string(kAnswerHeadLimit) + " bytes",
                     transfer.head_complete, status_seen};
    }
    if (transfer.callback_failure || upload.thrown) {
        return Error{transfer.head_complete ? ErrorKind::ReadFailed : ErrorKind::SendFailed,
                     callback_failure_text(transfer.callback_failure ? transfer.callback_failure : upload.thrown),
                     transfer.head_complete, status_seen};
    }
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && (transfer.cut || transfer.stopped))) {
        if (!transfer.head_complete) {
            return Error{ErrorKind::SendFailed, "the answer ended before its head", false};
        }
        return Response{transfer.status, std::move(transfer.headers), std::move(transfer.body)};
    }
    if (transfer.too_large) {
        return Error{ErrorKind::BodyTooLarge,
                     "the answer body is larger than " + std::to_string(limit) + " bytes", true,
                     transfer.status};
    }
    long connect_code = 0;
    if (curl.easy_getinfo(easy, CURLINFO_HTTP_CONNECTCODE, &connect_code) == CURLE_OK && connect_code != 0 &&
        (connect_code < 200 || connect_code > 299)) {
        // Nothing reached the API: the proxy on the way answered for itself.
        return Error{ErrorKind::ProxyRefused,
                     "the proxy " + (proxy ? shown_proxy(*proxy) : "from the environment") +
                         " refused the tunnel with " + std::to_string(connect_code),
                     false, 0};
    }
    std::string message = upload.failure ? *upload.failure
                          : error_text[0] != '\0' ? std::string(error_text)
                                                  : std::string(curl.easy_strerror(code));
    message = without(without(std::move(message), url), request.url);
    if (proxy) message = proxy_failure_text(*proxy, code, std::move(message));
    std::uint16_t status = status_seen;
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return Error{ErrorKind::TimedOut, message, transfer.head_complete, status,
                     !transfer.head_complete && never_sent(curl, easy, code)};
    }
    return Error{transfer.head_complete ? ErrorKind::ReadFailed : ErrorKind::SendFailed, message,
                 transfer.head_complete, status,
                 !transfer.head_complete && never_sent(curl, easy, code)};
}

}  // namespace detail

std::string form_encode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    const auto left_alone = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
               c == '-' || c == '.' || c == '_';
    };
    append_percent_encoded(result, text, left_alone, SpaceAsPlus::Yes);
    return result;
}

std::string form_encode_pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string result;
    for (const auto& [name, value] : pairs) {
        if (!result.empty()) result.push_back('&');
        result += form_encode(name);
        result.push_back('=');
        result += form_encode(value);
    }
    return result;
}

bool is_valid_header_value(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace harbrix::http
