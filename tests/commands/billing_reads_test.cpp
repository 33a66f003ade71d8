// The billing reads against the fake API: the issuer, a company's profile, the price and VAT
// windows, discount codes, a month's run and the issued documents, payment summaries, the
// account statement, export packs and recorded returns.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_reads_test {
namespace {

using nlohmann::ordered_json;

// `varying` holds the issuance members, the trading name and, when it names them, the first
// address line and the postal code.
std::string issuer_json(const std::string& varying) {
    // Stays empty when the caller supplies an address, so that `addressLine1` is not written twice
    // into one object.
    std::string address;
    // Only `addressLine1` is looked for. A caller that sets it has to give the postal code as
    // well, or the answer has none.
    if (varying.find("addressLine1") == std::string::npos) address = R"("addressLine1":"1 Main","postalCode":"8001",)";
    // `varying` comes last, after a comma, so it must not be empty or end in a comma itself.
    return R"({"city":"Cape Town","countryCode":"ZA","legalName":"Hosting Ltd",)"
           R"("numberPrefix":"HX","paymentAccountHolder":"Hosting","paymentAccountNumber":"123",)"
           R"("paymentBankName":"Bank","vatNumber":"V1",)" +
           address + varying + "}";
}

TEST(BillingIssuer, ShowText) {
    struct Case {
        std::string varying;
        std::string text;
    };
    // A trading name of one space counts as a name and is printed, while an empty one drops the
    // whole bracket. Empty address parts are left out of the comma list, giving "Cape Town, ZA".
    // With issuance off, the text is the same even though a first month is recorded.
    const std::vector<Case> cases = {
        {R"("issuanceActivated":true,"firstIssuedMonth":null,"tradingName":" ")",
         "Hosting Ltd (trading as  )\n  VAT V1  number prefix HX\n  1 Main, Cape Town, 8001, ZA\n"
         "  bank Bank \u00b7 123 \u00b7 Hosting\n  issuance is ON, first issued month not recorded\n"},
        {R"("issuanceActivated":false,"firstIssuedMonth":"2025-01","tradingName":"","addressLine1":"","postalCode":"")",
         "Hosting Ltd\n  VAT V1  number prefix HX\n  Cape Town, ZA\n  bank Bank \u00b7 123 \u00b7 Hosting\n"
         "  issuance is OFF: no document can be issued until the first issued month is recorded\n"},
    };
    for (const auto& c : cases) {
        // A new server for each case, so an expectation left over from one cannot answer the next.
        FakeApi api;
        api.expect("GET", kOperatorBilling + "/issuer").header("accept", "application/json").respond_json(200, issuer_json(c.varying));
        auto run = run_harbrix(platform_args(api, {"billing", "issuer"}));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.text);
    }
}

TEST(BillingIssuer, ShowJsonAndAMissingMember) {
    FakeApi api;
    api.expect("GET", kOperatorBilling + "/issuer").respond_json(200, issuer_json(R"("issuanceActivated":true)"));
    auto json = ordered_json::parse(run_harbrix(platform_args(api, {"billing", "issuer", "--json"})).out);
    EXPECT_EQ(json["kind"], "issuer");
    // The answer held 11 members and the printed issuer has 22, so members the API left out are
    // printed too.
    EXPECT_EQ(json["issuer"].size(), 22u);
    EXPECT_TRUE(json["issuer"]["tradingName"].is_null());

    // Several required members are missing here, but the message names just one of them. A success
    // status with an unusable body exits with 2, not with the 1 of an API refusal.
    api.expect("GET", kOperatorBilling + "/issuer").respond_json(200, R"({"addressLine1":"x"})");
    auto broken = run_harbrix(platform_args(api, {"billing", "issuer"}));
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err, "harbrix: the API answered the billing issuer with 200 and a body this client could not "
                          "read: the body carried no `city` field\n");
}

TEST(BillingProfile, ShowText) {
    FakeApi api;
    const std::string path = "/api/v1/c/acme/billing/profile";
    // Used twice, for the text and for the JSON of the same answer.
    api.expect("GET", path).times(2).respond_json(
        200, R"({"exists":false,"fullInvoiceGaps":[],"legalName":"Kept","paymentTiming":"pre_pay",)"
             R"("vendorStatus":"unknown"})");
    // `exists` decides the text: when it is false, the legal name in the answer is not shown. The
    // JSON below still passes that name on.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "profile"})).out, "No billing profile is recorded for this company.\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "profile", "--json"})).out);
    EXPECT_EQ(json["kind"], "profile");
    EXPECT_EQ(json["profile"]["exists"], false);
    EXPECT_EQ(json["profile"]["legalName"], "Kept");

    // Covers what the text does with odd values: an empty legal name keeps its line, a negative
    // number of due days is printed as it is, and the members holding "hidden" get no line.
    api.expect("GET", path).respond_json(
        200, R"({"addressLine2":"hidden","city":"Paris","dueDays":-3,"exists":true,"fullInvoiceGaps":[)"
             R"({"message":"Add it.","particular":"vatNumber"},{"message":"Say where.","particular":"address"}],)"
             R"("legalName":"","paymentTiming":"post_pay","region":"hidden","vendorStatus":"not_registered"})");
    // The gaps are counted and then listed in the order of the answer, each as its particular and
    // its message.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "profile"})).out,
              "  vendor status: not_registered\n  legal name: \n  city: Paris\n  due days: -3\n"
              "  not a full tax invoice yet, 2 gap(s):\n    vatNumber: Add it.\n    address: Say where.\n");

    // An empty gap list is what produces the closing sentence about a full tax invoice. Members
    // absent from the answer, such as the city, have no line at all, unlike the empty legal name
    // above.
    api.expect("GET", path).respond_json(
        200, R"({"exists":true,"fullInvoiceGaps":[],"paymentTiming":"pre_pay","vendorStatus":"registered"})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "profile"})).out,
              "  vendor status: registered\n  a full tax invoice can be issued.\n");
}

TEST(BillingPriceBook, RatesAndVatWindows) {
    FakeApi api;
    // The first window has a package, a company and no end; the second has an end but neither of
    // the others, so each optional part is seen both present and absent.
    api.expect("GET", kOperatorBilling + "/rates").respond_json(
        200, R"({"items":[{"amountBasis":"per_month","amountCents":19900,"companySlug":"acme","currency":"ZAR",)"
             R"("effectiveFrom":"2025-01-01","packageKey":"basic","product":"MHU","uuid":"r-1"},)"
             R"({"amountBasis":"once_off","amountCents":-150,"currency":"ZAR","effectiveFrom":"2025-01-01",)"
             R"("effectiveUntil":"2025-02-01","product":"STO","uuid":"r-2"}]})");
    // Cents become two decimals with the sign kept: 19900 is 199.00 and -150 is -1.50. A window
    // without an end reads "in force".
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "rates"})).out,
              "  r-1  MHU for basic for acme  199.00 ZAR  2025-01-01 \u2192 in force\n"
              "  r-2  STO  -1.50 ZAR  2025-01-01 \u2192 2025-02-01\n");

    // The timestamps differ on purpose: a zero offset, a fraction of a second and a real offset.
    // The second window has no uuid.
    api.expect("GET", kOperatorBilling + "/tax-rates").respond_json(
        200, R"({"items":[{"basisPoints":1500,"effectiveFrom":"2025-03-01T00:00:00+00:00","label":"Standard",)"
             R"("uuid":"t-1"},{"basisPoints":5,"effectiveFrom":"2025-03-01T00:00:00.500Z",)"
             R"("effectiveUntil":"2025-04-01T00:00:00+02:00","label":"Low"}]})");
    // Basis points are hundredths of a percent, so 1500 is 15.00% and 5 is 0.05%. A zero offset is
    // printed as Z and .500 shrinks to .5, while +02:00 stays. The missing uuid becomes a dash.
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "tax-rates"})).out,
              "  t-1  15.00%  2025-03-01T00:00:00Z \u2192 in force\n"
              "  -  0.05%  2025-03-01T00:00:00.5Z \u2192 2025-04-01T00:00:00+02:00\n");

    // One row per list command: its words, the end of its path, the text for an empty list and the
    // `kind` in the JSON.
    struct Empty {
        std::vector<std::string> words;
        std::string path;
        std::string text;
        std::string kind;
    };
    // Discounts have no sentence for an empty list and print a bare newline.
    for (const auto& e : std::vector<Empty>{
             {{"billing", "rates"}, "/rates",
              "No price window is recorded. Nothing can be priced, so nothing can be issued.\n", "rates"},
             {{"billing", "tax-rates"}, "/tax-rates", "No VAT window is recorded.\n", "taxRates"},
             {{"billing", "discounts"}, "/discounts", "\n", "discounts"},
             {{"billing", "exports"}, "/exports", "No export pack has been requested.\n", "exports"}}) {
        // Two requests, since the text run and the JSON run each read the list again.
        api.expect("GET", kOperatorBilling + e.path).times(2).respond_json(200, R"({"items":[]})");
        std::vector<std::string> line = platform_args(api, {});
        line.insert(line.end(), e.words.begin(), e.words.end());
        EXPECT_EQ(run_harbrix(line).out, e.text) << e.path;
        line.push_back("--json");
        // Comparing the dumped text also fixes the member order, with `kind` before `items`.
        EXPECT_EQ(ordered_json::parse(run_harbrix(line).out).dump(), R"({"kind":")" + e.kind + R"(","items":[]})");
    }

    // The API's own message is not repeated; the refusal names what was being read and the status.
    api.expect("GET", kOperatorBilling + "/tax-rates").respond_json(403, R"({"message":"No."})");
    auto refused = run_harbrix(platform_args(api, {"billing", "tax-rates"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the billing tax rates with 403\n");
}

TEST(BillingDiscounts, ListsCodesInTheApiOrder) {
    FakeApi api;
    // Kept const, so the second item below is made from a copy.
    const std::string code = R"({"code":"SPRING","currency":"ZAR","kind":"percent","maxRedemptions":5,)"
                             R"("product":"MHU","redeemedCount":0,"uuid":"d-2"})";
    // The second code is the first with its uuid changed from d-2 to d-1. The ids therefore arrive
    // in descending order, and a client that sorted them would swap the two lines.
    api.expect("GET", kOperatorBilling + "/discounts").times(2).respond_json(
        200, R"({"items":[)" + code + "," + std::string(code).replace(code.find("d-2"), 3, "d-1") + "]}");
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "discounts"})).out, "d-2  SPRING\nd-1  SPRING\n");
    auto json = ordered_json::parse(run_harbrix(platform_args(api, {"billing", "discounts", "--json"})).out);
    // Seven members were answered and 16 are printed.
    EXPECT_EQ(json["items"][0].size(), 16u);
    EXPECT_TRUE(json["items"][0]["redemptions"].is_null());
}

// `uuid` is a whole member with its trailing comma, not a bare value, because `vatCents` follows
// it directly. `differences` is pasted between the brackets, so several have to be joined with
// commas by the caller.
std::string run_json(const std::string& uuid, bool issuable, const std::string& differences) {
    return R"({"absorbedCents":0,"companySlug":"acme","currency":"ZAR","differences":[)" + differences +
           R"(],"grossCents":115000,"inputCapturedAt":"c","issuable":)" + (issuable ? "true" : "false") +
           R"(,"lines":[],"localPeriod":"2026-11","netCents":100000,"periodEnd":"e","periodStart":"s",)"
           R"("provisional":false,"quantities":[],"revision":4,"state":"priced","timezone":"Africa/Johannesburg",)" +
           uuid + R"("vatCents":15000})";
}

TEST(BillingRun, ShowTextTrimsThePeriod) {
    FakeApi api;
    // The period reaches the path without the spaces typed around it.
    api.expect("GET", kOperatorCompanyBilling + "/runs/2026-11").respond_json(
        200, run_json(R"("uuid":"run-1",)", false,
                      R"({"detail":"No rate.","reason":"missing_rate"},)"
                      R"({"detail":"No size.","environmentUuid":"e-1","reason":"missing_measurement"})"));
    // A difference that names no environment is listed under "(sold resources)". The text shows
    // the detail of each difference but not its reason code, and the zero counts come from the
    // empty arrays in the answer.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "run", "--period", " 2026-11 "})).out,
              "acme 2026-11  priced  net 1000.00 ZAR  VAT 150.00  gross 1150.00\n"
              "  0 line(s), 0 quantity row(s), revision 4\n"
              "  not issuable: 2 unresolved difference(s)\n"
              "    (sold resources)  No rate.\n"
              "    e-1  No size.\n");

    // A null uuid means that no run exists, and this outweighs `issuable` being true and the state
    // saying "priced".
    api.expect("GET", kOperatorCompanyBilling + "/runs/2026-11").respond_json(200, run_json(R"("uuid":null,)", true, ""));
    auto unpriced = run_harbrix(args(api, {"billing", "run", "--period", "2026-11"}));
    EXPECT_TRUE(unpriced.out.ends_with("\n  not priced yet: no run exists for this month\n")) << unpriced.out;

    api.expect("GET", kOperatorCompanyBilling + "/runs/2026-11").respond_json(200, run_json(R"("uuid":"run-1",)", true, ""));
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "run", "--period", "2026-11", "--json"})).out);
    EXPECT_EQ(json["kind"], "run");
    // The same 19 members that the answer carried.
    EXPECT_EQ(json["run"].size(), 19u);
}

// Both the company and `--period` are missing here, and the complaint is about the company.
TEST(BillingRun, CompanyComesBeforeThePeriod) {
    FakeApi api;
    // The company list is refused with 401, yet the user is told to pass `--company` and the
    // status is 2, not that of an API refusal.
    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    auto run = run_harbrix(platform_args(api, {"billing", "run"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: No --company. Pass --company <slug>.\n");
}

TEST(BillingInvoices, ReadsTheFirstPageOnly) {
    FakeApi api;
    // The answer announces three pages, but only page 1 is expected, once for the text and once
    // for the JSON. The text goes by the empty `items`, not by the total of 40.
    api.expect("GET", kOperatorCompanyBilling + "/invoices").query("page=1").times(2).respond_json(
        200, R"({"items":[],"meta":{"currentPage":1,"lastPage":3,"perPage":15,"total":40}})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "invoices"})).out, "No document has been issued.\n");
    // `meta` is passed on, so a reader of the JSON can tell that more pages exist.
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"billing", "invoices", "--json"})).out).dump(),
              R"({"kind":"invoices","page":{"items":[],"meta":{"currentPage":1,"lastPage":3,"perPage":15,"total":40}}})");
}

TEST(BillingPaymentSummary, TextJsonAndAnEmptyAnswer) {
    FakeApi api;
    // The amounts test the formatting at its edges: 5 cents has to be padded to 0.05, and -250000
    // has to keep its sign as -2500.00.
    api.expect("GET", kOperatorCompanyBilling + "/payment-summary").times(2).respond_json(
        200, R"({"companySlug":"acme","currency":"ZAR","issuedCount":3,"paidCount":1,"paidGrossCents":5,)"
             R"("unpaidCount":2,"unpaidGrossCents":-250000})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "payment-summary"})).out,
              "acme  3 issued, 1 paid, 2 unpaid  paid 0.05 ZAR  unpaid -2500.00 ZAR\n");
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"billing", "payment-summary", "--json"})).out)["kind"],
              "paymentSummary");
    // 204 is a success status, but there is no summary to read, so the run fails with 2 and the
    // unreadable-body message.
    api.expect("GET", kOperatorCompanyBilling + "/payment-summary").respond(204);
    auto empty = run_harbrix(args(api, {"billing", "payment-summary"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "harbrix: the API answered the billing payment summary with 204 and a body this client could not read\n");
}

TEST(BillingAccount, StatementWithoutRows) {
    FakeApi api;
    // A statement with no opening date and no movements, requested twice.
    api.expect("GET", kOperatorCompanyBilling + "/account").times(2).respond_json(
        200, R"({"asOf":"2026-11-30","closingCents":0,"companySlug":"acme","currency":"ZAR","from":null,)"
             R"("grossReceivableCents":0,"heldCreditCents":0,"openingCents":0,"refundableCents":0,"rows":[]})");
    auto text = run_harbrix(args(api, {"billing", "account"}));
    EXPECT_TRUE(text.out.starts_with("acme account as of 2026-11-30\n")) << text.out;
    EXPECT_NE(text.out.find("  no account movements in this statement"), std::string::npos);
    // Reading ignores `--dry-run`: the request is still made and the account is printed.
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "account", "--json", "--dry-run"})).out);
    EXPECT_EQ(json["kind"], "billingAccount");
    // An empty list of rows stays an empty array in the JSON and does not turn into null.
    EXPECT_EQ(json["account"]["rows"].dump(), "[]");
}

TEST(BillingExports, DownloadLinksNeverShow) {
    FakeApi api;
    // The answer does contain a link, so the checks below have something to catch.
    api.expect("GET", kOperatorBilling + "/exports").times(2).respond_json(
        200, R"({"items":[{"documentCount":12,"downloadUrl":"https://files.example/secret","format":"xero",)"
             R"("from":"2026-01-01","grossCents":1,"netCents":1,"profileName":"p","profileRevision":1,)"
             R"("profileUuid":"pu","state":"building","to":"2026-01-31","uuid":"x-1","vatCents":0}]})");
    auto text = run_harbrix(platform_args(api, {"billing", "exports"}));
    EXPECT_EQ(text.out, "  x-1  2026-01-01 to 2026-01-31  building  12 document(s)  xero\n");
    auto json = run_harbrix(platform_args(api, {"billing", "exports", "--json"})).out;
    // Searches the raw output and not one member, so the link would be caught wherever it was
    // printed.
    EXPECT_EQ(json.find("files.example"), std::string::npos);
    // The member itself stays in the JSON with null in place of the link.
    EXPECT_TRUE(ordered_json::parse(json)["items"][0]["downloadUrl"].is_null());
}

TEST(BillingRefunds, ListAndTheSlugInTheLabel) {
    FakeApi api;
    // The answer names no company, so the slug in the heading and in the JSON has to come from the
    // command's own company.
    api.expect("GET", kOperatorCompanyBilling + "/refunds").times(2).respond_json(
        200, R"({"items":[{"amountCents":500,"currency":"ZAR","originalTransactionMasked":"****1","reason":"r",)"
             R"("requestedAt":"q","status":"requested","uuid":"f-1"}]})");
    auto text = run_harbrix(args(api, {"billing", "refunds"}));
    EXPECT_TRUE(text.out.starts_with("Returns recorded for acme, newest first.\n")) << text.out;
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "refunds", "--json"})).out);
    EXPECT_EQ(json["kind"], "platformRefunds");
    EXPECT_EQ(json["company"], "acme");
    // A return that was only requested has neither been submitted nor settled, and the answer
    // leaves out both times.
    EXPECT_TRUE(json["rows"][0]["settledAt"].is_null());
    EXPECT_TRUE(json["rows"][0]["submittedAt"].is_null());

    api.expect("GET", kOperatorCompanyBilling + "/refunds").respond_json(404, R"({"message":"Gone."})");
    auto missing = run_harbrix(args(api, {"billing", "refunds"}));
    EXPECT_EQ(missing.status, 1);
    // The label in the refusal carries the slug as well, so the message tells whose returns could
    // not be read.
    EXPECT_EQ(missing.err, "harbrix: the API refused the returns recorded for acme with 404\n");
}

}  // namespace
}  // namespace billing_reads_test
}  // namespace harbrix::testing
