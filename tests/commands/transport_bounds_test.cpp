// What the commands say when the transport meets an answer no real server sends: header lines
// without end, which must stop at the head cap for a call and for a download alike, leaving no
// file behind; a proxy that refuses the tunnel, whose answer is the proxy's and not the API's; and
// a proxy that cannot be used, whose login is never shown and which is never passed by.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/base64.hpp"

#include "support/raw_http_server.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace transport_bounds_test {

const std::string kHeadCap = "the answer head and trailers are larger than 262144 bytes";

const std::string kPackRecord =
    R"({"documentCount":3,"format":"xero","from":"2026-01-01","grossCents":1,"netCents":1,)"
    R"("profileName":"Xero","profileRevision":2,"profileUuid":"p1","state":"ready","to":"2026-01-31",)"
    R"("uuid":"e1","vatCents":0,"downloadUrl":"LINK"})";

std::vector<std::string> names_in(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string json_answer(std::string body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(TransportBounds, AnAnswerWithEndlessTrailersFailsTheCallAtTheHeadCap) {
    RawHttpServer server(RawHttpServer::endless_trailers);
    const std::string api = server.base_url() + "/api/v1";
    auto run = run_harbrix({"--api-url", api, "--token", "t", "whoami"});
    EXPECT_EQ(run.err, "harbrix: the API answered " + api + "/me with a body that is not JSON: " + kHeadCap + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 2);
}

TEST(TransportBounds, ADownloadWithEndlessTrailersFailsAtTheHeadCapAndLeavesNoFile) {
    std::string api;
    RawHttpServer server([&api](const std::string& head, const RawHttpServer::Send& send) {
        if (head.starts_with("GET /api/v1/platform/billing/exports/e1/download ")) {
            RawHttpServer::endless_trailers(head, send);
            return;
        }
        std::string record = kPackRecord;
        record.replace(record.find("LINK"), 4, api + "/platform/billing/exports/e1/download");
        send(json_answer(record));
    });
    api = server.base_url() + "/api/v1";
    TempDir dir;
    const std::string out = dir.str() + "/pack.zip";
    auto run = run_harbrix({"--api-url", api, "--token", "t", "billing", "export", "download", "--uuid", "e1", "--out", out});
    EXPECT_EQ(run.err, "harbrix: the download ended early: " + kHeadCap + "\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(names_in(dir).empty());
    EXPECT_EQ(server.request_lines(), (std::vector<std::string>{
                                          "GET /api/v1/platform/billing/exports/e1 HTTP/1.1",
                                          "GET /api/v1/platform/billing/exports/e1/download HTTP/1.1",
                                      }));
}

// The API's host is never reached: the proxy refuses every tunnel, with a body of its own that
// must not be taken for the API's.
TEST(TransportBounds, AProxyRefusingTheTunnelIsNamedAndNotTakenForTheApi) {
    RawHttpServer proxy([](const std::string&, const RawHttpServer::Send& send) {
        send("HTTP/1.1 502 Bad Gateway\r\nContent-Type: application/json\r\nContent-Length: 29\r\n\r\n"
             R"({"message":"proxy says no"}  )");
    });
    const std::string host = proxy.base_url().substr(std::string("http://").size());
    const std::string api = "https://api.harbrix.invalid/api/v1";
    struct Case {
        std::string variable;
        std::string value;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"HTTPS_PROXY", "http://user:secret@" + host, proxy.base_url()},
        {"https_proxy", "user:secret@" + host, host},
        {"ALL_PROXY", "http://" + host, proxy.base_url()},
    };
    TempDir dir;
    for (const auto& c : cases) {
        RunOptions options{.env = {{c.variable, c.value}}, .working_directory = dir.str()};
        auto whoami = run_harbrix({"--api-url", api, "--token", "t", "whoami"}, options);
        EXPECT_EQ(whoami.err, "harbrix: the API at " + api + "/me could not be reached: the proxy " + c.shown +
                                  " refused the tunnel with 502\n")
            << c.variable;
        EXPECT_EQ(whoami.status, 2) << c.variable;

        // An operation's failure says, as for any request that got no answer, that the API was
        // not reached, and which proxy stood in the way.
        auto pack = run_harbrix({"--api-url", api, "--token", "t", "billing", "export", "download", "--uuid", "e1",
                                 "--out", "pack.zip"},
                                options);
        EXPECT_EQ(pack.err, "harbrix: the API could not be reached for the billing export: the proxy " + c.shown +
                                " refused the tunnel with 502\n")
            << c.variable;
        EXPECT_EQ(pack.status, 2) << c.variable;
        EXPECT_TRUE(names_in(dir).empty()) << c.variable;
    }
    for (const auto& line : proxy.request_lines()) EXPECT_EQ(line, "CONNECT api.harbrix.invalid:443 HTTP/1.1");
    EXPECT_EQ(proxy.request_lines().size(), 2 * cases.size());
}

// A proxy's login goes to the proxy alone, decoded as it was written into the variable; the API
// never sees it.
TEST(TransportBounds, AProxysLoginReachesTheProxyDecoded) {
    std::mutex mutex;
    std::vector<std::string> heads;
    RawHttpServer proxy([&](const std::string& head, const RawHttpServer::Send& send) {
        {
            const std::lock_guard lock(mutex);
            heads.push_back(head);
        }
        send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
    });
    const std::string host = proxy.base_url().substr(std::string("http://").size());
    struct Case {
        std::string value;
        std::string login;  // empty: no Proxy-Authorization at all
    };
    const Case cases[] = {
        {"http://proxy-ops:Secr3t@" + host, "proxy-ops:Secr3t"},
        {"http://pr%6Fxy%40ops:Se%3Acr%2F3t@" + host, "proxy@ops:Se:cr/3t"},
        {"proxy-ops:@" + host, "proxy-ops:"},
        {"http://" + host, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        {
            const std::lock_guard lock(mutex);
            heads.clear();
        }
        auto run = run_harbrix({"--api-url", "https://api.harbrix.invalid/api/v1", "--token", "t", "whoami"},
                               {.env = {{"https_proxy", c.value}}});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.find("Secr3t"), std::string::npos) << run.err;
        const std::lock_guard lock(mutex);
        ASSERT_EQ(heads.size(), 1u);
        const std::string line = "\r\nProxy-Authorization: Basic " + base64_padded(c.login) + "\r\n";
        if (c.login.empty()) {
            EXPECT_EQ(heads[0].find("Proxy-Authorization"), std::string::npos) << heads[0];
        } else {
            EXPECT_NE(heads[0].find(line), std::string::npos) << heads[0];
        }
    }
}

// A proxy value the transport cannot use fails the command clearly, under whichever variable
// names it, and no byte of its user information is shown, as written or decoded.
TEST(TransportBounds, AnUnusableProxyFailsClearlyWithoutShowingItsLogin) {
    struct Value {
        std::string value;
        std::string failure;  // "VAR" stands for the variable's name
    };
    const Value values[] = {
        {"http://proxy-ops:Secr3t@127.0.0.1:99999",
         "the proxy http://127.0.0.1:99999 in VAR cannot be used: Port number was not a decimal number between 0 "
         "and 65535"},
        {"http://proxy-ops:Secr%33t@127.0.0.1:99999",
         "the proxy http://127.0.0.1:99999 in VAR cannot be used: Port number was not a decimal number between 0 "
         "and 65535"},
        {"http://proxy-ops@127.0.0.1:99999",
         "the proxy http://127.0.0.1:99999 in VAR cannot be used: Port number was not a decimal number between 0 "
         "and 65535"},
        {"http://proxy-ops:Secr3t@[::1:1", "the proxy http://[::1:1 in VAR cannot be used: Bad IPv6 address"},
        {"http://proxy-ops:Secr3t@x@127.0.0.1:9", "the proxy http://127.0.0.1:9 in VAR cannot be used: Bad hostname"},
        {"ftp://proxy-ops:Secr3t@127.0.0.1:9", "Unsupported proxy scheme for 'ftp://127.0.0.1:9'"},
        {"socks9://proxy-ops:Secr%33t@127.0.0.1:9", "Unsupported proxy scheme for 'socks9://127.0.0.1:9'"},
        // Without a scheme, the one guessed from the host is still shown as the variable gave it.
        {"proxy-ops:Secr3t@ftp.proxy.invalid:21", "Unsupported proxy scheme for 'ftp.proxy.invalid:21'"},
    };
    const std::string api = "https://api.harbrix.invalid/api/v1";
    for (const std::string variable : {"https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy", "http_proxy"}) {
        for (const auto& v : values) {
            SCOPED_TRACE(variable + "=" + v.value);
            std::string failure = v.failure;
            if (auto at = failure.find("VAR"); at != std::string::npos) failure.replace(at, 3, variable);
            // Plain http reads http_proxy alone; the password reset asks for no credentials, so it
            // may go over plain http to a host elsewhere.
            const bool plain = variable == "http_proxy";
            const RunOptions options{.env = {{variable, v.value}}};
            auto run = plain ? run_harbrix({"--api-url", "http://api.harbrix.invalid/api/v1", "--confirm", "auth",
                                            "forgot-password", "--email", "a@b"},
                                           options)
                             : run_harbrix({"--api-url", api, "--token", "t", "whoami"}, options);
            EXPECT_EQ(run.err, plain ? "harbrix: the API could not be reached for the password reset mail\n"
                                     : "harbrix: the API at " + api + "/me could not be reached: " + failure + "\n");
            EXPECT_EQ(run.status, 2);
            for (const std::string login : {"proxy-ops", "Secr3t", "Secr%33t"}) {
                EXPECT_EQ(run.out.find(login), std::string::npos) << run.out;
                EXPECT_EQ(run.err.find(login), std::string::npos) << run.err;
            }
        }
    }
}

// A proxy value whose login does not decode, or whose host holds a control character, cannot be
// used: the command fails naming the variable, its controls shown as escapes so that the message
// keeps to its line, and nothing goes out, neither to the proxy nor past it straight to the API.
// The API's stand-in listens on this machine at 0.0.0.0, an address the transport does not take
// for this machine's own, so the environment's proxies apply to it and a request that passed the
// proxy by would reach it.
TEST(TransportBounds, AProxyThatCannotBeUsedIsNeverPassedBy) {
    RawHttpServer proxy([](const std::string&, const RawHttpServer::Send& send) {
        send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
    });
    RawHttpServer api([](const std::string&, const RawHttpServer::Send& send) {
        const std::string body = R"({"message":"Sent."})";
        send("HTTP/1.1 202 Accepted\r\nContent-Type: application/json\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    });
    const std::string at = "127.0.0.1:" + std::to_string(proxy.port());
    const std::string api_host = "0.0.0.0:" + std::to_string(api.port());
    const std::string password_reason = "its password decodes to a control character";
    struct Value {
        std::string value;
        std::string shown;
        std::string reason;
    };
    const Value values[] = {
        {"http://proxy-ops:Secr%0At@" + at, "http://" + at, password_reason},
        {"http://proxy-ops:Secr%0Dt@" + at, "http://" + at, password_reason},
        {"http://proxy-ops:Secr%00t@" + at, "http://" + at, password_reason},
        {"proxy-ops:Secr%0At@" + at, at, password_reason},
        {"http://proxy-ops%01:Secr3t@" + at, "http://" + at, "its user name decodes to a control character"},
        {"http://proxy-ops:Secr3t@127.0.0\n.1:" + std::to_string(proxy.port()),
         "http://127.0.0\\n.1:" + std::to_string(proxy.port()), "Bad hostname"},
        {"http://proxy-ops:Secr3t@pro\r\x1b[2Kxy\t.example:3128", "http://pro\\r\\x1b[2Kxy\\t.example:3128",
         "Bad hostname"},
    };
    for (const std::string variable : {"https_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy", "http_proxy"}) {
        for (const auto& v : values) {
            SCOPED_TRACE(variable + "=" + v.value);
            // Plain http reads http_proxy alone, and the password reset asks for no credentials.
            const bool plain = variable == "http_proxy";
            const RunOptions options{.env = {{variable, v.value}}};
            auto run = plain ? run_harbrix({"--api-url", "http://" + api_host + "/api/v1", "--confirm", "auth",
                                            "forgot-password", "--email", "a@b"},
                                           options)
                             : run_harbrix({"--api-url", "https://" + api_host + "/api/v1", "--token", "t", "whoami"},
                                           options);
            EXPECT_EQ(run.err, plain ? "harbrix: the API could not be reached for the password reset mail\n"
                                     : "harbrix: the API at https://" + api_host +
                                           "/api/v1/me could not be reached: the proxy " + v.shown + " in " +
                                           variable + " cannot be used: " + v.reason + "\n");
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.status, 2);
            for (const std::string login : {"proxy-ops", "Secr"}) EXPECT_EQ(run.err.find(login), std::string::npos);
        }
    }
    EXPECT_EQ(proxy.connections(), 0u);
    EXPECT_EQ(api.connections(), 0u);

    // The stand-in is within reach: a host no_proxy names still goes direct past such a value.
    auto exempt = run_harbrix({"--api-url", "http://" + api_host + "/api/v1", "--confirm", "auth", "forgot-password",
                               "--email", "a@b"},
                              {.env = {{"http_proxy", values[0].value}, {"no_proxy", "0.0.0.0"}}});
    EXPECT_EQ(exempt.err, "");
    EXPECT_EQ(exempt.out, "Ask for a password reset mail for a@b.\nSent.\n");
    EXPECT_EQ(exempt.status, 0);
    EXPECT_EQ(api.request_lines(), std::vector<std::string>{"POST /api/v1/auth/forgot-password HTTP/1.1"});
    EXPECT_EQ(proxy.connections(), 0u);
}

// On a terminal too the message keeps to one line: the value's line break shows as an escape.
TEST(TransportBounds, AProxyValuesLineBreakShowsAsAnEscapeOnATerminal) {
    const std::string api = "https://api.harbrix.invalid/api/v1";
    auto run = run_on_terminal({"--api-url", api, "--token", "t", "whoami"}, 200,
                               {"https_proxy=http://proxy-ops:Secr3t@proxy\n\x1b[2K.example:3128"});
    EXPECT_EQ(run.out, "harbrix: the API at " + api +
                           "/me could not be reached: the proxy http://proxy\\n\\x1b[2K.example:3128 in "
                           "https_proxy cannot be used: Bad hostname\n");
    EXPECT_EQ(run.status, 2);
}

// no_proxy is still the library's to apply: a host it names goes direct, past a proxy that
// could not be used or one that could.
TEST(TransportBounds, AHostThatNoProxyNamesGoesDirectPastTheEnvironmentsProxy) {
    RawHttpServer proxy([](const std::string&, const RawHttpServer::Send& send) {
        send("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
    });
    const std::string api = "https://api.harbrix.invalid/api/v1";
    for (const std::string exempt : {"NO_PROXY", "no_proxy"}) {
        for (const std::string& value :
             {std::string("http://proxy-ops:Secr3t@127.0.0.1:99999"), "http://proxy-ops:Secr3t@" +
                                                                         proxy.base_url().substr(7)}) {
            SCOPED_TRACE(exempt + " with " + value);
            auto run = run_harbrix({"--api-url", api, "--token", "t", "whoami"},
                                   {.env = {{"https_proxy", value}, {exempt, ".harbrix.invalid"}}});
            EXPECT_EQ(run.err, "harbrix: the API at " + api +
                                   "/me could not be reached: Could not resolve host: api.harbrix.invalid\n");
            EXPECT_EQ(run.status, 2);
        }
    }
    EXPECT_TRUE(proxy.request_lines().empty());
}

}  // namespace transport_bounds_test
}  // namespace harbrix::testing
