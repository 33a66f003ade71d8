/*
 * Builds the `environment` command by passing one Command through nine family functions in turn,
 * each adding its own subcommands to it. kEnvironmentCommand then ties that builder to the
 * command's name, about text and settings, holding declare_environment as a function pointer so
 * the tree can be built from the table entry.
 */
#include "cli/tree/environment.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "cli/tree/environment_configuration.hpp"
#include "cli/tree/environment_databases.hpp"
#include "cli/tree/environment_domains.hpp"
#include "cli/tree/environment_exports.hpp"
#include "cli/tree/environment_lifecycle.hpp"
#include "cli/tree/environment_runtime.hpp"
#include "cli/tree/environment_services.hpp"
#include "cli/tree/environment_site.hpp"
#include "cli/tree/environment_site_insights.hpp"

namespace harbrix::cli {

void declare_environment(Command& top) {
    Declare<Environment> command(top);
    // Each family appends its subcommands, so this order is the order of the help.
    declare_environment_runtime(top);
    declare_environment_exports(top);
    declare_environment_site(top);
    declare_environment_site_insights(top);
    declare_environment_databases(top);
    declare_environment_domains(top);
    declare_environment_services(top);
    declare_environment_configuration(top);
    declare_environment_lifecycle(top);
}

// Adjacent string literals join into one about text, so the space that ends the first literal is
// what separates "uuids," from "with".
const TopLevelCommand kEnvironmentCommand{"environment", "One environment. List a company's environments, with their uuids, " "with `harbrix environments`",
                                   SubcommandRule::Required, true, true, declare_environment};

}  // namespace harbrix::cli
