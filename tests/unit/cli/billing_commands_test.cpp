// The command line of `billing`: its subcommands and help texts in their order, argv to typed
// record for every family, the parser's refusals, and which subcommands read --company.

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace billing_commands_test {
namespace {

using cases::Listing;
using cases::listed_commands;
using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::parse_line;
using cases::record_of;
namespace bc = billing_command;


// Each row is a subcommand's name and its help text, in the order the help page prints them. The
// list is compared as a whole, so a missing row, a changed word or two swapped rows all fail.
// Singular and plural names such as rate and rates are separate commands with their own rows.
const Listing kBilling = {
    {"collection", "Collection standing, authorization and settlement"},
    {"issuer", "Who issues our documents, and whether issuance is on"},
    {"rates", "Every recorded price window"},
    {"discounts", "Every issued discount code"},
    {"discount", "Issue, end or redeem a discount code"},
    {"rate", "A price window: start one, or end the one in force"},
    {"tax-rates", "Every recorded VAT window"},
    {"tax-rate", "A VAT window"},
    {"run", "What one company's month came to"},
    {"invoices", "The documents issued to one company"},
    {"invoice", "One document, and the corrections that follow from it"},
    {"profile", "What one company's invoices print"},
    {"exports", "Every export pack requested, newest first"},
    {"export", "One export pack, and the accountant's requests around it"},
    {"account", "One company's account statement, as the support view"},
    {"credit", "Apply or reverse held credit against one invoice"},
    {"provider", "Record what a provider statement or bank transfer already says"},
    {"client", "What the caller's own company may read of its own documents"},
    {"activation", "Turn a free holding into a billed one"},
    {"payment-summary", "What the recorded payment states come to for one company"},
    {"payment-state",
     "The company-wide payment statement, and what marking it unpaid would change"},
    {"refunds", "Every return recorded for a company, newest first"},
    {"refund", "A return: the request a client makes, and the outcomes an operator records"},
    {"cost-basis",
     "What a product costs us, the floor a price must not go under, and the decisions to sell "
     "below it"},
};

// The groups whose listing this suite pins, with their subcommands in order.
const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> kGroupNames = {
    {{"collection"},
     {"status", "show", "invoice", "release-lock", "release-reversal-hold", "refund-receipt",
      "setup", "revoke", "reconcile", "receipt"}},
    {{"collection", "reconcile"}, {"not-charged", "charged"}},
    {{"issuer"}, {"activate", "update"}},
    {{"discount"}, {"issue", "end", "redeem"}},
    {{"rate"}, {"start", "preview", "change", "cancel", "end"}},
    {{"tax-rate"}, {"start"}},
    {{"run"}, {"build", "issue"}},
    {{"invoice"},
     {"re-render", "create", "retry", "void", "credit", "payment-state", "send", "replace",
      "write-off"}},
    {{"invoice", "write-off"}, {"show", "record"}},
    {{"profile"}, {"update"}},
    {{"export"}, {"show", "preview", "request", "profiles", "profile", "download"}},
    {{"export", "profile"}, {"create", "update"}},
    {{"credit"}, {"apply", "reverse"}},
    {{"provider"}, {"payout", "settlement"}},
    {{"provider", "payout"}, {"record"}},
    {{"provider", "settlement"}, {"record"}},
    {{"client"},
     {"account", "refunds", "collection", "invoices", "invoice", "credit-notes", "standing",
      "credit", "checkout", "credit-note", "credit-note-download"}},
    {{"client", "collection"}, {"invoice"}},
    {{"client", "invoice"}, {"download"}},
    {{"payment-state"}, {"preview", "mark-unpaid"}},
    {{"refund"}, {"status", "request", "submit", "settle", "refuse", "unknown"}},
    {{"cost-basis"},
     {"list", "record", "end", "assessment", "exception-list", "exception-record"}},
};

// Puts "billing" in front of a command line, so the tables can leave it out: {"rate", "start"}
// becomes {"billing", "rate", "start"}. The vector is taken by value, which keeps the insertion
// away from the caller's table.
std::vector<std::string> billing_line(std::vector<std::string> tail) {
    tail.insert(tail.begin(), "billing");
    return tail;
}

// The top level is checked by name and text, the groups below it by name alone. A new text on a
// nested subcommand passes here, while a new, renamed or moved subcommand in a listed group does
// not.
TEST(BillingCommand, HelpListsEverySubcommandWithItsTextInOrder) {
    auto help = parse_line({"billing", "--help"});
    // A fatal assertion, because comparing the listing makes sense only once the line has been
    // parsed as a request for help.
    ASSERT_EQ(help.kind, ParseOutcome::Kind::Help);
    EXPECT_EQ(listed_commands(help.text), kBilling);

    for (const auto& [group, names] : kGroupNames) {
        // For {"collection", "reconcile"} the line becomes "billing collection reconcile --help".
        // Only the first half of each listed row is kept, since kGroupNames holds no texts.
        auto page = parse_line(cases::concat(billing_line(group), {"--help"}));
        std::vector<std::string> listed;
        for (const auto& row : listed_commands(page.text)) listed.push_back(row.first);
        // The group is added to the failure message, because all groups share this one assertion
        // and the two lists alone would not say which page was wrong.
        EXPECT_EQ(listed, names) << cases::joined(group);
    }
}

// These groups have no action of their own, so typing one without a subcommand prints its help and
// counts as a failure. Groups such as issuer, run and export are not in the list because they
// parse alone, which a later test covers.
TEST(BillingCommand, GroupsThatNeedASubcommandPrintTheirHelpAndFail) {
    expect_help_as_failure({"billing"}, "harbrix billing [OPTIONS] <COMMAND>");
    // The loop variable is a std::string so that "harbrix billing " + group compiles; two plain
    // character pointers cannot be added.
    for (const std::string group : {"rate", "discount", "provider", "collection", "refund",
                                    "client", "credit", "cost-basis", "tax-rate", "payment-state"}) {
        expect_help_as_failure({"billing", group}, "harbrix billing " + group + " [OPTIONS] <COMMAND>");
    }
    // The groups on the second level follow the same rule independently of their parent: export
    // and invoice can stand alone, but export profile and invoice write-off cannot.
    expect_help_as_failure({"billing", "provider", "payout"},
                           "harbrix billing provider payout [OPTIONS] <COMMAND>");
    expect_help_as_failure({"billing", "collection", "reconcile"},
                           "harbrix billing collection reconcile [OPTIONS] <COMMAND>");
    expect_help_as_failure({"billing", "export", "profile"},
                           "harbrix billing export profile [OPTIONS] <COMMAND>");
    expect_help_as_failure({"billing", "invoice", "write-off"},
                           "harbrix billing invoice write-off [OPTIONS] <COMMAND>");
}

// Long help is checked in full for one leaf and by excerpts for others. Value names, accepted
// words and texts are what a user reads to build a command line, so changing any of them here is a
// visible change.
TEST(BillingCommand, HelpOfALeafShowsItsValueNamesWordsAndTexts) {
    auto start = parse_line({"billing", "rate", "start", "--help"});
    // Everything before the entry for -h is compared. The usage line names the three required
    // options, while --package and --basis are optional and appear only in the list. Accepted
    // words get a paragraph of their own under the option's text.
    EXPECT_EQ(start.text.substr(0, start.text.find("  -h, --help")),
              "Start a price window\n"
              "\n"
              "Usage: harbrix billing rate start [OPTIONS] --product <PRODUCT> --amount <RAND> "
              "--from <DATE>\n"
              "\n"
              "Options:\n"
              "      --product <PRODUCT>\n"
              "          The product a rate prices\n"
              "\n"
              "          [possible values: MHU, MHS, STO, TRF, SUN]\n"
              "\n"
              "      --amount <RAND>\n"
              "          The amount in rand, with at most two decimal places\n"
              "\n"
              "      --from <DATE>\n"
              "          The ISO-8601 date the window starts on\n"
              "\n"
              "      --package <KEY>\n"
              "          The package key the rate prices, when it is not the whole product\n"
              "\n"
              "      --basis <BASIS>\n"
              "          Whether the amount already includes VAT. Omitted, the product's own "
              "usual basis is stored\n"
              "\n"
              "          [possible values: per_month, once_off, per_month_including_vat]\n"
              "\n");

    // The two positional rate identifiers keep their own value names.
    EXPECT_NE(parse_line({"billing", "rate", "cancel", "--help"})
                  .text.find("Usage: harbrix billing rate cancel [OPTIONS] <RATE_UUID>"),
              std::string::npos);
    // end prints its identifier as <RATE-UUID> with a hyphen, while cancel prints <RATE_UUID> with
    // an underscore. The excerpt also pins --until as required, since it is spelled out in the
    // usage line.
    EXPECT_NE(parse_line({"billing", "rate", "end", "--help"})
                  .text.find("Usage: harbrix billing rate end [OPTIONS] --until <DATE> <RATE-UUID>"),
              std::string::npos);
    // Here the value name itself lists the accepted words. The same spelling comes back in the
    // error for a wrong word, as the Refusals test shows.
    auto state = parse_line({"billing", "invoice", "payment-state", "--help"});
    EXPECT_NE(state.text.find("--state <paid|unpaid>"), std::string::npos) << state.text;
    // The excerpt runs from the option across the line break and the ten spaces of indentation
    // into its text. That proves the text stands under this option and not merely somewhere on the
    // page.
    auto window = parse_line({"billing", "export", "preview", "--help"});
    EXPECT_NE(window.text.find("--export-profile <UUID>\n          The export profile's uuid. "
                               "Named apart from the root `--profile` flag, which selects a "
                               "stored credential"),
              std::string::npos)
        << window.text;
    // --approve-setup is a switch, so its line ends right after the name with no value name. The
    // excerpt would stop matching if the option began to take a value.
    auto activation = parse_line({"billing", "activation", "--help"});
    EXPECT_NE(activation.text.find("      --approve-setup\n          Approve the once-only setup "
                                   "charge at activation"),
              std::string::npos)
        << activation.text;
}

// Each of these groups is a command in its own right as well as a parent. Typed alone it must give
// its own path or its own record, not the help page that the stricter groups print.
TEST(BillingCommand, GroupsWithAnOptionalSubcommandParseAlone) {
    EXPECT_EQ(leaf_of({"billing", "issuer"}), "billing issuer");
    EXPECT_EQ(leaf_of({"billing", "profile"}), "billing profile");
    EXPECT_EQ(leaf_of({"billing", "client", "collection"}), "billing client collection");
    // EXPECT_FALSE on these optional fields asks whether a value is present at all. An option
    // typed with an empty text would count as present and fail the check.
    EXPECT_FALSE(record_of<bc::Run>({"billing", "run"}).period);
    EXPECT_FALSE(record_of<bc::Invoice>({"billing", "invoice"}).uuid);
    EXPECT_FALSE(record_of<bc::Export>({"billing", "export"}).uuid);
    EXPECT_FALSE(record_of<bc::client::Invoice>({"billing", "client", "invoice"}).uuid);

    // A group's own option stands before its subcommand; after it, each option is the
    // subcommand's.
    EXPECT_EQ(record_of<bc::Run>({"billing", "run", "--period", "2025-01"}).period, "2025-01");
    // The same option name exists on the group and on its subcommand, and each fills its own
    // record: "2025-01" above belongs to Run, "2025-02" here to run::Build.
    EXPECT_EQ(record_of<bc::run::Build>({"billing", "run", "build", "--period", "2025-02"}).period,
              "2025-02");
    EXPECT_EQ(record_of<bc::Invoice>({"billing", "invoice", "--uuid", "A"}).uuid, "A");
    // "A" stands before the subcommand and belongs to the group, "B" stands after it and belongs
    // to Void. Mixing them up would void a different document from the one named. The variable has
    // a trailing underscore because void is a reserved word.
    auto void_ = record_of<bc::invoice::Void>(
        {"billing", "invoice", "--uuid", "A", "void", "--uuid", "B", "--reason", "r"});
    EXPECT_EQ(void_.uuid, "B");
    EXPECT_EQ(record_of<bc::invoice::write_off::Show>(
                  {"billing", "invoice", "write-off", "show", "--uuid", "U"})
                  .uuid,
              "U");
    // The same rule one level deeper: the client's invoice group takes "A" and its download takes
    // "B". --out follows the subcommand, so it is the download's as well.
    auto download = record_of<bc::client::invoice::Download>(
        {"billing", "client", "invoice", "--uuid", "A", "download", "--uuid", "B", "--out", "o"});
    EXPECT_EQ(download.uuid, "B");
    EXPECT_EQ(download.out, "o");
    // The records of billing export live in a namespace called export_pack, because export is a
    // reserved word in C++. On the command line the word is still export.
    EXPECT_EQ(record_of<bc::export_pack::Show>(
                  {"billing", "export", "--uuid", "A", "show", "--uuid", "B"})
                  .uuid,
              "B");
    // --period may be left out on the bare run, yet build insists on it. The group's optional
    // option does not make the subcommand's option optional.
    expect_missing({"billing", "run", "build"}, {"--period <YYYY-MM>"});
}

// Amounts, dates and reasons stay text in the records, while the options counted in cents become
// integers. Whether a date or a rand amount makes sense is not settled at this stage.
TEST(BillingCommand, RecordsKeepTheTextAsTyped) {
    // "12.50" keeps its trailing zero because it is never turned into a number. --package and
    // --basis were not typed, so both must be absent rather than filled with a default.
    auto start = record_of<bc::rate::Start>(
        {"billing", "rate", "start", "--product", "MHU", "--amount", "12.50", "--from", "2025-01-01"});
    EXPECT_EQ(start.product, "MHU");
    EXPECT_EQ(start.amount, "12.50");
    EXPECT_EQ(start.from, "2025-01-01");
    EXPECT_FALSE(start.package);
    EXPECT_FALSE(start.basis);
    // "-5" is taken as the value of --amount although it starts with a dash, and "f" passes as a
    // date. The basis, by contrast, has to be one of the listed words.
    EXPECT_EQ(record_of<bc::rate::Start>({"billing", "rate", "start", "--product", "SUN", "--amount",
                                          "-5", "--from", "f", "--basis", "once_off"})
                  .basis,
              "once_off");

    // The positional rate may be typed before --until, although the usage line prints the option
    // first.
    auto end = record_of<bc::rate::End>({"billing", "rate", "end", "R", "--until", "2025-02-01"});
    EXPECT_EQ(end.rate_uuid, "R");
    EXPECT_EQ(end.until, "2025-02-01");

    // The two spaces on either side of the reason survive, so the parser does not trim. Without
    // --amount-cents the field is empty, which is different from an amount of 0, a value the
    // parser refuses.
    auto apply = record_of<bc::credit::Apply>({"billing", "credit", "apply", "--invoice", "I",
                                               "--credit-uuid", "C", "--reason", "  r  ",
                                               "--applied-at", "t"});
    EXPECT_EQ(apply.reason, "  r  ");
    EXPECT_FALSE(apply.amount_cents);
    // The number 1 is the lower bound of --amount-cents. The field is compared with an integer, so
    // the text has been converted by now.
    EXPECT_EQ(record_of<bc::credit::Apply>(
                  cases::concat({"billing", "credit", "apply", "--invoice", "I", "--credit-uuid",
                                 "C", "--reason", "r", "--applied-at", "t"},
                                {"--amount-cents", "1"}))
                  .amount_cents,
              1);

    // The payment details sit in a nested settlement part, while the uuid belongs to the receipt
    // itself. "1500" becomes the integer 1500, which is 15.00 in the major unit.
    auto receipt = record_of<bc::collection::Receipt>(
        {"billing", "collection", "receipt", "--uuid", "U", "--transaction", "T", "--amount-cents",
         "1500", "--received-at", "D", "--note", "N"});
    EXPECT_EQ(receipt.uuid, "U");
    EXPECT_EQ(receipt.settlement.transaction, "T");
    EXPECT_EQ(receipt.settlement.amount_cents, 1500);
    EXPECT_EQ(receipt.settlement.received_at, "D");
    EXPECT_EQ(receipt.settlement.note, "N");
    // charged carries the same settlement fields but names its attempt with a positional argument
    // instead of --uuid.
    auto charged = record_of<bc::collection::reconcile::Charged>(
        {"billing", "collection", "reconcile", "charged", "A", "--transaction", "T",
         "--amount-cents", "7", "--received-at", "D", "--note", "N"});
    EXPECT_EQ(charged.attempt_uuid, "A");
    EXPECT_EQ(charged.settlement.amount_cents, 7);
    // Only the arguments that are really absent are reported, with their value names and in the
    // order given here. --transaction, --note and the positional attempt were supplied, so they
    // are not listed.
    expect_missing({"billing", "collection", "reconcile", "charged", "A", "--transaction", "T",
                    "--note", "N"},
                   {"--amount-cents <AMOUNT_CENTS>", "--received-at <DATE>"});

    // Leaving out --approve-setup must give false, so the once-only setup charge is not approved
    // unless someone types the switch.
    EXPECT_FALSE(record_of<bc::Activation>(
                     {"billing", "activation", "--environment", "E", "--package", "P"})
                     .approve_setup);
    EXPECT_TRUE(record_of<bc::Activation>({"billing", "activation", "--environment", "E",
                                           "--package", "P", "--approve-setup"})
                    .approve_setup);

    // One field is typed and the others must stay absent, so an update can tell which lines of the
    // profile to touch. The five checks are joined with ||, so a single field filled by mistake
    // fails the line.
    auto update = record_of<bc::profile::Update>({"billing", "profile", "update", "--city", "C"});
    EXPECT_EQ(update.city, "C");
    EXPECT_FALSE(update.legal_name || update.vat_number || update.billing_email ||
                 update.address_line_1 || update.postal_code);
    // With no option at all the update still parses, so an empty change can reach the code behind
    // it.
    EXPECT_EQ(leaf_of({"billing", "profile", "update"}), "billing profile update");

    // The dates and the export profile are grouped in window, which preview and request both
    // carry. The export profile is optional here.
    auto preview = record_of<bc::export_pack::Preview>(
        {"billing", "export", "preview", "--from", "F", "--to", "T"});
    EXPECT_FALSE(preview.window.export_profile);
    EXPECT_EQ(preview.window.from, "F");
    // --profile stays the root's credential profile, never the export profile.
    auto with_profile = parse_line(
        {"billing", "export", "preview", "--profile", "ops", "--from", "F", "--to", "T"});
    // This has to be a fatal assertion, since the next lines dereference the parsed line.
    ASSERT_TRUE(with_profile.line);
    // --profile was typed after the subcommand and still lands in the global options with the
    // value "ops".
    EXPECT_EQ(with_profile.line->globals.profile, "ops");
    // get_if gives a pointer to the record of the named type, which is then used directly, so the
    // type must be the one this command line selects.
    EXPECT_FALSE(with_profile.line->args.get_if<bc::export_pack::Preview>()->window.export_profile);
    EXPECT_EQ(record_of<bc::export_pack::Request>({"billing", "export", "request",
                                                   "--export-profile", "P", "--from", "F", "--to",
                                                   "T"})
                  .window.export_profile,
              "P");

    // The invoice, receipt, reason, time and reference are all given, while the amount and the
    // request key are left out. Both must then be absent, so later code can see that no amount was
    // chosen.
    auto returned = record_of<bc::collection::RefundReceipt>(
        {"billing", "collection", "refund-receipt", "--invoice", "I", "--receipt", "R",
         "--reason", "r", "--reversed-at", "t", "--refund-reference", "F"});
    EXPECT_FALSE(returned.amount_cents || returned.request_key);
    EXPECT_FALSE(record_of<bc::collection::Setup>({"billing", "collection", "setup"}).replaces);
    EXPECT_FALSE(record_of<bc::cost_basis::Assessment>({"billing", "cost-basis", "assessment",
                                                        "--product", "TRF", "--package-key", "K"})
                     .amount);
    // The request key is optional here too, and its absence stays visible in the record instead of
    // a key being made up while parsing.
    EXPECT_FALSE(record_of<bc::refund::Request>(
                     {"billing", "refund", "request", "--amount", "1", "--reason", "r"})
                     .request_key);
    EXPECT_EQ(record_of<bc::invoice::PaymentState>(
                  {"billing", "invoice", "payment-state", "--uuid", "U", "--state", "unpaid"})
                  .state,
              "unpaid");
    // The revision is kept as text, so "x" is accepted here even though it is not a number.
    EXPECT_EQ(record_of<bc::invoice::Replace>({"billing", "invoice", "replace", "--uuid", "U",
                                               "--run", "R", "--revision", "x"})
                  .revision,
              "x");
    // The amount is the one positional argument and comes first here, ahead of the options.
    // "149.00" keeps both decimals because it stays text.
    auto exception = record_of<bc::cost_basis::ExceptionRecord>(
        {"billing", "cost-basis", "exception-record", "149.00", "--product", "STO",
         "--package-key", "K", "--reason", "r"});
    EXPECT_EQ(exception.amount, "149.00");
    EXPECT_EQ(exception.product, "STO");
}

// The same command is parsed three times: with the required arguments alone, with every optional
// one added, and with nothing at all. Together these fix which side each argument is on, so moving
// one from required to optional breaks at least one step.
TEST(BillingCommand, CostBasisRecordTakesTenRequiredArgumentsAndNineOptional) {
    // Ten option and value pairs follow the three command words. This vector is also the base of
    // the full command line below, so it must stay complete by itself.
    const std::vector<std::string> required = {
        "billing", "cost-basis", "record", "--product", "MHS", "--package-key", "K",
        "--currency", "zar", "--supplier-amount", "145.50", "--supplier-currency", "USD",
        "--capacity-units", "10", "--paying-units", "8", "--source-reference", "S",
        "--observed-on", "2025-01-01", "--from", "2025-01-01T00:00:00Z"};
    auto record = record_of<bc::cost_basis::Record>(required);
    // "zar" stays in lower case: the currency is neither changed nor checked against a list. The
    // supplier amount and the number of paying units are likewise still text.
    EXPECT_EQ(record.currency, "zar");
    EXPECT_EQ(record.supplier_amount, "145.50");
    EXPECT_EQ(record.paying_units, "8");
    // All nine optional fields are tested in one expression, so any single one that gained a
    // default would fail it. A new optional field has to be added here by hand to be covered.
    EXPECT_FALSE(record.supplier_fx_rate || record.setup_amount ||
                 record.setup_amortisation_months || record.reserved_units || record.traffic ||
                 record.support || record.payment_fee || record.fx_cost || record.until);
    // Each optional argument gets a value of its own, so a field filled from its neighbour would
    // show. Three of the nine are compared, among them fx_cost with "6" and not the "5" of the
    // payment fee.
    auto full = record_of<bc::cost_basis::Record>(cases::concat(
        required, {"--supplier-fx-rate", "18.2", "--setup-amount", "1", "--setup-amortisation-months",
                   "12", "--reserved-units", "2", "--traffic", "3", "--support", "4",
                   "--payment-fee", "5", "--fx-cost", "6", "--until", "u"}));
    EXPECT_EQ(full.supplier_fx_rate, "18.2");
    EXPECT_EQ(full.fx_cost, "6");
    EXPECT_EQ(full.until, "u");

    // With nothing typed after record, all ten required arguments are reported at once instead of
    // stopping at the first. Each is shown with its value name, such as <N> for a count and
    // <MAJOR-UNITS> for an amount.
    expect_missing({"billing", "cost-basis", "record"},
                   {"--product <PRODUCT>", "--package-key <KEY>", "--currency <CURRENCY>",
                    "--supplier-amount <MAJOR-UNITS>", "--supplier-currency <CURRENCY>",
                    "--capacity-units <N>", "--paying-units <N>", "--source-reference <TEXT>",
                    "--observed-on <YYYY-MM-DD>", "--from <ISO-8601>"});
}

TEST(BillingCommand, Refusals) {
    // Complete except for the value after --amount-cents, so each case appends exactly one word.
    const std::vector<std::string> apply = {"billing", "credit", "apply", "--invoice", "I",
                                            "--credit-uuid", "C", "--reason", "r",
                                            "--applied-at", "t", "--amount-cents"};
    // --product is left out on purpose of the shared part, so a case can supply a wrong product or
    // a right one followed by a wrong basis.
    const std::vector<std::string> start = {"billing", "rate", "start", "--amount", "1",
                                            "--from", "f"};
    // The words are matched exactly: "mhu", "Paid" and "per-month" each differ from an accepted
    // word only in letter case or in a hyphen. Cents are whole numbers, so "1.5" fails while its
    // digits are read, whereas "0" is read and then found below the range. run may stand alone,
    // yet the stray word "close" is refused as an unknown subcommand.
    expect_refusals({
        {cases::concat(apply, {"0"}),
         "error: invalid value '0' for '--amount-cents <AMOUNT_CENTS>': 0 is not in "
         "1..=9223372036854775807"},
        {cases::concat(apply, {"1.5"}),
         "error: invalid value '1.5' for '--amount-cents <AMOUNT_CENTS>': invalid digit found in "
         "string"},
        {cases::concat(apply, {"x"}),
         "error: invalid value 'x' for '--amount-cents <AMOUNT_CENTS>': invalid digit found in "
         "string"},
        {cases::concat(start, {"--product", "mhu"}),
         "error: invalid value 'mhu' for '--product <PRODUCT>'"},
        {cases::concat(start, {"--product", "MHU", "--basis", "per-month"}),
         "error: invalid value 'per-month' for '--basis <BASIS>'"},
        {{"billing", "invoice", "payment-state", "--uuid", "U", "--state", "Paid"},
         "error: invalid value 'Paid' for '--state <paid|unpaid>'"},
        {{"billing", "rates", "--x"}, "error: unexpected argument '--x' found"},
        {{"billing", "run", "close"}, "error: unrecognized subcommand 'close'"},
    });
    // A missing positional is reported by its value name alone, with no option name in front. The
    // revoke case below shows the same when an option was typed but the positional was not.
    expect_missing({"billing", "rate", "cancel"}, {"<RATE_UUID>"});
    expect_missing({"billing", "collection", "revoke", "--reason", "R"}, {"<METHOD_UUID>"});
    expect_missing({"billing", "cost-basis", "exception-record", "--product", "MHU",
                    "--package-key", "K", "--reason", "r"},
                   {"<MAJOR-UNITS>"});
    // The export profile was supplied, so only the two dates are reported.
    expect_missing({"billing", "export", "request", "--export-profile", "P"},
                   {"--from <DATE>", "--to <DATE>"});
    // --json belongs to the root and is accepted both after the last subcommand and before
    // billing. Neither position changes which subcommand is chosen.
    EXPECT_EQ(leaf_of({"billing", "rates", "--json"}), "billing rates");
    EXPECT_EQ(leaf_of({"--json", "billing", "invoice", "payment-state", "--uuid", "U", "--state",
                       "paid"}),
              "billing invoice payment-state");
}

// --company is refused before anything runs by every billing subcommand but these.
TEST(BillingCommand, OnlyTheCompanyScopedSubcommandsReadCompany) {
    // One row of the table: a command line without the leading "billing", and whether that
    // subcommand reads the company.
    struct Case {
        std::vector<std::string> argv;
        bool reads_company;
    };
    // The answer belongs to the single subcommand and not to its group: rate start reads the
    // company while rate preview and rate cancel do not, and provider settlement differs from
    // provider payout. Each row carries the arguments its subcommand requires, with placeholder
    // values, because the line has to parse before it can be asked. A new subcommand needs a row
    // here to be covered.
    const std::vector<Case> table = {
        {{"collection", "show"}, true},
        {{"collection", "setup"}, true},
        {{"rate", "start", "--product", "MHU", "--amount", "1", "--from", "f"}, true},
        {{"discount", "redeem", "--code", "c"}, true},
        {{"run"}, true},
        {{"run", "build", "--period", "p"}, true},
        {{"invoices"}, true},
        {{"invoice", "send", "--uuid", "u"}, true},
        {{"profile"}, true},
        {{"account"}, true},
        {{"credit", "reverse", "--invoice", "i", "--application", "a", "--reason", "r",
          "--reversed-at", "t"},
         true},
        {{"provider", "settlement", "record", "--receipt", "r", "--file", "f"}, true},
        {{"client", "standing"}, true},
        {{"activation", "--environment", "e", "--package", "p"}, true},
        {{"payment-summary"}, true},
        {{"payment-state", "preview"}, true},
        {{"refunds"}, true},
        {{"refund", "submit", "--refund", "r"}, true},
        {{"collection", "status"}, false},
        {{"issuer"}, false},
        {{"issuer", "activate", "--month", "m"}, false},
        {{"rates"}, false},
        {{"discounts"}, false},
        {{"discount", "issue", "--file", "f"}, false},
        {{"discount", "end", "c"}, false},
        {{"rate", "preview", "--file", "f"}, false},
        {{"rate", "cancel", "r"}, false},
        {{"tax-rates"}, false},
        {{"tax-rate", "start", "--label", "l", "--percent", "15", "--from", "f"}, false},
        {{"exports"}, false},
        {{"export"}, false},
        {{"export", "download", "--uuid", "u", "--out", "o"}, false},
        {{"provider", "payout", "record", "--file", "f"}, false},
        {{"cost-basis", "list"}, false},
    };
    for (const auto& c : table) {
        // The pair is unpacked in its fixed order, the company first and the account second.
        // Swapping the two names would still compile, since both are used as booleans.
        auto [reads_company, needs_account] = cases::dispatch_facts(billing_line(c.argv));
        EXPECT_EQ(reads_company, c.reads_company) << cases::joined(c.argv);
        // The table has no column for the account, because every row is expected to need one,
        // including those that do not read the company.
        EXPECT_TRUE(needs_account) << cases::joined(c.argv);
    }
}

}  // namespace
}  // namespace billing_commands_test
}  // namespace harbrix::cli
