// The application reads that several commands share (recovery review and status, site access,
// deployment), driven in process against the fake API: the request each sends and how each
// failure is worded.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/application/recovery_reads.hpp"
#include "commands/application/site_access_read.hpp"
#include "commands/common/deployment_read.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix {
namespace {
namespace application_shared_reads_test {

using testing::FakeApi;
using testing::client_for;

// Sends the shared application reads to a FakeApi and checks the request each makes, the record it
// returns and the wording of its failures. One test reads three complete records with a single
// client and then inspects the recorded requests. The other runs a table of failures, where
// failure_of turns reads with different record types into one callable that returns a
// CommandFailure. The JSON texts below serve both tests, so an edit to one can affect a success
// check and a failure row alike.
constexpr const char* kApps = "/api/v1/c/acme/hosting/environments/env-1/applications/";

constexpr const char* kSiteAccess =
    R"({"audienceGroupId":"g","audienceGroupPath":"/p","audienceName":"Staff","capabilities":[true,true],)"
    R"("clientId":"c","environmentUuid":"env-1","gatewayMessage":null,"gatewayReady":true,"hasLegacyAccess":false,)"
    R"("issuer":"i","protectionState":"held","providerSyncMessage":null,"providerSyncStatus":"synced",)"
    R"("requiredSignIn":true,"workloadUuid":"app-1"})";

// A review and a recovery as the API sends them, every required member present.
constexpr const char* kReview =
    R"({"action":"restore","actionName":"","certificateHosts":[],"codePaths":[],"dataPaths":[],"desiredGeneration":0,)"
    R"("environmentUuid":"","hosts":[],"intake":{"checks":[],"measuredAt":"","phases":[],"request":{"action":"restore",)"
    R"("activeRestores":0,"applicationName":"","applicationUuid":"","claimApplicationBytes":0,"companyName":"",)"
    R"("databaseDumpBytes":0,"databaseDumpOnSharedClaim":false,"databaseRecoveryBytes":0,"environmentUuid":"",)"
    R"("format":"","inputLocation":"","inputOnSharedClaim":false,"phpVersion":"","recoveryBytes":0,"recoveryInodes":0,)"
    R"("recoveryOnSharedClaim":false,"retentionOwner":"","sourceVersion":"","stagingNodePressure":false,)"
    R"("stagingOnSharedClaim":false,"tablePrefix":"","toolsLimitMib":0}},"interruption":"","inventoryDigest":"sha256:abc",)"
    R"("label":"","name":"shop","retained":[],"routeUuids":[],"sharedRuntime":false,"sharedRuntimeMembers":[],)"
    R"("type":"","typeName":"","workloadUuid":""})";

// The success test compares this with a default record in which just phaseName is set. Every other
// value here must therefore equal the record's default, including the action, phase and status
// names.
constexpr const char* kRecovery =
    R"({"action":"restore","actionName":"","canCancel":false,"completedSteps":[],"holdsWriters":false,)"
    R"("isOpen":false,"isRunning":false,"phase":"review","phaseName":"Review","recoveringState":false,)"
    R"("status":"pending","statusName":"","uuid":"","workloadName":"","workloadUuid":"","writeAttempt":0,)"
    R"("writeRetryRequested":false})";

TEST(ApplicationSharedReads, EachReadAsksOnceWithoutQueryAndReturnsItsRecord) {
    api::HostingApplicationRecoveryReviewData review;
    // Just the digest and the name are set: the rest of the review text consists of values equal
    // to the record's defaults, and the comparison below covers the whole record.
    review.inventoryDigest = "sha256:abc";
    review.name = "shop";
    api::HostingApplicationRecoveryData recovery;
    recovery.phaseName = "Review";

    FakeApi api;
    api.expect("GET", std::string(kApps) + "app-1/recovery").respond_json(200, kReview);
    // Whitespace after the JSON value must be accepted. The failure table has the counterpart,
    // where " x" after a review makes the body unreadable.
    api.expect("GET", std::string(kApps) + "app-1/recovery/rec-1").respond_json(200, std::string(kRecovery) + " \n");
    api.expect("GET", std::string(kApps) + "app-1/site-access").respond_json(200, kSiteAccess);
    ApiClient client = client_for(api);

    auto read_review = fetch_application_recovery_review(client, "acme", "env-1", "app-1");
    ASSERT_TRUE(read_review) << read_review.failure().message;
    EXPECT_EQ(*read_review, review);
    auto status = fetch_application_recovery_status(client, "acme", "env-1", "app-1", "rec-1");
    ASSERT_TRUE(status) << status.failure().message;
    EXPECT_EQ(*status, recovery);
    auto access = read_application_site_access(client, "acme", "env-1", "app-1");
    ASSERT_TRUE(access) << access.failure().message;
    EXPECT_EQ(access->audienceName, "Staff");
    EXPECT_EQ(access->workloadUuid, "app-1");

    const auto requests = api.requests();
    // Three requests for three reads shows that none was repeated. It is an ASSERT so that the
    // indexing below cannot run past the end.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, std::string(kApps) + "app-1/recovery");
    for (const auto& request : requests) {
        EXPECT_EQ(request.query, "");
        EXPECT_EQ(request.body, "");
    }
}

// One row of the failure table: the answer to script, the read to perform and the failure expected
// from it. The request id defaults to none, so rows that send no such header can leave it out.
struct FailureCase {
    const char* name;
    const char* path;  // under the environment's applications
    int status;
    std::string body;
    // Takes the client as an argument because each row's server, and so its client, is created
    // inside the loop, after the table is built.
    std::function<CommandFailure(const ApiClient&)> read;
    ExitKind exit_kind;
    const char* message;
    std::optional<const char*> request_id = std::nullopt;
};

// Erases the type of the record a read returns, so that reads of reviews, recoveries, site access
// and deployments fit in one table column.
template <class Read>
std::function<CommandFailure(const ApiClient&)> failure_of(Read read) {
    // The callable is captured by copy, since the returned function outlives the parameter.
    return [read](const ApiClient& client) {
        auto result = read(client);
        EXPECT_FALSE(result) << "the read succeeded";
        // A read that succeeds has no failure to hand over, so an empty one is returned after the
        // error is recorded, and the row's comparisons still run.
        return result ? CommandFailure{} : result.failure();
    };
}

TEST(ApplicationSharedReads, FailuresNameWhatWasReadWithTheIdentifierAsTyped) {
    // Copies the pointer and not the text, which is fine for the string literals used in the table
    // but would dangle with the c_str() of a temporary string.
    const auto review_of = [](const char* application) {
        return failure_of([=](const ApiClient& c) { return fetch_application_recovery_review(c, "acme", "env-1", application); });
    };
    const auto status_of = [](const char* recovery) {
        return failure_of(
            [=](const ApiClient& c) { return fetch_application_recovery_status(c, "acme", "env-1", "app-1", recovery); });
    };
    const auto access_of = failure_of([](const ApiClient& c) { return read_application_site_access(c, "acme", "env-1", "app-1"); });
    const auto deployment_of =
        failure_of([](const ApiClient& c) { return fetch_application_deployment(c, "acme", "env-1", "app-1"); });
    // Built from the complete review by removing one member, so the missing digest is the sole
    // reason for that row to fail.
    const std::string missing_digest = [&] {
        auto value = nlohmann::ordered_json::parse(kReview);
        value.erase("inventoryDigest");
        return value.dump();
    }();

    // The identifier "rec 1/x" must travel as the single segment "rec%201%2Fx"; a bare slash would
    // address a different path. The 202 review row sends a complete body, so the status by itself
    // makes it unusable. A missing member is named after the colon, while the other unreadable
    // bodies end the message at "could not read". Refusals give the status but not the API's own
    // message.
    const FailureCase cases[] = {
        {"the status names the recovery", "app-1/recovery/rec-1", 404, R"({"message":"No such recovery."})",
         status_of("rec-1"), ExitKind::Refused, "the API refused recovery rec-1 with 404", "req-7"},
        {"an identifier is one encoded segment, shown plain", "app-1/recovery/rec%201%2Fx", 404, "{}",
         status_of("rec 1/x"), ExitKind::Refused, "the API refused recovery rec 1/x with 404"},
        {"a review read as 202 is unreadable", "app-1/recovery", 202, kReview, review_of("app-1"),
         ExitKind::Unusable, "the API answered the recovery review for application app-1 with 202 and a body this "
                             "client could not read"},
        {"a status read as 202 is unreadable", "app-1/recovery/rec-1", 202, "{}", status_of("rec-1"),
         ExitKind::Unusable, "the API answered recovery rec-1 with 202 and a body this client could not read"},
        {"something after the review", "app-1/recovery", 200, std::string(kReview) + " x", review_of("app-1"),
         ExitKind::Unusable,
         "the API answered the recovery review for application app-1 with 200 and a body this client could not read"},
        {"a review missing a member names it", "app%20one/recovery", 200, missing_digest, review_of("app one"),
         ExitKind::Unusable, "the API answered the recovery review for application app one with 200 and a body this "
                             "client could not read: the body carried no `inventoryDigest` field"},
        {"site access refused", "app-1/site-access", 403, R"({"message":"Not yours."})", access_of, ExitKind::Refused,
         "the API refused the site access for application app-1 with 403"},
        {"site access as 204", "app-1/site-access", 204, "", access_of, ExitKind::Unusable,
         "the API answered the site access for application app-1 with 204 and a body this client could not read"},
        {"site access not JSON", "app-1/site-access", 200, "<html>", access_of, ExitKind::Unusable,
         "the API answered the site access for application app-1 with 200 and a body this client could not read"},
        {"deployment refused", "app-1/deployment", 404, R"(["Gone."])", deployment_of, ExitKind::Refused,
         "the API refused the deployment for application app-1 with 404"},
        {"deployment as 204", "app-1/deployment", 204, "", deployment_of, ExitKind::Unusable,
         "the API answered the deployment for application app-1 with 204 and a body this client could not read"},
    };
    for (const FailureCase& row : cases) {
        SCOPED_TRACE(row.name);
        FakeApi api;
        testing::Headers headers;
        // The header is sent just for rows that expect an id; the others check that none is made
        // up.
        if (row.request_id) headers.emplace_back("X-Request-Id", *row.request_id);
        api.expect("GET", std::string(kApps) + row.path).respond_json(row.status, row.body, headers);
        // The temporary client lives until the end of this full expression, so it outlasts the
        // read.
        const CommandFailure failure = row.read(client_for(api));
        // Compares the full text, so anything appended to a message fails the row.
        EXPECT_EQ(failure.message, row.message);
        EXPECT_EQ(failure.exit_kind, row.exit_kind);
        // The status is carried as a number for refusals alone. An unusable answer keeps 0 here
        // even though its message names the status, for example 202.
        EXPECT_EQ(failure.status, row.exit_kind == ExitKind::Refused ? row.status : 0);
        EXPECT_EQ(failure.request_id, row.request_id ? std::optional<std::string>(*row.request_id) : std::nullopt);
    }
}

}  // namespace application_shared_reads_test
}  // namespace
}  // namespace harbrix
