// The operator's invoice verbs and the company's hosted checkout against the fake API: paths
// (trimmed or as typed, one segment each), bodies byte for byte, the answer in text and JSON, the
// gate, the checks that refuse before anything is sent, and the status each verb accepts.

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
namespace billing_invoice_test {
namespace {

using nlohmann::ordered_json;

// Root of the operator's invoice paths. Tests append the uuid segment already percent-encoded, so
// an expectation fails when the client encodes or trims it differently.
const std::string kInvoices = "/api/v1/platform/companies/acme/billing/invoices";

// Matcher for a POST that carries nothing: Content-Length has to be present and read "0", because
// a missing header compares unequal to the optional holding "0". A Content-Type header also fails
// the match, since there is no body to describe.
bool bodiless_zero_length(const RecordedRequest& request) {
    return request.body.empty() && request.header("content-length") == std::optional<std::string>("0") &&
           !request.header("content-type");
}

// An invoice as the API answers one, with `extra` members spliced in (", ..." or empty).
std::string invoice_json(const std::string& state = "issued", const std::string& extra = "",
                         const std::string& lines = "[]") {
    // The amounts agree with each other, 10735 net + 1610 VAT = 12345 gross, and print as 107.35,
    // 16.10 and 123.45. `state`, `lines` and `extra` are pasted in as raw JSON text: `lines` must
    // be a whole array, and `extra` needs its leading comma because it lands just before the
    // closing brace. The optional members `customer` and `voidReason` are left out, which lets
    // tests see how absent members are answered.
    return R"({"currency":"ZAR","deliveryState":"sent","documentTitle":"Tax Invoice","dueDate":"2026-12-15",)"
           R"("grossCents":12345,"invoiceDate":"2026-12-01","isFullTaxInvoice":true,)"
           R"("issuer":{"addressLines":[],"name":"Harbrix"},"lines":)" + lines + R"(,"netCents":10735,"number":"INV-7",)"
           R"("payment":{"accountHolder":"H","accountNumber":"1","bankName":"B","reference":"R"},)"
           R"("paymentState":"unpaid","paymentStateSource":"assumed","sequence":7,"state":")" +
           state + R"(","taxPointOn":"2026-11-30","uuid":"inv-1","vatCents":1610)" + extra + "}";
}

// The answer to a credit: 100000 net + 15000 VAT = 115000 gross, printed as 1150.00 ZAR. It has
// its own number and uuid, and points at the invoice through `invoiceUuid` and `originalNumber`,
// so a test can tell the note from the invoice it credits.
const std::string kInvoiceCreditNote =
    R"({"creditDate":"2026-12-03","currency":"ZAR","documentTitle":"Credit Note","grossCents":115000,)"
    R"("invoiceUuid":"inv-1","issuer":{"addressLines":[],"name":"Harbrix"},"lines":[],"netCents":100000,)"
    R"("number":"CN-3","originalInvoiceDate":"2026-12-01","originalNumber":"INV-7",)"
    R"("payment":{"accountHolder":"H","accountNumber":"1","bankName":"B","reference":"R"},)"
    R"("reason":"Wrong rate","sequence":3,"state":"issued","taxPointOn":"2026-12-03","uuid":"cn-1",)"
    R"("vatCents":15000})";

// Shared by the show and record tests. Its members stand in the order the client writes them,
// which matters because comparing two ordered_json objects also compares the order of their keys.
const std::string kWriteOff =
    R"({"actorName":"Ops","amountCents":150000,"currency":"ZAR","invoiceNumber":"INV-7","invoiceUuid":"inv-1",)"
    R"("occurredAt":"2024-03-01T09:30:00+02:00","reason":"Uncollectable"})";

// The whole of stdout for a dry run in text form. The description is the same sentence that a
// refusal for want of --confirm puts on stderr, so tests build both from one string.
std::string dry_run_text(const std::string& description) {
    return "Would: " + description + "\nNothing was sent (--dry-run).\n";
}

// The dry-run document has no `result` member, since there is no answer to report. The key order
// `kind`, `outcome`, then `sent`, `description` is part of the comparison, as ordered_json
// equality depends on order.
ordered_json dry_run_json(const std::string& kind, const std::string& description) {
    return ordered_json{{"kind", kind}, {"outcome", {{"sent", false}, {"description", description}}}};
}

// The counterpart of dry_run_json for a request that went out. `result` is parsed before it is
// nested, so it is compared as JSON and its spacing does not count, while the order of its keys
// does.
ordered_json sent_json(const std::string& kind, const std::string& description, const std::string& result) {
    return ordered_json{
        {"kind", kind},
        {"outcome", {{"sent", true}, {"description", description}, {"result", ordered_json::parse(result)}}}};
}

// Follows one read through its outcomes: a full document in text, a sparse one in JSON, a refusal
// by the API (exit 1), a body that can't be read (exit 2) and a missing uuid (exit 2).
TEST(BillingInvoiceShow, TrimsTheUuidIntoOneSegmentAndPrintsTheDocument) {
    FakeApi api;
    // Fills in the optional customer and void reason plus one line, so that the optional rows of
    // the text form appear. The sole line is numbered 3, which shows that the printed number is
    // `lineNumber` and not the position in the array.
    const std::string body = invoice_json(
        "void", R"(,"customer":{"addressLines":[],"name":"Acme Traders CC"},"voidReason":"Duplicate")",
        R"([{"description":"Backups","discountCents":0,"grossCents":11500,"lineNumber":3,"netCents":10000,)"
        R"("productCode":"MHU","quantity":"1","quantityLabel":"month","taxPointOn":"2026-11-30",)"
        R"("vatBasisPoints":1500,"vatCents":1500}])");
    // " a/b c " loses its outer blanks, then the slash becomes %2F and the inner blank %20.
    // Without the encoding, the slash would split the uuid into two path segments.
    api.expect("GET", kInvoices + "/a%2Fb%20c").respond_json(200, body);
    // A read has no gate: --dry-run still sends it.
    auto shown = run_harbrix(args(api, {"billing", "invoice", "--uuid", " a/b c ", "--dry-run"}));
    EXPECT_EQ(shown.err, "");
    // The totals row repeats the document's own figures: gross is 123.45 although the single line
    // comes to 115.00, so nothing is added up from the lines here.
    EXPECT_EQ(shown.out,
              "INV-7  2026-12-01  void\n"
              "  due 2026-12-15  tax point 2026-11-30\n"
              "  to Acme Traders CC\n"
              "  3  Backups  115.00 ZAR\n"
              "  net 107.35  VAT 16.10  gross 123.45 ZAR\n"
              "  payment: unpaid (assumed)\n"
              "  voided: Duplicate\n");

    // The plain fixture has no `customer` and no `voidReason`, and the client must still accept
    // it.
    api.expect("GET", kInvoices + "/inv-1").respond_json(200, invoice_json());
    auto json = run_harbrix(args(api, {"billing", "invoice", "--uuid", "inv-1", "--json"}));
    auto document = ordered_json::parse(json.out);
    EXPECT_EQ(document["kind"], "invoice");
    // `kind` has to come first in the output. This is checkable because ordered_json keeps the
    // order of the text; a plain nlohmann::json would sort the keys and put `invoice` ahead of
    // `kind`.
    EXPECT_EQ(document.begin().key(), "kind");
    EXPECT_EQ(document["invoice"]["number"], "INV-7");
    EXPECT_TRUE(document["invoice"]["voidReason"].is_null());
    // The fixture carries 19 members and the answer has 30, so members the API left out are still
    // written out, `voidReason` among them as null. Adding a member to the client's invoice
    // changes this count.
    EXPECT_EQ(document["invoice"].size(), 30u);

    // A refusal by the API exits with 1, and the request id from the response header goes on a
    // line of its own so that it can be quoted.
    api.expect("GET", kInvoices + "/gone").respond_json(404, R"({"message":"Not found."})", {{"X-Request-Id", "req-9"}});
    auto missing = run_harbrix(args(api, {"billing", "invoice", "--uuid", "gone"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the invoice with 404\nRequest req-9\n");

    // A 200 whose body lacks required members is a failure of the exchange, not a refusal, hence
    // exit 2 rather than 1.
    api.expect("GET", kInvoices + "/inv-1").respond_json(200, R"({"uuid":"inv-1"})");
    auto unread = run_harbrix(args(api, {"billing", "invoice", "--uuid", "inv-1"}));
    EXPECT_EQ(unread.status, 2);
    // `rfind` with position 0 can match at the start only, so this is a prefix test. The detail
    // that follows the prefix is left open.
    EXPECT_EQ(unread.err.rfind("harbrix: the API answered the invoice with 200 and a body this client could not read", 0),
              0u)
        << unread.err;

    // A flag left out and a flag holding only blanks must end in the same message, because the
    // value is trimmed before it is checked for being empty.
    for (const std::vector<std::string>& blank : {std::vector<std::string>{"billing", "invoice"},
                                                  std::vector<std::string>{"billing", "invoice", "--uuid", "  "}}) {
        // The two cases differ in length and a braced list can't be built from a vector, so the
        // common flags are made with an empty tail and the case is appended.
        std::vector<std::string> argv = args(api, {});
        argv.insert(argv.end(), blank.begin(), blank.end());
        auto refused = run_harbrix(argv);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err, "harbrix: --uuid is required." + kBillingUsage);
    }
}

// Both --company and --uuid are missing, so the one error that is printed tells which check runs
// first.
TEST(BillingInvoiceShow, TheCompanyComesBeforeTheUuid) {
    FakeApi api;
    // Without --company the client asks for the user's companies. The 401 gives it nothing to
    // choose from, and the message is then about the flag, not about the failed lookup.
    api.expect("GET", "/api/v1/me/companies").respond_json(401, R"({"message":"Unauthenticated."})");
    // The command line is spelled out instead of built with `args`, so that it names no company.
    auto run = run_harbrix({"--api-url", api.api_url(), "--token", "t", "billing", "invoice"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "harbrix: No --company. Pass --company <slug>.\n");
}

// Takes one request file through the gate, a success, a wrong success status and a validation
// refusal.
TEST(BillingInvoiceCreate, SendsTheLinesAsReadAndNeverTheTotal) {
    FakeApi api;
    TempDir dir;
    // The file differs on purpose from what may be sent: an upper-case key, members out of order,
    // a null `unitLabel`, and the unknown members `note` and `comment`.
    const std::string file = write_file(
        dir, "one-off.json",
        R"({"lines":[{"unitLabel":null,"quantity":3,"description":"Setup","unitGrossCents":1500,"note":"x"},)"
        R"({"description":"Support","discountCents":500,"quantity":3,"unitGrossCents":1500,"unitLabel":"hours"}],)"
        R"("issuingRequestKey":"0E6A0B6C-1D2E-4F30-8A4B-5C6D7E8F9A0B","comment":"dropped"})");
    // The total is worked out by the client for the description: 3 x 1500 = 4500, plus 3 x 1500 -
    // 500 = 4000, gives 8500 cents, or 85.00. The discount comes off the line once, not once per
    // unit.
    const std::string description =
        "Issue a one-off invoice to acme: 2 line(s), 85.00 ZAR including VAT. This reserves a number and queues its "
        "PDF; it does not take payment.";

    // With neither --confirm nor --dry-run the command describes what it would do on stderr and
    // exits with 2, so a script can't take the run for a success.
    auto unconfirmed = run_harbrix(args(api, {"billing", "invoice", "create", "--file", file}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // The body is rebuilt from the parsed request, not copied from the file: the key is in lower
    // case, members are in alphabetical order, the null `unitLabel` and the unknown members are
    // gone, and the computed 8500 appears nowhere.
    api.expect("POST", "/api/v1/platform/companies/acme/billing/one-off-invoices")
        .body(R"({"issuingRequestKey":"0e6a0b6c-1d2e-4f30-8a4b-5c6d7e8f9a0b","lines":[)"
              R"({"description":"Setup","quantity":3,"unitGrossCents":1500},)"
              R"({"description":"Support","discountCents":500,"quantity":3,"unitGrossCents":1500,"unitLabel":"hours"}]})")
        .match(json_body_with_type)
        .respond_json(201, invoice_json("preparing"));
    auto sent = run_harbrix(args(api, {"billing", "invoice", "create", "--file", file, "--confirm"}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, description + "\nInvoice INV-7 reserved; PDF state preparing. No payment was taken.\n");

    // The invoice in this answer is well formed, so the status alone makes it fail: creating
    // accepts 201 and not 200.
    api.expect("POST", "/api/v1/platform/companies/acme/billing/one-off-invoices").respond_json(200, invoice_json());
    auto wrong_status = run_harbrix(args(api, {"billing", "invoice", "create", "--file", file, "--confirm"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered the one-off invoice with 200 and a body this client could not read\n");

    // The fields named in `errors` are listed in alphabetical order, although the answer has them
    // the other way round, and their messages are not printed.
    api.expect("POST", "/api/v1/platform/companies/acme/billing/one-off-invoices")
        .respond_json(422, R"({"message":"No.","errors":{"lines.0.quantity":["x"],"issuingRequestKey":["y"]}})");
    auto refused = run_harbrix(args(api, {"billing", "invoice", "create", "--file", file, "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the one-off invoice with 422 in issuingRequestKey, lines.0.quantity\n");
}

// The overflow cases run with --dry-run and still fail, which shows that the total is computed
// before the gate is consulted.
TEST(BillingInvoiceCreate, TheTotalIsCheckedBeforeTheGate) {
    FakeApi api;  // every case is a dry run or a refusal
    TempDir dir;
    const std::string key = R"("issuingRequestKey":"0e6a0b6c-1d2e-4f30-8a4b-5c6d7e8f9a0b")";
    struct Case {
        std::string lines;
        std::string summary;  // empty: too large
    };
    // Negative totals are legal: 250 - 500 = -250 prints as -2.50, and -5 must print as -0.05,
    // where a plain division by 100 would give 0 and lose the sign. The last three cases overflow
    // signed 64 bits at different steps: 2^62 x 4 = 2^64 in the product, -(2^63 - 1) - 2 in the
    // discount, and (2^63 - 1) + 1 in the sum over lines. The first of them would wrap to a
    // harmless-looking 0.
    const std::vector<Case> cases = {
        {R"([{"description":"a","quantity":3,"unitGrossCents":1500},)"
         R"({"description":"b","quantity":3,"unitGrossCents":1500,"discountCents":500}])",
         "2 line(s), 85.00"},
        {R"([{"description":"a","quantity":1,"unitGrossCents":250,"discountCents":500}])", "1 line(s), -2.50"},
        {R"([{"description":"a","quantity":1,"unitGrossCents":0,"discountCents":5}])", "1 line(s), -0.05"},
        {"[]", "0 line(s), 0.00"},
        {R"([{"description":"a","quantity":4611686018427387904,"unitGrossCents":4}])", ""},
        {R"([{"description":"a","quantity":1,"unitGrossCents":-9223372036854775807,"discountCents":2}])", ""},
        {R"([{"description":"a","quantity":1,"unitGrossCents":9223372036854775807},)"
         R"({"description":"b","quantity":1,"unitGrossCents":1}])",
         ""},
    };
    for (const auto& c : cases) {
        const std::string file = write_file(dir, "one-off.json", "{" + key + R"(,"lines":)" + c.lines + "}");
        auto run = run_harbrix(args(api, {"billing", "invoice", "create", "--file", file, "--dry-run"}));
        // An overflow must end with the error and exit 2, with no amount shown; the lines are
        // added to the failure message because the cases share this code.
        if (c.summary.empty()) {
            EXPECT_EQ(run.status, 2) << c.lines;
            EXPECT_EQ(run.err, "harbrix: the invoice total is too large\n") << c.lines;
        } else {
            EXPECT_EQ(run.status, 0) << c.lines << run.err;
            EXPECT_EQ(run.out, dry_run_text("Issue a one-off invoice to acme: " + c.summary +
                                            " ZAR including VAT. This reserves a number and queues its PDF; it does "
                                            "not take payment."));
        }
    }
}

// Separates three failures: a file that can't be read, a path that is not a regular file within
// the size limit, and content that is not this request. They are reported even under --dry-run,
// since the description can't be built without the file.
TEST(BillingInvoiceCreate, RefusesAFileThatIsNotTheRequest) {
    FakeApi api;
    TempDir dir;
    const std::string missing = dir.str() + "/missing.json";
    // A directory exists, so it gets past the "could not be read" case and has to be caught by the
    // regular-file check.
    const std::string folder = dir.str();
    const std::string key = R"("issuingRequestKey":"0e6a0b6c-1d2e-4f30-8a4b-5c6d7e8f9a0b")";
    struct Case {
        std::string path;
        std::string err;
    };
    // An empty `err` stands for the shared "not valid JSON for this request" message, which the
    // loop completes with the path. That message also covers text that parses but has the wrong
    // shape: "[1,2]" is an array, keyless.json lacks the issuing key, and "days" is not an
    // accepted `unitLabel`, while "hours" is in the create test.
    const std::vector<Case> cases = {
        {missing, "harbrix: the one-off invoice file [" + missing + "] could not be read\n"},
        {folder, "harbrix: the one-off invoice file [" + folder +
                     "] is not a regular file of at most 262144 bytes\n"},
        {write_file(dir, "empty.json", ""), ""},
        {write_file(dir, "numbers.json", "[1,2]"), ""},
        {write_file(dir, "keyless.json", R"({"lines":[]})"), ""},
        {write_file(dir, "label.json", "{" + key + R"(,"lines":[{"description":"a","quantity":1,)"
                                                   R"("unitGrossCents":1,"unitLabel":"days"}]})"),
         ""},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(args(api, {"billing", "invoice", "create", "--file", c.path, "--dry-run"}));
        EXPECT_EQ(run.status, 2) << c.path;
        const std::string err =
            c.err.empty() ? "harbrix: the one-off invoice file [" + c.path + "] is not valid JSON for this request\n"
                          : c.err;
        EXPECT_EQ(run.err, err);
    }
}

// Re-rendering trims neither value, unlike retry, send, void and credit. A change that trims flags
// in one shared place would break this test.
TEST(BillingInvoiceReRender, SendsTheUuidAndReasonExactlyAsTyped) {
    FakeApi api;
    // The double blanks are the typed ones meeting the blanks of the sentence: "invoice " + " a/b
    // c " + " for acme: " + " Logo changed ".
    const std::string description = "Re-render invoice  a/b c  for acme:  Logo changed ";
    // The outer blanks survive as %20 at both ends of the segment, and the reason keeps its blanks
    // inside the JSON string.
    api.expect("POST", kInvoices + "/%20a%2Fb%20c%20/re-render")
        .body(R"({"reason":" Logo changed "})")
        .match(json_body_with_type)
        .respond_json(200, invoice_json());
    auto sent = run_harbrix(
        args(api, {"billing", "invoice", "re-render", "--uuid", " a/b c ", "--reason", " Logo changed ", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The second line names inv-1, the uuid from the answer, and not the one that was typed.
    EXPECT_EQ(sent.out, description + "\nRe-render requested for inv-1\n");

    auto dry = run_harbrix(args(
        api, {"billing", "invoice", "re-render", "--uuid", " a/b c ", "--reason", " Logo changed ", "--dry-run", "--json"}));
    EXPECT_EQ(ordered_json::parse(dry.out), dry_run_json("write", description));

    api.expect("POST", kInvoices + "/inv-1/re-render").respond_json(403, R"({"message":"Forbidden."})");
    auto refused =
        run_harbrix(args(api, {"billing", "invoice", "re-render", "--uuid", "inv-1", "--reason", "x", "--confirm"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused re-rendering the invoice with 403\n");
}

// Retry and send differ in their last path segment and their description only, so one loop holds
// both to the same rules.
TEST(BillingInvoiceRetryAndSend, TrimTheUuidAndSendNoBody) {
    FakeApi api;
    struct Verb {
        std::string name;
        std::string description;  // for the uuid "a/b c"
    };
    // The descriptions show the uuid trimmed but not encoded: "a/b c", where the path has
    // a%2Fb%20c.
    const std::vector<Verb> verbs = {
        {"retry", "Retry producing the PDF for a/b c. The number stays: it was allocated when the document was "
                  "reserved."},
        {"send", "Send a/b c to the client's billing contact again. This is the same document and the same number: "
                 "nothing new is created, and a failed send never un-issues it."},
    };
    for (const auto& verb : verbs) {
        // Adds the verb to failures inside the loop, which would otherwise look the same for both.
        SCOPED_TRACE(verb.name);
        auto unconfirmed = run_harbrix(args(api, {"billing", "invoice", verb.name, "--uuid", " a/b c "}));
        EXPECT_EQ(unconfirmed.status, 2);
        EXPECT_EQ(unconfirmed.err, "harbrix: " + verb.description + kNothingSent);

        auto dry = run_harbrix(args(api, {"billing", "invoice", verb.name, "--uuid", " a/b c ", "--dry-run"}));
        EXPECT_EQ(dry.out, dry_run_text(verb.description));

        // The uuid is checked before the gate, so --dry-run does not let a blank one through.
        auto blank = run_harbrix(args(api, {"billing", "invoice", verb.name, "--uuid", " ", "--dry-run"}));
        EXPECT_EQ(blank.status, 2);
        EXPECT_EQ(blank.err, "harbrix: --uuid is required." + kBillingUsage);

        // With no body to send, the POST still has to state a length of zero; the matcher also
        // makes sure that no JSON content type is announced.
        api.expect("POST", kInvoices + "/a%2Fb%20c/" + verb.name).match(bodiless_zero_length).respond_json(200, invoice_json());
        auto sent = run_harbrix(args(api, {"billing", "invoice", verb.name, "--uuid", " a/b c ", "--confirm", "--json"}));
        EXPECT_EQ(sent.err, "");
        auto document = ordered_json::parse(sent.out);
        EXPECT_EQ(document["kind"], "write");
        EXPECT_EQ(document["outcome"]["description"], verb.description);
        EXPECT_EQ(document["outcome"]["result"]["number"], "INV-7");
        // The fixture has no `voidedAt`, yet the result reads as null, in line with how the show
        // command answers absent members.
        EXPECT_TRUE(document["outcome"]["result"]["voidedAt"].is_null());

        // The reverse of create: these verbs make nothing new, so 200 is their success and a 201
        // is turned down even with a readable invoice. Stdout stays empty, which means the
        // description is not printed ahead of a usable answer.
        api.expect("POST", kInvoices + "/inv-1/" + verb.name).respond_json(201, invoice_json());
        auto created = run_harbrix(args(api, {"billing", "invoice", verb.name, "--uuid", "inv-1", "--confirm"}));
        EXPECT_EQ(created.status, 2);
        EXPECT_EQ(created.out, "");
        EXPECT_EQ(created.err, "harbrix: the API answered the invoice with 201 and a body this client could not read\n");
    }
}

// Void trims both the uuid and the reason, and the trimmed forms appear in the path, the body and
// the description alike.
TEST(BillingInvoiceVoid, TrimsBothAndSendsTheReason) {
    FakeApi api;
    const std::string description =
        "Void the unissued reservation inv-1, leaving an explained gap in the series. Reason: Issued twice";
    api.expect("POST", kInvoices + "/inv-1/void")
        .body(R"({"reason":"Issued twice"})")
        .match(json_body_with_type)
        .respond_json(200, invoice_json("void"));
    auto sent = run_harbrix(
        args(api, {"billing", "invoice", "void", "--uuid", " inv-1 ", "--reason", "  Issued twice ", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // Number, state and gross come from the answer, which is why the fixture is asked for in state
    // "void".
    EXPECT_EQ(sent.out, description + "\nINV-7 is void, gross 123.45 ZAR.\n");

    // A reason of blanks counts as missing after trimming and is refused before the dry run gets
    // to describe anything.
    auto blank =
        run_harbrix(args(api, {"billing", "invoice", "void", "--uuid", "inv-1", "--reason", "   ", "--dry-run"}));
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.out, "");
    EXPECT_EQ(blank.err, "harbrix: --reason is required." + kBillingUsage);

    api.expect("POST", kInvoices + "/gone/void").respond_json(404, R"({"message":"Not found."})");
    auto missing =
        run_harbrix(args(api, {"billing", "invoice", "void", "--uuid", "gone", "--reason", "Twice", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the invoice with 404\n");
}

// Crediting makes a new document, so it expects 201 and reads a credit note, a different shape
// from the invoice the sibling verbs return.
TEST(BillingInvoiceCredit, AnswersWithTheCreditNote) {
    FakeApi api;
    const std::string description =
        "Issue a credit note against inv-1 for its full value. The reason is printed on the credit note. Reason: "
        "Wrong rate";
    api.expect("POST", kInvoices + "/inv-1/credit")
        .body(R"({"reason":"Wrong rate"})")
        .match(json_body_with_type)
        .respond_json(201, kInvoiceCreditNote);
    // One value has a trailing blank and the other a leading one, so trimming is tested at either
    // end.
    auto sent = run_harbrix(
        args(api, {"billing", "invoice", "credit", "--uuid", "inv-1 ", "--reason", " Wrong rate", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // The line reports the credit note's number CN-3 and its gross, not INV-7, the invoice being
    // credited.
    EXPECT_EQ(sent.out, description + "\nCN-3 is issued, gross 1150.00 ZAR.\n");

    api.expect("POST", kInvoices + "/inv-1/credit").respond_json(201, kInvoiceCreditNote);
    auto json = run_harbrix(
        args(api, {"billing", "invoice", "credit", "--uuid", "inv-1", "--reason", "Wrong rate", "--confirm", "--json"}));
    auto document = ordered_json::parse(json.out);
    EXPECT_EQ(document["kind"], "write");
    EXPECT_EQ(document["outcome"]["result"]["number"], "CN-3");
    // The fixture has 18 members and the result 25, so absent members are written out here as
    // well.
    EXPECT_EQ(document["outcome"]["result"].size(), 25u);

    auto dry = run_harbrix(
        args(api, {"billing", "invoice", "credit", "--uuid", "inv-1", "--reason", "Wrong rate", "--dry-run", "--json"}));
    EXPECT_EQ(ordered_json::parse(dry.out), dry_run_json("write", description));

    // The same note under 200 instead of 201 is refused, so the status is checked and not just the
    // shape of the body.
    api.expect("POST", kInvoices + "/inv-1/credit").respond_json(200, kInvoiceCreditNote);
    auto wrong_status = run_harbrix(
        args(api, {"billing", "invoice", "credit", "--uuid", "inv-1", "--reason", "Wrong rate", "--confirm"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered the invoice with 200 and a body this client could not read\n");
}

// Upper case on purpose: it lets the tests see where the run is put into lower case and where it
// stays as typed.
const std::string kRun = "5F0C2A9E-7B1D-4C3E-9A8F-0B1C2D3E4F50";

// `run` is given in its typed case. `revision` is the parsed number written back out, so "+7" and
// "007" both read as 7.
std::string replace_description(const std::string& run, const std::string& revision) {
    return "Issue the replacement for inv-1 from correction run " + run + " at revision " + revision +
           ". The original and its credit stay the record; this is a new numbered document.";
}

TEST(BillingInvoiceReplace, SendsTheRevisionAndTheRunInItsLowerCaseForm) {
    FakeApi api;
    // In the body the revision is a JSON number and the run is in lower case, whatever was typed.
    api.expect("POST", kInvoices + "/inv-1/replace")
        .body(R"({"revision":7,"run":"5f0c2a9e-7b1d-4c3e-9a8f-0b1c2d3e4f50"})")
        .match(json_body_with_type)
        .respond_json(201, invoice_json());
    // Blanks around the three values are dropped, and the plus sign is accepted as part of a whole
    // number. The description still shows the run in upper case, so lowering it applies to the
    // request alone.
    auto sent = run_harbrix(args(api, {"billing", "invoice", "replace", "--uuid", " inv-1", "--run", " " + kRun + " ",
                                       "--revision", " +7 ", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, replace_description(kRun, "7") + "\nINV-7 is issued, gross 123.45 ZAR.\n");

    api.expect("POST", kInvoices + "/inv-1/replace").respond_json(200, invoice_json());
    auto wrong_status = run_harbrix(
        args(api, {"billing", "invoice", "replace", "--uuid", "inv-1", "--run", kRun, "--revision", "7", "--confirm"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered the invoice with 200 and a body this client could not read\n");
}

// Pins what counts as a revision and which of two bad values is reported.
TEST(BillingInvoiceReplace, RevisionFirstThenTheRun) {
    FakeApi api;  // every case is a dry run or a refusal
    const std::string revision_failure =
        "harbrix: --revision must be the whole revision number of the correction run.\n";
    // This failure is followed by the usage text while the malformed revision is not, so the two
    // messages can't share one ending.
    const std::string run_failure = "harbrix: --run must be the correction run's uuid." + kBillingUsage;
    struct Case {
        std::string revision;
        std::string run;
        std::string shown;  // the revision in the description; empty: refused with `err`
        std::string err;
    };
    // Accepted values run from 1 to 9223372036854775807, the largest signed 64-bit number; one
    // more is refused instead of wrapping. Signs other than a single plus, fractions, exponents
    // and inner blanks are refused too. With "0" and "not-a-uuid" together the revision is the one
    // reported, which fixes the order of the checks, and a blank revision counts as missing rather
    // than malformed.
    const std::vector<Case> cases = {
        {"7", kRun, "7", ""},
        {"+7", kRun, "7", ""},
        {"007", kRun, "7", ""},
        {"9223372036854775807", kRun, "9223372036854775807", ""},
        {"0", kRun, "", revision_failure},
        {"-3", kRun, "", revision_failure},
        {"2.5", kRun, "", revision_failure},
        {"1e3", kRun, "", revision_failure},
        {"9223372036854775808", kRun, "", revision_failure},
        {"++7", kRun, "", revision_failure},
        {"+", kRun, "", revision_failure},
        {"7 7", kRun, "", revision_failure},
        {"0", "not-a-uuid", "", revision_failure},
        {"7", "not-a-uuid", "", run_failure},
        {" ", kRun, "", "harbrix: --revision is required." + kBillingUsage},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(args(api, {"billing", "invoice", "replace", "--uuid", "inv-1", "--run", c.run,
                                          "--revision", c.revision, "--dry-run"}));
        if (c.shown.empty()) {
            EXPECT_EQ(run.status, 2) << c.revision;
            EXPECT_EQ(run.err, c.err) << c.revision;
        } else {
            EXPECT_EQ(run.status, 0) << c.revision << run.err;
            EXPECT_EQ(run.out, dry_run_text(replace_description(kRun, c.shown))) << c.revision;
        }
    }
}

// Sends "paid" but has the API answer "unpaid", so the output shows which of the two the client
// prints.
TEST(BillingInvoicePaymentState, SendsOnlyTheStateAndPrintsTheRecordedOne) {
    FakeApi api;
    // The description speaks of what was asked, "as paid", with the trimmed but unencoded uuid;
    // the line after it speaks of what was recorded.
    const std::string description =
        "Record a/b as paid. This states what a person says happened; it takes no money and changes nothing else.";
    // `note` is left out here and expected back as null in the JSON answer.
    const std::string answer = R"({"changedAt":"2026-12-02T10:00:00Z","invoiceNumber":"INV-7","invoiceUuid":"inv-1",)"
                               R"("paymentState":"unpaid","source":"manual"})";
    api.expect("POST", kInvoices + "/a%2Fb/payment-state")
        .body(R"({"state":"paid"})")
        .match(json_body_with_type)
        .respond_json(200, answer);
    auto sent = run_harbrix(
        args(api, {"billing", "invoice", "payment-state", "--uuid", " a/b ", "--state", "paid", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    EXPECT_EQ(sent.out, description + "\nINV-7 is recorded as unpaid.\n");

    api.expect("POST", kInvoices + "/inv-1/payment-state").body(R"({"state":"unpaid"})").respond_json(200, answer);
    auto json = run_harbrix(
        args(api, {"billing", "invoice", "payment-state", "--uuid", "inv-1", "--state", "unpaid", "--confirm", "--json"}));
    auto document = ordered_json::parse(json.out);
    // The null `note` has its place between `invoiceUuid` and `paymentState`. Moving it would fail
    // the comparison, since ordered_json equality takes key order into account.
    EXPECT_EQ(document["outcome"]["result"],
              ordered_json::parse(R"({"changedAt":"2026-12-02T10:00:00Z","invoiceNumber":"INV-7","invoiceUuid":"inv-1",)"
                                  R"("note":null,"paymentState":"unpaid","source":"manual"})"));

    auto blank = run_harbrix(
        args(api, {"billing", "invoice", "payment-state", "--uuid", "  ", "--state", "paid", "--dry-run"}));
    EXPECT_EQ(blank.err, "harbrix: --uuid is required." + kBillingUsage);

    api.expect("POST", kInvoices + "/gone/payment-state").respond_json(404, R"({"message":"Not found."})");
    auto missing = run_harbrix(
        args(api, {"billing", "invoice", "payment-state", "--uuid", "gone", "--state", "paid", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the payment state with 404\n");
}

// Write-off commands keep the uuid as typed, so " inv-1" gives %20inv-1 in the path.
TEST(BillingInvoiceWriteOff, ShowPrintsTheDateOfTheInstant) {
    FakeApi api;
    api.expect("GET", kInvoices + "/%20inv-1/write-off").respond_json(200, kWriteOff);
    auto shown = run_harbrix(args(api, {"billing", "invoice", "write-off", "show", "--uuid", " inv-1"}));
    EXPECT_EQ(shown.err, "");
    // The text form cuts the instant 2024-03-01T09:30:00+02:00 down to its date and writes 150000
    // cents as 1500.00; the JSON form below keeps the instant whole.
    EXPECT_EQ(shown.out, "INV-7: written off 1500.00 ZAR on 2024-03-01 by Ops: Uncollectable\n");

    api.expect("GET", kInvoices + "/inv-1/write-off").respond_json(200, kWriteOff);
    auto json = run_harbrix(args(api, {"billing", "invoice", "write-off", "show", "--uuid", "inv-1", "--json"}));
    // The extra parentheses are needed: EXPECT_EQ is a macro, and commas inside bare braces would
    // split this into more than two arguments.
    EXPECT_EQ(ordered_json::parse(json.out),
              (ordered_json{{"kind", "invoiceWriteOff"}, {"writeOff", ordered_json::parse(kWriteOff)}}));

    // This 422 has no `errors` member, so the message ends after the status, without a list of
    // fields.
    api.expect("GET", kInvoices + "/inv-1/write-off").respond_json(422, R"({"message":"No."})");
    auto refused = run_harbrix(args(api, {"billing", "invoice", "write-off", "show", "--uuid", "inv-1"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the invoice write-off with 422\n");
}

// The reason is trimmed, checked for being empty and then measured, in that order, and these steps
// come before the gate.
TEST(BillingInvoiceWriteOff, RecordCountsTheReasonInCharacters) {
    FakeApi api;
    const std::string bounds = "harbrix: --reason must contain between 5 and 512 characters.\n";
    // 300 characters of two bytes make 600 bytes: within the limit of 512 when characters are
    // counted, beyond it when bytes are. A check on `size()` would refuse it.
    std::string two_byte;
    for (int i = 0; i < 300; ++i) two_byte += "\xC3\xA9";  // é
    struct Case {
        std::string reason;
        std::string err;  // empty: accepted
    };
    // Both edges are tested from either side: 4 and 513 fail, 5 and 512 pass. "   abc   " is 9
    // characters as typed but 3 once trimmed, so it is too short, and blanks alone give the
    // "required" message instead of the bounds.
    const std::vector<Case> cases = {
        {"abcd", bounds},
        {"abcde", ""},
        {std::string(512, 'a'), ""},
        {std::string(513, 'a'), bounds},
        {two_byte, ""},
        {"   abc   ", bounds},
        {"   ", "harbrix: --reason is required." + kBillingUsage},
    };
    for (const auto& c : cases) {
        auto run = run_harbrix(
            args(api, {"billing", "invoice", "write-off", "record", "--uuid", "inv-1", "--reason", c.reason, "--dry-run"}));
        if (c.err.empty()) {
            // Failures show the size in bytes, because several of the reasons are too long or too
            // much alike to be told apart as text.
            EXPECT_EQ(run.status, 0) << c.reason.size() << run.err;
            EXPECT_EQ(run.out, dry_run_text("Write off invoice inv-1 in acme: " + c.reason + ". This is irreversible."));
        } else {
            EXPECT_EQ(run.status, 2) << c.reason.size();
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, c.err) << c.reason.size();
        }
    }
}

// The two flags are treated differently here: the reason is trimmed, the uuid is not. Both typed
// values have a leading blank to show it.
TEST(BillingInvoiceWriteOff, RecordSendsTheTrimmedReasonAndExpects201) {
    FakeApi api;
    // The double blank before inv-1 is the typed one kept; the reason has lost its own.
    const std::string description = "Write off invoice  inv-1 in acme: Uncollectable. This is irreversible.";
    api.expect("POST", kInvoices + "/%20inv-1/write-off")
        .body(R"({"reason":"Uncollectable"})")
        .match(json_body_with_type)
        .respond_json(201, kWriteOff);
    auto sent = run_harbrix(args(
        api, {"billing", "invoice", "write-off", "record", "--uuid", " inv-1", "--reason", " Uncollectable ", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // Unlike the show command, this line leaves out the date and the reason; the reason already
    // stands in the description above it.
    EXPECT_EQ(sent.out, description + "\nINV-7: written off 1500.00 ZAR by Ops.\n");

    api.expect("POST", kInvoices + "/inv-1/write-off").respond_json(201, kWriteOff);
    auto json = run_harbrix(args(api, {"billing", "invoice", "write-off", "record", "--uuid", "inv-1", "--reason",
                                       "Uncollectable", "--confirm", "--json"}));
    EXPECT_EQ(ordered_json::parse(json.out),
              sent_json("write", "Write off invoice inv-1 in acme: Uncollectable. This is irreversible.", kWriteOff));

    auto unconfirmed = run_harbrix(
        args(api, {"billing", "invoice", "write-off", "record", "--uuid", "inv-1", "--reason", "Uncollectable"}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err,
              "harbrix: Write off invoice inv-1 in acme: Uncollectable. This is irreversible." + kNothingSent);

    // Recording creates the write-off, so the same body under 200 is refused.
    api.expect("POST", kInvoices + "/inv-1/write-off").respond_json(200, kWriteOff);
    auto wrong_status = run_harbrix(args(
        api, {"billing", "invoice", "write-off", "record", "--uuid", "inv-1", "--reason", "Uncollectable", "--confirm"}));
    EXPECT_EQ(wrong_status.status, 2);
    EXPECT_EQ(wrong_status.err,
              "harbrix: the API answered the invoice write-off with 200 and a body this client could not read\n");
}

// The checkout is the company's own command, with a path under the company instead of the
// operator's. The provider form is what the customer needs to pay, and the text output only says
// that it exists.
TEST(BillingClientCheckout, TheProviderFormGoesToTheJsonAnswerOnly) {
    FakeApi api;
    // `extra` is unknown to the client and must be dropped. The fields are in the order z, a, so
    // any sorting on the way through would show.
    const std::string checkout =
        R"({"action":{"url":"https://pay.example/p","method":"POST","fields":{"z":"1","a":"2"}},)"
        R"("amountCents":49900,"attemptUuid":"att-1","currency":"ZAR","extra":1})";
    const std::string description =
        "Open a hosted checkout for invoice  a/b  in acme. This reserves the payable amount; payment happens only if "
        "the customer submits the provider form returned in --json.";
    // The uuid is kept as typed: blank, slash and blank become %20, %2F and %20 within one
    // segment.
    const std::string path = "/api/v1/c/acme/billing/invoices/%20a%2Fb%20/checkout";

    auto unconfirmed = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", " a/b "}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    auto dry = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", " a/b ", "--dry-run", "--json"}));
    // The kind is "manualCheckout" for the dry run as well as for the sent request, where the
    // invoice verbs use "write".
    EXPECT_EQ(ordered_json::parse(dry.out), dry_run_json("manualCheckout", description));

    api.expect("POST", path).match(bodiless_zero_length).respond_json(200, checkout);
    auto sent = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", " a/b ", "--confirm"}));
    EXPECT_EQ(sent.err, "");
    // 49900 cents read as 499.00. Neither the form's address nor its fields are in the text, so a
    // caller who needs them has to use --json.
    EXPECT_EQ(sent.out, description +
                            "\nCheckout attempt att-1 is ready for 499.00 ZAR. Payment happens only after the customer "
                            "submits the provider form.\n");

    api.expect("POST", path).respond_json(200, checkout);
    auto json = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", " a/b ", "--confirm", "--json"}));
    // The result lacks `extra` but has the action unchanged, with z still ahead of a; ordered_json
    // equality would fail if the two were swapped.
    EXPECT_EQ(ordered_json::parse(json.out),
              sent_json("manualCheckout", description,
                        R"({"action":{"url":"https://pay.example/p","method":"POST","fields":{"z":"1","a":"2"}},)"
                        R"("amountCents":49900,"attemptUuid":"att-1","currency":"ZAR"})"));

    // The action is passed on without a check of its shape: an array, a string and even null come
    // back as they were received.
    for (const std::string& action : {std::string("[1,\"two\"]"), std::string("\"go\""), std::string("null")}) {
        api.expect("POST", "/api/v1/c/acme/billing/invoices/inv-1/checkout")
            .respond_json(200, R"({"action":)" + action + R"(,"amountCents":1,"attemptUuid":"a","currency":"ZAR"})");
        auto any = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", "inv-1", "--confirm", "--json"}));
        EXPECT_EQ(ordered_json::parse(any.out)["outcome"]["result"]["action"], ordered_json::parse(action));
    }

    // An empty action is fine, so the missing amount is what makes this body unreadable, and the
    // message names that field.
    api.expect("POST", "/api/v1/c/acme/billing/invoices/inv-1/checkout")
        .respond_json(200, R"({"action":{},"attemptUuid":"a","currency":"ZAR"})");
    auto unread = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", "inv-1", "--confirm"}));
    EXPECT_EQ(unread.status, 2);
    EXPECT_EQ(unread.err,
              "harbrix: the API answered the hosted checkout with 200 and a body this client could not read: the body "
              "carried no `amountCents` field\n");

    // A refusal still exits with 1, apart from the unreadable answer above, which exits with 2.
    api.expect("POST", "/api/v1/c/acme/billing/invoices/inv-1/checkout").respond_json(404, R"({"message":"No."})");
    auto missing = run_harbrix(args(api, {"billing", "client", "checkout", "--uuid", "inv-1", "--confirm"}));
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "harbrix: the API refused the hosted checkout with 404\n");
}

}  // namespace
}  // namespace billing_invoice_test
}  // namespace harbrix::testing
