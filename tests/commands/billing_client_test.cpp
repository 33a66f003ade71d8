// `billing client`: a company member's own billing views against the fake API, as golden texts
// and JSON: the account statement, returns, collection standing handed on, receivables
// standing, held credit, invoices and credit notes. Each resolves the company first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/billing_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace billing_client_test {
namespace {

using nlohmann::ordered_json;

// The issued invoice that both `invoice` runs read, once as text and once as JSON. The amounts add
// up, 10735 + 1610 = 12345 cents. It carries 19 members, fewer than the JSON view prints, so the
// member count checked below covers what the command fills in by itself.
const std::string kInvoice =
    R"({"currency":"ZAR","deliveryState":"sent","documentTitle":"Tax Invoice","dueDate":"2026-12-15",)"
    R"("grossCents":12345,"invoiceDate":"2026-12-01","isFullTaxInvoice":true,)"
    R"("issuer":{"addressLines":[],"name":"Harbrix"},"lines":[],"netCents":10735,"number":"INV-7",)"
    R"("payment":{"accountHolder":"H","accountNumber":"1","bankName":"B","reference":"R"},)"
    R"("paymentState":"paid","paymentStateSource":"manual","sequence":7,"state":"issued",)"
    R"("taxPointOn":"2026-11-30","uuid":"inv-1","vatCents":1610})";

// The amounts here do not add up: net 5, VAT 0, gross -1250. The text expected later shows 0.05,
// 0.00 and -12.50, which pins that the three figures are taken from their own members and not
// worked out from one another. The empty reason covers the line printed for a blank value.
const std::string kCreditNote =
    R"({"creditDate":"2026-12-03","currency":"ZAR","documentTitle":"Credit Note","grossCents":-1250,)"
    R"("invoiceUuid":"inv-1","issuer":{"addressLines":[],"name":"Harbrix"},"lines":[],"netCents":5,)"
    R"("number":"CN-3","originalInvoiceDate":"2026-12-01","originalNumber":"INV-7",)"
    R"("payment":{"accountHolder":"H","accountNumber":"1","bankName":"B","reference":"R"},)"
    R"("reason":"","sequence":3,"state":"void","taxPointOn":"2026-12-03","uuid":"cn-1","vatCents":0})";

TEST(BillingClientAccount, StatementTextAndJson) {
    FakeApi api;
    // The row leaves out `sourceUuid` and `systemActor`, so that the JSON half of the test can
    // show them turning up as null. The negative closing balance covers the sign in money output.
    const std::string statement =
        R"({"asOf":"2026-12-31","closingCents":-500,"companySlug":"acme","currency":"ZAR","from":"2026-12-01",)"
        R"("grossReceivableCents":11500,"heldCreditCents":0,"openingCents":0,"refundableCents":0,"rows":[)"
        R"({"amountCents":11500,"description":"INV-7","effectiveDate":"2026-12-01T10:00:00+02:00",)"
        R"("entryType":"invoice","runningBalanceCents":11500}]})";
    api.expect("GET", kBilling + "/account").respond_json(200, statement);
    // `--dry-run` does not stop a read: the request still goes out and the statement is printed as
    // usual.
    auto text = run_harbrix(args(api, {"billing", "client", "account", "--dry-run"}));
    EXPECT_EQ(text.err, "");
    // Cents become two decimals, -500 to -5.00 and 11500 to 115.00, and the row's timestamp is cut
    // to its date, 2026-12-01. The running balance is left out of the text and shows up in the
    // JSON alone.
    EXPECT_EQ(text.out,
              "acme account as of 2026-12-31 from 2026-12-01\n"
              "  opening 0.00 \u00b7 closing -5.00\n"
              "  receivable 115.00 \u00b7 held credit 0.00 \u00b7 refundable 0.00\n"
              "  2026-12-01  invoice                      115.00  INV-7\n");

    api.expect("GET", kBilling + "/account").respond_json(200, statement);
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "client", "account", "--json"})).out);
    // ordered_json keeps the members in the order they were printed, so begin() is the first key
    // of the output. A plain nlohmann::json would sort them, put `account` first and make this
    // check meaningless.
    EXPECT_EQ(json.begin().key(), "kind");
    EXPECT_EQ(json["kind"], "billingAccount");
    // Comparing the compact dump pins member order as well as values, and the two members missing
    // from the answer must appear as explicit nulls.
    EXPECT_EQ(json["account"]["rows"][0].dump(),
              R"({"amountCents":11500,"description":"INV-7","effectiveDate":"2026-12-01T10:00:00+02:00",)"
              R"("entryType":"invoice","runningBalanceCents":11500,"sourceUuid":null,"systemActor":null})");

    // The names under `errors` end up in the message after the status, while the server's own
    // wording (`no`, `bad`) does not. A refusal by the API exits with 1; answers that cannot be
    // read and usage errors exit with 2.
    api.expect("GET", kBilling + "/account").respond_json(422, R"({"message":"no","errors":{"from":["bad"]}})");
    auto refused = run_harbrix(args(api, {"billing", "client", "account"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused your billing account statement with 422 in from\n");
}

TEST(BillingClientRefunds, EmptyListKeepsTheSlugAsResolved) {
    FakeApi api;
    // The slug `a b` is percent-encoded in the path but printed with its plain space. The
    // expectation is good for two requests because the text run and the JSON run both use it.
    api.expect("GET", "/api/v1/c/a%20b/billing/refunds").times(2).respond_json(200, R"({"items":[]})");
    std::vector<std::string> argv = {"--api-url", api.api_url(), "--token", "t", "--company", "a b",
                                     "billing", "client", "refunds"};
    auto text = run_harbrix(argv);
    EXPECT_EQ(text.out,
              "Returns recorded for a b, newest first.\n"
              "  No return is recorded for this company.\n"
              "Record an outcome with `billing refund submit|settle|refuse|unknown --company <slug> --refund <uuid>`. "
              "Only settle posts money back; unknown keeps the reservation.\n");
    argv.push_back("--json");
    // The raw output is compared without parsing, so the two-space indent, the member order and
    // the final newline are pinned too. An empty list still prints `rows` as an array.
    EXPECT_EQ(run_harbrix(argv).out, "{\n  \"kind\": \"clientRefunds\",\n  \"company\": \"a b\",\n  \"rows\": []\n}\n");
}

TEST(BillingClientCollection, HandsTheCompanyPathOn) {
    FakeApi api;
    // The answer has no `method` member, which the text reports as not enrolled, and with no
    // invoices nothing follows the first line.
    api.expect("GET", kBilling + "/collection")
        .respond_json(200, R"({"companySlug":"acme","currency":"ZAR","invoices":[],"status":{"enabled":true,)"
                           R"("environment":"live","missing":[],"provider":"Quillpay","ready":true,"termsVersion":"v3"}})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "collection"})).out,
              "acme: method not enrolled; collection ready true.\n");

    // The invoice's uuid goes out as the command line gave it.
    api.expect("GET", kBilling + "/invoices/%20i-1/collection").respond_json(403, R"({"message":"no"})");
    // The leading space of ` i-1` reaches the path as %20, whereas `client invoice` trims the same
    // flag. The 403 body has no `errors` object, so the message ends at the status with no list of
    // fields.
    auto refused = run_harbrix(args(api, {"billing", "client", "collection", "invoice", "--uuid", " i-1"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused your invoice's collection standing with 403\n");
}

TEST(BillingClientStanding, TextByCaseAndEveryMemberInJson) {
    struct Case {
        std::string body;
        std::string text;
    };
    // Spliced into two rows of the table and into the JSON expectation. `suspendedAt` is `x`,
    // which is no date, and the JSON must hand it through unchanged, so a change that parsed it
    // would show up here.
    const std::string suspension =
        R"({"currency":"ZAR","environmentsSuspended":1,"invoiceNumber":"INV-7","outstandingCents":1234,)"
        R"("reason":"overdue","resumeCommand":"harbrix billing client checkout --uuid inv-1","suspendedAt":"x"})";
    // The first row shows that `restricted` false wins: its suspension is not printed. Without a
    // reason, the second row gets the stock sentence; with one, the third prints the reason in its
    // place, and its null members add no lines. The last row shows that presence decides and not
    // the value, since 0 overdue days still gets its line, and -1234 cents reads -12.34.
    const std::vector<Case> table = {
        {R"({"currency":"ZAR","restricted":false,"suspension":)" + suspension + "}",
         "No receivables restriction. Currency ZAR.\n"},
        {R"({"currency":"ZAR","restricted":true})", "Receivables are restricted.\n"},
        {R"({"currency":"ZAR","restricted":true,"invoiceNumber":null,"overdueDays":null,"reason":"Overdue"})",
         "Overdue\n"},
        {R"({"currency":"ZAR","invoiceNumber":"INV-7","outstandingCents":-1234,"overdueDays":0,"restricted":true,)"
         R"("suspension":)" + suspension + "}",
         "Receivables are restricted.\n  invoice INV-7\n  outstanding -12.34\n  overdue 0 days\n"
         "  1 environment(s) suspended; resume with: harbrix billing client checkout --uuid inv-1\n"},
    };
    FakeApi api;
    for (const auto& c : table) {
        api.expect("GET", kBilling + "/standing").respond_json(200, c.body);
        auto run = run_harbrix(args(api, {"billing", "client", "standing"}));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.text);
    }
    // The same answer as the first row, whose text drops the suspension. The JSON keeps it,
    // together with nulls for the four members the answer lacks.
    api.expect("GET", kBilling + "/standing").respond_json(200, table[0].body);
    EXPECT_EQ(ordered_json::parse(run_harbrix(args(api, {"billing", "client", "standing", "--json"})).out).dump(),
              R"({"kind":"billingStanding","standing":{"currency":"ZAR","invoiceNumber":null,"outstandingCents":null,)"
              R"("overdueDays":null,"reason":null,"restricted":false,"suspension":)" +
                  suspension + "}}");

    // `restricted` is required, unlike the members that turn into null when absent. A 200 without
    // it exits with 2 and the message names the missing member.
    api.expect("GET", kBilling + "/standing").respond_json(200, R"({"currency":"ZAR"})");
    auto unread = run_harbrix(args(api, {"billing", "client", "standing"}));
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err, "harbrix: the API answered receivables standing with 200 and a body this client could not "
                          "read: the body carried no `restricted` field\n");
}

TEST(BillingClientCredit, BalanceAndPaddedLedgerLines) {
    FakeApi api;
    // The second entry is chosen for its edges: an amount far beyond 32 bits, a date shorter than
    // ten characters and no invoice number.
    const std::string body =
        R"({"balanceCents":-500,"currency":"ZAR","entries":[)"
        R"({"amountCents":150000,"currency":"ZAR","invoiceNumber":"INV-7","occurredAt":"2026-12-01T10:00:00Z",)"
        R"("reason":"Paid twice","type":"over_recovery","uuid":"c1"},)"
        R"({"amountCents":-123456789012345,"currency":"ZAR","occurredAt":"2026-12","reason":"Back",)"
        R"("reversesUuid":"c1","type":"refunded_to_customer","uuid":"c2"}]})";
    api.expect("GET", kBilling + "/credit").respond_json(200, body);
    // The column widths are minimums: the 17-character amount is printed whole, exact to the last
    // cent. Dates are cut to ten characters but not padded, so `2026-12` pulls its line to the
    // left, and a missing invoice number leaves two spaces before the reason.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "credit"})).out,
              "Held credit -5.00 ZAR.\n"
              "  2026-12-01 over_recovery                 1500.00 INV-7 Paid twice\n"
              "  2026-12 refunded_to_customer   -1234567890123.45  Back\n");

    api.expect("GET", kBilling + "/credit").respond_json(200, body);
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "client", "credit", "--json"})).out);
    EXPECT_EQ(json["kind"], "billingCredit");
    EXPECT_EQ(json["credit"]["entries"][0].dump(),
              R"({"amountCents":150000,"currency":"ZAR","invoiceNumber":"INV-7","occurredAt":"2026-12-01T10:00:00Z",)"
              R"("reason":"Paid twice","reversesUuid":null,"type":"over_recovery","uuid":"c1"})");

    api.expect("GET", kBilling + "/credit").respond_json(200, R"({"balanceCents":0,"currency":"ZAR","entries":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "credit"})).out, "Held credit 0.00 ZAR. No ledger entries.\n");

    // An entry of type `gift`, a type not used by the entries above, is not passed through as
    // text: the run ends with status 2 although the API answered 200.
    api.expect("GET", kBilling + "/credit")
        .respond_json(200, R"({"balanceCents":0,"currency":"ZAR","entries":[{"amountCents":1,"currency":"ZAR",)"
                           R"("occurredAt":"x","reason":"r","type":"gift","uuid":"c"}]})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "credit"})).status, 2);
}

TEST(BillingClientInvoices, OnePageWithoutQueryAndOneInvoiceTrimmed) {
    FakeApi api;
    const std::string row =
        R"({"currency":"ZAR","deliveryState":"sent","dueDate":"2026-12-15","grossCents":12345,)"
        R"("invoiceDate":"2026-12-01","isFullTaxInvoice":true,"netCents":10735,"number":"INV-7",)"
        R"("paymentState":"unpaid","paymentStateSource":"assumed","state":"issued","uuid":"inv-1","vatCents":1610})";
    // This claims three pages of one row each. The command is still expected to make a single
    // request and print the page it got, without following `lastPage`.
    const std::string meta = R"("meta":{"currentPage":1,"lastPage":3,"perPage":1,"total":3})";
    // The empty query pins that the command sends no paging parameters of its own.
    api.expect("GET", kBilling + "/invoices").query("").respond_json(200, R"({"items":[)" + row + "]," + meta + "}");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "invoices"})).out,
              "  INV-7  2026-12-01  issued  gross 123.45 ZAR  unpaid  inv-1\n");

    // The items are empty while `meta` still says there are three, so the wording has to follow
    // the items and not the total.
    api.expect("GET", kBilling + "/invoices").respond_json(200, R"({"items":[],)" + meta + "}").times(2);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "invoices"})).out, "No document has been issued.\n");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "invoices", "--json"})).out,
              "{\n  \"kind\": \"myInvoices\",\n  \"rows\": []\n}\n");

    // `meta` is required even though neither output shows it; without it the list counts as
    // unreadable and the run exits with 2.
    api.expect("GET", kBilling + "/invoices").respond_json(200, R"({"items":[]})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "invoices"})).status, 2);

    api.expect("GET", kBilling + "/invoices/inv-1").respond_json(200, kInvoice);
    // The uuid is trimmed before it goes into the path. Sent as typed it would be `%20inv-1%20`,
    // and this expectation would not match.
    auto one = run_harbrix(args(api, {"billing", "client", "invoice", "--uuid", " inv-1 "}));
    EXPECT_EQ(one.err, "");
    EXPECT_EQ(one.out,
              "INV-7  2026-12-01  issued\n"
              "  due 2026-12-15  tax point 2026-11-30\n"
              "  net 107.35  VAT 16.10  gross 123.45 ZAR\n"
              "  payment: paid (manual)\n");
    api.expect("GET", kBilling + "/invoices/inv-1").respond_json(200, kInvoice);
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "client", "invoice", "--uuid", "inv-1", "--json"})).out);
    EXPECT_EQ(json["kind"], "invoice");
    // 30 members come out of the 19 in kInvoice. A member added to the invoice view, or dropped
    // from it, has to be reflected in this number.
    EXPECT_EQ(json["invoice"].size(), 30u);

    // A missing `--uuid` and one holding a single space must fail alike. No invoice request is
    // registered for these runs, because the check comes before the request.
    for (const std::vector<std::string>& tail : {std::vector<std::string>{"billing", "client", "invoice"},
                                                 std::vector<std::string>{"billing", "client", "invoice", "--uuid", " "}}) {
        std::vector<std::string> argv = args(api, {});
        argv.insert(argv.end(), tail.begin(), tail.end());
        auto blank = run_harbrix(argv);
        EXPECT_EQ(blank.status, 2);
        EXPECT_EQ(blank.err, "harbrix: --uuid is required." + kBillingUsage);
    }
    api.expect("GET", kBilling + "/invoices/gone").respond_json(404, R"({"message":"no"})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "invoice", "--uuid", "gone"})).err,
              "harbrix: the API refused your company's invoice with 404\n");
}

TEST(BillingClientCreditNotes, ListLinesNullsAndOneNoteAsTyped) {
    FakeApi api;
    // `invoiceUuid`, `issuedAt`, `voidReason` and `voidedAt` are left out so that the JSON list
    // has to supply them as nulls. Five cents also checks the zero padding, 0.05.
    const std::string row = R"({"creditDate":"2026-12-03","currency":"ZAR","grossCents":5,"netCents":5,"number":"CN-3",)"
                            R"("originalInvoiceDate":"2026-12-01","originalNumber":"INV-7","reason":"r",)"
                            R"("state":"void","uuid":"cn-1","vatCents":0})";
    const std::string page = R"({"items":[)" + row + R"(],"meta":{"currentPage":1,"lastPage":1,"perPage":15,"total":1}})";
    api.expect("GET", kBilling + "/credit-notes").times(2).respond_json(200, page);
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "credit-notes"})).out,
              "  CN-3  2026-12-03  void  gross 0.05 ZAR  against INV-7\n");
    auto json = ordered_json::parse(run_harbrix(args(api, {"billing", "client", "credit-notes", "--json"})).out);
    EXPECT_EQ(json["kind"], "myCreditNotes");
    EXPECT_EQ(json["rows"][0].dump(),
              R"({"creditDate":"2026-12-03","currency":"ZAR","grossCents":5,"invoiceUuid":null,"issuedAt":null,)"
              R"("netCents":5,"number":"CN-3","originalInvoiceDate":"2026-12-01","originalNumber":"INV-7",)"
              R"("reason":"r","state":"void","uuid":"cn-1","vatCents":0,"voidReason":null,"voidedAt":null})");

    api.expect("GET", kBilling + "/credit-notes").respond_json(200, R"({"items":[],"meta":{"currentPage":1,)"
                                                                   R"("lastPage":1,"perPage":15,"total":0}})");
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "credit-notes"})).out, "No credit note has been issued.\n");

    // Here the uuid keeps its spaces and they go out as %20 on both sides, the opposite of `client
    // invoice`. Making the two commands alike would break one of these tests.
    api.expect("GET", kBilling + "/credit-notes/%20cn-1%20").respond_json(200, kCreditNote);
    // A blank reason keeps its line, including the space after the colon.
    EXPECT_EQ(run_harbrix(args(api, {"billing", "client", "credit-note", "--uuid", " cn-1 "})).out,
              "CN-3  2026-12-03  void  against INV-7 (2026-12-01)\n"
              "  reason: \n"
              "  net 0.05  VAT 0.00  gross -12.50 ZAR\n");
    api.expect("GET", kBilling + "/credit-notes/cn-1").respond_json(200, kCreditNote);
    auto note = ordered_json::parse(run_harbrix(args(api, {"billing", "client", "credit-note", "--uuid", "cn-1", "--json"})).out);
    EXPECT_EQ(note["kind"], "myCreditNote");
    // 25 members are printed from the 18 in kCreditNote, the rest being filled in by the command.
    EXPECT_EQ(note["creditNote"].size(), 25u);
}

TEST(BillingClient, CompanyFailsFirst) {
    FakeApi api;
    api.expect("GET", "/api/v1/me/companies")
        .respond_json(200, R"([{"name":"Acme","permissions":[],"slug":"acme"},{"name":"Beta","permissions":[],"slug":"beta"}])");
    // The line lacks both `--company` and `--uuid`, and either one alone ends with status 2, so
    // the status cannot tell which check ran first. The start of the message can. Its full text,
    // with the list of companies, is pinned in the collection tests.
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "billing", "client", "invoice"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("harbrix: No --company.")) << run.err;
}

}  // namespace
}  // namespace billing_client_test
}  // namespace harbrix::testing
