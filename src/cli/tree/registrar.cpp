/*
 * Builds the argument tree of `harbrix registrar`, from saved contacts to paid operations on a
 * domain. Small helpers produce the arguments that several subcommands share, and two option sets,
 * the quoted terms and the registrant details, are included as nested records where an operation
 * needs them. A customer first runs quote, then passes the quote's uuid, amount and currency to
 * register, renew or transfer. The declarations check the shape of single values; rules that span
 * several options are left to the handlers.
 */
#include "cli/tree/registrar.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/registrar/registrar.hpp"

namespace harbrix::cli {
namespace {

// Shared by quote and the paid operations, where the option may be omitted. The nameservers
// subcommand has its own text because the list is required there.
constexpr const char* kNameserversHelp =
    "The two to five nameservers, comma-separated; only with external nameservers";

// One word list for quote, the paid operations and setup-intent, so a mode that can be quoted can
// also be ordered and recorded. The values reach the records as these exact strings, so a renamed
// word also has to be changed wherever the strings are compared.
ValueKind dns_mode_kind() {
    return word_list_kind({"hosting-managed", "external-nameservers", "provider-default"});
}

Arg domain_positional(const char* help) {
    return positional("domain").value_name("DOMAIN").required().help(help);
}

// The default is given as text, like a typed value. Leaving the option out yields 1, `--period 3`
// yields 3, and `--period 12` falls outside the bounds of 1 and 10. Quote and the paid operations
// share this, so a period that can be priced can also be bought.
Arg period_option(const char* help) {
    return option("period", "period")
        .value_name("N")
        .kind(signed_integer_kind(1, 10))
        .default_value("1")
        .help(help);
}

// The flag is not marked required, so a command line without it still parses and the handler has
// to look at the value. The help text differs per caller because what is being accepted differs.
Arg accept_terms_flag(const char* help) {
    return flag("accept_terms", "accept-terms").help(help);
}

// The id and the long name are separate because ids use underscores and flags use hyphens, as in
// postal_code and `--postal-code`. Nothing is marked required, so register and transfer parse
// without any registrant details.
Arg registrant_option(std::string_view id, std::string_view long_name,
                      std::string_view value_name, std::string_view help) {
    return option(id, long_name).value_name(value_name).help(help);
}

// The group is taken by value and works as a handle: subcommands added through this copy appear in
// the tree that declare_registrar is building. The using directive is local because the contact
// records have short names such as List and Show.
void declare_contact(Group choice) {
    using namespace registrar::contact;
    choice.add<List>("list").about("Every contact the company holds").runs<run_registrar_contact_list>();
    choice.add<Show>("show")
        .about("One contact, with the full address a registrar requires")
        .arg(&Show::uuid,
             positional("uuid").value_name("UUID").required().help("The contact to show"))
        .runs<run_registrar_contact_show>();
    // The optional positional selects the mode. `contact save --file c.json` leaves uuid empty and
    // records a new contact, while `contact save UUID --file c.json` replaces the one named. The
    // file is required in both cases, since the fields themselves have no flags.
    choice.add<Save>("save")
        .about("Record a contact from a JSON file, or replace the one named")
        .arg(&Save::uuid,
             positional("uuid").value_name("UUID").help(
                 "The saved contact to replace; a new contact is recorded when omitted"))
        .arg(&Save::file, option("file", "file")
                              .value_name("FILE")
                              .required()
                              .help("The JSON file holding the contact's fields"))
        .runs<run_registrar_contact_save>();
    choice.add<Delete>("delete")
        .about("Delete one saved contact")
        .arg(&Delete::uuid,
             positional("uuid").value_name("UUID").required().help("The contact to delete"))
        .runs<run_registrar_contact_delete>();
}

// Adds the shared terms to a record that has a `terms` member. Register, renew and transfer go
// through here, so an option added to the shared definition reaches all three at once.
template <typename R>
void include_terms(Declare<R>& operation) {
    operation.include(&R::terms, define_registrar_operation_args, "RegistrarOperationArgs");
}

// Used by register and transfer. Renew has no `registrant` member, so calling this for it would
// not compile.
template <typename R>
void include_registrant(Declare<R>& operation) {
    operation.include(&R::registrant, define_registrar_registrant_args,
                      "RegistrarRegistrantArgs");
}

}  // namespace

void define_registrar_operation_args(Declare<RegistrarOperationArgs>& command) {
    // Quote, amount and currency are required together because they restate what the customer
    // agreed to pay. Negative numbers are allowed for the amount so that a value such as `-5` is
    // read as the amount and not mistaken for another flag; judging the amount is left to the
    // handler. The period falls back to 1 when omitted, so an operation on a 3-year quote has to
    // repeat `--period 3`.
    command
        .arg(&RegistrarOperationArgs::quote,
             option("quote", "quote")
                 .value_name("UUID")
                 .required()
                 .help("The quote uuid the operation is made against"))
        .arg(&RegistrarOperationArgs::amount,
             option("amount", "amount")
                 .value_name("AMOUNT")
                 .allow_negative_numbers()
                 .required()
                 .help("The quoted amount the customer consents to"))
        .arg(&RegistrarOperationArgs::currency,
             option("currency", "currency")
                 .value_name("CODE")
                 .required()
                 .help("The currency the quoted amount is in"))
        .arg(&RegistrarOperationArgs::period,
             period_option("How many years the operation runs for"))
        .arg(&RegistrarOperationArgs::dns, option("dns", "dns")
                                               .value_name("MODE")
                                               .kind(dns_mode_kind())
                                               .help("The DNS choice the operation records"))
        .arg(&RegistrarOperationArgs::nameservers,
             option("nameservers", "nameservers").value_name("HOST,..").help(kNameserversHelp))
        .arg(&RegistrarOperationArgs::accept_terms,
             accept_terms_flag("Accept the registrar's terms for this operation"));
}

void define_registrar_registrant_args(Declare<RegistrarRegistrantArgs>& command) {
    using R = RegistrarRegistrantArgs;
    // These flags sit beside the terms on the same command line, so a new name must not clash with
    // one in define_registrar_operation_args. Note that `--contact` takes a telephone number; it
    // is neither a saved contact's UUID nor related to the `contact` subcommands.
    command
        .arg(&R::name,
             registrant_option("name", "name", "NAME", "The registrant contact's name"))
        .arg(&R::email, registrant_option("email", "email", "EMAIL",
                                          "The registrant contact's email address"))
        .arg(&R::country, registrant_option("country", "country", "CODE",
                                            "The registrant contact's two-letter country code"))
        .arg(&R::province, registrant_option("province", "province", "PROVINCE",
                                             "The registrant contact's province or state"))
        .arg(&R::contact, registrant_option("contact", "contact", "NUMBER",
                                            "The registrant contact's telephone number"))
        .arg(&R::postal_code, registrant_option("postal_code", "postal-code", "POSTAL",
                                                "The registrant contact's postal code"))
        .arg(&R::address1, registrant_option("address1", "address1", "LINE",
                                             "The registrant contact's first address line"))
        .arg(&R::address2, registrant_option("address2", "address2", "LINE",
                                             "The registrant contact's second address line"))
        .arg(&R::address3, registrant_option("address3", "address3", "LINE",
                                             "The registrant contact's third address line"))
        .arg(&R::city, registrant_option("city", "city", "CITY", "The registrant contact's city"));
}

void declare_registrar(Command& top) {
    // Registrar has no members, so this builder binds no arguments of its own and serves to hang
    // the subcommands on.
    Declare<Registrar> command(top);
    using namespace registrar;
    // A subcommand must follow `harbrix registrar`. The same rule is given in kRegistrarCommand,
    // so the two have to agree.
    auto choice = command.subcommands(SubcommandRule::Required);

    // Adds a nested level, so saved contacts are reached as `harbrix registrar contact save` and
    // so on.
    auto contact = choice.add_group("contact");
    // A group has no record or builder of its own, so its about text is set directly on the
    // underlying command.
    contact.command().about = "The identities a company registers names under";
    declare_contact(contact);

    choice.add<Status>("status")
        .about("The registrar's view of one name")
        .arg(&Status::domain, domain_positional("The domain whose registration to report"))
        .runs<run_registrar_status>();
    // Both bounds are std::nullopt, so a page of 0 passes here, unlike a period of 0. The default
    // text "1" matches the initial value of History::page; keep the two equal.
    choice.add<History>("history")
        .about("One page of the requests made against one name's registration")
        .arg(&History::domain, domain_positional("The domain whose request history to read"))
        .arg(&History::page, option("page", "page")
                                 .value_name("N")
                                 .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                 .default_value("1")
                                 .help("The page to read"))
        .runs<run_registrar_history>();
    // Takes the same period, DNS and nameserver options as the paid operations, so the choices
    // priced here can be repeated unchanged when ordering. With only a domain given, it asks for
    // the price of registering that name for 1 year with no DNS choice stated.
    choice.add<Quote>("quote")
        .about("Ask for the exact price of one action, recording nothing")
        .arg(&Quote::domain, domain_positional("The domain whose price to ask for"))
        .arg(&Quote::action, option("action", "action")
                                 .value_name("ACTION")
                                 .kind(word_list_kind({"register", "renew", "transfer"}))
                                 .default_value("register")
                                 .help("The action the price is for"))
        .arg(&Quote::period, period_option("How many years the price runs for"))
        .arg(&Quote::dns, option("dns", "dns")
                              .value_name("MODE")
                              .kind(dns_mode_kind())
                              .help("The DNS choice the price is asked for"))
        .arg(&Quote::nameservers,
             option("nameservers", "nameservers").value_name("HOST,..").help(kNameserversHelp))
        .runs<run_registrar_quote>();

    // Kept in a variable because the include helpers take the builder by non-const reference
    // between other steps. It is called reg because `register` is a reserved word in C++.
    auto reg = choice.add<Register>("register");
    reg.about("Register a new name for the quote a prior `quote` answered")
        .arg(&Register::domain, domain_positional("The domain to register"));
    include_terms(reg);
    include_registrant(reg);
    reg.runs<run_registrar_register>();

    // A renewal keeps the existing registration, so it takes terms but no registrant details.
    auto renew = choice.add<Renew>("renew");
    renew.about("Renew this registration for the quote a prior `quote` answered")
        .arg(&Renew::domain, domain_positional("The domain whose registration to renew"));
    include_terms(renew);
    renew.runs<run_registrar_renew>();

    // The transfer key is a secret: it never rides on the command line.
    auto transfer = choice.add<Transfer>("transfer");
    transfer.about("Transfer this name to us for the quote a prior `quote` answered")
        .arg(&Transfer::domain, domain_positional("The domain to transfer"));
    include_terms(transfer);
    include_registrant(transfer);
    // The key can come from a file or from stdin, and neither source is required because some
    // names need no key. No conflict between the two is declared here, so the handler receives
    // both members as given. Do not add an option that takes the key itself: arguments can show up
    // in process listings and shell history.
    transfer
        .arg(&Transfer::epp_key_file,
             option("epp_key_file", "epp-key-file")
                 .value_name("PATH")
                 .help("The transfer authorisation key, for a name outside .za, read from a "
                       "private file"))
        .arg(&Transfer::epp_key_stdin,
             flag("epp_key_stdin", "epp-key-stdin")
                 .help("Read the transfer authorisation key from stdin, so it never reaches "
                       "argv"))
        .runs<run_registrar_transfer>();

    // Takes no quote or price, only the UUID of the supplier operation to close, so the shared
    // terms are not included. Here `--accept-terms` confirms the closure itself and not the
    // registrar's terms.
    choice.add<SupersedeTransfer>("supersede-transfer")
        .about("Close one unknown zero-cost transfer after the provider checks")
        .arg(&SupersedeTransfer::domain, domain_positional("The domain whose transfer to close"))
        .arg(&SupersedeTransfer::operation, option("operation", "operation")
                                                .value_name("UUID")
                                                .required()
                                                .help("The supplier operation to supersede"))
        .arg(&SupersedeTransfer::accept_terms,
             accept_terms_flag("Confirm this closure after the provider checks"))
        .runs<run_registrar_supersede_transfer>();
    // Two flags are used so that saying nothing differs from saying off. `--enabled` gives true
    // and false, `--disabled` gives false and true, and leaving both out gives false and false,
    // which the handler can tell from a request to turn it off.
    choice.add<Autorenew>("autorenew")
        .about("Record the supplier auto-renew intent for one name")
        .arg(&Autorenew::domain, domain_positional("The domain whose registration to change"))
        .arg(&Autorenew::enabled, flag("enabled", "enabled").help("Turn the auto-renew intent on"))
        .arg(&Autorenew::disabled,
             flag("disabled", "disabled").help("Turn the auto-renew intent off"))
        .arg(&Autorenew::accept_terms,
             accept_terms_flag("Accept the registrar's terms for the change"))
        .runs<run_registrar_autorenew>();
    // The list is required here because it is the whole change, while quote and the paid
    // operations may omit it. It is bound as one comma-separated string, so splitting and counting
    // the hosts happens after parsing.
    choice.add<Nameservers>("nameservers")
        .about("Change the registrar-level delegation to the nameservers named")
        .arg(&Nameservers::domain, domain_positional("The domain whose delegation to change"))
        .arg(&Nameservers::nameservers, option("nameservers", "nameservers")
                                            .value_name("HOST,..")
                                            .required()
                                            .help("The two to five nameservers, comma-separated"))
        .arg(&Nameservers::accept_terms,
             accept_terms_flag("Accept that this changes the name's public delegation"))
        .runs<run_registrar_nameservers>();
    // The DNS mode is required here though it is optional in quote, since recording it is the
    // point of the command. An omitted mail choice stays an empty optional, which is how the
    // handler can tell "leave unchanged" from a new choice.
    choice.add<SetupIntent>("setup-intent")
        .about("Record the customer's DNS and mail choice for one name, which provisions nothing")
        .arg(&SetupIntent::domain, domain_positional("The domain whose choice to record"))
        .arg(&SetupIntent::dns, option("dns", "dns")
                                    .value_name("MODE")
                                    .kind(dns_mode_kind())
                                    .required()
                                    .help("The DNS choice being recorded"))
        .arg(&SetupIntent::mail,
             option("mail", "mail")
                 .value_name("CHOICE")
                 .help("The mail choice being recorded; omitted, the accepted choice is left "
                       "unchanged"))
        .runs<run_registrar_setup_intent>();
    // Needs only the domain: with no quote, amount or terms to pass, it cannot be confused with a
    // paid operation.
    choice.add<Refresh>("refresh")
        .about("Re-read the registrar state now, which is a check and never a paid retry")
        .arg(&Refresh::domain, domain_positional("The domain whose state to re-read"))
        .runs<run_registrar_refresh>();
}

// Declared extern in the header, which gives this const external linkage so that other sources can
// refer to it.
const TopLevelCommand kRegistrarCommand{"registrar", "Registrar records",
                                   SubcommandRule::Required, true, true, declare_registrar};

}  // namespace harbrix::cli
