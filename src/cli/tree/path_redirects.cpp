/*
 * Declares `harbrix path-redirects` with its three subcommands: show reads the saved rules,
 * preview tests a draft and apply replaces the rules. Each has its own record, and the two that
 * take a draft pass on its path without opening it.
 */
#include "cli/tree/path_redirects.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/path_redirects/path_redirects.hpp"

namespace harbrix::cli {

void declare_path_redirects(Command& top) {
    Declare<PathRedirects> command(top);
    using namespace path_redirects;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Show>("show")
        .about("Show saved rules, the revision and routing status")
        .runs<run_path_redirects_show>();

    // The URL to test sits inside the JSON document, next to the rules, so there is no option for
    // it.
    choice.add<Preview>("preview")
        .about("Test a URL against a draft without changing the saved rules")
        .arg(&Preview::file, option("file", "file")
                                 .value_name("FILE")
                                 .required()
                                 .help("JSON document with a URL and ordered rules"))
        .runs<run_path_redirects_preview>();

    // The document also carries the saved revision, which show reports, so the usual order is
    // show, edit the draft, preview, then apply. The rules are replaced as a whole: a rule left
    // out of the draft is not kept.
    choice.add<Apply>("apply")
        .about("Replace the company rules with a reviewed draft")
        .arg(&Apply::file, option("file", "file")
                               .value_name("FILE")
                               .required()
                               .help("JSON document with the saved revision and ordered rules"))
        .runs<run_path_redirects_apply>();
}

const TopLevelCommand kPathRedirectsCommand{"path-redirects", "Manage ordered path redirects across the company",
                                   SubcommandRule::Required, true, true, declare_path_redirects};

}  // namespace harbrix::cli
