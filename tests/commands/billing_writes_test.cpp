// The billing writes against the fake API: bodies byte for byte, the gate (an unconfirmed write
// sends nothing, a dry run sends nothing), the company step before any argument, and the checks
// that refuse a write before anything is sent.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/billing_fixtures.hpp"
#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_writes_test {
namespace {

using nlohmann::ordered_json;

// Answers both the update and the activation. Issuance is off and no first month is present, and
// the activation text must say so.
const std::string kIssuer =
    R"({"addressLine1":"1 Main","city":"Paris","countryCode":"FR","issuanceActivated":false,"legalName":"New",)"
    R"("numberPrefix":"HX","paymentAccountHolder":"H","paymentAccountNumber":"1","paymentBankName":"B",)"
    R"("postalCode":"1","vatNumber":"V"})";

// The body is fixed byte for byte: declared members only, in the client's order and not in the
// file's.
TEST(BillingIssuerWrites, UpdateSendsTheNamedParticularsInDeclaredOrder) {
    FakeApi api;
    TempDir dir;
    // Each member tests one rule. The null `tradingName` is sent as null, the null `countryCode`
    // is dropped, the undeclared `x` is dropped, and the trailing space in `Paris ` is kept.
    const std::string file =
        write_file(dir, "issuer.json", R"({"tradingName":null,"legalName":"New","countryCode":null,"city":"Paris ","x":1})");
    const std::string description =
        "Update the billing issuer particulars named in --file. Existing issued documents keep their frozen identity.";
    // Without `--confirm` the description goes to the error stream, followed by the notice that
    // nothing was sent, and the exit status is 2.
    auto unconfirmed = run_harbrix(platform_args(api, {"billing", "issuer", "update", "--file", file}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    api.expect("PUT", kOperatorBilling + "/issuer")
        .body(R"({"city":"Paris ","legalName":"New","tradingName":null})")
        .match(json_body_with_type)
        .respond_json(200, kIssuer);
    auto sent = run_harbrix(platform_args(api, {"billing", "issuer", "update", "--file", file, "--confirm"}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, description + "\nBilling issuer particulars updated for New.\n");

    // Each of these files leaves an empty request: one names nothing, one holds a null that is
    // dropped, and one names a member that this request does not carry, even though the API's
    // answer does.
    for (const std::string& nothing : {std::string("{}"), std::string(R"({"countryCode":null})"),
                                       std::string(R"({"numberPrefix":"X"})")}) {
        const std::string empty = write_file(dir, "empty.json", nothing);
        // The contents of the file are judged even in a dry run, so a preview cannot succeed for
        // an update that would be refused.
        auto refused = run_harbrix(platform_args(api, {"billing", "issuer", "update", "--file", empty, "--dry-run"}));
        EXPECT_EQ(refused.status, 2) << nothing;
        EXPECT_EQ(refused.err, "harbrix: the billing issuer request must name at least one particular to change\n");
    }
}

// The month is trimmed once and used in both places, the body and the description.
TEST(BillingIssuerWrites, ActivationTrimsTheMonth) {
    FakeApi api;
    api.expect("POST", kOperatorBilling + "/issuer/activation")
        .body(R"({"firstIssuedMonth":"2025-03"})")
        .respond_json(200, kIssuer);
    auto sent = run_harbrix(platform_args(api, {"billing", "issuer", "activate", "--month", " 2025-03 ", "--confirm"}));
    // The last line reports the state found in the answer. The POST succeeded, but
    // `issuanceActivated` is false there, so the text says OFF and does not assume that the switch
    // took effect.
    EXPECT_EQ(sent.out,
              "Turn issuance on, recording 2025-03 as the first month Hosting issues its own documents. Every month "
              "before it belongs to the previous system, and issuing one here would put two numbers on one supply.\n"
              "Issuance is OFF, first issued month not recorded.\n");
    // `soon` is not a month, yet the command sends it. Judging the month is left to the API, whose
    // 422 names the field.
    api.expect("POST", kOperatorBilling + "/issuer/activation").respond_json(422, R"({"message":"No.","errors":{"firstIssuedMonth":["x"]}})");
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "issuer", "activate", "--month", "soon", "--confirm"})).err,
              "harbrix: the API refused billing issuance with 422 in firstIssuedMonth\n");
}

// Three orders are in play: flags as typed (city, postal code, legal name), the description's list
// (legal name, city, postal code), and the body (city, legal name, postal code). Neither output
// may follow the typing order.
TEST(BillingProfileWrites, FlagOrderForTheListDeclaredOrderForTheBody) {
    FakeApi api;
    // The outer spaces of ` 80 01 ` are trimmed, while the inner one is part of the value and
    // stays.
    api.expect("PUT", "/api/v1/c/acme/billing/profile")
        .body(R"({"city":"Cape Town","legalName":"Acme Ltd","postalCode":"80 01"})")
        .respond_json(200, R"({"exists":true,"fullInvoiceGaps":[],"paymentTiming":"pre_pay","vendorStatus":"not_registered"})");
    auto sent = run_harbrix(args(api, {"billing", "profile", "update", "--city", "Cape Town", "--postal-code",
                                       " 80 01 ", "--legal-name", "Acme Ltd", "--confirm"}));
    EXPECT_EQ(sent.out,
              "Update acme's billing details: legalName, city, postalCode. A document already issued keeps the "
              "particulars it was issued with.\nBilling profile updated; vendor status not_registered.\n");

    // Passing an empty value is an error and not a way to clear a field. Both the VAT number and
    // the city are blank; the VAT number comes first in the flag order, so it is the one named.
    auto blank = run_harbrix(args(api, {"billing", "profile", "update", "--legal-name", "A", "--vat-number", "",
                                        "--city", " ", "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: --vat-number is required.\n\nharbrix billing <subcommand> [flags]\n");
    // No flags at all is a different refusal from a blank flag, and its message lists what could
    // be changed.
    auto none = run_harbrix(args(api, {"billing", "profile", "update", "--dry-run"}));
    EXPECT_EQ(none.err,
              "harbrix: Nothing to change. Pass at least one of --legal-name, --vat-number, --billing-email, "
              "--address-line-1, --city or --postal-code.\n");

    // The company is resolved before the flags are looked at.
    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    // This line has no change flags either, so seeing the company message proves the order. A 401
    // on the company list leads to the same message as an empty list does.
    auto no_company = run_harbrix(platform_args(api, {"billing", "profile", "update", "--dry-run"}));
    EXPECT_EQ(no_company.err, "harbrix: No --company. Pass --company <slug>.\n");
}

// Covers both date forms, a plain day and a time with an offset, along with the conversion of
// percent to basis points.
TEST(BillingTaxRateStart, BodyAndAnswer) {
    FakeApi api;
    // `15` percent becomes 1500 basis points, and a plain day becomes midnight UTC.
    api.expect("POST", kOperatorBilling + "/tax-rates")
        .body(R"({"basisPoints":1500,"effectiveFrom":"2025-03-01T00:00:00Z","label":"Standard"})")
        .match(json_body_with_type)
        .respond_json(201, R"({"basisPoints":1500,"effectiveFrom":"2025-03-01T00:00:00Z","label":"Standard"})");
    auto sent = run_harbrix(platform_args(
        api, {"billing", "tax-rate", "start", "--label", "Standard", "--percent", "15", "--from", "2025-03-01", "--confirm"}));
    // The description repeats the day as typed and not the converted time. The answer holds just
    // the rate, the start and the label, and the window comes out as a dash.
    EXPECT_EQ(sent.out,
              "Start a Standard window at 15.00% from 2025-03-01. This applies to every month that has no more "
              "specific rate.\nVAT window - is 15.00%.\n");

    // Midnight at +02:00 is 22:00 UTC on the day before, and February 2025 has 28 days, hence the
    // 28th. `7.5` becomes 750. The empty label is accepted and sent.
    api.expect("POST", kOperatorBilling + "/tax-rates")
        .body(R"({"basisPoints":750,"effectiveFrom":"2025-02-28T22:00:00Z","label":""})")
        .respond_json(200, R"({"basisPoints":750,"effectiveFrom":"2025-03-01T00:00:00Z","label":""})");
    auto unread = run_harbrix(platform_args(api, {"billing", "tax-rate", "start", "--label", "", "--percent", "7.5",
                                                  "--from", "2025-03-01T00:00:00+02:00", "--confirm"}));
    // The answer is well-formed JSON with a 200, but it is not taken as a started window, so the
    // command must not exit with 0.
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err,
              "harbrix: the API answered the billing tax rate with 200 and a body this client could not read\n");
}

// Percent is parsed strictly as text: digits, optionally a point and one or two more digits, and a
// value from 0 to 100. No spaces, signs, exponents or commas are let through.
TEST(BillingTaxRateStart, PercentIsReadAsBasisPoints) {
    FakeApi api;  // nothing is sent: every case is a dry run or a refusal
    struct Case {
        std::string percent;
        std::string shown;  // empty: refused
    };
    // The upper bound is exact, so `100.00` passes and `100.01` does not. A leading zero, as in
    // `015`, is harmless. The twenty-digit value is too large for a 64-bit integer and must be
    // refused, not wrapped round into the valid range.
    const std::vector<Case> cases = {
        {"15", "15.00"},   {"0", "0.00"},  {"015", "15.00"}, {"100", "100.00"}, {"100.00", "100.00"},
        {"7.5", "7.50"},   {"7.25", "7.25"}, {"100.01", ""},  {"100.5", ""},      {"101", ""},
        {"7.125", ""},     {"7.", ""},     {".5", ""},       {"-1", ""},         {"+5", ""},
        {" 5", ""},        {"5 ", ""},     {"5%", ""},       {"1e1", ""},        {"1,5", ""},
        {"1.2.3", ""},     {"", ""},       {"99999999999999999999", ""},
    };
    for (const auto& c : cases) {
        // A bad start date too: the percent is judged first.
        const std::string from = c.shown.empty() ? "someday" : "2025-03-01";
        // These are all dry runs, so an accepted percent goes as far as the description and stops
        // there.
        auto run = run_harbrix(platform_args(
            api, {"billing", "tax-rate", "start", "--label", "S", "--percent", c.percent, "--from", from, "--dry-run"}));
        if (c.shown.empty()) {
            EXPECT_EQ(run.status, 2) << c.percent;
            // The refused value is quoted as typed, including its spaces, and an empty one shows
            // as `(got )`.
            EXPECT_EQ(run.err, "harbrix: --percent must be between 0 and 100 with at most two decimal places (got " +
                                   c.percent + ").\n");
        } else {
            EXPECT_EQ(run.status, 0) << c.percent << run.err;
            // Accepted values are shown with two decimals, so `7.5` reads as 7.50. A dry run
            // writes to standard output and exits with 0, unlike an unconfirmed one.
            EXPECT_EQ(run.out, "Would: Start a S window at " + c.shown +
                                   "% from 2025-03-01. This applies to every month that has no more specific "
                                   "rate.\nNothing was sent (--dry-run).\n");
        }
    }
    // With a valid percent the start date is reached and refused. Only the flag's name is checked,
    // which leaves the rest of the wording free to change.
    auto bad_start = run_harbrix(platform_args(
        api, {"billing", "tax-rate", "start", "--label", "S", "--percent", "15", "--from", "someday", "--dry-run"}));
    EXPECT_EQ(bad_start.status, 2);
    EXPECT_NE(bad_start.err.find("--from"), std::string::npos) << bad_start.err;
}

// Answers both issuing and ending. Its uuid `d-1` differs from the `d 1` typed later, which shows
// whether a printed uuid came from the answer or from the command line.
const std::string kCode = R"({"code":"SPRING","currency":"ZAR","kind":"percent","maxRedemptions":5,)"
                          R"("product":"MHU","redeemedCount":0,"uuid":"d-1"})";

// Issuing and ending are platform commands without a company, while redeeming is done for a
// company, and this decides both the path and the helper that builds the arguments.
TEST(BillingDiscountWrites, IssueEndAndRedeem) {
    FakeApi api;
    TempDir dir;
    // The file mixes a declared null that is kept (`packageKey`), a null that is dropped
    // (`amountCents`) and an undeclared member (`note`).
    const std::string file = write_file(
        dir, "code.json", R"({"kind":"percent","basisPoints":1500,"note":"x","packageKey":null,"amountCents":null,)"
                          R"("expiresAt":"2026-01-01T00:00:00+02:00"})");
    // The expiry keeps its +02:00 offset exactly as written in the file. The tax rate's start,
    // given as a flag, is converted to UTC instead.
    const std::string body = R"({"basisPoints":1500,"expiresAt":"2026-01-01T00:00:00+02:00","kind":"percent","packageKey":null})";
    api.expect("POST", kOperatorBilling + "/discounts").body(body).respond_json(201, kCode);
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "discount", "issue", "--file", file, "--confirm"})).out,
              "Issue the discount promise described in --file. Existing documents remain unchanged.\nd-1  SPRING\n");
    // The request and the answer's body are the same as before and only the status differs. A 202
    // is therefore not accepted as proof that the code was issued.
    api.expect("POST", kOperatorBilling + "/discounts").body(body).respond_json(202, kCode);
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "discount", "issue", "--file", file, "--confirm"})).status, 2);
    // This is well-formed JSON, but it does not make a valid discount. The refusal names the file
    // and comes before anything is sent, even in a dry run.
    const std::string wrong = write_file(dir, "wrong.json", R"({"kind":"fixed"})");
    auto invalid = run_harbrix(platform_args(api, {"billing", "discount", "issue", "--file", wrong, "--dry-run"}));
    EXPECT_EQ(invalid.err, "harbrix: the discount issue file [" + wrong + "] is not valid JSON for this request\n");

    // The space in the typed id is encoded to keep the path valid.
    api.expect("POST", kOperatorBilling + "/discounts/d%201/end")
        .match([](const RecordedRequest& r) {
            // Comparing with an optional makes a missing length header fail the match, so the
            // header has to be present and say 0.
            return r.body.empty() && r.header("content-length") == std::optional<std::string>("0") &&
                   !r.header("content-type");
        })
        .respond_json(200, kCode);
    auto ended = run_harbrix(platform_args(api, {"billing", "discount", "end", "d 1", "--confirm", "--json"}));
    auto json = ordered_json::parse(ended.out);
    // Billing writes of this sort share the general kind `write`, so a reader of the JSON tells
    // them apart by the description.
    EXPECT_EQ(json["kind"], "write");
    EXPECT_EQ(json["outcome"]["description"], "End discount d 1. Existing price windows remain in force.");
    EXPECT_EQ(json["outcome"]["result"]["uuid"], "d-1");

    EXPECT_EQ(run_harbrix(args(api, {"billing", "discount", "redeem", "--code", "SPRING", "--dry-run"})).out,
              "Would: Redeem discount SPRING for acme. This changes its future price.\nNothing was sent (--dry-run).\n");
    // The code goes in the body and not in the path, and a refusal names the body's member.
    api.expect("POST", "/api/v1/c/acme/billing/discounts/redeem")
        .body(R"({"code":"SPRING"})")
        .respond_json(422, R"({"message":"Used.","errors":{"code":["used"]}})");
    auto refused = run_harbrix(args(api, {"billing", "discount", "redeem", "--code", "SPRING", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused redeeming a discount code with 422 in code\n");
}

// The approval must be stated either way: without `--approve-setup` the body says false and does
// not leave the member out.
TEST(BillingActivation, AlwaysSendsTheSetupApproval) {
    FakeApi api;
    const std::string period =
        R"({"companySlug":"acme","cpuLimitMillicores":1,"cpuRequestMillicores":1,"entitlementKind":"k",)"
        R"("environmentUuid":"e-1","heldFrom":"h","memoryLimitMib":1,"memoryRequestMib":1,"startedAt":"2026-12-01",)"
        R"("storageLimitMib":1,"updatedAt":"u","uuid":"p-1"})";
    // Two confirmed runs follow, one as text and one as JSON, and both must send this same body.
    api.expect("POST", "/api/v1/platform/companies/acme/hosting-environments/e-1/paid-activation")
        .body(R"({"approveSetupCharge":false,"packageKey":"basic"})")
        .times(2)
        .respond_json(200, R"({"period":)" + period + R"(,"setupCharge":null})");
    const std::vector<std::string> line = args(api, {"billing", "activation", "--environment", "e-1", "--package", "basic",
                                                     "--confirm"});
    // The start date is taken from `startedAt` in the answer. Dashes stand in the places for the
    // environment's name and its price, which this answer does not give.
    EXPECT_EQ(run_harbrix(line).out,
              "Activate e-1 at basic without a setup charge. This closes the free period and starts billing at the "
              "recorded price.\n- is billed at - from 2026-12-01.\n");
    std::vector<std::string> as_json = line;
    as_json.push_back("--json");
    // A null `setupCharge` stays in the JSON as null, so a reader can see that no charge was made.
    EXPECT_TRUE(ordered_json::parse(run_harbrix(as_json).out)["outcome"]["result"]["setupCharge"].is_null());
    // The flag changes the description, so the person confirming sees that a charge is being
    // approved.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "activation", "--environment", "e-1", "--package", "basic",
                                     "--approve-setup", "--dry-run"}))
                  .out,
              "Would: Activate e-1 at basic, approving the once-only setup charge. This closes the free period and "
              "starts billing at the recorded price.\nNothing was sent (--dry-run).\n");
}

// Builds one priced run. `uuid` is the whole raw member with its trailing comma, or empty to leave
// it out, and `differences` is the raw content of the array. The amounts add up: 100000 net and
// 15000 VAT give 115000 gross. The revision is fixed at 4 and the period at 2026-11, whatever
// period a command asks for.
std::string utc_run_json(const std::string& uuid, bool issuable, const std::string& differences) {
    return R"({"absorbedCents":0,"companySlug":"acme","currency":"ZAR","differences":[)" + differences +
           R"(],"grossCents":115000,"inputCapturedAt":"c","issuable":)" + (issuable ? "true" : "false") +
           R"(,"lines":[],"localPeriod":"2026-11","netCents":100000,"periodEnd":"e","periodStart":"s",)"
           R"("provisional":false,"quantities":[],"revision":4,"state":"priced","timezone":"UTC",)" + uuid +
           R"("vatCents":15000})";
}

// The period is not trimmed: its spaces reach the body and leave double spaces in the description.
// The second line of output uses the answer's period and has none.
TEST(BillingRunWrites, BuildSendsThePeriodAsTyped) {
    FakeApi api;
    api.expect("POST", kOperatorCompanyBilling + "/runs")
        .body(R"({"localPeriod":" 2026-11 "})")
        .respond_json(200, utc_run_json(R"("uuid":"run-1",)", true, ""));
    EXPECT_EQ(run_harbrix(args(api, {"billing", "run", "build", "--period", " 2026-11 ", "--confirm"})).out,
              "Price acme for  2026-11  from the purchase ledger. This reads the ledger and writes a run; it never "
              "writes back to the ledger.\nacme 2026-11 is priced: net 1000.00, VAT 150.00, gross 1150.00 ZAR.\n");
}

// The description quotes the revision, which is known only from the run itself, so each case
// begins with a GET, even when nothing will be issued.
TEST(BillingRunWrites, IssueReadsTheRunBeforeTheGate) {
    FakeApi api;
    // The leading space typed in the period is encoded here and not dropped.
    const std::string show = kOperatorCompanyBilling + "/runs/%202026-11";
    const std::string description =
        "Issue the acme document for  2026-11 at revision 4: this allocates the next number in the series and "
        "freezes the document. It cannot be undone \u2014 a mistake is corrected by a credit note.";
    api.expect("GET", show).respond_json(200, utc_run_json(R"("uuid":"run-1",)", true, ""));
    EXPECT_EQ(run_harbrix(args(api, {"billing", "run", "issue", "--period", " 2026-11", "--dry-run"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");

    // The run is marked as not issuable and has one difference. That refusal comes ahead of the
    // gate: the command lacks `--confirm`, but the message is about the difference and not about
    // confirming.
    api.expect("GET", show).respond_json(200, utc_run_json(R"("uuid":"run-1",)", false, R"({"detail":"d","reason":"missing_rate"})"));
    auto unissuable = run_harbrix(args(api, {"billing", "run", "issue", "--period", " 2026-11"}));
    EXPECT_EQ(unissuable.status, 2);
    EXPECT_EQ(unissuable.err, "harbrix: That run is not issuable: 1 unresolved difference(s). An invoice issued now "
                              "would omit them.\n\nharbrix billing run --company acme --period  2026-11\n");

    // A run without a uuid means that the month was not priced, even though the API answered 200.
    // This is judged before `issuable`, which is also false here, so the message says to price the
    // month first.
    api.expect("GET", kOperatorCompanyBilling + "/runs/2026-12").respond_json(200, utc_run_json("", false, ""));
    EXPECT_EQ(run_harbrix(args(api, {"billing", "run", "issue", "--period", "2026-12", "--dry-run"})).err,
              "harbrix: No run exists for acme 2026-12. Price the month first: harbrix billing run build --company "
              "acme --period 2026-12\n");

    // Two reads are allowed, since the confirmed run and the unconfirmed one after it each fetch
    // the run.
    api.expect("GET", kOperatorCompanyBilling + "/runs/2026-11").times(2).respond_json(200, utc_run_json(R"("uuid":"run-1",)", true, ""));
    // The invoice is posted to the uuid that was read and not to the period, with the revision
    // from the same read. The write is thus tied to the figures shown in the description.
    api.expect("POST", kOperatorCompanyBilling + "/runs/run-1/invoices").body(R"({"revision":4})").respond_json(200, "{}");
    auto unread = run_harbrix(args(api, {"billing", "run", "issue", "--period", "2026-11", "--confirm"}));
    EXPECT_EQ(unread.status, 2);
    // An empty object lacks what an invoice needs. Exit status 2 says that the answer could not be
    // read, which is not the same as a refusal by the API.
    EXPECT_EQ(unread.err, "harbrix: the API answered the invoice with 200 and a body this client could not read\n");
    auto unconfirmed = run_harbrix(args(api, {"billing", "run", "issue", "--period", "2026-11"}));
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Issue the acme document for 2026-11 at revision 4: this allocates the next number in the "
              "series and freezes the document. It cannot be undone \u2014 a mistake is corrected by a credit "
              "note." + kNothingSent);
}

// No invoice is paid and three are unpaid. The text prints the two counts and leaves the cents
// out.
const std::string kIssueSummary = R"({"companySlug":"acme","currency":"ZAR","issuedCount":3,"paidCount":0,)"
                             R"("paidGrossCents":0,"unpaidCount":3,"unpaidGrossCents":300})";

// The preview is a POST but is treated as a read: it needs no `--confirm`, and `--dry-run` changes
// neither the request nor the text.
TEST(BillingPaymentState, PreviewIsSentWithoutTheGate) {
    FakeApi api;
    api.expect("POST", kOperatorCompanyBilling + "/payment-state/preview")
        .body(R"({"state":"unpaid"})")
        .times(2)
        .respond_json(200, R"({"companySlug":"acme","currency":"ZAR","grossCents":11500,"invoiceCount":3,)"
                           R"("invoices":[{"invoiceNumber":"HX-1","invoiceUuid":"i-1","paymentState":"paid",)"
                           R"("source":"manual"}]})");
    // The count and the total come from their own members and are not worked out from the list, so
    // 3 invoices are reported while one is shown. 11500 cents read as 115.00.
    const std::string text = "Marking acme unpaid would record 3 invoice(s) worth 115.00 ZAR:\n  HX-1  paid  i-1\n";
    EXPECT_EQ(run_harbrix(args(api, {"billing", "payment-state", "preview"})).out, text);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "payment-state", "preview", "--dry-run"})).out, text);
    // With no invoices listed and a total of zero, the text says that nothing would change, even
    // though `invoiceCount` is 2.
    api.expect("POST", kOperatorCompanyBilling + "/payment-state/preview")
        .respond_json(200, R"({"companySlug":"acme","currency":"ZAR","grossCents":0,"invoiceCount":2,"invoices":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "payment-state", "preview"})).out,
              "No invoice acme holds is recorded as paid; marking the company unpaid changes nothing.\n");
}

// Marking invoices as unpaid does change records, so unlike the preview it stops at the gate, and
// `--dry-run` outranks `--confirm`.
TEST(BillingPaymentState, MarkUnpaidIsGated) {
    FakeApi api;
    const std::string description = "Record every invoice acme holds as unpaid. This states what a person says "
                                    "happened; it takes no money and blocks nothing.";
    EXPECT_EQ(run_harbrix(args(api, {"billing", "payment-state", "mark-unpaid", "--dry-run", "--confirm"})).out,
              "Would: " + description + "\nNothing was sent (--dry-run).\n");
    // The state is given twice, in the path and in the body.
    api.expect("POST", kOperatorCompanyBilling + "/payment-state/unpaid").body(R"({"state":"unpaid"})").respond_json(200, kIssueSummary);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "payment-state", "mark-unpaid", "--confirm"})).out,
              description + "\nacme: 0 paid, 3 unpaid.\n");
}

// The payable amount is negative and smaller than one rand. It must print as -0.05, with the sign
// kept although the whole part is zero.
const std::string kWritePosition = R"({"allocatedCents":0,"attempts":[],"creditedCents":500,"currency":"ZAR",)"
                              R"("grossCents":1000,"invoiceUuid":"i-1","number":"HX-7","payableCents":-5,)"
                              R"("position":"scheduled","receipts":[]})";

// The credit id and the times are brought to one form before sending, so the same credit typed in
// different ways gives the same request.
TEST(BillingCredit, ApplyAndReverseBodies) {
    FakeApi api;
    const std::string credit = kOperatorCompanyBilling + "/collection/invoices/i-1/credit";
    // The id loses its braces and capitals, the reason its padding, and 10:00 at +02:00 becomes
    // 08:00 UTC. `amountCents` is left out entirely when no amount is given.
    api.expect("POST", credit)
        .body(R"({"appliedAt":"2024-03-01T08:00:00Z","creditUuid":"0f8fad5b-d9cb-469f-a165-70867728950e","reason":"goodwill"})")
        .respond_json(201, kWritePosition);
    auto whole = run_harbrix(args(api, {"billing", "credit", "apply", "--invoice", "i-1", "--credit-uuid",
                                        "{0F8FAD5B-D9CB-469F-A165-70867728950E}", "--reason", " goodwill ",
                                        "--applied-at", "2024-03-01T10:00:00+02:00", "--confirm"}));
    EXPECT_EQ(whole.err, "");
    // The description uses the cleaned-up id but keeps the time as typed. The result line names
    // the invoice by the number in the answer, `HX-7`, and not by the typed `i-1`.
    EXPECT_EQ(whole.out,
              "Apply credit 0f8fad5b-d9cb-469f-a165-70867728950e to invoice i-1 in acme at 2024-03-01T10:00:00+02:00: "
              "goodwill.\nCredit applied to HX-7. Payable -0.05 ZAR.\n");

    // Thirty-two hex digits without hyphens are accepted and sent with them. A plain day means
    // midnight UTC, and a given amount appears in the body.
    api.expect("POST", credit)
        .body(R"({"amountCents":500,"appliedAt":"2024-03-01T00:00:00Z","creditUuid":"0f8fad5b-d9cb-469f-a165-70867728950e","reason":"r"})")
        .respond_json(422, R"({"message":"No.","errors":{"b":["x"],"a":["y"]}})");
    auto refused = run_harbrix(args(api, {"billing", "credit", "apply", "--invoice", "i-1", "--credit-uuid",
                                          "0f8fad5bd9cb469fa16570867728950e", "--reason", "r", "--applied-at",
                                          "2024-03-01", "--amount-cents", "500", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    // The answer lists `b` before `a`; the message sorts them.
    EXPECT_EQ(refused.err, "harbrix: the API refused the credit application with 422 in a, b\n");

    // The id, the reason and the time are all bad, and the id is the one reported, so it is
    // checked first.
    auto bad = run_harbrix(args(api, {"billing", "credit", "apply", "--invoice", "i-1", "--credit-uuid", "nope",
                                      "--reason", " ", "--applied-at", "never", "--dry-run"}));
    EXPECT_EQ(bad.err, "harbrix: --credit-uuid must be a credit UUID.\n");

    // The slash inside the application id becomes `%2F`. Left as it is, it would split the id into
    // two path segments and address something else.
    api.expect("POST", credit + "/app%2F1/reverse")
        .body(R"({"reason":"mistake","reversedAt":"2024-03-02T00:00:00Z"})")
        .respond_json(201, kWritePosition);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "credit", "reverse", "--invoice", "i-1", "--application", "app/1",
                                     "--reason", "mistake", "--reversed-at", "2024-03-02", "--confirm"}))
                  .out,
              "Reverse credit application app/1 on invoice i-1 in acme at 2024-03-02: mistake.\n"
              "Credit application reversed for HX-7. Payable -0.05 ZAR.\n");
}

// For the note, absent and null are different things: an absent note stays absent and a null is
// sent as null.
TEST(BillingProviderRecords, PayoutNoteInThreeStates) {
    FakeApi api;
    TempDir dir;
    // The members are cut in two because the note's place in the body lies between `currency` and
    // `payoutReference`. Each half keeps the body's order.
    const std::string members =
        R"("bankAccountReference":"acc","bankNetCents":150000,"bankReference":"bank","currency":"ZAR",)";
    const std::string tail = R"("payoutReference":"po-1","provider":"paymint","providerEnvironment":"live",)"
                             R"("requestKey":"k","settledOn":"2026-11-30")";
    const std::string answer = "{" + members + tail + R"(,"recordedAt":"r","uuid":"u"})";
    struct Case {
        std::string note;  // as written in the file, with its comma
        std::string sent;
    };
    // The same file name is rewritten for each state. The note carries its own comma, so an empty
    // one leaves no gap in the JSON.
    for (const auto& c : std::vector<Case>{{"", ""}, {R"("note":null,)", R"("note":null,)"},
                                           {R"("note":"n",)", R"("note":"n",)"}}) {
        // The file's order is not the body's, and an undeclared member stays behind.
        const std::string file = write_file(dir, "payout.json", "{" + tail + "," + c.note + members + R"("x":1})");
        // The file has the two halves swapped and ends with an extra member, yet the body comes
        // out in declared order without it.
        api.expect("POST", kOperatorBilling + "/provider-payouts").body("{" + members + c.sent + tail + "}").respond_json(201, answer);
        auto run = run_harbrix(platform_args(api, {"billing", "provider", "payout", "record", "--file", file, "--confirm"}));
        // The text is the same for all three notes, so the streamed note tells which case failed.
        EXPECT_EQ(run.out,
                  "Record provider payout po-1 from paymint as settled on 2026-11-30. This records bank evidence; it "
                  "does not verify or move money.\nPayout po-1 from paymint recorded on 2026-11-30 as 150000 ZAR.\n")
            << c.note;
    }
    // The file parses as JSON, but it lacks the second half of the members, and 30 February is not
    // a day. The refusal gives the file's path and no further detail.
    const std::string invalid = write_file(dir, "bad.json", "{" + members + R"("settledOn":"2026-02-30"})");
    EXPECT_EQ(run_harbrix(platform_args(api, {"billing", "provider", "payout", "record", "--file", invalid, "--dry-run"})).err,
              "harbrix: the provider payout file [" + invalid + "] is not valid JSON for this request\n");
}

// A settlement belongs to a company's receipt, so the company has to be known before the file is
// opened.
TEST(BillingProviderRecords, SettlementAfterTheCompany) {
    FakeApi api;
    TempDir dir;
    const std::string file = write_file(
        dir, "settlement.json",
        R"({"feeCents":1,"grossCents":2,"netCents":1,"refundCents":0,"requestKey":"k","settledOn":"2026-11-30",)"
        R"("statementPeriodEnd":"2026-11-30","statementPeriodStart":"2026-11-01","statementReference":"st-1"})");
    // The receipt from the flag goes into the path, while the body holds only what the file gave.
    api.expect("POST", kOperatorCompanyBilling + "/receipts/rc-1/provider-settlements")
        .body(R"({"feeCents":1,"grossCents":2,"netCents":1,"refundCents":0,"requestKey":"k","settledOn":"2026-11-30",)"
              R"("statementPeriodEnd":"2026-11-30","statementPeriodStart":"2026-11-01","statementReference":"st-1"})")
        .respond_json(404, R"({"message":"No receipt."})");
    auto missing = run_harbrix(args(api, {"billing", "provider", "settlement", "record", "--receipt", "rc-1", "--file",
                                          file, "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    // Nothing is printed on standard output when the API refuses, so the description cannot be
    // mistaken for a completed write.
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "harbrix: the API refused the provider settlement with 404\n");

    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    // The file named here does not exist. Hearing about the company instead shows that the file
    // had not been needed yet.
    auto no_company = run_harbrix(platform_args(
        api, {"billing", "provider", "settlement", "record", "--receipt", "rc-1", "--file", dir.str() + "/none", "--dry-run"}));
    EXPECT_EQ(no_company.err, "harbrix: No --company. Pass --company <slug>.\n");
}

// No fake API is started. The missing token has to stop even a read, with nothing on standard
// output; the wording of the error is left open.
TEST(BillingAccess, NoTokenFailsBeforeAnything) {
    auto run = run_harbrix({"--api-url", "http://127.0.0.1:9/api/v1", "billing", "rates"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(run.err.empty());
}

}  // namespace
}  // namespace billing_writes_test
}  // namespace harbrix::testing
