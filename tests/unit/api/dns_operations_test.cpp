// The import and template previews against the fake API: the bodies they send and the answers
// they read by status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/dns.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix::client {
namespace dns_operations_test {
namespace {

using operations::DomainsDnsImportPreview;
using operations::DomainsDnsTemplatesPreview;
using testing::FakeApi;
using testing::client_for;

// The pieces join into one line without breaks. The template test puts this text inside a larger
// answer and checks an error column counted through it, so a change of length here moves that
// column.
constexpr const char* kPreview =
    R"({"changes":[],"coverage":{"complete":true,"includesPublicDnssec":false,"onlineDnssecOmitted":false,)"
    R"("providerSigned":false,"recordCount":0,"recordSetCount":0},"excluded":[],"generation":4,"hostname":"h",)"
    R"("reviewToken":"rvw","source":"file","zoneUuid":"z"})";

TEST(DnsPreviewOperations, TheImportPreviewWritesOnlyTheMembersSet) {
    FakeApi api;
    const std::string path = "/api/v1/c/acme/domains/shop.example.co.za/dns/import/preview";
    // One answer serves four requests, one for each way of giving the body; a further call needs a
    // higher count.
    api.expect("POST", path).respond_json(200, kPreview).times(4);
    ApiClient client = client_for(api);

    // No request object at all, so no body is sent; this differs from the next call, which passes
    // an object with nothing set and sends "{}".
    EXPECT_TRUE(call<DomainsDnsImportPreview>(client, {"acme", "shop.example.co.za"}).ok());

    api::PreviewDnsImportRequest request;
    EXPECT_TRUE(call<DomainsDnsImportPreview>(client, {"acme", "shop.example.co.za"}, {}, &request).ok());

    // The line break at the end must travel inside the JSON string as the two characters \n, as
    // the expected body shows.
    request.content = "@ 3600 IN A 203.0.113.10\n";
    request.format = api::DnsImportFormat::bind;
    EXPECT_TRUE(call<DomainsDnsImportPreview>(client, {"acme", "shop.example.co.za"}, {}, &request).ok());

    api::PreviewDnsImportRequest sets;
    // recordSets is optional and starts out absent; emplace makes it an empty list, without which
    // push_back would have nothing to act on.
    sets.recordSets.emplace();
    sets.recordSets->push_back({api::DnsRecordType::mx, "@", 3600, {}});
    // A negative TTL is sent as it stands: the client does not check the range. The record above
    // has no values, and its empty list is written as [] and not left out.
    sets.recordSets->push_back({api::DnsRecordType::txt, "_dmarc", -1, {"v=DMARC1; p=none"}});
    auto answered = call<DomainsDnsImportPreview>(client, {"acme", "shop.example.co.za"}, {}, &sets);
    ASSERT_TRUE(answered.ok());
    EXPECT_EQ(answered->reviewToken, "rvw");

    // The requests are kept in the order sent, so sent[0] to sent[3] are the four calls above in
    // turn.
    const auto& sent = api.requests();
    ASSERT_EQ(sent.size(), 4U);
    EXPECT_EQ(sent[0].header("content-length"), "0");
    // Without a body there is no content type to state, but the length of 0 is still sent.
    EXPECT_FALSE(sent[0].header("content-type"));
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[1].body, "{}");
    EXPECT_EQ(sent[1].header("content-type"), "application/json");
    EXPECT_EQ(sent[2].body, R"({"content":"@ 3600 IN A 203.0.113.10\n","format":"bind"})");
    EXPECT_EQ(sent[3].body,
              R"({"recordSets":[{"recordType":"mx","relativeName":"@","ttlSeconds":3600,"values":[]},)"
              R"({"recordType":"txt","relativeName":"_dmarc","ttlSeconds":-1,"values":["v=DMARC1; p=none"]}]})");
}

TEST(DnsPreviewOperations, TheImportPreviewReadsItsRefusalsByStatus) {
    FakeApi api;
    const std::string path = "/api/v1/c/acme/domains/d/dns/import/preview";
    // Three answers on one path, taken in the order given by the three calls of ask().
    api.expect("POST", path).respond_json(422, R"({"message":"Invalid.","errors":{"format":["unknown"]}})");
    api.expect("POST", path).respond_json(403, R"({"message":"Not yours."})");
    api.expect("POST", path).respond_json(201, kPreview);
    ApiClient client = client_for(api);
    auto ask = [&] { return call<DomainsDnsImportPreview>(client, {"acme", "d"}); };

    auto invalid = ask();
    ASSERT_TRUE(invalid.error().typed_error);
    ASSERT_EQ(invalid.error().typed_error->index(), 3U);
    // The field map is read into the typed record, with each field's messages kept as a list.
    EXPECT_EQ(std::get<3>(*invalid.error().typed_error).errors->at("format"), std::vector<std::string>{"unknown"});

    auto forbidden = ask();
    ASSERT_TRUE(forbidden.error().typed_error);
    EXPECT_EQ(std::get<1>(*forbidden.error().typed_error).message, "Not yours.");

    auto created = ask();
    ASSERT_FALSE(created.ok());
    // The body is a complete preview that would read well; the status alone makes this a failure,
    // since only 200 is declared.
    EXPECT_EQ(created.error().answered()->decode_error,
              "unexpected successful status 201; generated return type selects `200`");
}

TEST(DnsPreviewOperations, TheTemplatePreviewSendsNoBodyAndKnowsNoValidationRefusal) {
    FakeApi api;
    // The template argument "t/1" must stay one segment, so its '/' is sent as %2F.
    const std::string path = "/api/v1/c/acme/domains/d/dns/templates/t%2F1/preview";
    // "unknown" is a member the record does not have, and it must be passed over without an error.
    api.expect("POST", path).respond_json(
        200, std::string(R"({"hostname":"h","preview":)") + kPreview +
                 R"(,"review":[],"templateName":"Mail","templateUuid":"t","unknown":[1]})");
    // The same answer without "review", which the record requires; an empty list would do, an
    // absent one does not.
    api.expect("POST", path).respond_json(200, std::string(R"({"hostname":"h","preview":)") + kPreview +
                                                   R"(,"templateName":"Mail","templateUuid":"t"})");
    // A well-formed validation body, yet this operation does not list 422, so the checks below
    // find the status and no typed error.
    api.expect("POST", path).respond_json(422, R"({"message":"Invalid.","errors":{}})");
    api.expect("POST", path).respond_json(404, R"({"message":"No such template."})");
    ApiClient client = client_for(api);
    auto ask = [&] { return call<DomainsDnsTemplatesPreview>(client, {"acme", "d", "t/1"}); };

    auto preview = ask();
    ASSERT_TRUE(preview.ok());
    EXPECT_EQ(preview->templateName, "Mail");
    EXPECT_EQ(preview->preview.generation, 4);

    auto without_review = ask();
    ASSERT_FALSE(without_review.ok());
    // Column 321 is the closing brace of the whole answer: 26 characters before the nested
    // preview, 253 in it and 42 after it. Only there is it certain that the field is missing.
    EXPECT_EQ(without_review.error().answered()->decode_error,
              "failed to deserialize 2xx response body: missing field `review` at line 1 column 321");

    auto invalid = ask();
    EXPECT_FALSE(invalid.error().typed_error);
    EXPECT_EQ(invalid.error().answered()->status, 422);

    auto missing = ask();
    ASSERT_TRUE(missing.error().typed_error);
    EXPECT_EQ(std::get<2>(*missing.error().typed_error).message, "No such template.");

    // This holds for each of the four requests, whatever the answer was: a POST without a body
    // states its length as 0 and names no content type.
    for (const auto& request : api.requests()) {
        EXPECT_EQ(request.header("content-length"), "0");
        EXPECT_FALSE(request.header("content-type"));
    }
}

}  // namespace
}  // namespace dns_operations_test
}  // namespace harbrix::client
