#pragma once
// `harbrix billing`: the operator's price book, monthly runs and issued documents, collection
// and returns, accountant exports and cost bases, and the company's own view of its documents.
// declare_billing declares its 24 subcommands in their fixed order; the top-level table then sets
// its about text and settings. A nested group's leaves live in a namespace named after the group.
//
// Almost every value stays the text the user typed: identifiers, dates, months, amounts and
// percentages are judged by the handlers when the command runs. Only the word lists (product
// codes, amount bases, payment states), `--amount-cents` (a whole number of at least 1) and
// `--approve-setup` are read while parsing.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Billing {};

namespace billing_command {

// Money received outside the provider: `collection receipt` and `collection reconcile charged`.
struct CollectionSettlement {
    std::string transaction;
    std::int64_t amount_cents = 0;
    std::string received_at;
    std::string note;
};

// The date window of an export pack: `export preview` and `export request`.
struct ExportWindow {
    std::optional<std::string> export_profile;
    std::string from;
    std::string to;
};

namespace collection {
struct Status {};
struct Show {};
struct Invoice {
    std::string uuid;
};
struct ReleaseLock {
    std::string reason;
    std::string released_at;
};
struct ReleaseReversalHold {
    std::string invoice;
    std::string reason;
    std::string released_at;
};
struct RefundReceipt {
    std::string invoice;
    std::string receipt;
    std::string reason;
    std::string reversed_at;
    std::string refund_reference;
    std::optional<std::int64_t> amount_cents;
    std::optional<std::string> request_key;
};
struct Setup {
    std::optional<std::string> replaces;
};
// The parser lets --reason be left out; the handler refuses a revocation without one.
struct Revoke {
    std::string method_uuid;
    std::optional<std::string> reason;
};
namespace reconcile {
struct NotCharged {
    std::string attempt_uuid;
    std::string note;
};
struct Charged {
    std::string attempt_uuid;
    CollectionSettlement settlement;
};
}  // namespace reconcile
struct Receipt {
    std::string uuid;
    CollectionSettlement settlement;
};
}  // namespace collection

// `billing issuer` alone reads the issuer.
struct Issuer {};
namespace issuer {
struct Activate {
    std::string month;
};
struct Update {
    std::string file;
};
}  // namespace issuer

struct Rates {};
struct Discounts {};

namespace discount {
struct Issue {
    std::string file;
};
struct End {
    std::string code_uuid;
};
struct Redeem {
    std::string code;
};
}  // namespace discount

namespace rate {
// A product code and an amount basis arrive as their words ("MHU", "per_month").
struct Start {
    std::string product;
    std::string amount;
    std::string from;
    std::optional<std::string> package;
    std::optional<std::string> basis;
};
struct Preview {
    std::string file;
};
struct Change {
    std::string file;
};
struct Cancel {
    std::string rate_uuid;
};
struct End {
    std::string rate_uuid;
    std::string until;
};
}  // namespace rate

struct TaxRates {};
namespace tax_rate {
struct Start {
    std::string label;
    std::string percent;
    std::string from;
};
}  // namespace tax_rate

// `billing run` alone reads a run; its own --period belongs to it alone, and `build` and
// `issue` each take a --period of their own.
struct Run {
    std::optional<std::string> period;
};
namespace run {
struct Build {
    std::string period;
};
struct Issue {
    std::string period;
};
}  // namespace run

struct Invoices {};
// `billing invoice` alone shows the document its own --uuid names.
struct Invoice {
    std::optional<std::string> uuid;
};
namespace invoice {
struct ReRender {
    std::string uuid;
    std::string reason;
};
struct Create {
    std::string file;
};
struct Retry {
    std::string uuid;
};
struct Void {
    std::string uuid;
    std::string reason;
};
struct Credit {
    std::string uuid;
    std::string reason;
};
// `state` is "paid" or "unpaid".
struct PaymentState {
    std::string uuid;
    std::string state;
};
struct Send {
    std::string uuid;
};
// The revision stays text here: the handler reads it.
struct Replace {
    std::string uuid;
    std::string run;
    std::string revision;
};
namespace write_off {
struct Show {
    std::string uuid;
};
struct Record {
    std::string uuid;
    std::string reason;
};
}  // namespace write_off
}  // namespace invoice

// `billing profile` alone reads the profile.
struct Profile {};
namespace profile {
// A partial update: a particular not given stays absent and is left out of the request.
struct Update {
    std::optional<std::string> legal_name;
    std::optional<std::string> vat_number;
    std::optional<std::string> billing_email;
    std::optional<std::string> address_line_1;
    std::optional<std::string> city;
    std::optional<std::string> postal_code;
};
}  // namespace profile

struct Exports {};
// `billing export` alone shows the pack its own --uuid names.
struct Export {
    std::optional<std::string> uuid;
};
namespace export_pack {
struct Show {
    std::string uuid;
};
struct Preview {
    ExportWindow window;
};
struct Request {
    ExportWindow window;
};
struct Profiles {};
namespace profile {
struct Create {
    std::string file;
};
struct Update {
    std::string uuid;
    std::string file;
};
}  // namespace profile
struct Download {
    std::string uuid;
    std::string out;
};
}  // namespace export_pack

struct Account {};

namespace credit {
struct Apply {
    std::string invoice;
    std::string credit_uuid;
    std::string reason;
    std::string applied_at;
    std::optional<std::int64_t> amount_cents;
};
struct Reverse {
    std::string invoice;
    std::string application;
    std::string reason;
    std::string reversed_at;
};
}  // namespace credit

namespace provider {
namespace payout {
struct Record {
    std::string file;
};
}  // namespace payout
namespace settlement {
struct Record {
    std::string receipt;
    std::string file;
};
}  // namespace settlement
}  // namespace provider

namespace client {
struct Account {};
struct Refunds {};
// `billing client collection` alone reads the company's standing.
struct Collection {};
namespace collection {
struct Invoice {
    std::string uuid;
};
}  // namespace collection
struct Invoices {};
// `billing client invoice` alone shows the document its own --uuid names.
struct Invoice {
    std::optional<std::string> uuid;
};
namespace invoice {
struct Download {
    std::string uuid;
    std::string out;
};
}  // namespace invoice
struct CreditNotes {};
struct Standing {};
struct Credit {};
struct Checkout {
    std::string uuid;
};
struct CreditNote {
    std::string uuid;
};
struct CreditNoteDownload {
    std::string uuid;
    std::string out;
};
}  // namespace client

struct Activation {
    std::string environment;
    std::string package;
    bool approve_setup = false;
};

struct PaymentSummary {};
namespace payment_state {
struct Preview {};
struct MarkUnpaid {};
}  // namespace payment_state

struct Refunds {};
namespace refund {
struct Status {
    std::string refund;
};
// The parser lets --request-key be left out; the handler refuses the request then.
struct Request {
    std::string amount;
    std::string reason;
    std::optional<std::string> request_key;
};
struct Submit {
    std::string refund;
};
struct Settle {
    std::string refund;
    std::string provider_refund_reference;
};
struct Refuse {
    std::string refund;
    std::string note;
};
struct Unknown {
    std::string refund;
    std::string note;
};
}  // namespace refund

// Every amount, rate, count and month of a cost basis is text to the parser; the handler reads
// them with the billing value checks.
namespace cost_basis {
struct List {};
struct Record {
    std::string product;
    std::string package_key;
    std::string currency;
    std::string supplier_amount;
    std::string supplier_currency;
    std::optional<std::string> supplier_fx_rate;
    std::optional<std::string> setup_amount;
    std::optional<std::string> setup_amortisation_months;
    std::string capacity_units;
    std::optional<std::string> reserved_units;
    std::string paying_units;
    std::optional<std::string> traffic;
    std::optional<std::string> support;
    std::optional<std::string> payment_fee;
    std::optional<std::string> fx_cost;
    std::string source_reference;
    std::string observed_on;
    std::string from;
    std::optional<std::string> until;
};
struct End {
    std::string cost_basis_uuid;
    std::string at;
};
struct Assessment {
    std::string product;
    std::string package_key;
    std::optional<std::string> amount;
};
struct ExceptionList {};
struct ExceptionRecord {
    std::string amount;
    std::string product;
    std::string package_key;
    std::string reason;
};
}  // namespace cost_basis

}  // namespace billing_command

void declare_billing(Command& command);
extern const TopLevelCommand kBillingCommand;

}  // namespace harbrix::cli
