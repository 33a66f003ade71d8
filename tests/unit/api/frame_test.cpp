// The operation frame against the fake API over real HTTP.

#include "api/client/frame.hpp"

#include <gtest/gtest.h>

#include "api/render_error.hpp"
#include "model/shared/envelopes.hpp"
#include "support/fake_api.hpp"

namespace harbrix::client {
namespace {

using testing::FakeApi;

struct ThingData {
    std::string name;
    std::string uuid;
};
BOOST_DESCRIBE_STRUCT(ThingData, (), (name, uuid))

struct CreateThingRequest {
    std::string name;
    std::optional<std::int64_t> size;
};
BOOST_DESCRIBE_STRUCT(CreateThingRequest, (), (name, size))

using ThingShow401 = api::ErrorMessageResponse<"ThingShowResponse401">;
using ThingShow403 = api::ErrorMessageResponse<"ThingShowResponse403">;
using ThingStore422 = api::ValidationErrorResponse<"ThingStoreResponse422">;

using ThingShow = Operation<"thing.show", Method::Get, "/c/{company}/things/{thingUuid}", Ok<ThingData, 200>,
                            Errors<On<401, ThingShow401>, On<403, ThingShow403>, On<404, api::MessageData>>>;
using ThingIndex = Operation<"thing.index", Method::Get, "/c/{company}/things", Ok<ThingData, 200>, Errors<>,
                             Query<"page", "perPage", "filter[name]">>;
using ThingStore = Operation<"thing.store", Method::Post, "/c/{company}/things", Ok<ThingData, 200, 201>,
                             Errors<On<422, ThingStore422>>, OptionalBody<CreateThingRequest>>;
using ThingPurge = Operation<"thing.purge", Method::Post, "/c/{company}/things/purge", Ok<NoContent, 204>>;
using ThingSubmit = Operation<"thing.submit", Method::Post, "/things", Ok<NoContent, 202>, Errors<>,
                              Body<CreateThingRequest>, Headers<"Idempotency-Key">>;

ApiClient client_for(const FakeApi& api, std::optional<std::string> token = "tok") {
    ApiClient client = new_api_client_settings(*build_http_client());
    client.base_url = api.api_url();
    client.token = std::move(token);
    return client;
}

constexpr const char* kThing = R"({"name":"n","uuid":"u"})";

TEST(OperationFrame, ReadsTheSuccessRecordAndSendsTheFramesHeaders) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme%20co/things/a%2Fb").respond_json(200, kThing);
    ApiClient client = client_for(api);
    auto thing = call<ThingShow>(client, {"acme co", "a/b"});
    ASSERT_TRUE(thing.ok());
    EXPECT_EQ(thing->name, "n");
    auto sent = api.requests().at(0);
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Host", "127.0.0.1:" + std::to_string(api.port())},
        {"authorization", "Bearer tok"},
        {"accept", "application/json"}};
    EXPECT_EQ(sent.headers, expected);
}

TEST(OperationFrame, StatusDispatch) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(201, kThing);
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(404, R"({"message":"gone"})");
    api.expect("GET", "/api/v1/c/a/things/t").respond(404, "<html>not found</html>");
    api.expect("GET", "/api/v1/c/a/things/t").respond(500, "oops");
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(200, R"({"name":"n"})");
    api.expect("GET", "/api/v1/c/a/things/t").respond(302, "", {{"Location", "/elsewhere"}});
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(401, R"({"message":"who"})");
    ApiClient client = client_for(api);

    auto unexpected = call<ThingShow>(client, {"a", "t"});
    ASSERT_FALSE(unexpected.ok());
    EXPECT_EQ(unexpected.error().answered()->decode_error,
              "unexpected successful status 201; generated return type selects `200`");
    EXPECT_EQ(render_api_error(unexpected.error(), "the thing").message,
              "the API answered the thing with 201 and a body this client could not read");

    auto typed = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(typed.error().typed_error);
    EXPECT_EQ(typed.error().typed_error->index(), 2u);
    EXPECT_EQ(std::get<2>(*typed.error().typed_error).message, "gone");

    auto html = call<ThingShow>(client, {"a", "t"});
    EXPECT_FALSE(html.error().typed_error);
    ASSERT_TRUE(html.error().answered()->decode_error);
    EXPECT_EQ(html.error().answered()->body, "<html>not found</html>");

    auto unlisted = call<ThingShow>(client, {"a", "t"});
    EXPECT_FALSE(unlisted.error().typed_error);
    EXPECT_FALSE(unlisted.error().answered()->decode_error);
    EXPECT_EQ(unlisted.error().answered()->status, 500);

    auto missing = call<ThingShow>(client, {"a", "t"});
    EXPECT_EQ(render_api_error(missing.error(), "the thing").message,
              "the API answered the thing with 200 and a body this client could not read: the body "
              "carried no `uuid` field");

    auto redirect = call<ThingShow>(client, {"a", "t"});
    EXPECT_EQ(render_api_error(redirect.error(), "the thing").message, "the API refused the thing with 302");

    auto unauthorised = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(unauthorised.error().typed_error);
    EXPECT_EQ(unauthorised.error().typed_error->index(), 0u);
}

TEST(OperationFrame, QueryParametersInDeclaredOrderAbsentOnesLeftOut) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/a/things").query("page=2&filter%5Bname%5D=a+b*").respond_json(200, kThing);
    api.expect("GET", "/api/v1/c/a/things").query("").respond_json(200, kThing);
    ApiClient client = client_for(api);
    EXPECT_TRUE(call<ThingIndex>(client, {"a"}, {std::int64_t{2}, std::nullopt, "a b*"}).ok());
    EXPECT_TRUE(call<ThingIndex>(client, {"a"}, {std::nullopt, std::nullopt, std::nullopt}).ok());
    EXPECT_EQ(api.requests().at(1).target, "/api/v1/c/a/things");
}

TEST(OperationFrame, BodiesAndTheirHeaders) {
    FakeApi api;
    api.expect("POST", "/api/v1/c/a/things").body(R"({"name":"x"})").respond_json(201, kThing);
    api.expect("POST", "/api/v1/c/a/things").respond_json(422, R"({"message":"bad","errors":{"size":["no"],"name":["no"]}})",
                                                           {{"X-Request-Id", "req-9"}});
    api.expect("POST", "/api/v1/c/a/things/purge").respond(204, "ignored body");
    api.expect("POST", "/api/v1/things").header("Idempotency-Key", "k-1").respond(202);
    ApiClient client = client_for(api);
    client.extra_headers = {{"Accept", "text/plain"}, {"X-Extra", "1"}};

    CreateThingRequest request{"x", std::nullopt};
    EXPECT_TRUE(call<ThingStore>(client, {"a"}, {}, &request).ok());
    auto refused = call<ThingStore>(client, {"a"});
    CommandFailure failure = render_api_error(refused.error(), "creating the thing");
    EXPECT_EQ(failure.message, "the API refused creating the thing with 422 in name, size");
    EXPECT_EQ(failure.request_id, "req-9");
    EXPECT_TRUE(call<ThingPurge>(client, {"a"}).ok());
    EXPECT_TRUE(call<ThingSubmit>(client, {}, {}, &request, {"k-1"}).ok());

    auto requests = api.requests();
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("accept"), "application/json");
    EXPECT_EQ(requests[0].header("x-extra"), "1");
    EXPECT_EQ(requests[0].header_count("accept"), 1u);
    // An absent optional body: content-length 0 and no content-type.
    EXPECT_EQ(requests[1].header("content-length"), "0");
    EXPECT_EQ(requests[1].header_count("content-type"), 0u);
    // An operation without a JSON answer sends no accept of its own but keeps the extra one.
    EXPECT_EQ(requests[2].header("accept"), "text/plain");
    EXPECT_EQ(requests[2].header("content-length"), "0");
    for (const auto& request_sent : requests) EXPECT_EQ(request_sent.header_count("expect"), 0u);
}

TEST(OperationFrame, NoTokenNoAuthorizationAndInvalidUtf8Replaced) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/a/things/t").respond(200, std::string(R"({"name":"a)") + "\xff" + R"(","uuid":"u"})");
    ApiClient client = client_for(api, std::nullopt);
    auto thing = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(thing.ok());
    EXPECT_EQ(thing->name, "a\xef\xbf\xbd");
    EXPECT_EQ(api.requests().at(0).header_count("authorization"), 0u);
}

TEST(OperationFrame, UnsafeRequestsAreNotSent) {
    FakeApi api;
    ApiClient client = client_for(api);
    for (std::string_view bad : {"", ".", ".."}) {
        auto result = call<ThingShow>(client, {"a", bad});
        ASSERT_FALSE(result.ok());
        std::string message = render_api_error(result.error(), "the thing").message;
        EXPECT_TRUE(message.starts_with("refusing to request the thing: ")) << message;
        EXPECT_TRUE(message.ends_with("; nothing was sent")) << message;
    }
    ApiClient bad_token = client_for(api, "tok\r\nX-Injected: 1");
    auto injected = call<ThingShow>(bad_token, {"a", "t"});
    EXPECT_EQ(render_api_error(injected.error(), "the thing").message,
              "refusing to request the thing: the request carries a header value with a line break or NUL; "
              "nothing was sent");
    EXPECT_TRUE(api.requests().empty());
}

TEST(OperationFrame, OversizedAnswersAndCutConnections) {
    FakeApi api;
    api.expect("GET", "/api/v1/c/a/things/t").respond(404, std::string(kApiBodyLimit + 1, ' '));
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(200, kThing).cut_after(60);
    ApiClient client = client_for(api);
    auto large = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(std::holds_alternative<NoAnswer>(large.error().failure));
    EXPECT_EQ(std::get<NoAnswer>(large.error().failure).cause, NoAnswerCause::BodyTooLarge);
    EXPECT_EQ(render_api_error(large.error(), "the thing").message, "the API could not be reached for the thing");
    auto cut = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(std::holds_alternative<NoAnswer>(cut.error().failure));
}

}  // namespace
}  // namespace harbrix::client
