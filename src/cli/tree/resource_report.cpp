/*
 * Declares the arguments of the `resource-report` subcommands and ties each subcommand to its
 * handler; nothing is measured or fetched while this runs. The three subcommands that read one
 * report embed the same ResourceReportArgs record and fill it through one shared function, so
 * their uuid, window and output options cannot drift apart. The constant at the end carries
 * declare_resource_report as a function pointer, which the root calls when it wants these
 * subcommands in the tree.
 */
#include "cli/tree/resource_report.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/resource_report/resource_report.hpp"

namespace harbrix::cli {

// Passed to include() by each record that embeds these arguments, so a change here reaches all
// three subcommands. Only the uuid is required. The range is held to its three words while
// parsing, but the end time is taken as plain text.
void define_resource_report_args(Declare<ResourceReportArgs>& command) {
    command
        .arg(&ResourceReportArgs::uuid, positional("uuid").value_name("UUID").required().help(
                                            "UUID of the environment or cluster"))
        .arg(&ResourceReportArgs::range, option("range", "range")
                                             .value_name("RANGE")
                                             .kind(word_list_kind({"24h", "7d", "30d"}))
                                             .help("Report window (default 24h)"))
        .arg(&ResourceReportArgs::end,
             option("end", "end")
                 .value_name("END")
                 .help("End of the report window as a recent ISO timestamp"))
        .arg(&ResourceReportArgs::out,
             option("out", "out").value_name("FILE").help("Save the CSV to a new private file"));
}

void declare_resource_report(Command& top) {
    Declare<ResourceReport> command(top);
    using namespace resource_report;
    auto choice = command.subcommands(SubcommandRule::Required);
    choice.add<Environment>("environment")
        .include<ResourceReportArgs>(&Environment::report, define_resource_report_args,
                                     "ResourceReportArgs")
        .about("Read an environment's measurements in the selected company")
        .runs<run_resource_report_environment>();
    // The operator reads take no company.
    choice.add<Clusters>("clusters")
        .about("List clusters visible to the operator")
        .reads_company(false)
        .runs<run_resource_report_clusters>();
    // For `cluster U --range 7d --page 2`, U and 7d land in the embedded report while 2 goes to
    // Cluster's own page field. `--page 1001` fails in the parser, whereas `--per-page 7` gets
    // past it.
    auto cluster = choice.add<Cluster>("cluster");
    cluster.reads_company(false);
    // The record embeds another, so its own group lists no members.
    cluster
        .include<ResourceReportArgs>(&Cluster::report, define_resource_report_args,
                                     "ResourceReportArgs")
        .arg(&Cluster::group, option("group", "group")
                                  .value_name("GROUP")
                                  .help("Expand the named group from the cluster report"))
        .arg(&Cluster::page, option("page", "page")
                                 .value_name("PAGE")
                                 .kind(signed_integer_kind(1, 1000))
                                 .help("Results page (1\u20131000)"))
        .arg(&Cluster::per_page, option("per_page", "per-page")
                                     .value_name("PER_PAGE")
                                     .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                     .help("Number of rows on the page (10, 25 or 50)"))
        .about("Read a cluster's company and platform resource usage (operator)")
        .runs<run_resource_report_cluster>();
    // Takes the same arguments as `environment` but runs another handler. Unlike the two cluster
    // reads it leaves reads_company alone, because its environment belongs to the selected
    // company.
    choice.add<OperatorEnvironment>("operator-environment")
        .include<ResourceReportArgs>(&OperatorEnvironment::report, define_resource_report_args,
                                     "ResourceReportArgs")
        .about("Read the selected company's environment through the audited operator endpoint")
        .runs<run_resource_report_operator_environment>();
}

// The extern declaration in the header gives this const external linkage, which the root's table
// needs to take its address.
const TopLevelCommand kResourceReportCommand{"resource-report", "Read measured resource usage or save its CSV export",
                                   SubcommandRule::Required, true, true, declare_resource_report};

}  // namespace harbrix::cli
