/*
 * Declares the command tree under `harbrix billing`. declare_billing opens the tree and passes one
 * Group to a helper for each area, and the helper adds record types, ties each option to a member
 * of its record and names the handler that runs it. Small builders at the top supply the option
 * shapes that recur, so the same flag reads alike across areas. Values are mostly plain text left
 * for the handlers to judge; a few options set a kind that limits what parses. The helpers keep no
 * state beyond the tree being built.
 */
#include "cli/tree/billing.hpp"

#include <string>
#include <utility>
#include <vector>

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/billing/client.hpp"
#include "commands/billing/collection_reads.hpp"
#include "commands/billing/collection_writes.hpp"
#include "commands/billing/company_ledger.hpp"
#include "commands/billing/cost_basis.hpp"
#include "commands/billing/exports.hpp"
#include "commands/billing/invoice.hpp"
#include "commands/billing/issuer.hpp"
#include "commands/billing/price_book.hpp"
#include "commands/billing/profile.hpp"
#include "commands/billing/rates.hpp"
#include "commands/billing/refunds.hpp"
#include "commands/billing/runs.hpp"
#include "commands/billing/statements.hpp"

namespace harbrix::cli {
namespace {

namespace bc = billing_command;
using bc::CollectionSettlement;
using bc::ExportWindow;

// Text, exactly as typed.
Arg text_option(const char* id, const char* long_name, const char* value_name,
                const char* help = "") {
    // No kind is set and the option stays optional. The value name is a label for the reader, not
    // a check: an option labelled DATE or UUID still hands over whatever text was typed.
    return option(id, long_name).value_name(value_name).help(help);
}

// The id and the long name are separate because they are spelled differently: "received_at" is the
// id, while the user types `--received-at`.
Arg required_option(const char* id, const char* long_name, const char* value_name,
                    const char* help = "") {
    return text_option(id, long_name, value_name, help).required();
}

// Amounts, rates and counts are text too, and take a leading "-" as their value, so that a
// negative amount reaches the handler's own refusal rather than reading as an unknown option.
Arg amount_option(const char* id, const char* long_name, const char* value_name,
                  const char* help) {
    // `--amount -5` therefore arrives as the text "-5". The option is left optional, so a command
    // that can't do without the amount chains `.required()` on the result, as `rate start` does,
    // and one like `--supplier-fx-rate` leaves it off.
    return text_option(id, long_name, value_name, help).allow_negative_numbers();
}

// Has no long name, since the value is recognised by its place after the command and not by a
// flag.
Arg required_positional(const char* id, const char* value_name, const char* help = "") {
    return positional(id).value_name(value_name).required().help(help);
}

// Built as required. A command that can run without a uuid, such as the bare `invoice` or
// `export`, declares `--uuid` through text_option instead of using this.
Arg uuid_option(const char* help = "") {
    return required_option("uuid", "uuid", "UUID", help);
}

// Carries the path alone as text. Nothing is opened while the tree is declared or the option is
// built, so a missing or malformed file is a matter for the handler.
Arg file_option(const char* help = "") {
    return required_option("file", "file", "PATH", help);
}

// For commands that must record why they were run. `collection revoke` takes its reason as an
// option but may go without one, so it doesn't use this builder.
Arg reason_option(const char* help = "") {
    return required_option("reason", "reason", "TEXT", help);
}

// The four users are `rate start` and the cost-basis commands `record`, `assessment` and
// `exception-record`. A new product code must be added to the list here before any of them accepts
// it.
Arg product_option(const char* help) {
    return option("product", "product")
        .value_name("PRODUCT")
        // The product codes; written here rather than as a global list, which every start of
        // the program would build whatever command it runs.
        .kind(word_list_kind({"MHU", "MHS", "STO", "TRF", "SUN"}))
        .required()
        .help(help);
}

// Counts cents, where amount_option callers take major units as text: 15.50 is typed as
// `--amount-cents 1550` here. The parser turns the value into a number and sets its lower bound.
// It is optional until a caller adds `.required()`, as the settlement options do.
Arg amount_cents_option(const char* help = "") {
    return option("amount_cents", "amount-cents")
        .value_name("AMOUNT_CENTS")
        .kind(make_at_least_one_parser())
        .help(help);
}

// The bare `run` passes false, so it can be asked for without naming a month. `run build` and `run
// issue` pass true, because they act on a month and must be told which one.
Arg period_option(bool required) {
    return text_option("period", "period", "YYYY-MM", "The local period, as YYYY-MM").required(required);
}

// Shared by `reconcile charged` and `receipt`, which both describe money that did arrive. Each
// includes it on its own `settlement` member, so a flag added here appears on both commands and
// reaches both handlers. All four values are required, and the amount needs `.required()` added
// because its builder leaves it optional.
void add_collection_settlement(Declare<CollectionSettlement>& settlement) {
    settlement.arg(&CollectionSettlement::transaction,
                   required_option("transaction", "transaction", "TRANSACTION"))
        .arg(&CollectionSettlement::amount_cents, amount_cents_option().required())
        .arg(&CollectionSettlement::received_at, required_option("received_at", "received-at", "DATE"))
        .arg(&CollectionSettlement::note, required_option("note", "note", "NOTE"));
}

// Shared by `export preview` and `export request`, so a window tried with the first can be queued
// by the second with the same flags. Both dates are required and are passed on as text; whether
// `from` comes before `to` isn't compared here. The profile may be left out.
void add_export_window(Declare<ExportWindow>& window) {
    window
        .arg(&ExportWindow::export_profile,
             text_option("export_profile", "export-profile", "UUID",
                         "The export profile's uuid. Named apart from the root `--profile` flag, "
                         "which selects a stored credential"))
        .arg(&ExportWindow::from, required_option("from", "from", "DATE",
                                                  "The first date the pack covers, as YYYY-MM-DD"))
        .arg(&ExportWindow::to, required_option("to", "to", "DATE",
                                                "The last date the pack covers, as YYYY-MM-DD"));
}

// The using directive makes short names such as Status, Show and Invoice mean the records of the
// collection namespace. Other helpers reuse the same short names for different records, so a chain
// moved between helpers can bind to another type without any change in its text.
void declare_collection(Group& choice) {
    using namespace billing_command::collection;
    // A group takes no record type and no handler, so it can't be run by itself. That is why its
    // text is assigned through `command()` instead of being chained as it is for a command made
    // with `add`.
    auto group = choice.add_group("collection");
    group.command().about = "Collection standing, authorization and settlement";
    // The one command in this group that turns the company off: it asks about the provider's
    // readiness, which doesn't depend on which company is meant.
    group.add<Status>("status")
        .about("Provider readiness, without credentials")
        .reads_company(false)
        .runs<run_billing_collection_status>();
    group.add<Show>("show").about("A company's collection standing").runs<run_billing_collection_show>();
    group.add<Invoice>("invoice")
        .about("One invoice's collection standing")
        .arg(&Invoice::uuid, uuid_option())
        .runs<run_billing_collection_invoice>();
    // The time is required as well as the reason, so the caller states when the release was
    // decided and the current time is not filled in silently.
    group.add<ReleaseLock>("release-lock")
        .about("Release the company-wide collection lock, recording why and when")
        .arg(&ReleaseLock::reason, reason_option())
        .arg(&ReleaseLock::released_at, required_option("released_at", "released-at", "ISO"))
        .runs<run_billing_collection_release_lock>();
    // Names its target with `--invoice`, not `--uuid`, and frees that invoice alone, where
    // `release-lock` above takes no target because its lock covers the whole company.
    group.add<ReleaseReversalHold>("release-reversal-hold")
        .about("Release one invoice's reversal hold after reviewing the returned funds")
        .arg(&ReleaseReversalHold::invoice, required_option("invoice", "invoice", "UUID"))
        .arg(&ReleaseReversalHold::reason, reason_option())
        .arg(&ReleaseReversalHold::released_at,
             required_option("released_at", "released-at", "ISO"))
        .runs<run_billing_collection_release_reversal_hold>();
    // Takes both the invoice and the receipt, since the return is recorded against one particular
    // receipt. The amount and the request key are optional here, unlike the settlement amount, so
    // the handler has to cope with either being absent.
    group.add<RefundReceipt>("refund-receipt")
        .about("Record a provider-confirmed return against the original receipt")
        .arg(&RefundReceipt::invoice, required_option("invoice", "invoice", "UUID"))
        .arg(&RefundReceipt::receipt, required_option("receipt", "receipt", "UUID"))
        .arg(&RefundReceipt::reason, reason_option())
        .arg(&RefundReceipt::reversed_at, required_option("reversed_at", "reversed-at", "ISO"))
        .arg(&RefundReceipt::refund_reference,
             required_option("refund_reference", "refund-reference", "REFERENCE"))
        .arg(&RefundReceipt::amount_cents, amount_cents_option())
        .arg(&RefundReceipt::request_key, text_option("request_key", "request-key", "KEY"))
        .runs<run_billing_collection_refund_receipt>();
    // `--replaces` names a method that the new one takes over from. It is optional, so a setup
    // that replaces nothing needs no arguments.
    group.add<Setup>("setup")
        .about("Start setup; complete authorization in the browser")
        .arg(&Setup::replaces, text_option("replaces", "replaces", "METHOD-UUID"))
        .runs<run_billing_collection_setup>();
    // The method is positional and the reason optional, so stopping charges takes nothing more
    // than the method's uuid.
    group.add<Revoke>("revoke")
        .about("Stop future charges immediately")
        .arg(&Revoke::method_uuid, required_positional("method_uuid", "METHOD_UUID"))
        .arg(&Revoke::reason, text_option("reason", "reason", "REASON"))
        .runs<run_billing_collection_revoke>();

    {
        using namespace billing_command::collection::reconcile;
        // The surrounding braces keep this using directive and the local `reconcile` from reaching
        // the rest of the function. The commands sit one level deeper, as `billing collection
        // reconcile charged`.
        auto reconcile = group.add_group("reconcile");
        reconcile.command().about = "Resolve an uncertain attempt with an explained observation";
        // Asks for a note but no transaction, amount or date, because a charge that never happened
        // has none of them.
        reconcile.add<NotCharged>("not-charged")
            .about("Record that the provider did not charge")
            .arg(&NotCharged::attempt_uuid, required_positional("attempt_uuid", "ATTEMPT_UUID"))
            .arg(&NotCharged::note, required_option("note", "note", "NOTE"))
            .runs<run_billing_collection_reconcile_not_charged>();
        // The attempt is positional and the settlement's four options lie flat beside it: `charged
        // ATTEMPT --transaction T --amount-cents 1550 --received-at D --note N` fills attempt_uuid
        // directly and the other four through `settlement`.
        reconcile.add<Charged>("charged")
            .about("Record a confirmed provider charge")
            .arg(&Charged::attempt_uuid, required_positional("attempt_uuid", "ATTEMPT_UUID"))
            .include(&Charged::settlement, add_collection_settlement, "CollectionSettlement")
            .runs<run_billing_collection_reconcile_charged>();
    }

    // Takes the same settlement options as `reconcile charged`, but names an invoice by `--uuid`,
    // since money received elsewhere has no charge attempt to point at.
    group.add<Receipt>("receipt")
        .about("Record money received outside Hosting against an invoice")
        .arg(&Receipt::uuid, uuid_option())
        .include(&Receipt::settlement, add_collection_settlement, "CollectionSettlement")
        .runs<run_billing_collection_receipt>();
}

// Made with `add` and not `add_group`, so `billing issuer` runs a handler of its own. The Optional
// rule then lets `issuer activate` and `issuer update` hang below it. The run, invoice, profile
// and export helpers follow the same pattern.
void declare_issuer(Group& choice) {
    auto issuer = choice.add<bc::Issuer>("issuer");
    issuer.about("Who issues our documents, and whether issuance is on").reads_company(false);
    issuer.runs<run_billing_issuer>();
    auto sub = issuer.subcommands(SubcommandRule::Optional);
    // The month is required and no default is offered. YYYY-MM is the label shown for it, so the
    // text still has to be checked after parsing.
    sub.add<bc::issuer::Activate>("activate")
        .about("Record the first month Hosting issues its own documents")
        .arg(&bc::issuer::Activate::month,
             required_option("month", "month", "YYYY-MM",
                             "The first issued month, as YYYY-MM. Required: nothing defaults a "
                             "cut-over"))
        .runs<run_billing_issuer_activate>();
    // The particulars travel as one JSON body, so a change to the fields the API accepts needs no
    // new flag here.
    sub.add<bc::issuer::Update>("update")
        .about("Change the issuer particulars future documents print, from a typed request file")
        .arg(&bc::issuer::Update::file, file_option("The JSON body accepted by the billing issuer API"))
        .runs<run_billing_issuer_update>();
}

// The company setting is made on each command because the three differ: `issue` and `end` act on a
// code and turn it off, while `redeem` leaves it alone because it applies the code to a company.
void declare_discount(Group& choice) {
    using namespace billing_command::discount;
    auto discount = choice.add_group("discount");
    discount.command().about = "Issue, end or redeem a discount code";
    discount.add<Issue>("issue")
        .about("Issue a discount from the API's complete JSON request (minor currency units)")
        .reads_company(false)
        .arg(&Issue::file, file_option())
        .runs<run_billing_discount_issue>();
    discount.add<End>("end")
        .about("Stop a code being redeemed; existing price windows remain in force")
        .reads_company(false)
        .arg(&End::code_uuid, required_positional("code_uuid", "CODE_UUID"))
        .runs<run_billing_discount_end>();
    discount.add<Redeem>("redeem")
        .about("Redeem a code against the caller's company")
        .arg(&Redeem::code, required_option("code", "code", "CODE"))
        .runs<run_billing_discount_redeem>();
}

// Holds two ways to change a price. `start` and `end` work on a single window through flags, while
// `preview`, `change` and `cancel` deal with scheduled list-price changes, the first two from a
// JSON request.
void declare_rate(Group& choice) {
    using namespace billing_command::rate;
    auto rate = choice.add_group("rate");
    rate.command().about = "A price window: start one, or end the one in force";
    // Set for the group as a whole, and `start` alone then sets it to true on its own command. A
    // new subcommand here has to be weighed against this default.
    rate.command().reads_company = false;
    // Leaving out `--package` prices the whole product, and leaving out `--basis` stores the
    // product's usual one, so both omissions carry meaning and neither option should gain a
    // default here. The basis accepts three words only, because it decides whether an amount such
    // as 115.00 already contains VAT.
    rate.add<Start>("start")
        .about("Start a price window")
        .reads_company(true)
        .arg(&Start::product, product_option("The product a rate prices"))
        .arg(&Start::amount, amount_option("amount", "amount", "RAND",
                                           "The amount in rand, with at most two decimal places")
                                 .required())
        .arg(&Start::from,
             required_option("from", "from", "DATE", "The ISO-8601 date the window starts on"))
        .arg(&Start::package,
             text_option("package", "package", "KEY",
                         "The package key the rate prices, when it is not the whole product"))
        .arg(&Start::basis,
             option("basis", "basis")
                 .value_name("BASIS")
                 .kind(word_list_kind({"per_month", "once_off", "per_month_including_vat"}))
                 .help("Whether the amount already includes VAT. Omitted, the product's own "
                       "usual basis is stored"))
        .runs<run_billing_rate_start>();
    // Takes the same kind of request file as `change` below, so a file can be previewed first and
    // then scheduled unaltered. Separate record types keep the two handlers apart.
    rate.add<Preview>("preview")
        .about("Preview a list-price change from the API's complete JSON request")
        .arg(&Preview::file, file_option())
        .runs<run_billing_rate_preview>();
    rate.add<Change>("change")
        .about("Preview and schedule a list-price change from the API's complete JSON request")
        .arg(&Change::file, file_option())
        .runs<run_billing_rate_change>();
    // For a change that is still scheduled; a window in force is closed with `end` instead. No
    // date is asked for, since cancelling reopens the preceding price and doesn't set a new
    // boundary.
    rate.add<Cancel>("cancel")
        .about("Cancel one scheduled change and reopen its preceding price")
        .arg(&Cancel::rate_uuid, required_positional("rate_uuid", "RATE_UUID"))
        .runs<run_billing_rate_cancel>();
    // Needs a date as well as the uuid: the window is kept with an end put to it, so documents
    // already priced from it still have their rate to refer to.
    rate.add<End>("end")
        .about("End a price window, because a rate that priced an issued document is never edited")
        .arg(&End::rate_uuid, required_positional("rate_uuid", "RATE-UUID", "The rate's uuid"))
        .arg(&End::until,
             required_option("until", "until", "DATE", "The ISO-8601 date the window ends on"))
        .runs<run_billing_rate_end>();
}

// The records are written with their full `bc::tax_rate` path, so this Start can't be mistaken for
// the price window's Start in the rate helper.
void declare_tax_rate(Group& choice) {
    auto tax_rate = choice.add_group("tax-rate");
    tax_rate.command().about = "A VAT window";
    tax_rate.command().reads_company = false;
    // The percentage is a plain number of percent: 15 means fifteen percent, and 0.15 would mean
    // less than one percent. Since zero is a valid rate, a handler must not treat 0 as if the
    // option had been left out.
    tax_rate.add<bc::tax_rate::Start>("start")
        .about("Start a VAT window")
        .arg(&bc::tax_rate::Start::label,
             required_option("label", "label", "TEXT", "The label the window prints"))
        .arg(&bc::tax_rate::Start::percent,
             amount_option("percent", "percent", "PERCENT",
                           "The rate as a percentage, such as 15. Zero is a real rate")
                 .required())
        .arg(&bc::tax_rate::Start::from,
             required_option("from", "from", "DATE", "The ISO-8601 date the window starts on"))
        .runs<run_billing_tax_rate_start>();
}

// The bare command reports a month, while its subcommands price it and issue its document. Each of
// the three records has its own `period`, so a value given to one is not shared with the others.
void declare_run(Group& choice) {
    auto run = choice.add<bc::Run>("run");
    run.about("What one company's month came to").arg(&bc::Run::period, period_option(false));
    run.runs<run_billing_run>();
    auto sub = run.subcommands(SubcommandRule::Optional);
    sub.add<bc::run::Build>("build")
        .about("Price the month from the purchase ledger")
        .arg(&bc::run::Build::period, period_option(true))
        .runs<run_billing_run_build>();
    // Kept apart from `build` because it uses up a number in the document series, so pricing a
    // month can be repeated without allocating one.
    sub.add<bc::run::Issue>("issue")
        .about("Issue the run's document, allocating the next number in the series")
        .arg(&bc::run::Issue::period, period_option(true))
        .runs<run_billing_run_issue>();
}

// Brings together the reading of one document and the writes that may follow. The using directive
// covers the subcommand records, while the parent is spelled `bc::Invoice` because it lives one
// namespace further out.
void declare_invoice(Group& choice) {
    using namespace billing_command::invoice;
    constexpr const char* kDocument = "The document's uuid";
    auto invoice = choice.add<bc::Invoice>("invoice");
    // Optional at this level, since the subcommands that act on an existing document each declare
    // their own required `--uuid`. The handler must therefore deal with a bare `billing invoice`
    // that names no document.
    invoice.about("One document, and the corrections that follow from it")
        .arg(&bc::Invoice::uuid, text_option("uuid", "uuid", "UUID", kDocument))
        .runs<run_billing_invoice>();
    auto sub = invoice.subcommands(SubcommandRule::Optional);
    // Needs a reason, while `retry` below doesn't: this replaces the rendering of a document that
    // has been issued, whereas `retry` makes another attempt at producing a PDF.
    sub.add<ReRender>("re-render")
        .about("Re-render an issued invoice's retained document, recording why it is necessary")
        .arg(&ReRender::uuid, uuid_option())
        .arg(&ReRender::reason, reason_option())
        .runs<run_billing_invoice_re_render>();
    // The one subcommand here without a uuid, as the document doesn't exist until it has run. Its
    // request key sits inside the JSON file and not in a flag, so repeating a request means
    // sending the same file.
    sub.add<Create>("create")
        .about("Issue a one-off invoice for described sundries or extras")
        .arg(&Create::file,
             file_option("Typed invoice JSON with an issuingRequestKey and VAT-inclusive lines"))
        .runs<run_billing_invoice_create>();
    sub.add<Retry>("retry")
        .about("Retry producing the document's PDF")
        .arg(&Retry::uuid, uuid_option(kDocument))
        .runs<run_billing_invoice_retry>();
    // For a reservation that was never issued. A document that has been issued is corrected with
    // `credit`, which leaves it in place and sets a credit note against it.
    sub.add<Void>("void")
        .about("Void an unissued reservation")
        .arg(&Void::uuid, uuid_option(kDocument))
        .arg(&Void::reason, reason_option("The reason recorded against the void"))
        .runs<run_billing_invoice_void>();
    sub.add<Credit>("credit")
        .about("Issue a credit note against a document for its full value")
        .arg(&Credit::uuid, uuid_option(kDocument))
        .arg(&Credit::reason, reason_option("The reason printed on the credit note"))
        .runs<run_billing_invoice_credit>();
    // The words appear twice, once in the label shown to the user and once in the list that is
    // enforced, so a new state has to be added to both.
    sub.add<PaymentState>("payment-state")
        .about("Record what a person says happened to the payment")
        .arg(&PaymentState::uuid, uuid_option(kDocument))
        .arg(&PaymentState::state, option("state", "state")
                                       .value_name("paid|unpaid")
                                       .kind(word_list_kind({"paid", "unpaid"}))
                                       .required()
                                       .help("The state a person records"))
        .runs<run_billing_invoice_payment_state>();
    sub.add<Send>("send")
        .about("Announce the same document again; nothing new is created")
        .arg(&Send::uuid, uuid_option(kDocument))
        .runs<run_billing_invoice_send>();
    // Comes after `credit`, as it replaces a document that has already been credited. `--uuid`
    // names that document, while `--run` and `--revision` together pick the correction run the
    // replacement is made from. The revision is passed on as text, with a leading minus allowed
    // through to the handler.
    sub.add<Replace>("replace")
        .about("Issue the replacement for an already-credited document")
        .arg(&Replace::uuid, uuid_option(kDocument))
        .arg(&Replace::run, required_option("run", "run", "UUID", "The correction run's uuid"))
        .arg(&Replace::revision,
             amount_option("revision", "revision", "N", "The correction run's revision number").required())
        .runs<run_billing_invoice_replace>();

    // The local variable has the same name as the namespace used inside the angle brackets. This
    // compiles because a name followed by `::` is looked up among namespaces and types only, so
    // `write_off::Show` still finds the record.
    auto write_off = sub.add_group("write-off");
    write_off.command().about = "Read or record an invoice write-off";
    write_off.add<write_off::Show>("show")
        .about("Read the recorded write-off reason and amount")
        .arg(&write_off::Show::uuid, uuid_option(kDocument))
        .runs<run_billing_invoice_write_off_show>();
    // Takes no amount: what is abandoned is whatever the invoice still owes, so the caller gives
    // just the document and the reason.
    write_off.add<write_off::Record>("record")
        .about("Abandon what this invoice still owes, with a reason recorded for ever")
        .arg(&write_off::Record::uuid, uuid_option(kDocument))
        .arg(&write_off::Record::reason, reason_option("Why the receivable is being abandoned"))
        .runs<run_billing_invoice_write_off_record>();
}

// Imports the single name Update and not the whole namespace, because the parent record and its
// one subcommand are all this helper needs.
void declare_profile(Group& choice) {
    using bc::profile::Update;
    auto profile = choice.add<bc::Profile>("profile");
    profile.about("What one company's invoices print");
    profile.runs<run_billing_profile>();
    auto sub = profile.subcommands(SubcommandRule::Optional);
    // All six options are optional, so a call can carry just the details that change, such as
    // `profile update --city Durban`. A call with none of them also parses, which leaves that case
    // to the handler.
    sub.add<Update>("update")
        .about("Change what a client's invoices print")
        .arg(&Update::legal_name,
             text_option("legal_name", "legal-name", "TEXT",
                         "The client's legal name, as a full tax invoice prints it"))
        .arg(&Update::vat_number,
             text_option("vat_number", "vat-number", "TEXT", "The client's VAT number"))
        .arg(&Update::billing_email, text_option("billing_email", "billing-email", "EMAIL",
                                                 "Where a document is announced"))
        .arg(&Update::address_line_1,
             text_option("address_line_1", "address-line-1", "TEXT",
                         "The first line of the client's address"))
        .arg(&Update::city, text_option("city", "city", "TEXT", "The client's city or town"))
        .arg(&Update::postal_code,
             text_option("postal_code", "postal-code", "TEXT", "The client's postal code"))
        .runs<run_billing_profile_update>();
}

// The bare command reads one pack, and the subcommands request, fetch or describe packs. `show`
// requires the uuid that the parent leaves optional.
void declare_export(Group& choice) {
    using namespace billing_command::export_pack;
    constexpr const char* kPack = "The pack's uuid";
    constexpr const char* kProfileBody = "The JSON body accepted by the export profile API";
    // `export` is a reserved word in C++, so the variable can't share the command's name as it
    // does in the other helpers.
    auto exports = choice.add<bc::Export>("export");
    exports.about("One export pack, and the accountant's requests around it")
        .reads_company(false)
        .arg(&bc::Export::uuid, text_option("uuid", "uuid", "UUID", kPack))
        .runs<run_billing_export>();
    auto sub = exports.subcommands(SubcommandRule::Optional);
    sub.add<Show>("show")
        .about("One pack, as the API reports it")
        .arg(&Show::uuid, uuid_option(kPack))
        .runs<run_billing_export_show>();
    // Uses the same window options as `request`, but a separate record and handler, which keeps
    // the command that writes nothing apart from the one that queues a pack.
    sub.add<Preview>("preview")
        .about("What a window would produce, without writing anything")
        .include(&Preview::window, add_export_window, "ExportWindow")
        .runs<run_billing_export_preview>();
    sub.add<Request>("request")
        .about("Queue one pack for a window")
        .include(&Request::window, add_export_window, "ExportWindow")
        .runs<run_billing_export_request>();
    sub.add<Profiles>("profiles").about("The saved mappings a request can name").runs<run_billing_export_profiles>();
    // `profile` is a group, so `export profile` needs `create` or `update` after it; the list of
    // saved profiles is the separate plural command just above. These profiles map exports for an
    // accountant and are not the client particulars that `billing profile` handles.
    auto profile = sub.add_group("profile");
    profile.command().about = "Create or update one saved accountant profile";
    profile.add<bc::export_pack::profile::Create>("create")
        .about("Save a complete accountant profile from a typed request file")
        .arg(&bc::export_pack::profile::Create::file, file_option(kProfileBody))
        .runs<run_billing_export_profile_create>();
    // Replaces the saved profile as a whole, so the file has to hold every field and not just the
    // changed ones. The uuid comes from the flag and tells which profile the body belongs to.
    profile.add<bc::export_pack::profile::Update>("update")
        .about("Replace a saved accountant profile from a typed request file")
        .arg(&bc::export_pack::profile::Update::uuid, uuid_option("The profile's uuid"))
        .arg(&bc::export_pack::profile::Update::file, file_option(kProfileBody))
        .runs<run_billing_export_profile_update>();
    // The output path is required, so no file name is made up for the caller. It applies to a pack
    // that is ready, which means the pack has to be requested and produced first.
    sub.add<Download>("download")
        .about("Save a ready pack as the archive the accountant imports")
        .arg(&Download::uuid, uuid_option(kPack))
        .arg(&Download::out,
             required_option("out", "out", "PATH", "The file to write the pack to"))
        .runs<run_billing_export_download>();
}

// Both commands name the invoice as well as the credit or application involved, and both take the
// time of the decision from the caller.
void declare_credit(Group& choice) {
    using namespace billing_command::credit;
    auto credit = choice.add_group("credit");
    credit.command().about = "Apply or reverse held credit against one invoice";
    // An omitted amount has its own meaning: `--amount-cents 2500` applies 25.00 of the credit,
    // while leaving it out uses the available balance. The handler must keep absence distinct from
    // any number.
    credit.add<Apply>("apply")
        .about("Apply held credit to one invoice")
        .arg(&Apply::invoice, required_option("invoice", "invoice", "UUID", "The invoice's uuid"))
        .arg(&Apply::credit_uuid,
             required_option("credit_uuid", "credit-uuid", "UUID", "The held credit's uuid"))
        .arg(&Apply::reason, reason_option("Why the credit is being applied"))
        .arg(&Apply::applied_at,
             required_option("applied_at", "applied-at", "ISO",
                             "When the application was decided, as an ISO timestamp"))
        .arg(&Apply::amount_cents,
             amount_cents_option(
                 "Apply only this many cents; omitted uses the available balance"))
        .runs<run_billing_credit_apply>();
    // Points at the application and not at the held credit, since one credit may be applied in
    // parts. There is no amount option, so part of an application can't be named.
    credit.add<Reverse>("reverse")
        .about("Reverse one named credit application")
        .arg(&Reverse::invoice,
             required_option("invoice", "invoice", "UUID", "The invoice's uuid"))
        .arg(&Reverse::application,
             required_option("application", "application", "UUID", "The application's uuid"))
        .arg(&Reverse::reason, reason_option("Why the application is being reversed"))
        .arg(&Reverse::reversed_at,
             required_option("reversed_at", "reversed-at", "ISO",
                             "When the reversal was decided, as an ISO timestamp"))
        .runs<run_billing_credit_reverse>();
}

// Contains two groups and no command directly beneath it. Both groups hold a type called Record,
// so each is written with its full namespace path.
void declare_provider(Group& choice) {
    using namespace billing_command::provider;
    auto provider = choice.add_group("provider");
    provider.command().about = "Record what a provider statement or bank transfer already says";
    auto payout = provider.add_group("payout");
    payout.command().about = "Record money the provider already paid into the bank";
    // A payout is money reaching the bank from the provider, so it isn't tied to a company. The
    // settlement group below leaves this setting alone, as its record belongs to a particular
    // receipt.
    payout.command().reads_company = false;
    payout.add<bc::provider::payout::Record>("record")
        .about("Save a bank-confirmed payout from a typed request file")
        .arg(&bc::provider::payout::Record::file, file_option())
        .runs<run_billing_provider_payout_record>();
    auto settlement = provider.add_group("settlement");
    settlement.command().about = "Record one provider statement against its receipt";
    // The receipt is given by flag and the statement line by file, so the link between them is
    // stated on the command line and not taken from the file.
    settlement.add<bc::provider::settlement::Record>("record")
        .about("Save a provider statement line against one receipt")
        .arg(&bc::provider::settlement::Record::receipt, required_option("receipt", "receipt", "UUID"))
        .arg(&bc::provider::settlement::Record::file, file_option())
        .runs<run_billing_provider_settlement_record>();
}

// These commands read the caller's own company, where similarly named ones elsewhere serve an
// operator. Record names such as Invoice, Collection and Credit resolve to the client namespace
// here.
void declare_client(Group& choice) {
    using namespace billing_command::client;
    constexpr const char* kDocument = "The document's uuid";
    constexpr const char* kOut = "The file to write the document to";
    auto client = choice.add_group("client");
    client.command().about = "What the caller's own company may read of its own documents";
    client.add<Account>("account")
        .about("Your company's complete account statement")
        .runs<run_billing_client_account>();
    client.add<Refunds>("refunds").about("Every return recorded for your company").runs<run_billing_client_refunds>();
    {
        // The braces confine `collection` and `sub`, which allows the invoice block further down
        // to declare another `sub` for its own subcommands.
        auto collection = client.add<Collection>("collection");
        collection.about("Your company's collection standing").runs<run_billing_client_collection>();
        auto sub = collection.subcommands(SubcommandRule::Optional);
        // Spelled in full because a plain Invoice in this function is the client's invoice record,
        // which has a different handler.
        sub.add<bc::client::collection::Invoice>("invoice")
            .about("One of your company's invoices, using the same UUID flag as client invoice")
            .arg(&bc::client::collection::Invoice::uuid, uuid_option())
            .runs<run_billing_client_collection_invoice>();
    }
    client.add<Invoices>("invoices")
        .about("The invoices issued to the caller's own company")
        .runs<run_billing_client_invoices>();
    {
        // The uuid is optional on the command and required on its `download`. The two are members
        // of separate records, so the download must be given its own: `client invoice download
        // --uuid U --out P`.
        auto invoice = client.add<Invoice>("invoice");
        invoice.about("One of the caller's own invoices, or a download of it")
            .arg(&Invoice::uuid, text_option("uuid", "uuid", "UUID", kDocument))
            .runs<run_billing_client_invoice>();
        auto sub = invoice.subcommands(SubcommandRule::Optional);
        sub.add<bc::client::invoice::Download>("download")
            .about("Save the invoice as a PDF")
            .arg(&bc::client::invoice::Download::uuid, uuid_option(kDocument))
            .arg(&bc::client::invoice::Download::out, required_option("out", "out", "PATH", kOut))
            .runs<run_billing_client_invoice_download>();
    }
    client.add<CreditNotes>("credit-notes")
        .about("The credit notes issued to the caller's own company")
        .runs<run_billing_client_credit_notes>();
    client.add<Standing>("standing")
        .about("What restricts receivables, and what clears the restriction")
        .runs<run_billing_client_standing>();
    client.add<Credit>("credit")
        .about("The caller's held credit and its ledger movements")
        .runs<run_billing_client_credit>();
    // The invoice uuid is required, so a checkout is opened for one named invoice and not for a
    // balance as a whole.
    client.add<Checkout>("checkout")
        .about("Open a hosted checkout for one of the caller's invoices")
        .arg(&Checkout::uuid, uuid_option("The invoice's uuid"))
        .runs<run_billing_client_checkout>();
    client.add<CreditNote>("credit-note")
        .about("One of the caller's own credit notes")
        .arg(&CreditNote::uuid, uuid_option(kDocument))
        .runs<run_billing_client_credit_note>();
    // A sibling of `credit-note`, not a subcommand of it as the invoice download is. The path is
    // therefore `client credit-note-download`, and `credit-note` can keep its uuid required
    // because nothing hangs below it.
    client.add<CreditNoteDownload>("credit-note-download")
        .about("Save one of the caller's own credit notes as a PDF")
        .arg(&CreditNoteDownload::uuid, uuid_option(kDocument))
        .arg(&CreditNoteDownload::out, required_option("out", "out", "PATH", kOut))
        .runs<run_billing_client_credit_note_download>();
}

// Neither subcommand takes an option, as both concern every invoice the company holds. `preview`
// shows what would change before `mark-unpaid` records it; a single document is handled by
// `invoice payment-state`.
void declare_payment_state(Group& choice) {
    auto payment_state = choice.add_group("payment-state");
    payment_state.command().about =
        "The company-wide payment statement, and what marking it unpaid would change";
    payment_state.add<bc::payment_state::Preview>("preview")
        .about("Which invoices marking the company unpaid would change")
        .runs<run_billing_payment_state_preview>();
    payment_state.add<bc::payment_state::MarkUnpaid>("mark-unpaid")
        .about("Record every invoice the company holds as unpaid")
        .runs<run_billing_payment_state_mark_unpaid>();
}

// The commands follow a return through its life: `request` creates it, `submit` reserves the
// amount, and then `settle`, `refuse` or `unknown` records the outcome. The declarations don't
// enforce that order, so a command given too early still parses and is left to its handler.
void declare_refund(Group& choice) {
    using namespace billing_command::refund;
    constexpr const char* kReturn = "The return's uuid";
    constexpr const char* kChecked = "What was checked, and where";
    // A local shorthand for the required `--refund` option, so the commands that act on an
    // existing return spell it alike. `request` doesn't use it, because the return has no uuid
    // until that command has created it.
    auto refund_option = [](const char* help) {
        return required_option("refund", "refund", "UUID", help);
    };
    auto refund = choice.add_group("refund");
    refund.command().about =
        "A return: the request a client makes, and the outcomes an operator records";
    refund.add<Status>("status")
        .about("Query the original payment and list its provider-side transactions")
        .arg(&Status::refund, refund_option("The locally recorded return's uuid"))
        .runs<run_billing_refund_status>();
    refund.add<Request>("request")
        .about("Ask for money back under a request key, so a retry answers the same return")
        .arg(&Request::amount,
             amount_option("amount", "amount", "RAND",
                           "The rand amount to ask back, with at most two decimal places")
                 .required())
        .arg(&Request::reason, reason_option("What the money is being asked back for"))
        .arg(&Request::request_key,
             text_option("request_key", "request-key", "KEY",
                         "The key a retry reuses, at most 64 characters. Required, because a "
                         "retry without one asks twice"))
        .runs<run_billing_refund_request>();
    refund.add<Submit>("submit")
        .about("Reserve the amount and record the return as submitted to the provider")
        .arg(&Submit::refund, refund_option(kReturn))
        .runs<run_billing_refund_submit>();
    // Requires the provider's reference, where the other two outcomes require a note: a
    // confirmation has something to cite. The reference is stored as the operator typed it.
    refund.add<Settle>("settle")
        .about("Record the provider's confirmation; the only transition that posts money back")
        .arg(&Settle::refund, refund_option(kReturn))
        .arg(&Settle::provider_refund_reference,
             required_option("provider_refund_reference", "provider-refund-reference",
                             "REFERENCE",
                             "The provider's own refund reference, as an operator recorded it. "
                             "Never verified from here"))
        .runs<run_billing_refund_settle>();
    refund.add<Refuse>("refuse")
        .about("Record that the provider refused the return, which releases the reservation")
        .arg(&Refuse::refund, refund_option(kReturn))
        .arg(&Refuse::note, required_option("note", "note", "TEXT", kChecked))
        .runs<run_billing_refund_refuse>();
    // Differs from `refuse` in what happens to the reserved amount. With the outcome unknown the
    // money may still have gone back, so the reservation stays and the same sum can't be promised
    // again.
    refund.add<Unknown>("unknown")
        .about("Record that nobody could establish the outcome, which retains the reservation")
        .arg(&Unknown::refund, refund_option(kReturn))
        .arg(&Unknown::note, required_option("note", "note", "TEXT", kChecked))
        .runs<run_billing_refund_unknown>();
}

// Covers the recorded cost windows, the assessment worked out from them and the approved
// exceptions to the floor. Amounts are typed in major units, unlike the `--amount-cents` options
// used for collections and credit.
void declare_cost_basis(Group& choice) {
    using namespace billing_command::cost_basis;
    auto cost_basis = choice.add_group("cost-basis");
    cost_basis.command().about =
        "What a product costs us, the floor a price must not go under, and the decisions to sell "
        "below it";
    // Applies to the whole group, and no subcommand below changes it: what a product costs is the
    // same whichever company buys it.
    cost_basis.command().reads_company = false;
    cost_basis.add<List>("list")
        .about("Every recorded window, newest first, with the window each one covers")
        .runs<run_billing_cost_basis_list>();
    // Records the inputs, not a finished unit cost. The exchange rate reads as sale currency per
    // supplier unit, so a lot of 145.50 at a rate of 20 comes to 2910.00. It stays optional
    // because the need for it depends on whether the two currencies differ, a comparison across
    // options that is left to the handler. The month range and unit counts are likewise plain text
    // at this point.
    cost_basis.add<Record>("record")
        .about("Record one window from a supplier figure and the lot it is bought in")
        .arg(&Record::product, product_option("The product the window costs"))
        .arg(&Record::package_key, required_option("package_key", "package-key", "KEY",
                                                   "The price book package key the window costs"))
        .arg(&Record::currency, required_option("currency", "currency", "CURRENCY",
                                                "The currency the basis is read and sold in"))
        .arg(&Record::supplier_amount,
             amount_option("supplier_amount", "supplier-amount", "MAJOR-UNITS",
                           "What the supplier charges per lot, in its currency's major unit, "
                           "e.g. 145.50")
                 .required())
        .arg(&Record::supplier_currency,
             required_option("supplier_currency", "supplier-currency", "CURRENCY",
                             "The currency the supplier bills in"))
        .arg(&Record::supplier_fx_rate,
             amount_option("supplier_fx_rate", "supplier-fx-rate", "RATE",
                           "The sale-currency units one supplier-currency unit buys. Required "
                           "when the two differ, refused when they agree"))
        .arg(&Record::setup_amount,
             amount_option("setup_amount", "setup-amount", "MAJOR-UNITS",
                           "A once-only setup cost, in the basis's currency's major unit"))
        .arg(&Record::setup_amortisation_months,
             amount_option("setup_amortisation_months", "setup-amortisation-months", "MONTHS",
                           "How many months the setup cost is spread over, 1 to 120"))
        .arg(&Record::capacity_units,
             amount_option("capacity_units", "capacity-units", "N",
                           "How many units one lot of the supplier's cost buys")
                 .required())
        .arg(&Record::reserved_units,
             amount_option("reserved_units", "reserved-units", "N",
                           "How many of those units the platform reserves rather than sells"))
        .arg(&Record::paying_units,
             amount_option("paying_units", "paying-units", "N",
                           "How many of those units are expected to be paid for")
                 .required())
        .arg(&Record::traffic,
             amount_option("traffic", "traffic", "MAJOR-UNITS",
                           "The separate traffic cost of one lot, in the basis's currency's "
                           "major unit"))
        .arg(&Record::support,
             amount_option("support", "support", "MAJOR-UNITS",
                           "The separate support cost of one lot, in the basis's currency's "
                           "major unit"))
        .arg(&Record::payment_fee,
             amount_option("payment_fee", "payment-fee", "MAJOR-UNITS",
                           "The separate payment-fee cost of one lot, in the basis's currency's "
                           "major unit"))
        .arg(&Record::fx_cost,
             amount_option("fx_cost", "fx-cost", "MAJOR-UNITS",
                           "The separate currency-conversion cost of one lot, in the basis's "
                           "currency's major unit"))
        .arg(&Record::source_reference,
             required_option("source_reference", "source-reference", "TEXT",
                             "Where the supplier figures were read from, so a later reader can "
                             "check them"))
        .arg(&Record::observed_on,
             required_option("observed_on", "observed-on", "YYYY-MM-DD",
                             "The day the supplier figures were read, as YYYY-MM-DD"))
        .arg(&Record::from, required_option("from", "from", "ISO-8601",
                                            "The ISO-8601 instant the window starts at"))
        .arg(&Record::until,
             text_option("until", "until", "ISO-8601",
                         "The ISO-8601 instant the window ends at, when it already has one"))
        .runs<run_billing_cost_basis_record>();
    // Takes an instant, not the plain date that `rate end` asks for. It suits a window recorded
    // without `--until`, which has no end until one is given here.
    cost_basis.add<End>("end")
        .about("Close a window at an instant. A supplier change records the next window; nothing "
               "is edited")
        .arg(&End::cost_basis_uuid, required_positional("cost_basis_uuid", "COST-BASIS-UUID",
                                                        "The recorded cost basis window to end"))
        .arg(&End::at,
             required_option("at", "at", "ISO-8601", "The ISO-8601 instant the window ends at"))
        .runs<run_billing_cost_basis_end>();
    // The amount is optional because the costs are useful without it; giving a price adds the
    // margin that price would earn. Product and package key are both needed to pick the basis.
    cost_basis.add<Assessment>("assessment")
        .about("What one unit costs now, the floor a price must not go under, and the margin a "
               "price earns")
        .arg(&Assessment::product, product_option("The product the assessment is about"))
        .arg(&Assessment::package_key,
             required_option("package_key", "package-key", "KEY",
                             "The price book package key the assessment is about"))
        .arg(&Assessment::amount,
             amount_option("amount", "amount", "MAJOR-UNITS",
                           "A price to assess, in the basis's currency's major unit. Omitted, "
                           "only the costs are reported"))
        .runs<run_billing_cost_basis_assessment>();
    cost_basis.add<ExceptionList>("exception-list")
        .about("The recorded decisions to sell below that floor")
        .runs<run_billing_cost_basis_exception_list>();
    // The price is positional and required, because the approval holds for that exact figure and
    // not for lower prices in general. The reason is required too, as it is the lasting account of
    // the decision.
    cost_basis.add<ExceptionRecord>("exception-record")
        .about("Record the decision to sell one product below its floor, at one exact price")
        .arg(&ExceptionRecord::amount,
             required_positional("amount", "MAJOR-UNITS",
                                 "The price approved, in its currency's major unit, e.g. 149.00"))
        .arg(&ExceptionRecord::product, product_option("The product being sold below its floor"))
        .arg(&ExceptionRecord::package_key,
             required_option("package_key", "package-key", "KEY",
                             "The price book package key being sold below its floor"))
        .arg(&ExceptionRecord::reason,
             reason_option("Why selling below the floor was approved. This is the record"))
        .runs<run_billing_cost_basis_exception_record>();
}

}  // namespace

// No handler is set on the top command and its rule is Required, so `harbrix billing` has to be
// followed by a subcommand. The single `choice` is passed by reference to each helper, which adds
// its area to the same tree.
void declare_billing(Command& top) {
    Declare<Billing> command(top);
    auto choice = command.subcommands(SubcommandRule::Required);
    declare_collection(choice);
    declare_issuer(choice);
    // Listing commands that need no options are declared here directly. The plural names a list
    // and the singular acts on one item, as with `rates` and `rate` or `refunds` and `refund`, so
    // the two are separate commands.
    choice.add<bc::Rates>("rates")
        .about("Every recorded price window")
        .reads_company(false)
        .runs<run_billing_rates>();
    choice.add<bc::Discounts>("discounts")
        .about("Every issued discount code")
        .reads_company(false)
        .runs<run_billing_discounts>();
    declare_discount(choice);
    declare_rate(choice);
    choice.add<bc::TaxRates>("tax-rates")
        .about("Every recorded VAT window")
        .reads_company(false)
        .runs<run_billing_tax_rates>();
    declare_tax_rate(choice);
    declare_run(choice);
    // Leaves the company setting alone, unlike the `rates`, `discounts`, `tax-rates` and `exports`
    // lists, because these documents belong to one company.
    choice.add<bc::Invoices>("invoices")
        .about("The documents issued to one company")
        .runs<run_billing_invoices>();
    declare_invoice(choice);
    declare_profile(choice);
    choice.add<bc::Exports>("exports")
        .about("Every export pack requested, newest first")
        .reads_company(false)
        .runs<run_billing_exports>();
    declare_export(choice);
    choice.add<bc::Account>("account")
        .about("One company's account statement, as the support view")
        .runs<run_billing_account>();
    declare_credit(choice);
    declare_provider(choice);
    declare_client(choice);
    // The environment and package are both required, so the price the holding moves to is always
    // stated. `--approve-setup` is a flag without a value: leaving it out means the once-only
    // charge hasn't been approved.
    choice.add<bc::Activation>("activation")
        .about("Turn a free holding into a billed one")
        .arg(&bc::Activation::environment, required_option("environment", "environment", "UUID",
                                                       "The hosting environment's uuid"))
        .arg(&bc::Activation::package, required_option("package", "package", "KEY",
                                                   "The package key the environment is billed at"))
        .arg(&bc::Activation::approve_setup,
             flag("approve_setup", "approve-setup")
                 .help("Approve the once-only setup charge at activation"))
        .runs<run_billing_activation>();
    choice.add<bc::PaymentSummary>("payment-summary")
        .about("What the recorded payment states come to for one company")
        .runs<run_billing_payment_summary>();
    declare_payment_state(choice);
    choice.add<bc::Refunds>("refunds")
        .about("Every return recorded for a company, newest first")
        .runs<run_billing_refunds>();
    declare_refund(choice);
    declare_cost_basis(choice);
}

// Stores the function and not a built tree, so the billing commands take shape only when
// declare_billing is called. The rule given here matches the one passed to `subcommands` inside
// it; keep the two equal.
const TopLevelCommand kBillingCommand{"billing", "The billing surface: the issuer, the price book, a month's run, and " "the documents we issued",
                                   SubcommandRule::Required, true, true, declare_billing};

}  // namespace harbrix::cli
