// The operation frame against the fake API over real HTTP.

#include "api/client/frame.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "api/render_error.hpp"
#include "model/shared/envelopes.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix::client {
namespace frame_test {
namespace {

using testing::FakeApi;
using testing::client_for;

// The success record of the operations below. Both fields are required: an answer with "name"
// alone is refused for want of "uuid".
struct ThingData {
    std::string name;
    std::string uuid;
};
// Generic code sees only the members listed here, so a field added to the struct must be added to
// this list as well.
BOOST_DESCRIBE_STRUCT(ThingData, (), (name, uuid))

struct CreateThingRequest {
    // Required, and so written in each body made from this struct.
    std::string name;
    // Left out of the body when empty, not written as null: {"x", nullopt} becomes {"name":"x"}.
    std::optional<std::int64_t> size;
};
BOOST_DESCRIBE_STRUCT(CreateThingRequest, (), (name, size))

using ThingShow = Operation<"thing.show", Method::Get, "/c/{company}/things/{thingUuid}", Ok<ThingData, 200>,
                            Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;
using ThingIndex = Operation<"thing.index", Method::Get, "/c/{company}/things", Ok<ThingData, 200>, Errors<>,
                             Query<"page", "perPage", "filter[name]">>;
using ThingStore = Operation<"thing.store", Method::Post, "/c/{company}/things", Ok<ThingData, 200, 201>,
                             Errors<Validation<422>>, OptionalBody<CreateThingRequest>>;
using ThingPurge = Operation<"thing.purge", Method::Post, "/c/{company}/things/purge", Ok<NoContent, 204>>;
using ThingSubmit = Operation<"thing.submit", Method::Post, "/things", Ok<NoContent, 202>, Errors<>,
                              Body<CreateThingRequest>, Headers<"Idempotency-Key">>;

// A complete ThingData in its smallest form; tests that need a faulty one write it out themselves.
constexpr const char* kThing = R"({"name":"n","uuid":"u"})";

TEST(OperationFrame, ReadsTheSuccessRecordAndSendsTheFramesHeaders) {
    // In a path the space becomes %20 and the '/' becomes %2F, so each argument fills one segment.
    // In a query the space is written '+' instead, as the query test below shows.
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme%20co/things/a%2Fb").respond_json(200, kThing);
    ApiClient client = client_for(api);
    auto thing = call<ThingShow>(client, {"acme co", "a/b"});
    ASSERT_TRUE(thing.ok());
    EXPECT_EQ(thing->name, "n");
    auto sent = api.requests().at(0);
    // The whole list is compared, with names, values and order, so a header that the client adds
    // unasked fails the test as well as one that is missing. The port is chosen at run time and
    // must be asked of the fake.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"Host", "127.0.0.1:" + std::to_string(api.port())},
        {"authorization", "Bearer tok"},
        {"accept", "application/json"}};
    EXPECT_EQ(sent.headers, expected);
}

TEST(OperationFrame, StatusDispatch) {
    FakeApi api;
    // The seven answers are taken in order, one for each call below, since the path is the same
    // for all. A new case must be put in the same place in both lists.
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(201, kThing);
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(404, R"({"message":"gone"})");
    api.expect("GET", "/api/v1/c/a/things/t").respond(404, "<html>not found</html>");
    api.expect("GET", "/api/v1/c/a/things/t").respond(500, "oops");
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(200, R"({"name":"n"})");
    api.expect("GET", "/api/v1/c/a/things/t").respond(302, "", {{"Location", "/elsewhere"}});
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(401, R"({"message":"who"})");
    ApiClient client = client_for(api);

    // ThingShow takes only 200, so a 201 with a perfectly readable record is still an error.
    auto unexpected = call<ThingShow>(client, {"a", "t"});
    ASSERT_FALSE(unexpected.ok());
    EXPECT_EQ(unexpected.error().answered()->decode_error,
              "unexpected successful status 201; generated return type selects `200`");
    EXPECT_EQ(render_api_error(unexpected.error(), "the thing").message,
              "the API answered the thing with 201 and a body this client could not read");

    auto typed = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(typed.error().typed_error);
    // Indexes follow the order of the Errors list: 401 is 0, 403 is 1 and 404 is 2.
    EXPECT_EQ(typed.error().typed_error->index(), 2u);
    EXPECT_EQ(std::get<2>(*typed.error().typed_error).message, "gone");

    // 404 is listed, so reading its record is tried and fails on the HTML. The body must be kept
    // for the caller beside the reason.
    auto html = call<ThingShow>(client, {"a", "t"});
    EXPECT_FALSE(html.error().typed_error);
    ASSERT_TRUE(html.error().answered()->decode_error);
    EXPECT_EQ(html.error().answered()->body, "<html>not found</html>");

    // 500 is not listed, so nothing is read and decode_error stays empty; that is how it differs
    // from the HTML answer before it.
    auto unlisted = call<ThingShow>(client, {"a", "t"});
    EXPECT_FALSE(unlisted.error().typed_error);
    EXPECT_FALSE(unlisted.error().answered()->decode_error);
    EXPECT_EQ(unlisted.error().answered()->status, 500);

    // For a missing field the rendered line names the field, here uuid, and not the reader's own
    // wording with its line and column.
    auto missing = call<ThingShow>(client, {"a", "t"});
    EXPECT_EQ(render_api_error(missing.error(), "the thing").message,
              "the API answered the thing with 200 and a body this client could not read: the body "
              "carried no `uuid` field");

    // The redirect is not followed but handed back like any other refusal; a second request to
    // /elsewhere would find no answer prepared.
    auto redirect = call<ThingShow>(client, {"a", "t"});
    EXPECT_EQ(render_api_error(redirect.error(), "the thing").message, "the API refused the thing with 302");

    auto unauthorised = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(unauthorised.error().typed_error);
    EXPECT_EQ(unauthorised.error().typed_error->index(), 0u);
}

TEST(OperationFrame, QueryParametersInDeclaredOrderAbsentOnesLeftOut) {
    FakeApi api;
    // page is 2, perPage is absent and filter[name] is "a b*". The name's brackets are escaped
    // too, the space becomes '+' and the '*' stays as it is.
    api.expect("GET", "/api/v1/c/a/things").query("page=2&filter%5Bname%5D=a+b*").respond_json(200, kThing);
    api.expect("GET", "/api/v1/c/a/things").query("").respond_json(200, kThing);
    ApiClient client = client_for(api);
    EXPECT_TRUE(call<ThingIndex>(client, {"a"}, {std::int64_t{2}, std::nullopt, "a b*"}).ok());
    EXPECT_TRUE(call<ThingIndex>(client, {"a"}, {std::nullopt, std::nullopt, std::nullopt}).ok());
    // With no parameter set the target ends at the path, without a lone '?'.
    EXPECT_EQ(api.requests().at(1).target, "/api/v1/c/a/things");
}

TEST(OperationFrame, BodiesAndTheirHeaders) {
    FakeApi api;
    api.expect("POST", "/api/v1/c/a/things").body(R"({"name":"x"})").respond_json(201, kThing);
    // The fields are sent as size, then name, while the message below lists them as "name, size":
    // the order comes from the sorted field map and not from the answer.
    api.expect("POST", "/api/v1/c/a/things").respond_json(422, R"({"message":"bad","errors":{"size":["no"],"name":["no"]}})",
                                                           {{"X-Request-Id", "req-9"}});
    // NoContent has no record to fill, so a text given with the 204 must not turn the success into
    // a failure.
    api.expect("POST", "/api/v1/c/a/things/purge").respond(204, "ignored body");
    api.expect("POST", "/api/v1/things").header("Idempotency-Key", "k-1").respond(202);
    ApiClient client = client_for(api);
    // An extra Accept gives way when the operation sets its own, and is sent when it does not;
    // X-Extra clashes with nothing and goes along.
    client.extra_headers = {{"Accept", "text/plain"}, {"X-Extra", "1"}};

    CreateThingRequest request{"x", std::nullopt};
    EXPECT_TRUE(call<ThingStore>(client, {"a"}, {}, &request).ok());
    // The body is left out altogether, which OptionalBody allows; the answer to this call is the
    // prepared 422.
    auto refused = call<ThingStore>(client, {"a"});
    CommandFailure failure = render_api_error(refused.error(), "creating the thing");
    EXPECT_EQ(failure.message, "the API refused creating the thing with 422 in name, size");
    // Taken from the X-Request-Id header of the answer, so that a failure can be matched to the
    // server's record of it.
    EXPECT_EQ(failure.request_id, "req-9");
    EXPECT_TRUE(call<ThingPurge>(client, {"a"}).ok());
    // The arguments go by position: path, query, body, headers. The empty braces hold the places
    // of the first two, which this operation does not have.
    EXPECT_TRUE(call<ThingSubmit>(client, {}, {}, &request, {"k-1"}).ok());

    auto requests = api.requests();
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("accept"), "application/json");
    EXPECT_EQ(requests[0].header("x-extra"), "1");
    // The count matters: the extra Accept must be replaced, not sent as a second header beside the
    // operation's own.
    EXPECT_EQ(requests[0].header_count("accept"), 1u);
    // An absent optional body: content-length 0 and no content-type.
    EXPECT_EQ(requests[1].header("content-length"), "0");
    // header_count tells an absent header from one that is sent with an empty value.
    EXPECT_EQ(requests[1].header_count("content-type"), 0u);
    // An operation without a JSON answer sends no accept of its own but keeps the extra one.
    EXPECT_EQ(requests[2].header("accept"), "text/plain");
    // A POST without a body still states its length.
    EXPECT_EQ(requests[2].header("content-length"), "0");
    // No request, with or without a body, may ask the server for a "100 Continue" before it goes
    // on.
    for (const auto& request_sent : requests) EXPECT_EQ(request_sent.header_count("expect"), 0u);
}

TEST(OperationFrame, NoTokenNoAuthorizationAndInvalidUtf8Replaced) {
    FakeApi api;
    // The byte 0xff can occur nowhere in UTF-8. It stands outside the raw strings because an
    // escape within them would be sent as the four characters \xff.
    api.expect("GET", "/api/v1/c/a/things/t").respond(200, std::string(R"({"name":"a)") + "\xff" + R"(","uuid":"u"})");
    ApiClient client = client_for(api, std::nullopt);
    auto thing = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(thing.ok());
    // The bad byte becomes U+FFFD, whose UTF-8 form is EF BF BD, and the rest of the record is
    // read as usual.
    EXPECT_EQ(thing->name, "a\xef\xbf\xbd");
    // With no token the header is left out altogether, not sent with an empty value.
    EXPECT_EQ(api.requests().at(0).header_count("authorization"), 0u);
}

TEST(OperationFrame, UnsafeRequestsAreNotSent) {
    FakeApi api;
    ApiClient client = client_for(api);
    // Escaping cannot help with these segments. An empty one leaves the path ending in '/', and
    // dots are resolved as steps in the path: "/c/a/things/.." would mean "/c/a", another
    // resource.
    for (std::string_view bad : {"", ".", ".."}) {
        auto result = call<ThingShow>(client, {"a", bad});
        ASSERT_FALSE(result.ok());
        std::string message = render_api_error(result.error(), "the thing").message;
        // The beginning and end of the line are fixed while the reason between them may vary, so
        // only those two parts are checked.
        EXPECT_TRUE(message.starts_with("refusing to request the thing: ")) << message;
        EXPECT_TRUE(message.ends_with("; nothing was sent")) << message;
    }
    // Sent as it is, the line break would end the authorization header and make "X-Injected: 1" a
    // header of its own.
    ApiClient bad_token = client_for(api, "tok\r\nX-Injected: 1");
    auto injected = call<ThingShow>(bad_token, {"a", "t"});
    EXPECT_EQ(render_api_error(injected.error(), "the thing").message,
              "refusing to request the thing: the request carries a header value with a line break or NUL; "
              "nothing was sent");
    // The fake has no answers prepared, and none is needed: the refusals come before a request is
    // made.
    EXPECT_TRUE(api.requests().empty());
}

TEST(OperationFrame, OversizedAnswersAndCutConnections) {
    FakeApi api;
    // One byte over the limit, and with a status that the operation lists: the size must win, so
    // no typed error is read from a body that was not taken in whole.
    api.expect("GET", "/api/v1/c/a/things/t").respond(404, std::string(kApiBodyLimit + 1, ' '));
    api.expect("GET", "/api/v1/c/a/things/t").respond_json(200, kThing).cut_after(60);
    ApiClient client = client_for(api);
    auto large = call<ThingShow>(client, {"a", "t"});
    // Failures of this kind hold NoAnswer in place of an answer, so answered() has nothing to give
    // and the cause is read from the variant.
    ASSERT_TRUE(std::holds_alternative<NoAnswer>(large.error().failure));
    EXPECT_EQ(std::get<NoAnswer>(large.error().failure).cause, NoAnswerCause::BodyTooLarge);
    // The cause is not part of the rendered line; code that needs to know of an oversized body
    // must look at the cause itself.
    EXPECT_EQ(render_api_error(large.error(), "the thing").message, "the API could not be reached for the thing");
    // The connection ends before the answer is complete. What did arrive, even a 200, must not
    // pass for a success.
    auto cut = call<ThingShow>(client, {"a", "t"});
    ASSERT_TRUE(std::holds_alternative<NoAnswer>(cut.error().failure));
}

// The shared error shapes take their names from the operation id.
static_assert(std::is_same_v<ThingShow::ErrorRecord<401>, json::MessageBody>);
// The name is the operation id with its parts capitalised, then "Response" and the status:
// "thing.show" and 401 give ThingShowResponse401.
static_assert(ThingShow::error_name<401> == "ThingShowResponse401");
static_assert(std::is_same_v<ThingShow::ErrorRecord<404>, api::MessageData>);
// A record given through On keeps its own name and takes nothing from the operation id.
static_assert(ThingShow::error_name<404> == "MessageData");
static_assert(std::is_same_v<ThingStore::ErrorRecord<422>, json::ValidationBody>);
static_assert(ThingStore::error_name<422> == "ThingStoreResponse422");
// Only the first letter of each part is raised; the capital inside "hostingEnvironment" is kept.
static_assert(error_record_name<"hostingEnvironment.index", 401>().view() ==
              "HostingEnvironmentIndexResponse401");
static_assert(error_record_name<"hosting.environments.mode.review", 422>().view() ==
              "HostingEnvironmentsModeReviewResponse422");
// A '-' divides parts just as a '.' does: "resource-report" becomes ResourceReport.
static_assert(error_record_name<"platform.hosting.resource-report.clusters", 403>().view() ==
              "PlatformHostingResourceReportClustersResponse403");
// '_' divides as well, and a digit is left alone: "strong_auth" gives StrongAuth and "v2" gives
// V2.
static_assert(error_record_name<"strong_auth.totp-codes.v2", 404>().view() ==
              "StrongAuthTotpCodesV2Response404");

using ThingReview = Operation<"thing.review", Method::Get, "/things/{thingUuid}/review", Ok<ThingData, 200>,
                              Errors<Message<401>, Message<403>, Message<404>, Validation<422>>>;

// Operations with the same error statuses share their typed error, whatever their ids.
using ThingArchive = Operation<"thing.archive", Method::Post, "/things/{thingUuid}/archive", Ok<NoContent, 204>,
                               Errors<Message<401>, Message<403>, Message<404>, Validation<422>>>;
// The ids, methods and success types differ, yet the typed error is one type, so code that takes
// it can serve both. The names in messages must still come from each operation, as the next check
// shows.
static_assert(std::is_same_v<ThingReview::TypedError, ThingArchive::TypedError>);
static_assert(ThingArchive::error_name<404> == "ThingArchiveResponse404");

// "ok", the name of the case read (the typed error's index) and the record as compact JSON; or
// the reading failure without its position.
std::string error_outcome(const ThingReview::Result& result) {
    // The result must be a failure: a success has no error to look at here.
    const auto& error = result.error();
    if (error.typed_error) {
        // record_names runs parallel to the cases of the variant, so the index of the case held
        // also finds its name.
        const std::string_view name = ThingReview::ErrorCases::record_names.at(error.typed_error->index());
        return std::visit(
            [&](const auto& record) { return fmt::format("ok {} {}", name, json::to_json_value(record).dump()); },
            *error.typed_error);
    }
    // "not read" stands for an answer with no typed error and no decode error, as an unlisted
    // status gives. An answer must have come: a request that failed without one cannot be
    // described here.
    std::string message = error.answered()->decode_error.value_or("not read");
    return message.substr(0, message.rfind(" at line "));
}

// One answer and what error_outcome must make of it. The status picks the record that the body is
// read into; the views point at string literals, which last as long as the program.
struct ErrorBodyCase {
    std::uint16_t status;
    std::string_view body;
    std::string_view expected;
};

// The array form of the validation record takes errors first and then message, the order in which
// "{}" is also tested: it reports `errors` as missing, though both are. A row that is read shows
// the record written back as JSON, so members that were passed over are gone from it.
const ErrorBodyCase error_bodies[] = {
    // A message: object and one-element array forms, members it does not know left aside.
    {401, R"({"message":"Forbidden.","detail":{"x":[1]}})", R"(ok ThingReviewResponse401 {"message":"Forbidden."})"},
    {403, R"( [""] )", R"(ok ThingReviewResponse403 {"message":""})"},
    {404, R"(["m"])", R"(ok ThingReviewResponse404 {"message":"m"})"},
    {401, "[]", "invalid length 0, expected struct ThingReviewResponse401 with 1 element"},
    {403, "null", "invalid type: null, expected struct ThingReviewResponse403"},
    {404, "{}", "missing field `message`"},
    {401, R"({"message":null})", "invalid type: null, expected a string"},
    {403, R"({"message":"m"} x)", "trailing characters"},
    {404, R"(["m","n"])", "trailing characters"},
    // A message with its field map: names in byte order, a later duplicate name wins, each
    // name's messages in the order sent.
    {422, R"({"errors":{"units":["u2","u1"],"b":["x"],"a":["y"],"a":["z"]},"message":"m"})",
     R"(ok ThingReviewResponse422 {"errors":{"a":["z"],"b":["x"],"units":["u2","u1"]},"message":"m"})"},
    {422, R"([{"units":["u1"]},"m"])", R"(ok ThingReviewResponse422 {"errors":{"units":["u1"]},"message":"m"})"},
    {422, R"([{},"m"])", R"(ok ThingReviewResponse422 {"errors":{},"message":"m"})"},
    {422, R"({"errors":{},"message":"m"})", R"(ok ThingReviewResponse422 {"errors":{},"message":"m"})"},
    {422, R"({"message":"m"})", "missing field `errors`"},
    {422, "{}", "missing field `errors`"},
    {422, R"({"errors":{}})", "missing field `message`"},
    {422, R"({"errors":null,"message":"m"})", "invalid type: null, expected struct ThingReviewResponse422Errors"},
    {422, R"({"errors":[],"message":"m"})", "invalid type: sequence, expected struct ThingReviewResponse422Errors"},
    {422, R"({"errors":5,"message":"m"})", "invalid type: integer `5`, expected struct ThingReviewResponse422Errors"},
    {422, R"({"errors":{"a":null},"message":"m"})", "invalid type: null, expected a sequence"},
    {422, R"({"errors":{"a":[1]},"message":"m"})", "invalid type: integer `1`, expected a string"},
    {422, R"({"message":"m","errors":{"email":"e"}})", "invalid type: string \"e\", expected a sequence"},
    {422, R"({"message":"m","message":"n","errors":{}})", "duplicate field `message`"},
    {422, R"([{"a":["x"]}])", "invalid length 1, expected struct ThingReviewResponse422 with 2 elements"},
};

TEST(OperationFrame, SharedErrorShapesReadAsAWholeUnderTheOperationsNames) {
    FakeApi api;
    // The answers are queued in the order of the table and the second loop asks in that same
    // order, so each row meets its own answer.
    for (const ErrorBodyCase& c : error_bodies) {
        api.expect("GET", "/api/v1/things/t/review").respond_json(c.status, std::string(c.body));
    }
    ApiClient client = client_for(api);
    for (const ErrorBodyCase& c : error_bodies) {
        // The status and body are printed on a mismatch, because the line of the check is the same
        // for every row.
        EXPECT_EQ(error_outcome(call<ThingReview>(client, {"t"})), c.expected) << c.status << " " << c.body;
    }
}

TEST(OperationFrame, FieldMapValuesAreTestedOnceTheObjectHasClosed) {
    FakeApi api;
    // The wrong value "x" ends at column 18, but the error is reported at 19, the brace that
    // closes the errors object: its values are tested only then.
    api.expect("GET", "/api/v1/things/t/review").respond_json(422, R"({"errors":{"a":"x"},"message":"m"})");
    // The same wrong value, followed by a "b" without its colon. The fault is found at the 1 in
    // column 24, before the object closes, so "x" is never reported.
    api.expect("GET", "/api/v1/things/t/review").respond_json(422, R"({"errors":{"a":"x","b" 1},"message":"m"})");
    ApiClient client = client_for(api);
    auto wrong = call<ThingReview>(client, {"t"});
    EXPECT_EQ(wrong.error().answered()->decode_error,
              R"(invalid type: string "x", expected a sequence at line 1 column 19)");
    // A syntax fault later in the same object is met first.
    auto broken = call<ThingReview>(client, {"t"});
    EXPECT_EQ(broken.error().answered()->decode_error, "expected `:` at line 1 column 24");
}

}  // namespace
}  // namespace frame_test
}  // namespace harbrix::client
