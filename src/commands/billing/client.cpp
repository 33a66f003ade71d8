/*
 * Answers the read commands a company uses for its own billing: account statement, refunds,
 * collection, invoices, credit notes, receivables standing and held credit. Each handler opens the
 * billing company first and addresses its request with the resolved company. Apart from the two
 * collection commands, which delegate to shared readers, a handler makes one API call, names the
 * subject if that fails, and prints a JSON document next to a text. The texts come partly from
 * shared billing renderers and partly from the helpers below, which work only on the record they
 * are given.
 */
#include "commands/billing/client.hpp"

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/billing_client.hpp"
#include "api/render_error.hpp"
#include "cli/tree/billing.hpp"
#include "clock/timestamp.hpp"
#include "commands/billing/billing_inputs.hpp"
#include "commands/billing/collection_reads.hpp"
#include "commands/billing/invoice_text.hpp"
#include "commands/billing/prologue.hpp"
#include "commands/billing/text_blocks.hpp"
#include "commands/common/kind_answer.hpp"
#include "output/answer.hpp"
#include "output/money.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace billing_client {
namespace {

// Builds the row arrays for refunds, invoices and credit notes, keeping the API's order. Starting
// from an explicit array matters for an empty list, which then prints as [] and not as null. A new
// record type needs a matching json::to_json_value.
template <typename Record>
json::Json json_rows(const std::vector<Record>& items) {
    json::Json rows = json::Json::array();
    for (const auto& item : items) rows.push_back(json::to_json_value(item));
    return rows;
}

Text render_credit_notes_text(const std::vector<api::BillingCreditNoteSummaryData>& notes) {
    // Without this the join of no lines would leave the user with a blank answer.
    if (notes.empty()) return "No credit note has been issued.";
    std::vector<Text> lines;
    for (const auto& note : notes) {
        // One line per note, in the order received. The columns are separated by two spaces and
        // not padded, so they need not line up between notes. The gross amount is followed by the
        // note's own currency, which may differ from row to row.
        lines.push_back(text::format("  {}  {}  {}  gross {} {}  against {}", note.number, note.creditDate,
                                     json::wire_word(note.state), format_cents_as_decimal(note.grossCents),
                                     note.currency, note.originalNumber));
    }
    return text::join(lines, "\n");
}

// Lays one note out on three lines: identity and the invoice it corrects, the reason, then the
// amounts. The three amounts are printed as the API gave them and none is computed here; net
// 10000, VAT 1500 and gross 11500 cents read "net 100.00  VAT 15.00  gross 115.00" with the
// currency once at the end.
Text render_credit_note_text(const api::BillingCreditNoteData& note) {
    return text::format("{}  {}  {}  against {} ({})\n  reason: {}\n  net {}  VAT {}  gross {} {}", note.number,
                        note.creditDate, json::wire_word(note.state), note.originalNumber, note.originalInvoiceDate,
                        note.reason, format_cents_as_decimal(note.netCents), format_cents_as_decimal(note.vatCents),
                        format_cents_as_decimal(note.grossCents), note.currency);
}

// Nothing but the fixed line while receivables are not restricted, whatever else the answer
// holds; the JSON still carries every member.
Text render_standing_text(const api::BillingReceivablesStandingData& standing) {
    if (!standing.restricted) return text::format("No receivables restriction. Currency {}.", standing.currency);
    std::vector<Text> lines;
    // A restricted standing always gets a first line: the reason if the API gave one, otherwise
    // the fixed sentence. The detail lines after it are indented beneath it.
    lines.push_back(standing.reason ? Text::value(*standing.reason) : Text("Receivables are restricted."));
    if (standing.invoiceNumber) lines.push_back(text::format("  invoice {}", *standing.invoiceNumber));
    // These tests ask whether the member is present, not whether it is above zero, so an
    // outstanding amount of 0 still gets its line. The same holds for the overdue days below.
    if (standing.outstandingCents) {
        lines.push_back(text::format("  outstanding {}", format_cents_as_decimal(*standing.outstandingCents)));
    }
    if (standing.overdueDays) lines.push_back(text::format("  overdue {} days", *standing.overdueDays));
    // The count and the resume command live in the same optional record, so they are shown
    // together or not at all. The command is printed exactly as the API worded it.
    if (standing.suspension) {
        lines.push_back(text::format("  {} environment(s) suspended; resume with: {}",
                                     standing.suspension->environmentsSuspended,
                                     standing.suspension->resumeCommand));
    }
    return text::join(lines, "\n");
}

// The type column pads to 22 and the amount column to 14 and neither cuts; an entry without an
// invoice keeps its reason on the line, after the two separating spaces.
Text render_credit_balance_text(const api::BillingCreditBalanceData& credit) {
    // Formatted once because both the short answer without entries and the heading of the full
    // ledger use it.
    const std::string balance = format_cents_as_decimal(credit.balanceCents);
    if (credit.entries.empty()) return text::format("Held credit {} {}. No ledger entries.", balance, credit.currency);
    std::vector<Text> lines;
    lines.push_back(text::format("Held credit {} {}.", balance, credit.currency));
    for (const auto& entry : credit.entries) {
        // Widths are minimums: an amount of 1250 cents, "12.50", gets nine spaces in front to fill
        // 14, while a longer one pushes the rest of its line to the right. Entry amounts carry no
        // currency of their own; the heading states it for the whole ledger.
        lines.push_back(text::format("  {} {:<22} {:>14} {} {}", date_part_of_timestamp(entry.occurredAt),
                                     json::wire_word(entry.type), format_cents_as_decimal(entry.amountCents),
                                     entry.invoiceNumber.value_or(""), entry.reason));
    }
    return text::join(lines, "\n");
}

}  // namespace
}  // namespace billing_client

Status run_billing_client_account(platform::Context& context, const GlobalOptions& globals,
                                  const billing_client_args::Account& /*args*/) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto statement = client::call<operations::CompanyBillingAccountIndex>(open.client, {open.company});
    // The error phrase speaks to the customer ("your ..."), as several of the handlers below do,
    // because these commands concern the caller's own company.
    if (!statement) return render_api_error(statement.error(), "your billing account statement");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("billingAccount", "account", json::to_json_value(*statement)),
                             billing::render_account_statement(*statement));
}

// The slug is shown as resolved; only the path encodes it.
Status run_billing_client_refunds(platform::Context& context, const GlobalOptions& globals,
                                  const billing_client_args::Refunds& /*args*/) {
    using namespace billing_client;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto refunds = client::call<operations::CompanyBillingRefundIndex>(open.client, {open.company});
    if (!refunds) return render_api_error(refunds.error(), "your company refunds");
    // Assembled by hand because it carries the company as a third member beside the kind and the
    // rows, where the other list answers here pass one member to make_kind_answer. The text
    // renderer receives the same company and items, so both outputs agree.
    json::Json document = json::Json::object();
    document["kind"] = "clientRefunds";
    document["company"] = open.company;
    document["rows"] = json_rows(refunds->items);
    return print_read_answer(context, output_mode(globals.json), document,
                             billing::render_company_refunds(open.company, refunds->items));
}

Status run_billing_client_collection(platform::Context& context, const GlobalOptions& globals,
                                     const billing_client_args::Collection& /*args*/) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // The shared reader makes the request and returns the JSON and text together as one answer, so
    // a failure leaves through the macro and no error is rendered here. The surface argument tells
    // the reader that the client command is asking.
    HARBRIX_TRY(RenderedAnswer answer,
                billing::read_company_collection(open.client, open.company, billing::CollectionSurface::Client));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

// The invoice's --uuid goes out as the command line gave it.
Status run_billing_client_collection_invoice(platform::Context& context, const GlobalOptions& globals,
                                             const billing_client_args::collection::Invoice& args) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // Same path as the company-wide collection command, narrowed to one invoice; the surface must
    // stay Client here too, to match it.
    HARBRIX_TRY(RenderedAnswer answer, billing::read_invoice_collection(open.client, open.company, args.uuid,
                                                                        billing::CollectionSurface::Client));
    return print_answer_record(context, output_mode(globals.json), std::move(answer));
}

// One request: the rows of the first page the API returns, and nothing says more exist.
Status run_billing_client_invoices(platform::Context& context, const GlobalOptions& globals,
                                   const billing_client_args::Invoices& /*args*/) {
    using namespace billing_client;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto page = client::call<operations::CompanyBillingInvoiceIndex>(open.client, {open.company});
    if (!page) return render_api_error(page.error(), "your company's invoices");
    // The rows are the page's items alone, so whatever else the page object holds does not reach
    // the JSON.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("myInvoices", "rows", json_rows(page->items)),
                             billing::render_billing_documents(page->items));
}

Status run_billing_client_invoice(platform::Context& context, const GlobalOptions& globals,
                                  const billing_client_args::Invoice& args) {
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // An absent or blank --uuid is refused with the usage line before the invoice is requested,
    // though after the company has been opened. The path gets the trimmed text, unlike the credit
    // note command further down.
    HARBRIX_TRY(std::string uuid, billing::require_billing_argument("--uuid", args.uuid));
    auto invoice = client::call<operations::CompanyBillingInvoiceShow>(open.client, {open.company, uuid});
    if (!invoice) return render_api_error(invoice.error(), "your company's invoice");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("invoice", "invoice", json::to_json_value(*invoice)),
                             billing::render_billing_invoice(*invoice));
}

Status run_billing_client_credit_notes(platform::Context& context, const GlobalOptions& globals,
                                       const billing_client_args::CreditNotes& /*args*/) {
    using namespace billing_client;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto page = client::call<operations::CompanyBillingCreditNoteIndex>(open.client, {open.company});
    if (!page) return render_api_error(page.error(), "your company's credit notes");
    // An empty page is a success: the JSON has an empty rows array and the text says that no note
    // was issued.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("myCreditNotes", "rows", json_rows(page->items)),
                             render_credit_notes_text(page->items));
}

// The credit note's --uuid goes out as typed, spaces and all: the API answers for that text.
Status run_billing_client_credit_note(platform::Context& context, const GlobalOptions& globals,
                                      const billing_client_args::CreditNote& args) {
    using namespace billing_client;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    // args.uuid is used directly, with no check for a blank value and no trimming, so passing it
    // through require_billing_argument would change which text is looked up.
    auto note = client::call<operations::CompanyBillingCreditNoteShow>(open.client, {open.company, args.uuid});
    if (!note) return render_api_error(note.error(), "your company's credit note");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("myCreditNote", "creditNote", json::to_json_value(*note)),
                             render_credit_note_text(*note));
}

Status run_billing_client_standing(platform::Context& context, const GlobalOptions& globals,
                                   const billing_client_args::Standing& /*args*/) {
    using namespace billing_client;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto standing = client::call<operations::BillingCompanyBillingStanding>(open.client, {open.company});
    if (!standing) return render_api_error(standing.error(), "receivables standing");
    // The JSON is taken from the full record, so scripts can read members that the text leaves out
    // when there is no restriction.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("billingStanding", "standing", json::to_json_value(*standing)),
                             render_standing_text(*standing));
}

Status run_billing_client_credit(platform::Context& context, const GlobalOptions& globals,
                                 const billing_client_args::Credit& /*args*/) {
    using namespace billing_client;
    HARBRIX_TRY(CompanyClient open, billing::open_billing_company(context, globals));
    auto credit = client::call<operations::CompanyBillingCreditIndex>(open.client, {open.company});
    if (!credit) return render_api_error(credit.error(), "the billing credit balance");
    // Both outputs are built from the same record, but amounts differ in form: the text shows
    // decimals, while the JSON comes straight from the record's own conversion.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("billingCredit", "credit", json::to_json_value(*credit)),
                             render_credit_balance_text(*credit));
}

}  // namespace harbrix
