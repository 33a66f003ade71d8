/*
 * Declares the commands for a managed DNS zone: reading and exporting it, taking it over or
 * handing it back, changing its signing mode, and editing it through templates, single record sets
 * or an import file. declare_dns builds the first level and passes three groups to helpers that
 * fill them. Small argument builders keep the uuid, template and file arguments spelled alike
 * throughout, with help text that says which role the value plays. Templates and imports each pair
 * a preview that writes nothing with an apply that takes the same arguments.
 */
#include "cli/tree/dns.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/dns/dns.hpp"

namespace harbrix::cli {
namespace {

constexpr const char* kZoneOf = "The domain whose zone this is";
constexpr const char* kZoneFileHelp = "The file holding one `name TTL type value` set per line";

// In this tree the uuid identifies a domain except under `template show`, where it identifies a
// template, so callers pass help text that says which.
Arg uuid_positional(const char* help) {
    return positional("uuid").value_name("UUID").required().help(help);
}

Arg template_positional(const char* help) {
    return positional("template").value_name("TEMPLATE").required().help(help);
}

// The id, flag and requirement are shared, but the expected content is not: template save and
// record set read JSON, while the import commands read a line-based text file. The help argument
// is where the user learns which.
Arg file_option(const char* help) {
    return option("file", "file").value_name("PATH").required().help(help);
}

// The using-directive stays inside the function because dns::templates and dns::imports both have
// a Preview and an Apply. Opening both namespaces in one scope would make those names ambiguous.
void declare_templates(Group choice) {
    using namespace dns::templates;
    choice.add<List>("list").about("Every recorded template").runs<run_dns_template_list>();
    choice.add<Show>("show")
        .about("One recorded template")
        .arg(&Show::uuid, uuid_positional("The template to show"))
        .runs<run_dns_template_show>();
    // Declaration order sets the command line: the template comes first, then the domain, as in
    // `dns template preview T D`. Apply declares the same order, so a previewed line can be
    // repeated with just the verb changed. The field is template_ because `template` is a C++
    // keyword.
    choice.add<Preview>("preview")
        .about("What applying this template here would change, writing nothing")
        .arg(&Preview::template_, template_positional("The template to preview"))
        .arg(&Preview::uuid, uuid_positional("The domain whose zone it would change"))
        .runs<run_dns_template_preview>();
    choice.add<Apply>("apply")
        .about("Apply this template to the zone, through the review the API issues for it")
        .arg(&Apply::template_, template_positional("The template to apply"))
        .arg(&Apply::uuid, uuid_positional("The domain whose zone to change"))
        .runs<run_dns_template_apply>();
    // Spelled out instead of using template_positional, which would make the argument required.
    // Its absence carries meaning here: `save --file t.json` records a new template, and `save T
    // --file t.json` replaces T.
    choice.add<Save>("save")
        .about("Record a template from a JSON file, or replace the one named")
        .arg(&Save::template_, positional("template").value_name("TEMPLATE").help(
                                   "The template to replace; omitted, a new template is recorded"))
        .arg(&Save::file, file_option("The JSON file holding the template"))
        .runs<run_dns_template_save>();
    choice.add<Delete>("delete")
        .about("Delete one recorded template")
        .arg(&Delete::template_, template_positional("The template to delete"))
        .runs<run_dns_template_delete>();
    // The source zone is positional while the new template's name is a required option, so the two
    // can't be confused by position. The description may be left out.
    choice.add<FromZone>("from-zone")
        .about("Copy a zone's record sets into a new template")
        .arg(&FromZone::uuid, uuid_positional("The domain whose zone is copied"))
        .arg(&FromZone::name, option("name", "name")
                                  .value_name("NAME")
                                  .required()
                                  .help("The name to record the template under"))
        .arg(&FromZone::description, option("description", "description")
                                         .value_name("TEXT")
                                         .help("What the template is for"))
        .runs<run_dns_template_from_zone>();
}

void declare_record(Group choice) {
    using namespace dns::record;
    choice.add<Set>("set")
        .about("Replace one record set with the values in a JSON file")
        .arg(&Set::uuid, uuid_positional(kZoneOf))
        .arg(&Set::file, file_option("The JSON file holding the one record set"))
        .runs<run_dns_record_set>();
    // A set is identified by name and type together, so both are required: `--name www --type A`
    // selects the A set at www and not another type there. The id is record_type although the flag
    // is `--type`, so code that refers to the argument by id must use the former.
    choice.add<Remove>("remove")
        .about("Remove one record set by its relative name and type")
        .arg(&Remove::uuid, uuid_positional(kZoneOf))
        .arg(&Remove::name, option("name", "name")
                                .value_name("NAME")
                                .required()
                                .help("The set's name, relative to the zone; \"@\" is the apex"))
        .arg(&Remove::record_type, option("record_type", "type")
                                       .value_name("TYPE")
                                       .required()
                                       .help("The set's record type"))
        .runs<run_dns_record_remove>();
}

void declare_imports(Group choice) {
    using namespace dns::imports;
    choice.add<Preview>("preview")
        .about("Classify the record sets in the file against the served zone, writing nothing")
        .arg(&Preview::uuid, uuid_positional(kZoneOf))
        .arg(&Preview::file, file_option(kZoneFileHelp))
        .runs<run_dns_import_preview>();
    // Takes the file again, with the same uuid and path arguments as preview, so the handler gets
    // the content from the command line and not from a preview run earlier.
    choice.add<Apply>("apply")
        .about("Record the reviewed sets and queue the apply pass")
        .arg(&Apply::uuid, uuid_positional(kZoneOf))
        .arg(&Apply::file, file_option(kZoneFileHelp))
        .runs<run_dns_import_apply>();
}

}  // namespace

void declare_dns(Command& top) {
    Declare<Dns> command(top);
    using namespace dns;
    // Required applies to `dns` itself, which has no handler; the groups added below have none
    // either.
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Zone>("zone")
        .about("The managed zone and the record sets it publishes")
        .arg(&Zone::uuid, uuid_positional(kZoneOf))
        .runs<run_dns_zone>();
    choice.add<Export>("export")
        .about("The zone as a standard zone file")
        .arg(&Export::uuid, uuid_positional(kZoneOf))
        .runs<run_dns_export>();
    choice.add<Enable>("enable")
        .about("Take the name's zone over into managed DNS")
        .arg(&Enable::uuid, uuid_positional("The domain whose zone to publish"))
        .runs<run_dns_enable>();

    // add_group is used where the word has no record and no runs() call, so its about text is set
    // directly on the underlying command. A word that should also work alone would need add with a
    // record type and a handler.
    auto templates = choice.add_group("template");
    templates.command().about = "Recorded record-set patterns";
    declare_templates(templates);

    auto record = choice.add_group("record");
    record.command().about = "Replace one record set with the values in a file";
    declare_record(record);

    // The mode comes before the domain: `dns dnssec signed <UUID>`.
    choice.add<Dnssec>("dnssec")
        .about("Change the zone's signing mode")
        .arg(&Dnssec::mode, positional("mode")
                                .value_name("MODE")
                                .kind(word_list_kind({"signed", "unsigned"}))
                                .required()
                                .help("The signing mode the zone should have"))
        .arg(&Dnssec::uuid, uuid_positional(kZoneOf))
        .runs<run_dns_dnssec>();
    // The uuid is the sole argument and no confirmation flag is declared, so any further check
    // before managed data is dropped has to happen in run_dns_handover.
    choice.add<Handover>("handover")
        .about("Hand the zone back, dropping everything managed here")
        .arg(&Handover::uuid, uuid_positional("The domain whose zone to hand back"))
        .runs<run_dns_handover>();

    auto imports = choice.add_group("import");
    imports.command().about = "Review an import file, or apply the review it produced";
    declare_imports(imports);
}

// A namespace-scope const has internal linkage by default. The extern declaration in the header
// makes this row visible to other sources, so the header must stay included above it.
const TopLevelCommand kDnsCommand{"dns", "A managed name's zone",
                                   SubcommandRule::Required, true, true, declare_dns};

}  // namespace harbrix::cli
