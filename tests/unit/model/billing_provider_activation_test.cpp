// Provider payouts and settlements, from the operator's files to the recorded entries, and the
// answer of a paid activation.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "golden.hpp"
#include "model/billing/paid_activation.hpp"
#include "model/billing/provider_records.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_provider_activation_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_body;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

constexpr std::string_view kPayoutFile = R"({"bankAccountReference":"FEB-620123","bankNetCents":1164250,
    "bankReference":"PM PAYOUT 0412","currency":"ZAR","payoutReference":"po_0412","provider":"paymint",
    "providerEnvironment":"live","requestKey":"payout-2026-12-04","settledOn":"2026-12-04"})";
constexpr std::string_view kSettlementFile = R"({"feeCents":345,"grossCents":11500,"netCents":11155,
    "refundCents":0,"requestKey":"settle-1","settledOn":"2026-10-16","statementPeriodEnd":"2026-10-31",
    "statementPeriodStart":"2026-10-01","statementReference":"PF-STMT-2026-10"})";
constexpr std::string_view kPayout = R"({"bankAccountReference":"FEB-620123","bankNetCents":1164250,
    "bankReference":"PM PAYOUT 0412","currency":"ZAR","payoutReference":"po_0412","provider":"paymint",
    "providerEnvironment":"live","recordedAt":"2026-12-05T08:00:00+02:00","requestKey":"payout-2026-12-04",
    "settledOn":"the fourth","uuid":"p-1"})";
constexpr std::string_view kSettlement = R"(["acme","ZAR",345,11500,"i-1",11155,null,"PF-STMT-2026-10","pf_1180245",
    "c-1","2026-10-17T08:00:00+02:00",["t@harbrix.example","Thandi M.","u-1"],0,"settle-1","2026-10-16",
    "2026-10-31","2026-10-01","s-1"])";

const auto payout_file = parsed_body<parse_record_billing_provider_payout_request>;
const auto settlement_file = parsed_body<parse_record_billing_provider_settlement_request>;

TEST(BillingProviderActivationRecords, ThePayoutAndSettlementFilesKeepTheirNotesFromFileToBody) {
    const std::string payout_body = R"({"bankAccountReference":"FEB-620123","bankNetCents":1164250,)"
                                    R"("bankReference":"PM PAYOUT 0412","currency":"ZAR",)";
    const std::string payout_tail = R"("payoutReference":"po_0412","provider":"paymint","providerEnvironment":"live",)"
                                    R"("requestKey":"payout-2026-12-04","settledOn":"2026-12-04"})";
    const struct {
        std::string file;
        std::string (*read)(std::string_view);
        std::string expected;
    } cases[] = {
        {std::string(kPayoutFile), payout_file, "ok " + payout_body + payout_tail},
        {laid_over_text(kPayoutFile, R"({"note":null})"), payout_file, "ok " + payout_body + R"("note":null,)" + payout_tail},
        {laid_over_text(kPayoutFile, R"({"note":"Early payout"})"), payout_file,
         "ok " + payout_body + R"("note":"Early payout",)" + payout_tail},
        {R"(["FEB-620123",1164250,"PM PAYOUT 0412","ZAR"])", payout_file,
         "invalid length 5, expected struct RecordBillingProviderPayoutRequest with 10 elements"},
        {laid_over_text(kPayoutFile, R"({"settledOn":"2026-02-30"})"), payout_file,
         "invalid date: the day does not exist in that month"},
        {left_out(Json::parse(kPayoutFile), "requestKey").dump(), payout_file, "missing field `requestKey`"},
        {laid_over_text(kSettlementFile, R"({"providerPayoutReference":null,"note":"Statement line 14"})"), settlement_file,
         R"(ok {"feeCents":345,"grossCents":11500,"netCents":11155,"note":"Statement line 14","providerPayoutReference":null,)"
         R"("refundCents":0,"requestKey":"settle-1","settledOn":"2026-10-16","statementPeriodEnd":"2026-10-31",)"
         R"("statementPeriodStart":"2026-10-01","statementReference":"PF-STMT-2026-10"})"},
        {laid_over_text(kSettlementFile, R"({"settledOn":"2026-10-16T00:00:00Z"})"), settlement_file,
         "invalid date: unexpected text after the day"},
        {"[345,11500,11155]", settlement_file,
         "invalid length 5, expected struct RecordBillingProviderSettlementRequest with 11 elements"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.file), c.expected) << c.file;
}

TEST(BillingProviderActivationRecords, RecordedEntriesReadTheirRecorderWhenThereIsOne) {
    const auto payout = read_outcome<api::BillingProviderPayoutData>;
    const auto settlement = read_outcome<api::BillingProviderSettlementData>;
    Json short_settlement = Json::parse(kSettlement);
    short_settlement.erase(short_settlement.size() - 1);
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {std::string(kPayout), payout, "ok"},
        {laid_over_text(kPayout, R"({"recordedBy":null,"note":null})"), payout, "ok"},
        {laid_over_text(kPayout, R"({"recordedBy":{"name":"Thandi M."}})"), payout, "missing field `email`"},
        {std::string(kSettlement), settlement, "ok"},
        {short_settlement.dump(), settlement,
         "invalid length 17, expected struct BillingProviderSettlementData with 18 elements"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;

    auto recorded = json::parse_json_body<api::BillingProviderSettlementData>(kSettlement);
    ASSERT_TRUE(recorded) << recorded.failure().message;
    ASSERT_TRUE(recorded->recordedBy);
    EXPECT_EQ(recorded->recordedBy->name, "Thandi M.");
}

TEST(BillingProviderActivationRecords, APaidActivationPrintsItsGoldenDocument) {
    auto activation = golden::expect_golden<record_checks::read_body<api::BillingPaidActivationResultData>>("billing_paid_activation");
    ASSERT_TRUE(activation);
    ASSERT_TRUE(activation->setupCharge);
    EXPECT_EQ(activation->setupCharge->productCode, "SUN");
    EXPECT_FALSE(activation->setupCharge->rateUuid);
    EXPECT_FALSE(activation->period.heldTo);

    Json body = Json::parse(golden::text("billing_paid_activation_answer.json"));
    const auto read = read_outcome<api::BillingPaidActivationResultData>;
    Json without_charge = body;
    without_charge["setupCharge"] = nullptr;
    EXPECT_EQ(read(without_charge.dump()), "ok");
    EXPECT_EQ(read(left_out(body, "setupCharge").dump()), "ok");
    Json unsupplied = body;
    unsupplied["setupCharge"] = Json::parse(R"({"approvedAt":"t","netCents":1,"productCode":"SUN","uuid":"u"})");
    EXPECT_EQ(read(unsupplied.dump()), "missing field `suppliedOn`");
    Json no_period = body;
    no_period["period"] = nullptr;
    EXPECT_EQ(read(no_period.dump()), "invalid type: null, expected struct HostingPurchasePeriodData");
    EXPECT_EQ(read(left_out(body, "period").dump()), "missing field `period`");
}

}  // namespace
}  // namespace billing_provider_activation_test
}  // namespace harbrix
