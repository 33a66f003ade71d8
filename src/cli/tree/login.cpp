/*
 * Declares `harbrix login`, binding its options to Login and its action to run_login, and wraps it
 * in a top-level record.
 */
#include "cli/tree/login.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/session/login.hpp"

namespace harbrix::cli {

void declare_login(Command& top) {
    Declare<Login> command(top);
    command.runs<run_login>();
    // The client id can come from the option or from HARBRIX_CLIENT_ID. It is not required, so
    // with neither set the optional field stays empty and sign-in goes on to the handler without
    // one.
    command
        .arg(&Login::client_id,
             option("client_id", "client-id")
                 .value_name("ID")
                 .env("HARBRIX_CLIENT_ID")
                 .help(
                     "The first-party OAuth client to sign in with. Known installations need none"))
        .arg(
            &Login::no_browser,
            flag("no_browser", "no-browser").help("Print the URL without trying to open a browser"))
        .after_help(
            "Sign in through your browser and remember a company for this profile.\n"
            "Replace example-company with your company's slug.\n"
            "\n"
            "    harbrix login --company example-company\n"
            "    harbrix status");
}

const TopLevelCommand kLoginCommand{"login", "Sign in and store a credential for this profile",
                                   SubcommandRule::None, true, false, declare_login};

}  // namespace harbrix::cli
