// The operator's shared billing operations against the fake API: a company's priced month, its
// refunds and the preview of a price change, each with the answers its declaration lists.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "api/client/frame.hpp"
#include "api/operations/billing.hpp"
#include "api/render_error.hpp"
#include "support/fake_api.hpp"
#include "support/fake_api_client.hpp"

namespace harbrix::client {
namespace billing_operations_test {
namespace {

using operations::PlatformBillingPriceChangePreview;
using operations::PlatformBillingRefundIndex;
using operations::PlatformBillingRunShow;
using testing::FakeApi;
using testing::client_for;

// localPeriod holds a plain '/' here, while the same period in the request path is written
// 2026%2F11.
constexpr const char* kRun = R"({"absorbedCents":0,"companySlug":"acme/east","currency":"ZAR","differences":[],
    "grossCents":0,"inputCapturedAt":"2026-12-01T02:00:04+02:00","issuable":false,"lines":[],"localPeriod":"2026/11",
    "netCents":0,"periodEnd":"2026-12-01","periodStart":"2026-11-01","provisional":true,"quantities":[],"revision":1,
    "state":"built","timezone":"Africa/Johannesburg","vatCents":0})";
// The counts are the same number, so the test's check of keepingPriceCount shows that the record
// was read, not which of the two counts was taken.
constexpr const char* kChange = R"({"amountBasis":"per_month","currentAmountCents":30000,
    "effectiveFrom":"2026-12-17","effectiveOn":"2027-02-01","existingCustomerCount":44,
    "existingCustomers":"grandfathered","isIncrease":true,"keepingPriceCount":44,
    "newAmountCents":32000,"packageKey":"mhu-standard","product":"MHU"})";

// A slug or period holding a '/' stays one path segment.
TEST(BillingOperations, TheRunReadKeepsEachArgumentInItsSegmentAndListsNo404) {
    FakeApi api;
    // Both arguments hold a '/', and each must arrive as %2F: "acme/east" left as it is would add
    // a segment and name another path.
    const std::string path = "/api/v1/platform/companies/acme%2Feast/billing/runs/2026%2F11";
    // The four answers share one method and path and are used up in the order given, one for each
    // ask() below; moving one means moving its checks.
    api.expect("GET", path).respond_json(200, kRun);
    api.expect("GET", path).respond_json(404, R"({"message":"No run for that month."})");
    api.expect("GET", path).respond_json(403, R"({"message":"Operators only."})");
    api.expect("GET", path).respond_json(422, R"({"message":"Invalid.","errors":{"localPeriod":["bad"]}})");
    ApiClient client = client_for(api);
    auto ask = [&] { return call<PlatformBillingRunShow>(client, {"acme/east", "2026/11"}); };

    auto run = ask();
    ASSERT_TRUE(run.ok());
    EXPECT_EQ(run->localPeriod, "2026/11");
    EXPECT_EQ(api.requests().at(0).header("accept"), "application/json");

    // This operation lists no 404, so the answer is kept as it came, with status and body but no
    // typed error. decode_error stays empty too, because no record was tried against the body.
    auto missing = ask();
    ASSERT_FALSE(missing.ok());
    EXPECT_FALSE(missing.error().typed_error);
    ASSERT_TRUE(missing.error().answered());
    EXPECT_EQ(missing.error().answered()->status, 404);
    EXPECT_EQ(missing.error().answered()->body, R"({"message":"No run for that month."})");
    EXPECT_FALSE(missing.error().answered()->decode_error);

    auto forbidden = ask();
    ASSERT_TRUE(forbidden.error().typed_error);
    // The index is the place of the status among the operation's listed errors, so a change in
    // that list moves it; std::get<1> below depends on the same place.
    ASSERT_EQ(forbidden.error().typed_error->index(), 1U);
    EXPECT_EQ(std::get<1>(*forbidden.error().typed_error).message, "Operators only.");

    // 422 is not listed either: its body has the usual validation shape, but the status decides,
    // not the shape.
    auto invalid = ask();
    EXPECT_FALSE(invalid.error().typed_error);
    EXPECT_EQ(invalid.error().answered()->status, 422);
}

TEST(BillingOperations, TheRefundListReadsItsOwn404) {
    FakeApi api;
    const std::string path = "/api/v1/platform/companies/acme/billing/refunds";
    api.expect("GET", path).respond_json(200, R"({"items":[{"amountCents":5000,"currency":"ZAR",
        "originalTransactionMasked":"pf_****0245","reason":"Double charge","requestedAt":"2026-12-02T09:00:00+02:00",
        "status":"requested","uuid":"r-1"}]})");
    // The extra "company" member must not stop the message from being read.
    api.expect("GET", path).respond_json(404, R"({"message":"No such company.","company":"acme"})");
    // A listed status with the wrong member: the missing field is noticed at the closing brace,
    // the 28th character of this body.
    api.expect("GET", path).respond_json(404, R"({"error":"No such company."})");
    // An array is also accepted as a form of the record, one element for each field, so an empty
    // one fails on its length and not on its type.
    api.expect("GET", path).respond_json(404, "[]");
    ApiClient client = client_for(api);
    auto ask = [&] { return call<PlatformBillingRefundIndex>(client, {"acme"}); };

    auto refunds = ask();
    ASSERT_TRUE(refunds.ok());
    ASSERT_EQ(refunds->items.size(), 1U);
    EXPECT_EQ(refunds->items[0].status, "requested");

    auto gone = ask();
    ASSERT_TRUE(gone.error().typed_error);
    // Here 404 is listed, in third place, unlike in the run operation above, where the same status
    // gives no typed error.
    ASSERT_EQ(gone.error().typed_error->index(), 2U);
    EXPECT_EQ(std::get<2>(*gone.error().typed_error).message, "No such company.");
    // The rendered line names the status and the caller's own words for the request; the server's
    // message is not repeated in it.
    EXPECT_EQ(render_api_error(gone.error(), "the refunds of acme").message,
              "the API refused the refunds of acme with 404");

    // Without a typed error the reason is left in decode_error, so a caller can tell a refusal it
    // could not read from one that is not listed.
    auto unreadable = ask();
    EXPECT_FALSE(unreadable.error().typed_error);
    EXPECT_EQ(unreadable.error().answered()->decode_error, "missing field `message` at line 1 column 28");

    auto empty = ask();
    EXPECT_EQ(empty.error().answered()->decode_error,
              "invalid length 0, expected struct PlatformBillingRefundIndexResponse404 with 1 element at line 1 column 2");
}

TEST(BillingOperations, ThePreviewSendsTheChangeAndTakesOnly200) {
    FakeApi api;
    const std::string path = "/api/v1/platform/billing/price-changes/preview";
    // The exact bytes expected, members in this order and without spaces. existingCustomers is in
    // them although the test never sets it: the request type's initial value supplies it.
    const std::string sent = R"({"amountCents":32000,"effectiveOn":"2027-02-01","existingCustomers":"grandfathered",)"
                             R"("packageKey":"mhu-standard","product":"MHU"})";
    api.expect("POST", path).header("content-type", "application/json").body(sent).respond_json(200, kChange);
    // The body is not JSON on purpose: the error checked below speaks of the status alone, so a
    // success status outside the declared one is turned down whatever its body holds.
    api.expect("POST", path).respond_json(201, "not json at all");
    api.expect("POST", path).respond_json(422, R"({"message":"Invalid.","errors":{"effectiveOn":["must be a future day"]}})");
    ApiClient client = client_for(api);
    api::ScheduleBillingPriceChangeRequest change;
    change.amountCents = 32000;
    change.effectiveOn = *json::CalendarDate::parse("2027-02-01");
    change.packageKey = "mhu-standard";
    change.product = api::BillingProductCode::MHU;
    // The two empty braces are the path arguments and the query, which this operation does
    // without; the body is passed by address, so change must outlive the call.
    auto ask = [&] { return call<PlatformBillingPriceChangePreview>(client, {}, {}, &change); };

    auto preview = ask();
    ASSERT_TRUE(preview.ok());
    EXPECT_EQ(preview->keepingPriceCount, 44);

    // 201 is a success in HTTP but not for this operation, which takes 200 only, so the result is
    // an error with no typed record.
    auto created = ask();
    EXPECT_FALSE(created.error().typed_error);
    EXPECT_EQ(created.error().answered()->decode_error,
              "unexpected successful status 201; generated return type selects `200`");

    auto invalid = ask();
    ASSERT_TRUE(invalid.error().typed_error);
    ASSERT_EQ(invalid.error().typed_error->index(), 2U);
    // Only the name of the refused field reaches the line, not its text "must be a future day".
    EXPECT_EQ(render_api_error(invalid.error(), "the price change preview").message,
              "the API refused the price change preview with 422 in effectiveOn");
}

}  // namespace
}  // namespace billing_operations_test
}  // namespace harbrix::client
