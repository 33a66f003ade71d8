// The provider-connection operations against the fake API: the statuses each takes, the headers
// and bodies it sends, and the error bodies as the shared shapes read them.

#include <gtest/gtest.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/connections.hpp"
#include "api/render_error.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix::client {
namespace provider_connection_operations_test {
namespace {

using namespace operations;
using testing::FakeApi;
using testing::client_for;

// The collection of the company `acme`; cases append a segment such as "/c1" to reach a single
// connection.
const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";

// A complete connection that decodes as a success body. The store case also sends it with status
// 200, so there the status alone is what makes the answer an error.
constexpr const char* kConnection =
    R"({"connections":1,"createdAt":"t","credentialType":"password","credentialVersion":1,"encrypted":true,)"
    R"("hasCredential":true,"host":"old","hostImports":1,"kind":"sftp","port":22,"retention":"saved",)"
    R"("startPath":"/","status":"verified","updatedAt":"t","username":"shop","uuid":"c1"})";

api::StoreHostingProviderConnectionRequest store_request() {
    api::StoreHostingProviderConnectionRequest request;
    request.credentialType = api::ProviderCredentialType::password;
    request.host = "old";
    request.kind = api::ProviderConnectionKind::sftp;
    request.port = 22;
    request.username = "shop";
    request.credential = std::string("s3cret");
    // This null is a value that gets sent: the store case expects `"requestsPerSecond":null` in
    // the body, not a missing key.
    request.requestsPerSecond = json::Tristate<std::int64_t>::null();
    return request;
}

TEST(ProviderConnectionOperations, StoreTakesOnly201AndSendsTheBody) {
    FakeApi api;
    // The keys stand in alphabetical order, not in the order in which store_request sets the
    // members.
    const std::string sent = R"({"credential":"s3cret","credentialType":"password","host":"old","kind":"sftp",)"
                             R"("port":22,"requestsPerSecond":null,"username":"shop"})";
    // The four expectations share a method and path and are used up in the order they are
    // registered, so the calls to `ask` below get 201, 200, 422 and 404 in turn. Moving one means
    // moving its checks as well.
    api.expect("POST", kConnections).header("content-type", "application/json").body(sent).respond_json(201, kConnection);
    api.expect("POST", kConnections).respond_json(200, kConnection);
    api.expect("POST", kConnections).respond_json(422, R"({"message":"Invalid.","errors":{"port":["too big"]}})");
    api.expect("POST", kConnections).respond_json(404, R"({"message":"No such company."})");
    ApiClient client = client_for(api);
    const auto request = store_request();
    // The body is passed by pointer and stays owned by the test, so `request` has to outlive each
    // call.
    auto ask = [&] { return call<HostingProviderConnectionsStore>(client, {"acme"}, {}, &request); };

    auto stored = ask();
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->uuid, "c1");

    // A success status other than 201 is an error that carries a decode_error but no typed error,
    // although the body is a valid connection.
    auto ok_instead = ask();
    EXPECT_FALSE(ok_instead.error().typed_error);
    EXPECT_EQ(ok_instead.error().answered()->decode_error,
              "unexpected successful status 200; generated return type selects `201`");

    auto invalid = ask();
    ASSERT_TRUE(invalid.error().typed_error);
    // The typed error is a variant, and its index tells which of the operation's error records the
    // 422 was read into.
    EXPECT_EQ(invalid.error().typed_error->index(), 2U);
    // Only the field name `port` gets into the sentence; the API's own "Invalid." and "too big"
    // stay out.
    EXPECT_EQ(render_api_error(invalid.error(), "the new connection").message,
              "the API refused the new connection with 422 in port");

    // A status the operation does not list is read into no record.
    auto missing = ask();
    EXPECT_FALSE(missing.error().typed_error);
    // Without a decode_error, an unlisted status can be told apart from a listed one whose body
    // did not fit its record, like the 401 with an empty array further down.
    EXPECT_FALSE(missing.error().answered()->decode_error);
}

TEST(ProviderConnectionOperations, DestroySucceedsOnlyOn204WhateverItsBody) {
    FakeApi api;
    // The identifier "a/b" travels as a%2Fb and so stays one segment. The text after the 204 is no
    // obstacle, since the status decides and no record is read from it.
    api.expect("DELETE", kConnections + "/a%2Fb").respond(204, "not empty");
    api.expect("DELETE", kConnections + "/c1").respond_json(200, "{}");
    ApiClient client = client_for(api);
    client.extra_headers = {{"Accept", "text/plain"}};

    EXPECT_TRUE(call<HostingProviderConnectionsDestroy>(client, {"acme", "a/b"}).ok());
    auto ok_instead = call<HostingProviderConnectionsDestroy>(client, {"acme", "c1"});
    ASSERT_FALSE(ok_instead.ok());
    EXPECT_EQ(ok_instead.error().answered()->decode_error,
              "unexpected successful status 200; generated return type selects `204`");
    // The client's own accept header goes out unchanged and none is added.
    EXPECT_EQ(api.requests().at(0).header("accept"), "text/plain");
    EXPECT_EQ(api.requests().at(0).header_count("accept"), 1U);
}

TEST(ProviderConnectionOperations, RevokeSendsNoBody) {
    FakeApi api;
    api.expect("POST", kConnections + "/c1/revoke").respond_json(200, kConnection);
    ApiClient client = client_for(api);
    client.extra_headers = {{"Accept", "text/plain"}};

    ASSERT_TRUE(call<HostingProviderConnectionsRevoke>(client, {"acme", "c1"}).ok());
    // This holds its own copy of the recorded requests, so the reference `sent` stays valid to the
    // end of the test.
    const auto requests = api.requests();
    const auto& sent = requests.at(0);
    // A POST without a body still states its length as 0, and has no content type because there is
    // nothing to describe.
    EXPECT_EQ(sent.header("content-length"), "0");
    EXPECT_EQ(sent.header_count("content-type"), 0U);
    EXPECT_TRUE(sent.body.empty());
    // Here a JSON answer has to be read, so application/json takes the place of the client's own
    // accept header instead of being added beside it. Destroy reads no body and leaves the
    // client's header alone.
    EXPECT_EQ(sent.header("accept"), "application/json");
    EXPECT_EQ(sent.header_count("accept"), 1U);
}

TEST(ProviderConnectionOperations, ErrorBodiesAreNamedAfterTheOperation) {
    FakeApi api;
    const std::string path = kConnections + "/c1";
    // A record may arrive as an array that is read by position, so the single element becomes
    // `message`. The empty array that follows has nothing for that position and is a decode error.
    api.expect("PUT", path).respond_json(401, R"(["Sign in again."])");
    api.expect("PUT", path).respond_json(401, "[]");
    api.expect("PUT", path).respond_json(409, R"({"message":"Busy."})");
    api.expect("GET", path).respond_json(403, R"({"message":"Not yours.","code":"x"})");
    api.expect("GET", path).respond_json(404, R"({"message":"Gone."})");
    ApiClient client = client_for(api);
    api::UpdateHostingProviderConnectionRequest request;
    request.host = "old";
    request.username = "shop";
    auto update = [&] { return call<HostingProviderConnectionsUpdate>(client, {"acme", "c1"}, {}, &request); };

    auto array_message = update();
    ASSERT_TRUE(array_message.error().typed_error);
    // std::get throws when the variant holds another alternative, so this also checks that the 401
    // was read into the first record; the 403 below is checked the same way for the second.
    EXPECT_EQ(std::get<0>(*array_message.error().typed_error).message, "Sign in again.");

    auto empty_array = update();
    EXPECT_FALSE(empty_array.error().typed_error);
    // The record's name joins the operation and the status, and column 2 is the closing bracket of
    // `[]`, where the element was found missing.
    EXPECT_EQ(empty_array.error().answered()->decode_error,
              "invalid length 0, expected struct HostingProviderConnectionsUpdateResponse401 with 1 element at line 1 "
              "column 2");

    // Update has no record for 409, so the body is neither decoded nor reported as unreadable, and
    // "Busy." does not reach the sentence.
    auto conflict = update();
    EXPECT_FALSE(conflict.error().typed_error);
    EXPECT_FALSE(conflict.error().answered()->decode_error);
    EXPECT_EQ(render_api_error(conflict.error(), "connection c1").message, "the API refused connection c1 with 409");

    auto forbidden = call<HostingProviderConnectionsShow>(client, {"acme", "c1"});
    ASSERT_TRUE(forbidden.error().typed_error);
    EXPECT_EQ(std::get<1>(*forbidden.error().typed_error).message, "Not yours.");

    auto gone = call<HostingProviderConnectionsShow>(client, {"acme", "c1"});
    ASSERT_TRUE(gone.error().typed_error);
    EXPECT_EQ(gone.error().typed_error->index(), 2U);
}

}  // namespace
}  // namespace provider_connection_operations_test
}  // namespace harbrix::client
