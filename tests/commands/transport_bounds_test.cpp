// What the commands say when the transport meets an answer no real server sends: header lines
// without end, which must stop at the head cap for a call and for a download alike, leaving no
// file behind; and a proxy that refuses the tunnel, whose answer is the proxy's and not the API's.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/raw_http_server.hpp"
#include "support/run_harbrix.hpp"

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

}  // namespace transport_bounds_test
}  // namespace harbrix::testing
