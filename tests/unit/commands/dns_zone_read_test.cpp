// The zone read the dns group makes before its writes: the domain travels as one encoded path
// segment and is named as typed, and only a readable 200 gives the generation.

#include <gtest/gtest.h>

#include <string>

#include "commands/dns/zone_read.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix {
namespace dns_zone_read_test {
namespace {

using testing::FakeApi;
using testing::client_for;

// The domain "a/b c" as it must travel: the slash becomes %2F, since a bare one would split the
// name into two path segments, and the space becomes %20.
const std::string kZone = "/api/v1/c/acme/domains/a%2Fb%20c/dns";
const std::string kZoneBody =
    R"({"canManage":true,"desiredGeneration":7,"dnssecMode":"off","hostname":"h","recordSets":[],)"
    R"("status":"active","uuid":"z"})";

TEST(DnsZoneRead, GenerationOrTheReadsFailure) {
    FakeApi api;
    // Four answers are queued for the same request and used up in order: this one for the
    // successful read, the other three for the rows of cases below. A new answer or a changed
    // order needs the same change there.
    api.expect("GET", kZone).header("accept", "application/json").respond_json(200, kZoneBody);
    api.expect("GET", kZone).respond_json(200, R"({"canManage":true,"dnssecMode":"off","hostname":"h",)"
                                                R"("recordSets":[],"status":"active","uuid":"z"})");
    api.expect("GET", kZone).respond(204);
    // Neither the server's message nor the request id appears in the expected text, which gives
    // only the status.
    api.expect("GET", kZone).respond_json(404, R"({"message":"No."})", {{"X-Request-Id", "r-1"}});
    ApiClient client = client_for(api);

    auto generation = read_zone_before_write(client, "acme", "a/b c");
    ASSERT_TRUE(generation) << generation.failure().message;
    EXPECT_EQ(*generation, 7);

    // An unreadable success is Unusable, while a 404 is Refused. Only the 200 names the field that
    // was lacking; the 204 stops at its status.
    struct Case {
        std::string message;
        ExitKind kind;
    } cases[] = {
        {"the API answered the zone for domain a/b c with 200 and a body this client could not read: the body "
         "carried no `desiredGeneration` field",
         ExitKind::Unusable},
        {"the API answered the zone for domain a/b c with 204 and a body this client could not read", ExitKind::Unusable},
        {"the API refused the zone for domain a/b c with 404", ExitKind::Refused},
    };
    for (const auto& c : cases) {
        auto failed = read_zone_before_write(client, "acme", "a/b c");
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.failure().message, c.message);
        EXPECT_EQ(failed.failure().exit_kind, c.kind);
    }
}

}  // namespace
}  // namespace dns_zone_read_test
}  // namespace harbrix
