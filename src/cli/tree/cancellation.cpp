#include "cli/tree/cancellation.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/cancellation/cancellation.hpp"

namespace harbrix::cli {
namespace {

Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

Arg cancellation_positional(const char* help) {
    return positional("cancellation").value_name("CANCELLATION").required().help(help);
}

// A cancellation's generations start at 1.
Arg generation_option(const char* help) {
    return option("generation", "generation")
        .value_name("N")
        .kind(signed_integer_kind(1, std::nullopt))
        .required()
        .help(help);
}

// delete-now and purge take the same three arguments with the same texts.
template <typename R>
Declare<R>& declare_escalation(Declare<R>& command) {
    return command.arg(&R::environment, environment_positional("The environment to delete"))
        .arg(&R::cancellation, cancellation_positional("The cancellation being escalated"))
        .arg(&R::generation,
             generation_option(
                 "The environment's current generation, which the review was rendered against"));
}

}  // namespace

void declare_cancellation(Command& top) {
    Declare<Cancellation> command(top);
    using namespace cancellation;
    auto choice = command.subcommands(SubcommandRule::Required);

    choice.add<Show>("show")
        .about("The recorded cancellation and the review of what cancelling would affect")
        .arg(&Show::environment,
             environment_positional("The environment whose cancellation to show"))
        .runs<run_cancellation_show>();

    choice.add<Request>("request")
        .about("Ask to cancel, with the customer's own statement of when service ends")
        .arg(&Request::environment, environment_positional("The environment to cancel"))
        .arg(&Request::reason, option("reason", "reason")
                                   .value_name("TEXT")
                                   .required()
                                   .help("Why the cancellation was asked for"))
        .arg(&Request::timing,
             option("timing", "timing")
                 .value_name("TIMING")
                 .kind(word_list_kind({"at-service-end", "now"}))
                 .required()
                 .help("When the environment is deleted: at the agreed service end, or now"))
        .arg(&Request::effective_at,
             option("effective_at", "effective-at")
                 .value_name("ISO")
                 .help("The date service should end; required for `at-service-end`, refused for "
                       "`now`"))
        .arg(&Request::generation,
             generation_option(
                 "The environment's current generation, which the request is given against"))
        .runs<run_cancellation_request>();

    choice.add<Withdraw>("withdraw")
        .about("Close the request while it can still be withdrawn")
        .arg(&Withdraw::environment,
             environment_positional("The environment the cancellation belongs to"))
        .arg(&Withdraw::cancellation, cancellation_positional("The cancellation to withdraw"))
        .runs<run_cancellation_withdraw>();

    declare_escalation(
        choice.add<DeleteNow>("delete-now")
            .about(
                "End service and confirm deletion of the reviewed scope now, keeping the backups"))
        .runs<run_cancellation_delete_now>();
    declare_escalation(
        choice.add<Purge>("purge")
            .about("End service and destroy the environment and its retained backups now"))
        .runs<run_cancellation_purge>();

    choice.add<Reconfirm>("reconfirm")
        .about("Replace the approved deletion scope with the scope as it now stands")
        .arg(&Reconfirm::environment,
             environment_positional("The environment whose approved scope is being re-confirmed"))
        .arg(&Reconfirm::cancellation,
             cancellation_positional("The cancellation whose approval is stale"))
        .arg(&Reconfirm::generation, generation_option("The environment's current generation"))
        .arg(&Reconfirm::digest,
             option("digest", "digest")
                 .value_name("DIGEST")
                 .required()
                 .help("The review's own `inventoryDigest`, which witnesses the scope"))
        .runs<run_cancellation_reconfirm>();
}

const TopLevelCommand kCancellationCommand{"cancellation", "The cancellation state of one environment",
                                   SubcommandRule::Required, true, true, declare_cancellation};

}  // namespace harbrix::cli
