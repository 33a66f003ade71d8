// Held credit and its ledger, account statements, payment states and a company's standing on
// its receivables.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/billing/ledger.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace billing_ledger_test {

using namespace api;
using json::Json;
using record_checks::laid_over_text;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// One credit entry, which reads only as part of a balance; `balance_with` wraps it.
constexpr std::string_view kEntry = R"({"amountCents":5000,"currency":"ZAR","occurredAt":"2026-12-01",
    "reason":"Paid twice","type":"over_recovery","uuid":"e-1"})";
// The counts add up, 3 paid and 1 unpaid out of 4 issued, though the cases test only that
// `unpaidGrossCents` has to be present.
constexpr std::string_view kSummary = R"({"companySlug":"acme","currency":"ZAR","issuedCount":4,"paidCount":3,
    "paidGrossCents":34500,"unpaidCount":1,"unpaidGrossCents":35650})";
// Used in a single row, with `resumeCommand` taken out. A complete suspension is covered by the
// golden standing.
constexpr std::string_view kSuspension = R"({"currency":"ZAR","environmentsSuspended":3,"invoiceNumber":"HBX-000142",
    "outstandingCents":30650,"reason":"Unpaid","resumeCommand":"harbrix billing collection checkout",
    "suspendedAt":"in the night"})";

// Splices the entry in as raw text without parsing it, so `entry` must be one complete JSON value
// for the balance to be valid.
std::string balance_with(std::string_view entry) {
    return R"({"balanceCents":5000,"currency":"ZAR","entries":[)" + std::string(entry) + "]}";
}

// Puts a suspension into a standing that has just `currency` and `restricted`, so that a refusal
// can come only from the nested record. It takes a parsed value, unlike `balance_with`, because
// `left_out` returns one.
std::string standing_with_suspension(const Json& suspension) {
    Json standing = Json::parse(R"({"currency":"ZAR","restricted":true})");
    standing["suspension"] = suspension;
    return standing.dump();
}

TEST(BillingLedgerRecords, AStatementAndAStandingWithItsSuspensionPrintTheirGoldenDocuments) {
    auto statement = golden::expect_golden<record_checks::read_body<api::BillingAccountStatementData>>("billing_account_statement");
    ASSERT_TRUE(statement);
    // Fatal, because the checks below index the fourth row.
    ASSERT_EQ(statement->rows.size(), 4U);
    EXPECT_EQ(statement->rows[3].systemActor, "operator");
    // Ties the total to the rows: the closing amount must equal the running balance after the last
    // row.
    EXPECT_EQ(statement->closingCents, statement->rows[3].runningBalanceCents);

    auto standing = golden::expect_golden<record_checks::read_body<api::BillingReceivablesStandingData>>("billing_receivables_standing");
    ASSERT_TRUE(standing);
    // A second fatal check, since a standing can read well and still carry no suspension to look
    // into.
    ASSERT_TRUE(standing->suspension);
    EXPECT_EQ(standing->suspension->environmentsSuspended, 3);
}

TEST(BillingLedgerRecords, RefuseWhatTheRulesRefuse) {
    const auto balance = read_outcome<api::BillingCreditBalanceData>;
    const auto statement = read_outcome<api::BillingAccountStatementData>;
    const auto state = read_outcome<api::BillingPaymentStateData>;
    const auto summary = read_outcome<api::BillingPaymentSummaryData>;
    const auto standing = read_outcome<api::BillingReceivablesStandingData>;
    // The same word can be valid in one record and not in another: `credit_application` is refused
    // as the type of a credit entry but accepted as the fourth value of a statement row, where
    // even `x` passes and that row fails only for its length. Members that may be absent from an
    // object must still hold their place in an array, so a standing of six values is refused while
    // the same six followed by null read.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {balance_with(kEntry), balance, "ok"},
        {R"({"balanceCents":0,"currency":"ZAR","entries":[]})", balance, "ok"},
        {balance_with(laid_over_text(kEntry, R"({"type":"credit_application"})")), balance,
         "unknown variant `credit_application`, expected one of `over_recovery`, `unapplied_receipt`, "
         "`refunded_to_customer`, `applied_to_invoice`, `application_reversed`"},
        {R"({"asOf":"today","closingCents":0,"companySlug":"acme","currency":"ZAR","grossReceivableCents":0,
            "heldCreditCents":0,"openingCents":0,"refundableCents":0,"rows":[[1,"d","e","credit_application",1,null,null]]})",
         statement, "ok"},
        {R"({"asOf":"today","closingCents":0,"companySlug":"acme","currency":"ZAR","grossReceivableCents":0,
            "heldCreditCents":0,"openingCents":0,"refundableCents":0,"rows":[[1,"d","e","x",1,null]]})",
         statement, "invalid length 6, expected struct BillingAccountStatementRowData with 7 elements"},
        {R"({"invoiceNumber":"HBX-1","invoiceUuid":"i","paymentState":{"paid":null},"source":"manual","note":null})", state, "ok"},
        {R"({"invoiceNumber":"HBX-1","invoiceUuid":"i","paymentState":"paid","source":"bank"})", state,
         "unknown variant `bank`, expected one of `assumed`, `manual`, `collecting`, `collected`"},
        {std::string(kSummary), summary, "ok"},
        {left_out(Json::parse(kSummary), "unpaidGrossCents").dump(), summary, "missing field `unpaidGrossCents`"},
        {R"({"currency":"ZAR","restricted":false,"suspension":null})", standing, "ok"},
        {R"({"currency":"ZAR"})", standing, "missing field `restricted`"},
        {R"({"currency":"ZAR","restricted":null})", standing, "invalid type: null, expected a boolean"},
        {standing_with_suspension(left_out(Json::parse(kSuspension), "resumeCommand")), standing,
         "missing field `resumeCommand`"},
        {R"(["ZAR","HBX-1",100,3,"late",true,null])", standing, "ok"},
        {R"(["ZAR","HBX-1",100,3,"late",true])", standing,
         "invalid length 6, expected struct BillingReceivablesStandingData with 7 elements"},
    };
    // The body is printed because rows for five record types share this line.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

}  // namespace billing_ledger_test
}  // namespace
}  // namespace harbrix
