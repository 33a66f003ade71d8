// Refunds and the provider's report on them, collection methods and readiness, and a company's
// collection standing with its attempts and receipts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/billing/collection.hpp"
#include "model/billing/refunds.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_refunds_collection_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

constexpr std::string_view kRefund = R"({"amountCents":5000,"currency":"ZAR",
    "originalTransactionMasked":"pf_****0245","reason":"Double charge","requestedAt":"2026-12-02 09:00",
    "status":"awaiting_provider","uuid":"r-1"})";
constexpr std::string_view kProviderStatus = R"({"checkedAt":"2026-12-03T10:00:00+02:00",
    "historyOutcome":"found","queryOutcome":"found","recordedStatus":"submitted","refundUuid":"r-1",
    "transactions":[{"amountCents":11500,"date":"2026-10-15","type":"payment"},[-5000,"2026-12-03","refund"]]})";
constexpr std::string_view kMethod = R"({"environment":"live","isChargeable":false,"provider":"paymint",
    "state":"pending","uuid":"m-1"})";
constexpr std::string_view kCheckout = R"({"amountCents":30650,"attemptUuid":"a-1","currency":"ZAR",
    "action":{"url":"https://pay.example/checkout/a-1"}})";
constexpr std::string_view kSelection = R"({"companySlug":"acme","currency":"ZAR","grossCents":35650,
    "invoiceCount":3,"invoices":[{"invoiceNumber":"HBX-000142","invoiceUuid":"i-1","paymentState":"unpaid","source":"assumed"}]})";
constexpr std::string_view kPosition = R"({"allocatedCents":0,"attempts":[],"creditedCents":0,"currency":"ZAR",
    "grossCents":11500,"invoiceUuid":"i-2","number":"HBX-000131","payableCents":11500,"position":"scheduled",
    "receipts":[]})";

std::string setup_with(std::string_view action) {
    Json body = Json::parse(R"({"method":null})");
    body["method"] = Json::parse(kMethod);
    if (!action.empty()) body["action"] = Json::parse(action);
    return body.dump();
}

TEST(BillingRefundsCollectionRecords, ACollectionSummaryWithALiveAttemptPrintsItsGoldenDocument) {
    auto summary = golden::expect_golden<record_checks::read_body<api::BillingCollectionSummaryData>>("billing_collection_summary");
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->invoices.size(), 2U);
    const auto& sending = summary->invoices[0];
    ASSERT_TRUE(sending.liveAttempt);
    EXPECT_EQ(sending.liveAttempt->state, BillingCollectionAttemptState::submitted);
    EXPECT_EQ(sending.attempts[0].failureCode, "insufficient_funds");
    EXPECT_FALSE(summary->invoices[1].liveAttempt);
    ASSERT_TRUE(summary->method);
    EXPECT_EQ(summary->method->state, BillingPaymentMethodState::active);
}

// The setup and checkout answers keep the provider's action exactly as it came, whatever its
// shape; only its absence is refused.
TEST(BillingRefundsCollectionRecords, TheActionIsKeptWholeAndMustBePresent) {
    const struct {
        std::string_view action;
        std::string_view expected;
    } cases[] = {
        {R"({"form":{"method":"POST","fields":{"signature":"9f2c"}}})", R"({"form":{"method":"POST","fields":{"signature":"9f2c"}}})"},
        {R"("https://pay.example/setup/m-1")", R"("https://pay.example/setup/m-1")"},
        {"[1,2.5]", "[1,2.5]"},
        {"null", "null"},
        {"", "missing field `action`"},
    };
    for (const auto& c : cases) {
        auto setup = json::parse_json_body<api::BillingPaymentMethodSetupData>(setup_with(c.action));
        const std::string outcome =
            setup ? setup->action.dump() : record_checks::outcome_text(setup);
        EXPECT_EQ(outcome, c.expected) << c.action;
    }
    auto checkout = json::parse_json_body<api::BillingManualCheckoutData>(kCheckout);
    ASSERT_TRUE(checkout) << checkout.failure().message;
    EXPECT_EQ(checkout->action.at("url"), "https://pay.example/checkout/a-1");
    EXPECT_EQ(read_outcome<api::BillingManualCheckoutData>(left_out(Json::parse(kCheckout), "action").dump()),
              "missing field `action`");
}

TEST(BillingRefundsCollectionRecords, RefuseWhatTheRulesRefuse) {
    const auto refund = read_outcome<api::BillingRefundData>;
    const auto refunds = read_outcome<api::BillingRefundListData>;
    const auto provider = read_outcome<api::BillingRefundProviderStatusData>;
    const auto method = read_outcome<api::BillingPaymentMethodData>;
    const auto status = read_outcome<api::BillingCollectionStatusData>;
    const auto selection = read_outcome<api::BillingPaymentSelectionData>;
    const auto attempt = read_outcome<api::BillingCollectionAttemptData>;
    const auto receipt = read_outcome<api::BillingCollectionReceiptData>;
    const auto position = read_outcome<api::BillingInvoiceCollectionPositionData>;
    const auto summary = read_outcome<api::BillingCollectionSummaryData>;
    const std::string attempt_values =
        R"([30650,"ZAR",null,"browser_invoice",null,"at six",null,"abandoned",null,"a-2"])";
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kRefund), refund, "ok"},
        {laid_over_text(kRefund, R"({"settledAt":null,"submittedAt":null,"providerRefundReference":null})"), refund, "ok"},
        {left_out(Json::parse(kRefund), "originalTransactionMasked").dump(), refund,
         "missing field `originalTransactionMasked`"},
        {R"({"uuid":"r-1","amountCents":1,"currency":"ZAR","originalTransactionMasked":"m","reason":"r",
            "requestedAt":"t","status":"s","uuid":"r-1"})", refund, "duplicate field `uuid`"},
        {R"({"items":[]})", refunds, "ok"},
        {"{}", refunds, "missing field `items`"},
        {"[]", refunds, "invalid length 0, expected struct BillingRefundListData with 1 element"},
        {R"({"items":[[5000,"ZAR","m",null,"r","t",null,"s",null]]})", refunds,
         "invalid length 9, expected struct BillingRefundData with 10 elements"},
        {std::string(kProviderStatus), provider, "ok"},
        {laid_over_text(kProviderStatus, R"({"availableBalanceCents":12.5})"), provider,
         "invalid type: floating point `12.5`, expected i64"},
        {laid_over_text(kProviderStatus, R"({"transactions":[[100,"2026-12-03"]]})"), provider,
         "invalid length 2, expected struct BillingRefundProviderTransactionData with 3 elements"},
        {std::string(kMethod), method, "ok"},
        {laid_over_text(kMethod, R"({"isChargeable":"true"})"), method, R"(invalid type: string "true", expected a boolean)"},
        {laid_over_text(kMethod, R"({"state":"suspended"})"), method,
         "unknown variant `suspended`, expected one of `pending`, `active`, `revoked`, `failed`"},
        {R"({"enabled":false,"environment":"sandbox","missing":[],"provider":"paymint","ready":false,"termsVersion":"v1"})",
         status, "ok"},
        {R"({"enabled":false,"environment":"sandbox","missing":["merchant key",7],"provider":"paymint","ready":false,"termsVersion":"v1"})",
         status, "invalid type: integer `7`, expected a string"},
        {std::string(kSelection), selection, "ok"},
        {laid_over_text(kSelection, R"({"invoices":null})"), selection, "invalid type: null, expected a sequence"},
        {laid_over_text(kSelection, R"({"invoices":[{"invoiceNumber":"n","invoiceUuid":"u","paymentState":"due","source":"manual"}]})"),
         selection, "unknown variant `due`, expected `paid` or `unpaid`"},
        {attempt_values, attempt, "ok"},
        {R"([30650,"ZAR",null,"browser_invoice",null,"at six",null,"abandoned",null])", attempt,
         "invalid length 9, expected struct BillingCollectionAttemptData with 10 elements"},
        {R"({"amountCents":1,"currency":"ZAR","mode":"automatic_account","reservedAt":1765778400,"state":"reserved","uuid":"a"})",
         attempt, "invalid type: integer `1765778400`, expected a string"},
        {R"({"amountCents":1,"currency":"ZAR","receivedAt":"t","source":"manual","state":"allocated","uuid":"c"})", receipt,
         "unknown variant `manual`, expected one of `automatic`, `recorded`, `reconciled`"},
        {std::string(kPosition), position, "ok"},
        {laid_over_text(kPosition, R"({"liveAttempt":null,"position":{"collected":null}})"), position, "ok"},
        {laid_over_text(kPosition, R"({"attempts":null})"), position, "invalid type: null, expected a sequence"},
        {laid_over_text(kPosition, R"({"position":"paid"})"), position,
         "unknown variant `paid`, expected one of `not_enrolled`, `scheduled`, `sending`, `collected`, `refused`, "
         "`unknown`, `settled`, `not_collected`, `not_issued`"},
        {R"({"companySlug":"acme","currency":"ZAR","invoices":[],"method":null,
            "status":[true,"live",[],"paymint",true,"v1"]})", summary, "ok"},
        {R"({"companySlug":"acme","currency":"ZAR","invoices":[],"method":null})", summary, "missing field `status`"},
        {R"({"companySlug":"acme","currency":"ZAR","invoices":[{"number":"HBX-1"}],"method":null,
            "status":[true,"live",[],"paymint",true,"v1"]})", summary, "missing field `allocatedCents`"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

}  // namespace
}  // namespace billing_refunds_collection_test
}  // namespace harbrix
