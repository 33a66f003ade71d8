// The bucket read and the price quote against the fake API, and the error bodies of the storage
// operations as the shared shapes read them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <string>
#include <string_view>
#include <type_traits>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix::client {
namespace storage_operations_test {
namespace {

using operations::HostingStorageQuoteShow;
using operations::HostingStorageShow;
using testing::FakeApi;
using testing::client_for;

// Each money triple reads gross, net, VAT: 23000 is 20000 plus 3000, and 3000 is 1500 basis points
// (15%) of 20000. The body leaves out the bucket's name and uuid and carries an extra `note`, so a
// successful read also shows that absent optional fields and unknown keys are accepted.
constexpr const char* kQuote = R"({"addedBlocks":2,"addedMonthly":[23000,20000,3000],"blockBytes":50000000000,
    "commercialGeneration":14,"contentFormat":"native","currency":"ZAR","currentBlocks":0,
    "generatedAt":"2026-12-17T07:45:12+02:00","includedDownloadBytes":150000000000,"monthlyPeriod":"2027-01",
    "monthlyVatBasisPoints":1500,"productKey":"object-storage-block-50","proratedCharge":[11871,10323,1548],
    "proratedHeldSeconds":1268088,"proratedMonthSeconds":2678400,"reviewToken":"rvw_01","storageUnit":[11500,10000,1500],
    "targetBlocks":2,"targetMonthly":[23000,20000,3000],"transferUnit":[1150,1000,150],"vatBasisPoints":1500,"note":"skipped"})";

TEST(StorageOperations, TheQuoteSendsItsParametersInOrder) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/hosting/storage-quote").query("capacityGb=250").respond_json(200, kQuote);
    // The expected query is spelled out by hand: a space becomes `+`, the `&` inside the bucket
    // name becomes `%26` so that it does not split the parameter, and -5 goes out unclamped.
    api.expect("GET", "/api/v1/c/acme/hosting/storage-quote")
        .query("capacityGb=-5&bucket=media+library%26co&conversion=true&contentFormat=rclone_crypt")
        .respond_json(200, kQuote);
    ApiClient client = client_for(api);

    // Parameters passed as nullopt must be left out of the query altogether, not sent empty, which
    // is why the first expectation holds capacityGb alone.
    auto quote = call<HostingStorageQuoteShow>(client, {"acme"}, {std::int64_t{250}, std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(quote.ok());
    EXPECT_FALSE(quote->bucketName || quote->bucketUuid);
    EXPECT_EQ(quote->targetMonthly.grossCents, 23000);

    // The word comes from the enum while the expected query spells `rclone_crypt` literally, so
    // renaming the wire word on one side fails the test.
    const std::string format(json::wire_word(api::StorageContentFormat::rclone_crypt));
    EXPECT_TRUE(call<HostingStorageQuoteShow>(client, {"acme"}, {std::int64_t{-5}, "media library&co", true, format}).ok());
    // Requests are numbered from zero, so this is the second call.
    EXPECT_EQ(api.requests().at(1).header("accept"), "application/json");
}

TEST(StorageOperations, TheQuotesAnswersByStatus) {
    FakeApi api;
    const std::string path = "/api/v1/c/acme/hosting/storage-quote";
    // The seven answers share one path and are handed out in the order they are queued here. The
    // asks below must keep the same order, or each would be checked against another's answer.
    api.expect("GET", path).respond_json(409, R"({"message":"The bucket is being adopted."})");
    api.expect("GET", path).respond_json(404, R"({"message":"No such bucket."})");
    api.expect("GET", path).respond_json(422, R"({"message":"Invalid.","errors":{"capacityGb":["too small"]}})");
    // A record may also arrive as an array of its fields by position, so this one element is read
    // as `message`.
    api.expect("GET", path).respond_json(401, R"(["Sign in again."])");
    api.expect("GET", path).respond_json(401, "[]");
    // The quote declares no error record for 402.
    api.expect("GET", path).respond_json(402, R"({"message":"Pay first."})");
    api.expect("GET", path).respond_json(200, R"({"addedBlocks":2})");
    ApiClient client = client_for(api);
    auto ask = [&] { return call<HostingStorageQuoteShow>(client, {"acme"}, {std::int64_t{100}}); };

    auto conflict = ask();
    ASSERT_TRUE(conflict.error().typed_error);
    // The variant's index tells which declared status was decoded: here 0 is 401, 2 is 404, 3 is
    // 409 and 4 is 422. The assertion stops the test first, since std::get throws on any other
    // alternative.
    ASSERT_EQ(conflict.error().typed_error->index(), 3u);
    EXPECT_EQ(std::get<3>(*conflict.error().typed_error).message, "The bucket is being adopted.");
    // The rendered text gives the status but leaves out the server's own message, which stays
    // available in the typed error.
    EXPECT_EQ(render_api_error(conflict.error(), "the storage quote").message,
              "the API refused the storage quote with 409");

    auto missing = ask();
    ASSERT_TRUE(missing.error().typed_error);
    EXPECT_EQ(missing.error().typed_error->index(), 2u);

    auto invalid = ask();
    ASSERT_TRUE(invalid.error().typed_error);
    EXPECT_EQ(invalid.error().typed_error->index(), 4u);
    // For a 422 the rendering adds the name of the refused field, but not its reason, "too small".
    EXPECT_EQ(render_api_error(invalid.error(), "the storage quote").message,
              "the API refused the storage quote with 422 in capacityGb");

    auto array_message = ask();
    ASSERT_TRUE(array_message.error().typed_error);
    EXPECT_EQ(std::get<0>(*array_message.error().typed_error).message, "Sign in again.");

    auto empty_array = ask();
    // A declared status whose body does not fit its record leaves the typed error empty and keeps
    // the reason in `decode_error`.
    EXPECT_FALSE(empty_array.error().typed_error);
    EXPECT_EQ(empty_array.error().answered()->decode_error,
              "invalid length 0, expected struct HostingStorageQuoteShowResponse401 with 1 element at line 1 column 2");

    auto payment = ask();
    // An undeclared status is not a decoding failure: both the typed error and `decode_error` stay
    // empty, and the status alone remains.
    EXPECT_FALSE(payment.error().typed_error);
    EXPECT_FALSE(payment.error().answered()->decode_error);
    EXPECT_EQ(payment.error().answered()->status, 402);

    auto unreadable = ask();
    // A 200 still counts as a failure when its body cannot be read. `addedBlocks` is present, so
    // the first field found missing is `addedMonthly`.
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(render_api_error(unreadable.error(), "the storage quote").message,
              "the API answered the storage quote with 200 and a body this client could not read: the body "
              "carried no `addedMonthly` field");
}

TEST(StorageOperations, TheBucketReadKnowsOnlyItsOwnRefusals) {
    FakeApi api;
    // In a path segment the space is sent as `%20`, unlike the `+` used in a query.
    api.expect("GET", "/api/v1/c/acme/hosting/storage/9d4f%20c2a")
        .respond_json(200, R"({"accessKeyHint":null,"billingMode":"metered","billingModeLabel":"Metered","bindings":[],
            "bucket":"b","capacityBytes":0,"contentFormat":"native","contentFormatLabel":"Native","createdAt":"t",
            "encryption":"sse","encryptionLabel":"At rest","hardQuotaEnforced":false,"includedDownloadBytes":0,
            "name":"n","nativeMaximum":{"state":"none"},"status":"active","statusMessage":"",
            "subscriptionCapacityBytes":0,"totalCapacityBytes":0,"usage":{"stale":false},"uuid":"u"})");
    api.expect("GET", "/api/v1/c/acme/hosting/storage/gone").respond_json(404, R"({"message":"No such bucket."})");
    api.expect("GET", "/api/v1/c/acme/hosting/storage/mine").respond_json(403, R"({"message":"Not yours.","hint":"ask"})");
    ApiClient client = client_for(api);

    auto bucket = call<HostingStorageShow>(client, {"acme", "9d4f c2a"});
    // The read succeeds with "t" as `createdAt` and "u" as `uuid`, so decoding does not check the
    // form of either.
    ASSERT_TRUE(bucket.ok());
    EXPECT_EQ(bucket->billingMode, "metered");

    auto gone = call<HostingStorageShow>(client, {"acme", "gone"});
    // The body is the same as the quote's 404, but this operation has no record for that status,
    // so it stays untyped without a decode error.
    EXPECT_FALSE(gone.error().typed_error);
    EXPECT_FALSE(gone.error().answered()->decode_error);
    EXPECT_EQ(render_api_error(gone.error(), "bucket gone").message, "the API refused bucket gone with 404");

    auto forbidden = call<HostingStorageShow>(client, {"acme", "mine"});
    ASSERT_TRUE(forbidden.error().typed_error);
    // The 403 record sits at index 1, and the unknown `hint` key does not stop it from being read.
    EXPECT_EQ(std::get<1>(*forbidden.error().typed_error).message, "Not yours.");
}

// The storage operations' 422 bodies take the shared validation shape under the operation's name.
using Grant = operations::HostingStorageObjectsGrant;
static_assert(std::is_same_v<Grant::ErrorRecord<422>, json::ValidationBody>);

// Parses a body directly, without a client or the fake API. The name passed along is what the
// parser's messages call the record.
Result<json::ValidationBody> read_grant_refusal(std::string_view body) {
    return json::parse_named_json_body<Grant::ErrorRecord<422>>(body, Grant::error_name<422>);
}

TEST(StorageOperations, ValidationBodiesHoldTheirFieldsInNameOrder) {
    // The name is built at compile time: each dotted part gets a capital first letter and the
    // parts are joined, so `platform` and `platformStorageAccounting` give a doubled `Platform`,
    // followed by `Response` and the status.
    static_assert(error_record_name<"platform.platformStorageAccounting", 422>().view() ==
                  "PlatformPlatformStorageAccountingResponse422");
    auto refusal = read_grant_refusal(
        R"({"message":"Invalid.","errors":{"method":["must be GET or PUT"],"key":["is required"],"method":["later wins"]}})");
    ASSERT_TRUE(refusal) << refusal.failure().message;
    // Three entries become two, because the repeated `method` replaces the earlier one. `key` then
    // comes first by name, although the body lists `method` before it.
    ASSERT_EQ(refusal->errors.size(), 2u);
    EXPECT_EQ(refusal->errors.begin()->first, "key");
    EXPECT_EQ(refusal->errors.at("method"), std::vector<std::string>{"later wins"});

    // An empty list is not taken for an empty set of field errors. The nested object is reported
    // under the record's name plus `Errors`, and column 31 counts the characters before the `[`.
    auto listed = read_grant_refusal(R"({"message":"Invalid.","errors":[]})");
    ASSERT_FALSE(listed);
    EXPECT_EQ(listed.failure().message,
              "invalid type: sequence, expected struct HostingStorageObjectsGrantResponse422Errors at line 1 column 31");
}

// The adoption operations name their refusals after themselves, and a request that outlives the
// client's limit fails as timed out under the action's own phrase.
TEST(StorageOperations, AdoptionRefusalsAndTimeouts) {
    static_assert(error_record_name<"hosting.storage.adoption.repair", 422>().view() ==
                  "HostingStorageAdoptionRepairResponse422");
    static_assert(error_record_name<"hosting.storage.adoption.retained.dispose", 422>().view() ==
                  "HostingStorageAdoptionRetainedDisposeResponse422");
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/hosting/storage/b%201/adoption")
        .respond_json(200, "{}")
        .delay(std::chrono::seconds(60));  // far past the limit; the fake drops it when it stops
    // The test builds its own transport to get a 200 ms limit, so the delayed answer costs it a
    // fraction of a second.
    auto transport = build_http_client(http::Settings{std::chrono::milliseconds(200)});
    ASSERT_TRUE(transport);
    ApiClient client = default_api_client(std::move(*transport));
    // This client does not come from `client_for`, so it has to be pointed at the fake before the
    // call.
    client.base_url = api.api_url();
    auto adoption = call<operations::HostingStorageAdoptionShow>(client, {"acme", "b 1"});
    ASSERT_FALSE(adoption.ok());
    // A timeout has no status to show, so it is worded as a failure to reach the API rather than a
    // refusal.
    EXPECT_EQ(render_api_error(adoption.error(), "the adoption of bucket b 1").message,
              "the API could not be reached for the adoption of bucket b 1: the request timed out");
}

}  // namespace
}  // namespace storage_operations_test
}  // namespace harbrix::client
