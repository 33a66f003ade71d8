// What the commands say when the transport meets an answer no real server sends: header lines
// without end, which must stop at the head cap for a call and for a download alike, leaving no
// file behind.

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

}  // namespace transport_bounds_test
}  // namespace harbrix::testing
