// Invoices and credit notes, in full and page by page.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/billing/credit_notes.hpp"
#include "model/billing/documents.hpp"
#include "model/billing/invoice_pages.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace billing_documents_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over;
using record_checks::left_out;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// An invoice without any optional member.
constexpr std::string_view kInvoice = R"({"currency":"ZAR","deliveryState":"not_sent",
    "documentTitle":"Tax Invoice","dueDate":"2026-12-15","grossCents":1150,"invoiceDate":"2026-12-01",
    "isFullTaxInvoice":true,"issuer":{"addressLines":["1 Dock Road"],"name":"Harbrix"},
    "lines":[{"description":"Transfer","discountCents":0,"grossCents":1150,"lineNumber":1,
    "netCents":1000,"productCode":"TRF","quantity":"12","quantityLabel":"GB",
    "taxPointOn":"2026-11-30","vatBasisPoints":1500,"vatCents":150}],"netCents":1000,
    "number":"INV-1","payment":{"accountHolder":"Harbrix","accountNumber":"62012345678",
    "bankName":"Northbank","reference":"INV-1"},"paymentState":"unpaid","paymentStateSource":"assumed",
    "sequence":1,"state":"issued","taxPointOn":"2026-11-30","uuid":"8d9e","vatCents":150})";

// Lays the given members over the base invoice, replacing what it has there. A null is put in as
// null and does not remove the member, which is how `{"issuer":null}` reaches the reader; use
// `invoice_without` to take a member away. `{}` leaves the invoice as it is.
std::string invoice(std::string_view over) {
    return laid_over(Json::parse(kInvoice), Json::parse(over)).dump();
}
std::string invoice_without(std::string_view member) { return left_out(Json::parse(kInvoice), member).dump(); }
// Changes members of the first line in place and keeps the rest of that line. Giving `lines` to
// `invoice` instead replaces the whole list, so each such case would have to spell out a complete
// line.
std::string invoice_line(std::string_view over) {
    Json body = Json::parse(kInvoice);
    body["lines"][0].update(Json::parse(over));
    return body.dump();
}

// The invoice in its array form: its members in declared order, the last `drop` left off.
std::string invoice_array(std::size_t drop) {
    // All 30 members, including the optional ones `kInvoice` lacks. The array form has no names,
    // so this order must match the declaration: a swapped pair would put values in the wrong
    // places.
    const char* order[] = {"companySlug", "currency", "customer", "deliveryState", "documentTitle",
                           "dueDate", "grossCents", "invoiceDate", "isFullTaxInvoice", "issuedAt",
                           "issuer", "lines", "netCents", "number", "payment", "paymentState",
                           "paymentStateSource", "pdfChecksum", "pdfVerifiedAt",
                           "replacesInvoiceUuid", "runRevision", "runUuid", "sequence", "state",
                           "storageFailureReason", "taxPointOn", "uuid", "vatCents", "voidReason",
                           "voidedAt"};
    const Json object = Json::parse(kInvoice);
    Json values = Json::array();
    // Members absent from the object become null and so hold their place; skipping them would
    // shift every later value forward.
    for (const char* name : order) values.push_back(object.contains(name) ? object[name] : Json());
    // Removes from the end, so `drop` must be at most 30. With 1 only `voidedAt` goes and 29
    // values remain. The cast makes the offset signed, as iterator arithmetic expects.
    values.erase(values.end() - static_cast<std::ptrdiff_t>(drop), values.end());
    return values.dump();
}

// Fixes the record type, so the table for invoices needs no reader column.
std::string read_invoice(std::string_view body) { return read_outcome<api::BillingInvoiceData>(body); }

TEST(BillingDocumentRecords, AnInvoiceWithItsCustomerAndLinesReadsAndPrintsTheGoldenDocument) {
    auto read = golden::expect_golden<record_checks::read_body<api::BillingInvoiceData>>("billing_invoice");
    ASSERT_TRUE(read);
    // Quantities are text, which lets fractions such as 2.5 through without rounding; a JSON
    // number is refused in the table below.
    EXPECT_EQ(read->lines[1].quantity, "2.5");
    // `productCode` on a line is plain text. `OBJ` is not among the product words the discount and
    // cost records accept, yet it reads here.
    EXPECT_EQ(read->lines[1].productCode, "OBJ");
    ASSERT_TRUE(read->customer);
    // The customer is present but has no address lines: an empty list is a valid value, not a
    // missing one.
    EXPECT_TRUE(read->customer->addressLines.empty());
}

TEST(BillingDocumentRecords, BothPagesReadAndPrintTheGoldenDocuments) {
    auto invoices = golden::expect_golden<record_checks::read_body<api::BillingInvoicePageData>>("billing_invoice_page");
    ASSERT_TRUE(invoices);
    // The enumerator ends in an underscore because `void` is a C++ keyword; in JSON the word is
    // plain `void`.
    EXPECT_EQ(invoices->items[1].state, BillingDocumentState::void_);
    auto notes = golden::expect_golden<record_checks::read_body<api::BillingCreditNotePageData>>("billing_credit_note_page");
    ASSERT_TRUE(notes);
    // Covers a listed credit note that has no invoice uuid.
    EXPECT_FALSE(notes->items[1].invoiceUuid);
}

// The reader checks shape, not sums or dates. An empty `lines` passes although the invoice still
// totals 1150, and `voidedAt` may be `never`. Whoever needs matching totals or real dates has to
// check them elsewhere.
TEST(BillingDocumentRecords, InvoicesRefuseWhatTheRulesRefuse) {
    // Null gives different messages depending on the target. A record says `invalid type: null`,
    // while an enumeration says `expected value`, because it wants a string or a one-key object;
    // `true` fails there in the same way. `{"void":null}` is that object form and passes. With one
    // place dropped the array form fails at 29 of 30, even though `voidedAt` may be left out of an
    // object. The issuer's array fills 11 places, with the address lines first and the name fifth.
    const struct {
        std::string body;
        std::string_view expected;
    } cases[] = {
        {invoice("{}"), "ok"},
        {invoice(R"({"customer":null,"runRevision":null,"voidReason":null})"), "ok"},
        {invoice(R"({"customer":{"addressLines":[]}})"), "missing field `name`"},
        {invoice(R"({"issuer":null})"), "invalid type: null, expected struct BillingDocumentPartyData"},
        {invoice_without("payment"), "missing field `payment`"},
        {invoice(R"({"payment":{"accountHolder":"H","accountNumber":"1","accountType":null,"bankName":"B",
             "branchCode":null,"branchName":null,"reference":"R"}})"), "ok"},
        {invoice(R"({"lines":[]})"), "ok"},
        {invoice(R"({"lines":null})"), "invalid type: null, expected a sequence"},
        {invoice(R"({"lines":["a line"]})"), "invalid type: string \"a line\", expected struct BillingDocumentLineData"},
        {invoice(R"({"issuer":{"addressLines":[1],"name":"H"}})"), "invalid type: integer `1`, expected a string"},
        {invoice_line(R"({"quantity":2})"), "invalid type: integer `2`, expected a string"},
        {invoice(R"({"dueDate":"2026-12-15","issuedAt":"2026-12-01T08:00:00+02:00","voidedAt":"never"})"), "ok"},
        {invoice(R"({"paymentState":"overdue"})"), "unknown variant `overdue`, expected `paid` or `unpaid`"},
        {invoice(R"({"state":"draft"})"), "unknown variant `draft`, expected one of `preparing`, `issued`, `void`"},
        {invoice(R"({"state":{"void":null}})"), "ok"},
        {invoice(R"({"deliveryState":null})"), "expected value"},
        {invoice(R"({"paymentStateSource":true})"), "expected value"},
        {invoice(R"({"paymentStateSource":"billed"})"),
         "unknown variant `billed`, expected one of `assumed`, `manual`, `collecting`, `collected`"},
        {invoice(R"({"sequence":3.5})"), "invalid type: floating point `3.5`, expected i64"},
        {invoice_array(0), "ok"},
        {invoice_array(1), "invalid length 29, expected struct BillingInvoiceData with 30 elements"},
        {invoice(R"({"issuer":[[],null,null,null,"Harbrix",null,null,null,null,null,null]})"), "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(read_invoice(c.body), c.expected) << c.body;
}

// A list entry without its optional members. It has no issuer, lines or tax point, which belong to
// the full invoice.
constexpr std::string_view kSummary = R"({"currency":"ZAR","deliveryState":"sent","dueDate":"d",
    "grossCents":0,"invoiceDate":"d","isFullTaxInvoice":false,"netCents":0,"number":"INV-2",
    "paymentState":"paid","paymentStateSource":"collected","state":"issued","uuid":"u","vatCents":0})";

// `customer` is left out and `lines` is empty, yet the note reads. Its amounts are positive here,
// and the full document at the end of the test uses negative ones, so the reader accepts either
// sign.
constexpr std::string_view kCreditNote = R"({"creditDate":"2026-12-05","currency":"ZAR",
    "documentTitle":"Credit Note","grossCents":1150,"invoiceUuid":"8d9e",
    "issuer":{"addressLines":[],"name":"Harbrix"},"lines":[],"netCents":1000,"number":"CN-1",
    "originalInvoiceDate":"2026-12-01","originalNumber":"INV-1","payment":{"accountHolder":"H",
    "accountNumber":"1","bankName":"B","reference":"CN-1"},"reason":"Outage","sequence":1,
    "state":"issued","taxPointOn":"2026-12-05","uuid":"6a5b","vatCents":150})";

// Builds a page with exactly one entry, so `total` agrees with the list. The overlay applies to
// that entry and not to the page; to change the page itself, work on the returned text, as the
// case without `meta` does.
std::string invoice_page(std::string_view summary_over) {
    Json page = Json::parse(R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":15,"total":1}})");
    page["items"].push_back(laid_over(Json::parse(kSummary), Json::parse(summary_over)));
    return page.dump();
}
std::string credit_note(std::string_view over) {
    return laid_over(Json::parse(kCreditNote), Json::parse(over)).dump();
}

// After the table a complete credit note is read and written back, with every member in declared
// order and its empty ones as null. Its amounts are negative and still add up: -1000 net and -150
// VAT make -1150.
TEST(BillingDocumentRecords, SummariesAndCreditNotesRefuseWhatTheRulesRefuse) {
    const auto page = read_outcome<api::BillingInvoicePageData>;
    const auto note = read_outcome<api::BillingCreditNoteData>;
    const auto note_page = read_outcome<api::BillingCreditNotePageData>;
    // Members unknown to a summary are skipped whatever their type, so `lines`, `issuer` and a
    // numeric `taxPointOn` do no harm. The array `[1,1,15,0]` fills `meta` as current page, last
    // page, page size and total. The summary array has 16 of 17 values and the credit note array
    // 24 of 25; each stops short of its last member. `creditDate` is unchecked text, so it may
    // carry a time of day, but a number is refused.
    const struct {
        std::string body;
        std::string (*read)(std::string_view);
        std::string_view expected;
    } cases[] = {
        {invoice_page(R"({"voidReason":null,"voidedAt":null})"), page, "ok"},
        {invoice_page(R"({"lines":[1],"issuer":null,"taxPointOn":7})"), page, "ok"},
        {left_out(Json::parse(invoice_page("{}")), "meta").dump(), page, "missing field `meta`"},
        {R"({"items":{},"meta":[1,1,15,0]})", page, "invalid type: map, expected a sequence"},
        {R"({"items":[7],"meta":[1,1,15,0]})", page, "invalid type: integer `7`, expected struct BillingInvoiceSummaryData"},
        {R"([[],{"currentPage":1,"lastPage":1,"perPage":15,"total":0}])", page, "ok"},
        {R"([[]])", page, "invalid length 1, expected struct BillingInvoicePageData with 2 elements"},
        {invoice_page(R"({"state":null})"), page, "expected value"},
        {R"({"items":[[null,"ZAR","sent","d",0,"d",false,null,0,"n","paid","manual","issued","u",0,null]],
            "meta":[1,1,15,1]})", page, "invalid length 16, expected struct BillingInvoiceSummaryData with 17 elements"},
        {credit_note(R"({"customer":null})"), note, "ok"},
        {credit_note(R"({"issuer":null})"), note, "invalid type: null, expected struct BillingDocumentPartyData"},
        {credit_note(R"({"payment":null})"), note, "invalid type: null, expected struct BillingDocumentPaymentData"},
        {left_out(Json::parse(kCreditNote), "invoiceUuid").dump(), note, "missing field `invoiceUuid`"},
        {credit_note(R"({"creditDate":"2026-12-05T11:20:00+02:00"})"), note, "ok"},
        {credit_note(R"({"creditDate":20261205})"), note, "invalid type: integer `20261205`, expected a string"},
        {R"(["d","ZAR",null,"t",0,"i",null,{"addressLines":[],"name":"H"},[],0,"n","d","o",{"accountHolder":"h","accountNumber":"1","bankName":"b","reference":"r"},null,null,"r",1,
            "issued",null,"t","u",0,null])", note, "invalid length 24, expected struct BillingCreditNoteData with 25 elements"},
        {R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":15,"total":0}})", note_page, "ok"},
        {R"({"items":[]})", note_page, "missing field `meta`"},
    };
    // The page, note and note page readers share one signature, which lets a single loop run them
    // all.
    for (const auto& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;

    // Every member, in declared order.
    record_checks::expect_reads_and_writes_back<BillingCreditNoteData>(R"({"creditDate":"2026-12-05",
        "currency":"ZAR","customer":{"addressLines":["2 Main Road"],"city":"Durban","countryCode":"ZA",
        "email":null,"name":"Acme","phone":null,"postalCode":null,"region":null,"registrationNumber":null,
        "tradingName":null,"vatNumber":null},"documentTitle":"Credit Note","grossCents":-1150,
        "invoiceUuid":"8d9e","issuedAt":"2026-12-05T11:20:00+02:00","issuer":{"addressLines":[],
        "city":null,"countryCode":null,"email":null,"name":"Harbrix","phone":null,"postalCode":null,
        "region":null,"registrationNumber":null,"tradingName":null,"vatNumber":null},"lines":[{
        "description":"Service credit","discountCents":0,"grossCents":-1150,"lineNumber":1,
        "monthlyAmountCents":null,"netCents":-1000,"productCode":"MHU","quantity":"1",
        "quantityLabel":"month","serviceFrom":"2026-12-02","serviceTo":"2026-12-02",
        "taxPointOn":"2026-12-05","unitGrossCents":null,"vatBasisPoints":1500,"vatCents":-150}],
        "netCents":-1000,"number":"CN-1","originalInvoiceDate":"2026-12-01","originalNumber":"INV-1",
        "payment":{"accountHolder":"H","accountNumber":"1","accountType":null,"bankName":"B",
        "branchCode":null,"branchName":null,"reference":"CN-1"},"pdfChecksum":null,"pdfVerifiedAt":null,
        "reason":"Outage","sequence":1,"state":"void","storageFailureReason":null,
        "taxPointOn":"2026-12-05","uuid":"6a5b","vatCents":-150,"voidReason":"Issued twice",
        "voidedAt":"2026-12-06T09:00:00Z"})");
}

}  // namespace
}  // namespace billing_documents_test
}  // namespace harbrix
