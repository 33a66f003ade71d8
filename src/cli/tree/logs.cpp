/*
 * Declares `harbrix logs` and its four subcommands, each with its own record and handler.
 * environment, dns and mail read retained history, so they embed the shared window arguments
 * through include_window_args; live reads current output and has a plain line limit instead. Each
 * takes its subject as a single required positional.
 */
#include "cli/tree/logs.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/logs/logs.hpp"

namespace harbrix::cli {
namespace {

// Shares the id uuid with subject_uuid and differs in the label shown in help; the text is not
// checked as a UUID by either helper.
Arg environment_uuid(const char* help) {
    return positional("uuid").value_name("ENVIRONMENT_UUID").required().help(help);
}

Arg subject_uuid(const char* help) {
    return positional("uuid").value_name("UUID").required().help(help);
}

// The history reads list their own arguments in no group: the window's group lists the options
// they embed.
template <typename R>
Declare<R> add_history_read(Group& choice, const char* name) {
    return choice.add<R>(name);
}

}  // namespace

void declare_logs(Command& top) {
    Declare<Logs> command(top);
    using namespace logs;
    auto choice = command.subcommands(SubcommandRule::Required);

    // Kept in a variable because include_window_args takes the builder as an argument, which
    // breaks the chain of calls in two. dns and mail follow the same pattern.
    auto environment = add_history_read<Environment>(choice, "environment");
    environment.about("History for one environment")
        .arg(&Environment::uuid, environment_uuid("The environment whose history to read"));
    include_window_args(environment, &Environment::window);
    environment.arg(&Environment::application, option("application", "application")
                                                   .value_name("APPLICATION_UUID")
                                                   .help("Only this application's lines"));
    environment.runs<run_logs_environment>();

    // The limit accepts 1 to 200, so 0 and 201 are refused while parsing. It counts lines per
    // container: with three containers and --limit 50, up to 150 lines can come back.
    choice.add<Live>("live")
        .about("The environment's current container output, as the platform reads it now")
        .arg(&Live::uuid, environment_uuid("The environment whose live output to read"))
        .arg(&Live::application, option("application", "application")
                                     .value_name("APPLICATION_UUID")
                                     .help("Only this application's containers"))
        .arg(&Live::limit,
             option("limit", "limit")
                 .value_name("N")
                 .kind(small_unsigned_integer_kind(1, 200))
                 .help("Only each container's newest N lines; the platform reads 200 at most"))
        .runs<run_logs_live>();

    auto dns = add_history_read<Dns>(choice, "dns");
    dns.about("History for one managed name's zone")
        .arg(&Dns::uuid, subject_uuid("The domain whose zone history to read"));
    include_window_args(dns, &Dns::window);
    dns.runs<run_logs_dns>();

    auto mail = add_history_read<Mail>(choice, "mail");
    mail.about("History for one email name")
        .arg(&Mail::uuid, subject_uuid("The email name whose history to read"));
    include_window_args(mail, &Mail::window);
    mail.runs<run_logs_mail>();
}

const TopLevelCommand kLogsCommand{"logs", "The operational log history for one subject",
                                   SubcommandRule::Required, true, true, declare_logs};

}  // namespace harbrix::cli
