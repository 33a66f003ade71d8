// Discount codes, their redemptions and previews, and the request file that issues a code.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "golden.hpp"
#include "model/billing/discounts.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_discounts_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// Just the required members of a code. `maxRedemptions` is one of them here, although the request
// that issues a code may leave it out.
constexpr std::string_view kCode = R"({"code":"WELCOME50","currency":"ZAR","kind":"percent",
    "maxRedemptions":10,"product":"STO","redeemedCount":0,"uuid":"e1d2"})";
// `redeemedBy` is optional and left out; a row below adds it in array form.
constexpr std::string_view kRedemption = R"({"code":"WELCOME50","companySlug":"acme","currency":"ZAR",
    "redeemedAt":"2026-12-10T14:03:00+02:00","state":"pending"})";
constexpr std::string_view kPreview = R"({"applies":true,"currency":"ZAR","kind":"amount"})";

TEST(BillingDiscountRecords, ACodeWithItsRedemptionsReadsAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::BillingDiscountCodeData>>("billing_discount_code");
    ASSERT_TRUE(read);
    // `redemptions` is an optional list, so it is checked for presence before its size is taken. A
    // code read without the member has no list, which differs from having an empty one.
    ASSERT_TRUE(read->redemptions);
    EXPECT_EQ(read->redemptions->size(), 2U);
    EXPECT_EQ((*read->redemptions)[1].state, BillingDiscountRedemptionState::pending);
}

// Dates in these records are plain text, so `end of January` passes as `expiresAt`. The issue
// request tested further down is stricter and wants a full date-time there.
TEST(BillingDiscountRecords, RefuseWhatTheRulesRefuse) {
    const auto code = read_outcome<api::BillingDiscountCodeData>;
    const auto codes = read_outcome<api::BillingDiscountCodeCollectionData>;
    const auto redemption = read_outcome<api::BillingDiscountCodeRedemptionData>;
    const auto preview = read_outcome<api::PlatformDiscountPreviewData>;
    // Errors from nested records come through unchanged: a redemption without `companySlug` fails
    // the whole code with the redemption's own message. People are read as objects or as arrays,
    // and `["e","n","u"]` fills `email`, `name` and `uuid` in that order. A reader for a single
    // code refuses what is missing, while null is fine for `redemptions`, `createdBy` and
    // `durationMonths`.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kCode), code, "ok"},
        {left_out(Json::parse(kCode), "maxRedemptions").dump(), code, "missing field `maxRedemptions`"},
        {laid_over_text(kCode, R"({"redemptions":[]})"), code, "ok"},
        {laid_over_text(kCode, R"({"redemptions":null,"createdBy":null,"durationMonths":null})"), code, "ok"},
        {laid_over_text(kCode, R"({"redemptions":[{"code":"c","currency":"ZAR","redeemedAt":"r","state":"applied"}]})"),
         code, "missing field `companySlug`"},
        {laid_over_text(kCode, R"({"createdBy":{"name":"n","uuid":"u"}})"), code, "missing field `email`"},
        {laid_over_text(kCode, R"({"kind":"Amount"})"), code, "unknown variant `Amount`, expected `amount` or `percent`"},
        {laid_over_text(kCode, R"({"product":"mhu"})"), code, "unknown variant `mhu`, expected one of `MHU`, `MHS`, `STO`, `TRF`, `SUN`"},
        {laid_over_text(kCode, R"({"expiresAt":"end of January","endedAt":"2027-02-01"})"), code, "ok"},
        {R"({"items":[]})", codes, "ok"},
        {R"({"items":null})", codes, "invalid type: null, expected a sequence"},
        {std::string(kRedemption), redemption, "ok"},
        {laid_over_text(kRedemption, R"({"state":"reversed"})"), redemption, "unknown variant `reversed`, expected `pending` or `applied`"},
        {laid_over_text(kRedemption, R"({"redeemedBy":["e","n","u"]})"), redemption, "ok"},
        {std::string(kPreview), preview, "ok"},
        {left_out(Json::parse(kPreview), "applies").dump(), preview, "missing field `applies`"},
        {laid_over_text(kPreview, R"({"expiresAt":"soon","listAmountCents":null})"), preview, "ok"},
    };
    // Each row calls its own reader through the function pointer, so the four record types share
    // this loop.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

// Gives `ok ` followed by the request body printed from the parsed file, or the error message
// alone. One string thus shows both whether the file was accepted and what would be sent.
const auto issued = record_checks::parsed_body<read_store_billing_discount_code_request>;

// The three-state members reach the body as the file had them: left out, null or a value;
// the others are sent only when given.
TEST(BillingDiscountRecords, TheIssueRequestKeepsItsThreeStatesFromFileToBody) {
    // `code`, `company`, `durationMonths` and `packageKey` keep null apart from absence, so null
    // is sent on. For the other six members null counts as not given:
    // `{"code":null,"maxRedemptions":null}` becomes `{"code":null}`. The long row shows what is
    // normalised: `{"amount":null}` turns into `"amount"`, the zero fraction `.000` is dropped,
    // the unknown `notes` is skipped and members come out in declared order. A repeated member is
    // an error, not a case of the last one winning, and nothing but the one document may stand in
    // the file.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{}", "ok {}"},
        {R"({"code":null,"maxRedemptions":null})", R"(ok {"code":null})"},
        {R"({"company":null,"packageKey":null,"durationMonths":null})",
         R"(ok {"company":null,"durationMonths":null,"packageKey":null})"},
        {R"({"amountCents":null,"basisPoints":null,"expiresAt":null,"kind":null,"product":null})", "ok {}"},
        {R"({"product":"MHU","packageKey":"mhu-standard","maxRedemptions":100,"kind":{"amount":null},
            "expiresAt":"2027-01-31T23:59:59.000+02:00","durationMonths":3,"company":"acme",
            "code":"WELCOME50","basisPoints":null,"amountCents":5000,"notes":"skipped"})",
         R"(ok {"amountCents":5000,"code":"WELCOME50","company":"acme","durationMonths":3,"expiresAt":"2027-01-31T23:59:59+02:00","kind":"amount","maxRedemptions":100,"packageKey":"mhu-standard","product":"MHU"})"},
        {R"({"expiresAt":"2027-01-31"})",
         "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {R"({"expiresAt":1769896799})", "invalid type: integer `1769896799`, expected an RFC 3339 date-time"},
        {R"({"kind":"Amount"})", "unknown variant `Amount`, expected `amount` or `percent`"},
        {R"({"code":7})", "invalid type: integer `7`, expected a string"},
        {R"({"durationMonths":1.5})", "invalid type: floating point `1.5`, expected i64"},
        {R"({"code":"A","code":null})", "duplicate field `code`"},
        {R"([])", "invalid length 0, expected struct StoreBillingDiscountCodeRequest with 10 elements"},
        {"{} {}", "trailing characters"},
    };
    // The input file is streamed on a mismatch, because several rows expect similar messages.
    for (const auto& [file, expected] : cases) EXPECT_EQ(issued(file), expected) << file;
}

}  // namespace
}  // namespace billing_discounts_test
}  // namespace harbrix
