/*
 * Exercises the two ways a sign-in gets its callback, a loopback HTTP listener and a reader of
 * pasted URLs, checking both what the peer sees and what is posted on the sign-in channel. Served
 * runs the listener on its own thread; a test connects with plain sockets, compares the raw
 * answer, then calls outcome(), which waits for the post and joins the thread. paste() runs the
 * reader on the calling thread and gathers its prompts and any outcome. The first deciding
 * callback ends a listener, so table cases each start their own.
 */
#include "oauth/callback_listener.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

#include "support/test_context.hpp"

namespace harbrix::oauth {
namespace callback_listener_test {

using namespace std::chrono_literals;

// Listener and paste reader are both given this state, and a callback must carry exactly this text
// to yield its code.
constexpr std::string_view kState = "s-1";

// The returned descriptor owns the connection, so it stays open just as long as the caller keeps
// it. Tests hold a connection by storing the result and close it by dropping it.
platform::Fd connect_to(std::uint16_t port) {
    platform::Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The kernel completes the connection once the socket is listening, so this need not wait for
    // the thread to reach its accept. It is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A listener that never answers fails the test instead of hanging it.
    timeval limit{.tv_sec = 10, .tv_usec = 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return fd;
}

void send_text(int fd, std::string_view text) {
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE could end the whole test process.
        ssize_t sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        ASSERT_GT(sent, 0);
        // send may take only part of the text, so the sent prefix is dropped and the rest goes
        // round again.
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    // The loop stops at an orderly close (0) and also at an error such as a reset or the receive
    // timeout (-1). An empty result therefore means that no bytes came, not how the connection
    // ended.
    for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// Gives the complete expected response, so tests compare headers and body byte for byte. For the
// body "the callback carried no code\n" the Content-Length is 29, the line feed included.
std::string http_answer(std::string_view status, std::string_view body) {
    return "HTTP/1.1 " + std::string(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + std::string(body);
}

// A listener on a free port served by its thread, as the sign-in runs it.
class Served {
public:
    explicit Served(ListenerSettings settings = {}) {
        // Port 0 lets the kernel pick a free port. Binding before the thread starts means the port
        // is known, and connections can already queue, when the constructor returns.
        auto listener = bind_callback_listener(0);
        EXPECT_TRUE(listener);
        port_ = bound_port(*listener);
        listener_fd_ = listener->get();
        auto [sender, receiver] = make_sign_in_channel();
        receiver_.emplace(std::move(receiver));
        // The closure owns both the listener and the sender, and mutable lets it move the listener
        // out. When the thread ends its sender goes too, so a receiver still waiting learns that
        // nobody can post any more.
        thread_ = std::thread([listener = std::move(*listener), sender = std::move(sender), settings]() mutable {
            serve_sign_in_callback(std::move(listener), std::string(kState), sender, settings);
        });
    }
    ~Served() {
        // Destroying a joinable std::thread would terminate the program. After outcome() the
        // thread is already joined and this does nothing; otherwise it waits until the listener
        // ends.
        if (thread_.joinable()) thread_.join();
    }

    // Sends the bytes and ends the request, then reads the answer to its end.
    std::string exchange(std::string_view request) {
        auto fd = connect_to(port_);
        // The half-close after this gives the listener an end of input, which the request without
        // a line end depends on, while the answer can still be read.
        send_text(fd.get(), request);
        ::shutdown(fd.get(), SHUT_WR);
        return read_all(fd.get());
    }
    // What the thread posted; it ends with the post (or without one).
    SignInOutcome outcome() {
        auto outcome = receiver_->wait_for(20s);
        // The timeout message is fixed text and says five minutes even for this 20-second wait, so
        // it serves to tell a timeout from other failures. In that case accept has to be woken, or
        // the join below would never return.
        if (!outcome && outcome.failure().message == "no callback arrived within five minutes") {
            ADD_FAILURE() << "the listener is still waiting";
            ::shutdown(listener_fd_, SHUT_RDWR);  // wakes its accept
        }
        // A thread can be joined once, so outcome() may be called once for each Served.
        thread_.join();
        return outcome;
    }
    [[nodiscard]] std::uint16_t port() const { return port_; }

private:
    std::uint16_t port_ = 0;
    // Only a copy of the number: the owning Fd has moved into the thread, so this must not be
    // closed here.
    int listener_fd_ = -1;
    // Optional because the receiver comes out of the channel pair made in the constructor's body.
    std::optional<OutcomeReceiver> receiver_;
    std::thread thread_;
};

TEST(CallbackListener, AnswersTheBrowserAndPostsTheOutcome) {
    struct Case {
        std::string request;
        std::string message;  // empty: the code "c-1" is expected
    };
    const Case cases[] = {
        {"GET /callback?code=c-1&state=s-1 HTTP/1.1\r\nHost: 127.0.0.1:8477\r\nAccept: */*\r\n\r\n", ""},
        {"GET /callback?code=c-1&state=s-1 HTTP/1.1", ""},  // a line cut short by the end of input
        {"POST /callback?code=c-1&state=s-1 HTTP/1.1\r\n\r\n", "the callback must be a GET request"},
        // The path is read before the query, where the cap may cut the line.
        {"GET /callback?code=c-1&state=s-1&pad=" + std::string(9000, 'p') + " HTTP/1.1\r\n\r\n",
         "the callback request is too large"},
        {"HEAD /x/../callback?code=c-1&state=s-1 HTTP/1.1\r\n\r\n", "the callback must be a GET request"},
        {"GET http://[x/callback?code=c-1&state=s-1 HTTP/1.1\r\n\r\n", "the callback target is not a URL"},
        {"GET //127.0.0.1:99999/callback?code=c-1&state=s-1 HTTP/1.1\r\n\r\n", "the callback target is not a URL"},
        {"GET /callback?state=s-1&state=s-1&code=c HTTP/1.1\r\n\r\n", "the callback repeated code or state"},
        {"GET /callback?error=access_denied&state=s-1 HTTP/1.1\r\n\r\n",
         "authorization was refused; nothing was exchanged"},
        {"GET /callback?code=c-1&state=other HTTP/1.1\r\n\r\n", "the callback state did not match this sign-in"},
        {"GET /callback?state=s-1 HTTP/1.1\r\n\r\n", "the callback carried no code"},
        {"GET http://localhost:8477/callback?code=c-1&state=s-1 HTTP/1.1\r\n\r\n",
         "the callback must be for http://127.0.0.1:8477/callback, without credentials or a fragment"},
    };
    for (const Case& c : cases) {
        Served served;
        std::string answer = served.exchange(c.request);
        auto outcome = served.outcome();
        if (c.message.empty()) {
            EXPECT_EQ(answer, http_answer("200 OK", "Callback received. Return to the terminal to finish signing in.\n"))
                << c.request;
            ASSERT_TRUE(outcome) << c.request;
            EXPECT_EQ(*outcome, "c-1");
        } else {
            // The browser is told the same reason that the channel carries, with a line feed
            // added.
            EXPECT_EQ(answer, http_answer("400 Bad Request", c.message + "\n")) << c.request;
            ASSERT_FALSE(outcome) << c.request;
            EXPECT_EQ(outcome.failure().message, c.message);
        }
    }
}

TEST(CallbackListener, RequestLineLimitIs8192BytesWithItsLineEnd) {
    const std::string head = "GET /callback?code=c-1&state=s-1&pad=";
    const std::string tail = " HTTP/1.1\r\n";
    // The head is 37 bytes and the tail 11, so 8192 - 37 - 11 = 8144 letters of padding bring the
    // line to exactly 8192 bytes, CR and LF included.
    std::string fits = head + std::string(8192 - head.size() - tail.size(), 'p') + tail;
    ASSERT_EQ(fits.size(), 8192u);
    {
        Served served;
        // The added blank line ends the headers and lies outside the limit, so 8194 bytes are sent
        // and the request is still accepted.
        EXPECT_TRUE(served.exchange(fits + "\r\n").starts_with("HTTP/1.1 200 OK\r\n"));
        EXPECT_TRUE(served.outcome());
    }
    {
        Served served;
        std::string over = head + "p" + fits.substr(head.size());
        EXPECT_EQ(served.exchange(over + "\r\n"), http_answer("400 Bad Request", "the callback request is too large\n"));
        EXPECT_EQ(served.outcome().failure().message, "the callback request is too large");
    }
}

constexpr std::string_view kCallbackRequest = "GET /callback?code=c-1&state=s-1 HTTP/1.1\r\n\r\n";
// Compared as a whole, so the answer to a stray request must have no body and no further headers.
constexpr std::string_view kNotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// The listener closed the connection without sending anything on it: cleanly, or with a reset
// when it closed before reading what the connection had sent.
// Waits for the listener to close the connection, for a minute at most: a listener that keeps
// it ends the test then rather than hanging it.
bool closed_by_listener(const platform::Fd& fd) {
    // A close also makes the socket readable, so poll returns for it and the recv below does not
    // block. A timeout or a poll error counts as not closed.
    pollfd ready{fd.get(), POLLIN, 0};
    if (::poll(&ready, 1, 60000) <= 0) return false;
    char byte = 0;
    ssize_t got = ::recv(fd.get(), &byte, 1, 0);
    // A received byte gives 1 and so false: the connection must end unanswered, not merely end.
    return got == 0 || (got < 0 && errno == ECONNRESET);
}

bool still_open(const platform::Fd& fd) {
    char byte = 0;
    // Only an open connection with nothing to read gives EAGAIN; a close gives 0 and data gives 1.
    // This looks at a single moment, so a test must first wait for whatever should already have
    // happened.
    return ::recv(fd.get(), &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

TEST(CallbackListener, ConnectionsThatSendNoRequestDoNotHoldUpTheCallback) {
    // However long they would be kept, none of these delays the browser's request.
    struct Case {
        std::string name;
        // Connections put into the vector stay open during the callback; those left out close when
        // the function returns.
        std::function<void(std::uint16_t, std::vector<platform::Fd>&)> open;
    };
    const Case cases[] = {
        {"idle", [](std::uint16_t port, auto& kept) { kept.push_back(connect_to(port)); }},
        {"half a line", [](std::uint16_t port, auto& kept) {
             kept.push_back(connect_to(port));
             // Without a line end this is not yet a request, so its code must neither decide the
             // sign-in nor delay it.
             send_text(kept.back().get(), "GET /callback?code=other");
         }},
        {"closed at once", [](std::uint16_t port, auto&) { connect_to(port); }},
        {"reset", [](std::uint16_t port, auto&) {
             auto fd = connect_to(port);
             // Lingering for zero seconds makes the close send a reset instead of the usual
             // orderly end.
             linger reset{.l_onoff = 1, .l_linger = 0};
             ::setsockopt(fd.get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
         }},
        {"a few", [](std::uint16_t port, auto& kept) {
             for (int count = 0; count < 4; ++count) kept.push_back(connect_to(port));
         }},
    };
    for (const Case& c : cases) {
        // With an hour's deadline, expiry cannot be what frees the listener, so a prompt answer
        // shows that it serves connections side by side.
        Served served(ListenerSettings{.line_deadline = std::chrono::hours(1)});
        std::vector<platform::Fd> kept;
        c.open(served.port(), kept);
        EXPECT_TRUE(served.exchange(kCallbackRequest).starts_with("HTTP/1.1 200 OK\r\n")) << c.name;
        auto outcome = served.outcome();
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(*outcome, "c-1");
        // They were held until the listener ended, and closed unanswered with it.
        for (const auto& fd : kept) EXPECT_TRUE(closed_by_listener(fd)) << c.name;
    }
}

TEST(CallbackListener, AConnectionWithoutARequestLineInTimeIsClosedAndTheListenerStays) {
    Served served(ListenerSettings{.line_deadline = 100ms});
    auto silent = connect_to(served.port());
    auto partial = connect_to(served.port());
    // The text would be a valid callback, but with neither a line end nor an end of input it stays
    // incomplete, and the deadline drops it without an answer.
    send_text(partial.get(), "GET /callback?code=c-1&state=s-1");
    EXPECT_TRUE(closed_by_listener(silent));
    EXPECT_TRUE(closed_by_listener(partial));
    // The two timeouts posted nothing, so the same listener can still take the real callback.
    EXPECT_TRUE(served.exchange(kCallbackRequest).starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(*served.outcome(), "c-1");
}

TEST(CallbackListener, HeldConnectionsAreBoundedAndTheOldestMakesRoom) {
    Served served(ListenerSettings{.line_deadline = std::chrono::hours(1), .held_connection_cap = 4});
    std::vector<platform::Fd> idle;
    // With a cap of 4, the fifth connection pushes out idle[0] and the sixth idle[1], leaving
    // idle[2] to idle[5].
    for (int count = 0; count < 6; ++count) idle.push_back(connect_to(served.port()));
    // The sixth made the listener close the first two.
    EXPECT_TRUE(closed_by_listener(idle[0]));
    EXPECT_TRUE(closed_by_listener(idle[1]));
    // Checked after both closes were seen, so the listener has dealt with the sixth connection,
    // and before the callback, because the listener closes what it holds when it ends.
    for (std::size_t index = 2; index < idle.size(); ++index) EXPECT_TRUE(still_open(idle[index])) << index;
    EXPECT_TRUE(served.exchange(kCallbackRequest).starts_with("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(*served.outcome(), "c-1");
}

TEST(CallbackListener, OtherPathsAreNotFoundAndTheCallbackStillDecides) {
    // Near misses of the path, some with a matching state and the code c-9. If one were taken for
    // the callback, the outcome would be c-9 instead of c-1.
    const std::string_view targets[] = {
        "/favicon.ico", "/", "/callback/", "/callback2?code=c-9&state=s-1", "/x/../favicon.ico",
        "http://127.0.0.1:8477/other?code=c-9&state=s-1",
    };
    for (std::string_view target : targets) {
        Served served;
        std::string request = "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1:8477\r\n\r\n";
        EXPECT_EQ(served.exchange(request), kNotFound) << target;
        EXPECT_TRUE(served.exchange(kCallbackRequest).starts_with("HTTP/1.1 200 OK\r\n")) << target;
        auto outcome = served.outcome();
        ASSERT_TRUE(outcome) << target;
        EXPECT_EQ(*outcome, "c-1");
    }
}

TEST(CallbackListener, StrayRequestsChangeNothingAndTheCallbackStillDecides) {
    // Local programs knocking, a browser trying https on the port, lines the cap cuts: each is
    // told "not found" where it reads as a request, else dropped unanswered.
    struct Case {
        std::string name;
        std::string bytes;
        bool answered;
    };
    // The length is passed because the bytes include zeros, at which construction from a plain C
    // string would stop.
    std::string tls_hello("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\x8a\x0a\x20/callback?\xc0\x2b\n\x00\x0a", 26);
    // What matters is whether a path can be read before the cap. "/x?" followed by 9000 letters is
    // cut in its query, so the path is known and gets a 404; "/callback" followed by 9000 letters
    // is cut inside the path, so it is dropped unanswered.
    const Case cases[] = {
        {"HEAD", "HEAD / HTTP/1.1\r\nHost: 127.0.0.1:8477\r\n\r\n", true},
        {"POST", "POST /favicon.ico HTTP/1.1\r\nContent-Length: 0\r\n\r\n", true},
        {"OPTIONS", "OPTIONS * HTTP/1.1\r\n\r\n", true},
        {"cut at the cap", "GET /x?" + std::string(9000, 'q') + " HTTP/1.1\r\n\r\n", true},
        {"not UTF-8", "GET /x?\xff\xfe HTTP/1.1\r\n\r\n", true},
        {"not a URL", "GET http://[x HTTP/1.1\r\n\r\n", true},
        {"a TLS hello", tls_hello, false},
        {"no target", "GET\r\n\r\n", false},
        {"cut in the path", "GET /callback" + std::string(9000, 'x') + " HTTP/1.1\r\n\r\n", false},
        {"cut in the space", "GET" + std::string(9000, ' ') + "/callback?code=c-9&state=s-1\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        Served served;
        // An empty string stands for a connection closed without an answer.
        EXPECT_EQ(served.exchange(c.bytes), c.answered ? kNotFound : "") << c.name;
        EXPECT_TRUE(served.exchange(kCallbackRequest).starts_with("HTTP/1.1 200 OK\r\n")) << c.name;
        auto outcome = served.outcome();
        ASSERT_TRUE(outcome) << c.name;
        EXPECT_EQ(*outcome, "c-1");
    }
}

TEST(CallbackListener, ABrowserKeepingItsNotFoundConnectionOpenDoesNotHoldUpTheCallback) {
    Served served(ListenerSettings{.line_deadline = std::chrono::hours(1)});
    // As a browser asks for its icon: headers in the same write, its side left open.
    auto icon = connect_to(served.port());
    send_text(icon.get(), "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1:8477\r\nAccept: image/*\r\n\r\n");
    // Reads exactly the expected number of bytes, since reading to the end could wait on a
    // connection the listener has not closed yet. It also leaves nothing unread that would make
    // closed_by_listener fail later.
    std::string answer(kNotFound.size(), '\0');
    ASSERT_EQ(::recv(icon.get(), answer.data(), answer.size(), MSG_WAITALL), static_cast<ssize_t>(answer.size()));
    EXPECT_EQ(answer, kNotFound);
    // A refusal still ends the sign-in when it comes after.
    EXPECT_EQ(served.exchange("GET /callback?code=c-1&state=other HTTP/1.1\r\n\r\n"),
              http_answer("400 Bad Request", "the callback state did not match this sign-in\n"));
    EXPECT_EQ(served.outcome().failure().message, "the callback state did not match this sign-in");
    EXPECT_TRUE(closed_by_listener(icon));
    // The first callback decided and the listener is gone: nothing answers a second.
    platform::Fd late(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Connects by hand because connect_to expects success. outcome() has joined the thread, so the
    // listening socket is already gone and the attempt must fail.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(served.port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_NE(::connect(late.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

TEST(CallbackListener, ACallbackLineThatIsNotUtf8EndsItWithoutAnAnswer) {
    Served served;
    // Bad UTF-8 on another path only gets a 404, but on the callback path it ends the listener.
    // Nothing is posted, so the receiver reports that its senders are gone.
    EXPECT_EQ(served.exchange("GET /callback?code=\xff&state=s-1 HTTP/1.1\r\n\r\n"), "");
    EXPECT_EQ(served.outcome().failure().message, "the callback listeners stopped before a code arrived");
}

TEST(CallbackListener, ThePortIsHeldOnlyOnce) {
    auto first = bind_callback_listener(0);
    ASSERT_TRUE(first);
    // Asks for the very port that first still holds; first must stay alive for this to fail.
    auto second = bind_callback_listener(bound_port(*first));
    ASSERT_FALSE(second);
    // The text names the registered port 8477 although another port was tried, so it does not
    // follow the argument.
    EXPECT_EQ(second.failure().message,
              "could not listen on http://127.0.0.1:8477/callback: Address already in use; finish any other "
              "sign-in using that registered callback and retry");
}

struct Pasted {
    std::string err;
    std::optional<SignInOutcome> outcome;  // nothing: the reader ended without posting
};

Pasted paste(std::string input) {
    testing::TestContext context(std::move(input));
    auto [sender, receiver] = make_sign_in_channel();
    // Runs on this thread and returns when a line is accepted or the input ends, so the prompts
    // are complete before they are read.
    read_pasted_callback(context.context().in, context.context().err, std::string(kState), sender);
    { auto gone = std::move(sender); }
    // The last sender was destroyed just above, so a zero wait is enough: it finds the posted
    // outcome or reports that no sender is left.
    auto outcome = receiver.wait_for(0ms);
    Pasted pasted{context.err(), std::nullopt};
    // That one message means nothing was posted and becomes an empty optional; another failure
    // would be kept as a posted outcome.
    if (outcome || outcome.failure().message != "the callback listeners stopped before a code arrived") {
        pasted.outcome.emplace(std::move(outcome));
    }
    return pasted;
}

// One such block is printed for each rejected line, so joining blocks states both how many lines
// were rejected and in which order.
std::string reprompt(std::string_view message) {
    return "\n" + std::string(message) + "\nPaste the complete 127.0.0.1 callback URL.\nCallback URL > \n";
}

TEST(PastedCallback, RejectedLinesAreExplainedAndTheNextOneIsRead) {
    // The two blank lines are skipped without a prompt, three lines are rejected, and the fifth is
    // accepted once its spaces and CR are trimmed. The outcome is c-1, so the last URL changes
    // nothing.
    auto pasted = paste(
        "\n   \r\n"
        "http://localhost:8477/callback?code=c&state=s-1\n"
        "not a url\n"
        "http://127.0.0.1:8477/callback?code=c&state=wrong\n"
        "  http://127.0.0.1:8477/callback?code=c-1&state=s-1  \r\n"
        "http://127.0.0.1:8477/callback?code=later&state=s-1\n");
    EXPECT_EQ(pasted.err, reprompt("the callback must be for http://127.0.0.1:8477/callback, without credentials "
                                   "or a fragment") +
                              reprompt("that is not a callback URL") +
                              reprompt("the callback state did not match this sign-in"));
    ASSERT_TRUE(pasted.outcome);
    EXPECT_EQ(**pasted.outcome, "c-1");
}

TEST(PastedCallback, ARefusedAuthorizationIsOnlyShown) {
    // The listener ends the sign-in on this same message, while the reader only shows it and goes
    // on to the next line. The input has no line feed, so a last line without one is read too.
    auto pasted = paste("http://127.0.0.1:8477/callback?error=access_denied&state=s-1");
    EXPECT_EQ(pasted.err, reprompt("authorization was refused; nothing was exchanged"));
    EXPECT_FALSE(pasted.outcome);
}

TEST(PastedCallback, LengthLimitAndTheEnds) {
    std::string url = "http://127.0.0.1:8477/callback?code=c-1&state=s-1&pad=";
    // The prefix is 54 bytes, so 8138 letters fill the URL to 8192. The spaces around it are
    // trimmed before the limit applies.
    std::string fits = url + std::string(8192 - url.size(), 'p');
    EXPECT_EQ(**paste("  " + fits + "  \n").outcome, "c-1");
    // The first line is one byte too long and the second is 9 MiB. Each gives a single prompt, so
    // an oversized line is discarded whole and not read on as several lines.
    auto over = paste(fits + "p\n" + std::string(9 * 1024 * 1024, 'x') + "\n");
    EXPECT_EQ(over.err, reprompt("the callback URL is too large") + reprompt("the callback URL is too large"));
    EXPECT_FALSE(over.outcome);
    // Input that is not UTF-8 ends the reader; what follows is never read.
    auto binary = paste("\xff\nhttp://127.0.0.1:8477/callback?code=c-1&state=s-1\n");
    EXPECT_EQ(binary.err, "");
    EXPECT_FALSE(binary.outcome);
}

}  // namespace callback_listener_test
}  // namespace harbrix::oauth
