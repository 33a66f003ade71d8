/*
 * Declares the `site-user` subcommands: a list of the company's site users, and three that act on
 * one user named by uuid. Each fills its own record type and runs its own handler.
 */
#include "cli/tree/site_user.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/site_user/site_user.hpp"

namespace harbrix::cli {
namespace {

// Shared so that the argument is spelled alike and required wherever one user is named; only the
// help differs. The uuid's format is not checked here.
Arg site_user_uuid(const char* help) {
    return positional("uuid").value_name("UUID").required().help(help);
}

}  // namespace

void declare_site_user(Command& top) {
    Declare<SiteUser> command(top);
    using namespace site_user;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<List>("list").about("Every site user the company holds").runs<run_site_user_list>();
    choice.add<Show>("show")
        .about("One site user, with the environments they reach")
        .arg(&Show::uuid, site_user_uuid("The site user to report"))
        .runs<run_site_user_show>();
    // Disable and enable are a reversible pair; no subcommand here deletes a user.
    choice.add<Disable>("disable")
        .about("Stop the account signing in. It stays, and can be enabled again")
        .arg(&Disable::uuid, site_user_uuid("The site user to disable"))
        .runs<run_site_user_disable>();
    choice.add<Enable>("enable")
        .about("Let the account sign in again")
        .arg(&Enable::uuid, site_user_uuid("The site user to enable"))
        .runs<run_site_user_enable>();
}

const TopLevelCommand kSiteUserCommand{"site-user", "The people the company has given site access to",
                                   SubcommandRule::Required, true, true, declare_site_user};

}  // namespace harbrix::cli
