// The billing issuer with the file that changes its particulars, a company's billing profile
// and an invoice write-off.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "golden.hpp"
#include "model/billing/customer_profile.hpp"
#include "model/billing/issuer.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_issuer_profile_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// An issuer that has not issued yet: `firstIssuedMonth` is null, and `phone` and `addressLine3`
// are absent. Its first row reads it as it stands, which also shows that members may come in any
// order, since `issuanceActivated` precedes `firstIssuedMonth`.
constexpr std::string_view kIssuer = R"({"addressLine1":"12 Bree Street","city":"Cape Town",
    "countryCode":"ZA","issuanceActivated":false,"firstIssuedMonth":null,"legalName":"Harbrix Hosting (Pty) Ltd",
    "numberPrefix":"HBX","paymentAccountHolder":"Harbrix","paymentAccountNumber":"62012345678",
    "paymentBankName":"First Example Bank","postalCode":"8001","vatNumber":"4123456789"})";
// The profile of a company that has none stored: `exists` is false and the particulars are null,
// yet the list of gaps still has to be there. `dueDays` is left out here and given as null in one
// row, and both forms read.
constexpr std::string_view kProfile = R"({"exists":false,"addressLine1":null,"addressLine2":null,
    "addressLine3":null,"billingEmail":null,"city":null,"countryCode":null,"legalName":null,
    "postalCode":null,"region":null,"tradingName":null,"vatNumber":null,"fullInvoiceGaps":[],
    "paymentTiming":"post_pay","vendorStatus":"unknown"})";
// `occurredAt` holds words and not a date on purpose: the record reads, so the time is carried as
// plain text.
constexpr std::string_view kWriteOff = R"({"actorName":"Thandi M.","amountCents":30650,"currency":"ZAR",
    "invoiceNumber":"HBX-000142","invoiceUuid":"0c9d8e7f","occurredAt":"last Tuesday","reason":"Company liquidated."})";

TEST(BillingIssuerProfileRecords, TheIssuerAndAProfileWithGapsPrintTheirGoldenDocuments) {
    auto issuer = golden::expect_golden<record_checks::read_body<api::BillingIssuerData>>("billing_issuer");
    ASSERT_TRUE(issuer);
    EXPECT_EQ(issuer->firstIssuedMonth, "2026-11");
    // Joining the two with `||` demands that both are empty; either one holding a value fails the
    // check.
    EXPECT_FALSE(issuer->phone || issuer->addressLine3);

    auto profile = golden::expect_golden<record_checks::read_body<api::BillingCustomerProfileData>>("billing_customer_profile");
    ASSERT_TRUE(profile);
    // Fatal, because the next line indexes the second gap.
    ASSERT_EQ(profile->fullInvoiceGaps.size(), 2U);
    EXPECT_EQ(profile->fullInvoiceGaps[1].particular, "region");
    EXPECT_EQ(profile->paymentTiming, BillingPaymentTiming::post_pay);
}

TEST(BillingIssuerProfileRecords, RefuseWhatTheRulesRefuse) {
    const auto issuer = read_outcome<api::BillingIssuerData>;
    const auto profile = read_outcome<api::BillingCustomerProfileData>;
    const auto write_off = read_outcome<api::BillingInvoiceWriteOffData>;
    // A word may also be written as an object with a null value, so `{"pre_pay":null}` reads as
    // `pre_pay`. Amounts are whole cents and are not rounded: 306.5 is refused. In array form the
    // write-off stops after its sixth value, `occurredAt`, and is refused for want of `reason`.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kIssuer), issuer, "ok"},
        {left_out(Json::parse(kIssuer), "vatNumber").dump(), issuer, "missing field `vatNumber`"},
        {laid_over_text(kIssuer, R"({"issuanceActivated":"false"})"), issuer,
         R"(invalid type: string "false", expected a boolean)"},
        {std::string(kProfile), profile, "ok"},
        {laid_over_text(kProfile, R"({"dueDays":null,"paymentTiming":{"pre_pay":null}})"), profile, "ok"},
        {left_out(Json::parse(kProfile), "fullInvoiceGaps").dump(), profile, "missing field `fullInvoiceGaps`"},
        {laid_over_text(kProfile, R"({"fullInvoiceGaps":null})"), profile, "invalid type: null, expected a sequence"},
        {laid_over_text(kProfile, R"({"fullInvoiceGaps":[["The VAT number is missing."]]})"), profile,
         "invalid length 1, expected struct BillingIssueEligibilityGapData with 2 elements"},
        {laid_over_text(kProfile, R"({"vendorStatus":"vat_registered"})"), profile,
         "unknown variant `vat_registered`, expected one of `unknown`, `not_registered`, `registered`"},
        {laid_over_text(kProfile, R"({"paymentTiming":"prepay"})"), profile,
         "unknown variant `prepay`, expected `pre_pay` or `post_pay`"},
        {std::string(kWriteOff), write_off, "ok"},
        {laid_over_text(kWriteOff, R"({"amountCents":306.5})"), write_off,
         "invalid type: floating point `306.5`, expected i64"},
        {R"(["Thandi M.",30650,"ZAR","HBX-000142","0c9d8e7f","2026-12-17"])", write_off,
         "invalid length 6, expected struct BillingInvoiceWriteOffData with 7 elements"},
    };
    // Printing the body identifies the row, as the cases share one line.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

// Gives `ok ` with the body to be sent, or the refusal. No base file is needed here, because `{}`
// is itself a valid change that sends nothing.
const auto issuer_update = record_checks::parsed_body<parse_update_billing_issuer_request>;

// A particular the file leaves out is left alone, a null one is cleared; the country cannot be
// cleared, so its null sends nothing at all.
TEST(BillingIssuerProfileRecords, TheIssuerChangeSendsWhatTheFileNamed) {
    // `numberPrefix` and `issuanceActivated` are not part of this request, so a file that names
    // them is accepted and they are left out of the body. In array form the file must reach the
    // fifth value, `countryCode`: four values are refused with length 4, while five are enough
    // although the struct has nineteen, since the particulars after it may be absent. The null in
    // second place is still sent, as a cleared `addressLine2`. Naming `city` twice is refused even
    // when the second is null.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"{}", "ok {}"},
        {R"({"tradingName":null})", R"(ok {"tradingName":null})"},
        {R"({"countryCode":null})", "ok {}"},
        {R"({"vatNumber":"4123456789","countryCode":"ZA","addressLine2":null,"numberPrefix":"X","issuanceActivated":true})",
         R"(ok {"addressLine2":null,"countryCode":"ZA","vatNumber":"4123456789"})"},
        {R"(["12 Bree Street",null,"Floor 3","Cape Town","ZA"])",
         R"(ok {"addressLine1":"12 Bree Street","addressLine2":null,"addressLine3":"Floor 3","city":"Cape Town","countryCode":"ZA"})"},
        {R"(["12 Bree Street",null,"Floor 3","Cape Town"])",
         "invalid length 4, expected struct UpdateBillingIssuerRequest with 19 elements"},
        {R"({"phone":21})", "invalid type: integer `21`, expected a string"},
        {R"({"city":"Cape Town","city":null})", "duplicate field `city`"},
        {"{} []", "trailing characters"},
    };
    // The file's text is printed with a failure to show which change was being read.
    for (const auto& [file, expected] : cases) EXPECT_EQ(issuer_update(file), expected) << file;
}

}  // namespace
}  // namespace billing_issuer_profile_test
}  // namespace harbrix
