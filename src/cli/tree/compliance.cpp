/*
 * Builds a command tree in which each leaf ties a record type, the arguments that fill its fields
 * and the handler that runs it. declare_compliance is the entry point, reached through the
 * kComplianceCommand row; it makes the first level and passes the groups under terms, scans and
 * calendar to small helpers. Those three words also run a handler of their own, while the top
 * command insists on a subcommand. Little is checked here beyond presence and the on/off word
 * list, so the handlers receive most values as typed.
 */
#include "cli/tree/compliance.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/compliance/compliance.hpp"

namespace harbrix::cli {
namespace {

// Shared by document and evidence, so both spell the flag `--out FILE` and differ only in help
// text. It isn't required: left out, the record's optional field stays empty and the handler
// decides what that means.
Arg out_option(const char* help) {
    return option("out", "out").value_name("FILE").help(help);
}

// The group comes from the terms command, which keeps its own handler. `compliance terms`
// therefore runs run_compliance_terms, while `compliance terms accept 3` stores "3" in
// Accept::version and runs the accept handler instead.
void declare_terms(Group choice) {
    using compliance::terms::Accept;
    choice.add<Accept>("accept")
        .about(
            "Accept one version of the operator terms on behalf of the company; your name and "
            "the time are recorded")
        .arg(&Accept::version,
             positional("version").value_name("VERSION").required().help("The version to accept"))
        .runs<run_compliance_terms_accept>();
}

void declare_scans(Group choice) {
    choice.add<compliance::scans::Run>("run").about(
        "Queue a fresh scan of the company's published addresses, mail domains and images")
        .runs<run_compliance_scans_run>();
}

void declare_calendar(Group choice) {
    choice.add<compliance::calendar::Subscribe>("subscribe")
        .about(
            "Create your calendar feed and print its links once; any earlier link stops "
            "working")
        .runs<run_compliance_calendar_subscribe>();
    choice.add<compliance::calendar::Revoke>("revoke")
        .about("Revoke your calendar feed")
        .runs<run_compliance_calendar_revoke>();
}

}  // namespace

void declare_compliance(Command& top) {
    Declare<Compliance> command(top);
    using namespace compliance;
    // Required means a bare `compliance` is refused, which fits a command that has no handler of
    // its own.
    auto choice = command.subcommands(SubcommandRule::Required);

    // The public key verifies an archive anyone may hold, so reading it needs no account.
    choice.add<SigningKey>("signing-key")
        .about("Public key used to verify a signed evidence archive")
        .reads_company(false)
        .needs_account(false)
        .runs<run_compliance_signing_key>();

    // value_name only changes what the help displays. With no kind() on the option, `--framework
    // other` gets past the parser and reaches run_compliance_checklist as the text "other".
    choice.add<Checklist>("checklist")
        .about("How many items are open, then each item's state and the one action that closes it")
        .arg(&Checklist::framework, option("framework", "framework")
                                        .value_name("popia|soc2")
                                        .help("Show only popia or soc2 items"))
        .runs<run_compliance_checklist>();

    choice.add<Tick>("tick")
        .about("Mark one of your own duties done, with an optional note or link")
        .arg(&Tick::item, positional("item").value_name("ITEM").required().help(
                              "The checklist item to mark done"))
        .arg(&Tick::note, option("note", "note")
                              .value_name("TEXT")
                              .help("A note or link recorded with the tick"))
        .runs<run_compliance_tick>();

    choice.add<Untick>("untick")
        .about("Mark one of your own duties open again")
        .arg(&Untick::item, positional("item").value_name("ITEM").required().help(
                                "The checklist item to mark open"))
        .arg(&Untick::note,
             option("note", "note").value_name("TEXT").help("A note recorded with the change"))
        .runs<run_compliance_untick>();

    // Held in a variable because the same command needs both a handler and a subcommand group.
    // SubcommandRule::Optional is what keeps the bare form usable; Required would make
    // run_compliance_terms unreachable.
    auto terms = choice.add<Terms>("terms");
    terms.about(
        "Our POPIA operator terms: whether a version is offered and whether you accepted "
        "it");
    terms.runs<run_compliance_terms>();
    declare_terms(terms.subcommands(SubcommandRule::Optional));

    // Only the name must be given. The four document names and two formats appear in help text
    // alone, so a new document needs that text updated here and its acceptance handled in
    // run_compliance_document.
    choice.add<Document>("document")
        .about(
            "Save one generated document: responsibility-matrix, data-location-statement, "
            "checklist-report or operator-terms")
        .arg(&Document::name,
             positional("name").value_name("NAME").required().help("The document to save"))
        .arg(&Document::out, out_option("The file the document is written to"))
        .arg(&Document::format, option("format", "format")
                                    .value_name("markdown|pdf")
                                    .help("markdown (the default) or pdf"))
        .runs<run_compliance_document>();

    // Either end of the period may be left out independently, and nothing here checks the date
    // form or that `--from` precedes `--until`; both arrive as optional text.
    choice.add<Evidence>("evidence")
        .about("Save the signed ZIP of the records behind the checklist for a period")
        .arg(&Evidence::from, option("from", "from")
                                  .value_name("YYYY-MM-DD")
                                  .help("The first day of the evidence period"))
        .arg(&Evidence::until, option("until", "until")
                                   .value_name("YYYY-MM-DD")
                                   .help("The last day of the evidence period"))
        .arg(&Evidence::out, out_option("The file the archive is written to"))
        .runs<run_compliance_evidence>();

    auto scans = choice.add<Scans>("scans");
    scans.about("The latest scan of each target");
    scans.runs<run_compliance_scans>();
    declare_scans(scans.subcommands(SubcommandRule::Optional));

    choice.add<Notices>("notices")
        .about("Security-compromise notices we have sent this company")
        .runs<run_compliance_notices>();

    auto calendar = choice.add<Calendar>("calendar");
    calendar.about("Your own private calendar feed");
    calendar.runs<run_compliance_calendar>();
    declare_calendar(calendar.subcommands(SubcommandRule::Optional));

    // Here the parser does hold the list: `reminders on` is accepted and `reminders maybe` is
    // refused before the handler runs, so Reminders::choice is one of the two words.
    choice.add<Reminders>("reminders")
        .about("Turn your own reminder email on or off")
        .arg(&Reminders::choice, positional("choice")
                                     .value_name("on|off")
                                     .kind(word_list_kind({"on", "off"}))
                                     .required()
                                     .help("on or off"))
        .runs<run_compliance_reminders>();
}

const TopLevelCommand kComplianceCommand{"compliance", "A company's SOC 2 and POPIA checklist, duties, operator terms, " "documents, scans and evidence",
                                   SubcommandRule::Required, true, true, declare_compliance};

}  // namespace harbrix::cli
