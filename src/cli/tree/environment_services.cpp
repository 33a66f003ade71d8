/*
 * Declares the `harbrix environment` subcommands that review, add, run, lock and retire services,
 * together with the nested `tuning`, `tools` and `mode` groups. Small factories build the
 * arguments that recur, so that the same flag has the same spelling and limits wherever it
 * appears. Parsed values land in one record per subcommand, which then goes to the handler named
 * by `runs`. Choices from a fixed set and whole numbers are restricted by a value kind at this
 * level, while names, digests and service types pass through as plain text. Adding and retiring
 * each have a read-only companion meant to be consulted before the write.
 */
#include "cli/tree/environment_services.hpp"

#include "cli/declare.hpp"
#include "commands/environment/mode_relay.hpp"
#include "commands/environment/tools_tuning.hpp"
#include "commands/environment/reviews.hpp"
#include "commands/environment/service_writes.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// Shared by the leaves that act on a service already present. The two that add a service word
// their own help, because there the service is not yet in the environment.
constexpr const char* kRunsIn = "The environment the service runs in";

// Has no default help text, so each subcommand must say what it does with the environment.
Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// Every service subcommand starts with the environment and the service type.
template <typename R>
Declare<R> add_service(Group& choice, const char* name, const char* about,
                       const char* environment_help) {
    // `R` must have `environment` and `service_type` members, or the template does not compile.
    // Both are bound before the caller adds anything, which keeps them first on the command line.
    auto leaf = choice.add<R>(name);
    leaf.about(about)
        .arg(&R::environment, environment_positional(environment_help))
        .arg(&R::service_type, positional("service_type")
                                   .value_name("TYPE")
                                   .required()
                                   .help("The API's own slug for the service type"));
    // Handed back unfinished, so the caller can chain its own arguments and must close the chain
    // with `runs`. A service with no further arguments, such as `service-retirement`, goes
    // straight to `runs`.
    return leaf;
}

// The lower bound is 1 with no upper one, so 1 and 50 pass and 0 does not. The option is not
// required: when left out, the record's optional stays empty, which is distinct from any number
// typed.
Arg replicas_option(const char* help) {
    return option("replicas", "replicas")
        .value_name("N")
        .kind(open_ended_integer_kind(1))
        .help(help);
}

// Uses one word as both id and flag, which suits single words such as `running` or `locked`; a
// name with a hyphen needs `option` itself. Being required matters because the records start at
// `Off`: without it, a forgotten flag would read as a request to stop or unlock.
Arg switch_option(const char* id, const char* help) {
    return option(id, id).value_name("on|off").kind(on_off_kind()).required().help(help);
}

void declare_tuning(Group choice) {
    using namespace tuning;
    Group group = choice.add_group("tuning");
    group.command().about =
        "The engine tuning the platform would apply, and restoring a generation's recorded set";
    // The long text explains why a command sent as a POST needs no confirmation: it records
    // nothing. Keep that statement in step with the handler if preview ever starts to write.
    group.add<Preview>("preview")
        .about("What the platform would set on this environment's engines right now")
        .long_about(
            "What the platform would set on this environment's engines right now.\n"
            "\n"
            "A POST that answers a question and records nothing, so it needs no `--confirm`.")
        .arg(&Preview::environment,
             environment_positional("The environment whose tuning to preview"))
        .runs<run_tuning_preview>();
    // The record's generation starts at 0, which lies below the minimum of 1. Since the option is
    // also required, that 0 cannot reach the handler as if the user had chosen it.
    group.add<Restore>("restore")
        .about("Restore the recorded tuning for a generation")
        .arg(&Restore::environment,
             environment_positional("The environment whose tuning to restore"))
        .arg(&Restore::generation, option("generation", "generation")
                                       .value_name("GENERATION")
                                       .kind(open_ended_integer_kind(1))
                                       .required()
                                       .help("The generation whose recorded tuning is restored"))
        .runs<run_tuning_restore>();
}

void declare_tools(Group choice) {
    using namespace tools;
    Group group = choice.add_group("tools");
    group.command().about = "The tools this environment offers";
    // Builds a fresh argument on each call, so `verify` and `select` describe the tool key
    // identically while binding it to different records.
    auto tool_positional = [] {
        return positional("tool").value_name("TOOL").required().help(
            "The API's own key for the tool");
    };
    group.add<Verify>("verify")
        .about("What one tool reports about itself, as the platform observes it")
        .arg(&Verify::environment, environment_positional("The environment the tool belongs to"))
        .arg(&Verify::tool, tool_positional())
        .runs<run_tools_verify>();
    group.add<Select>("select")
        .about("Turn one tool on or off for this environment")
        .arg(&Select::environment, environment_positional("The environment the tool belongs to"))
        .arg(&Select::tool, tool_positional())
        .arg(&Select::enabled,
             switch_option("enabled",
                           "Whether the tool is offered: `on` enables it, `off` disables it"))
        .runs<run_tools_select>();
}

void declare_mode(Group choice) {
    using namespace mode;
    Group group = choice.add_group("mode");
    group.command().about =
        "Make a tested environment live, or return a live one to test protection";
    // The target mode is kept as a string, but the word list admits only `live` and `test`.
    // Sharing the lambda means that a mode accepted by `review` is accepted by `set` as well.
    auto to_option = [](const char* help) {
        return option("to", "to")
            .value_name("live|test")
            .kind(word_list_kind({"live", "test"}))
            .required()
            .help(help);
    };
    group.add<Review>("review")
        .about("What changing the mode changes, and whether it may be confirmed now")
        .arg(&Review::environment, environment_positional("The environment to review"))
        .arg(&Review::to, to_option("The mode to review a change to"))
        .runs<run_mode_review>();
    // The handover is optional here because it applies only to going live. This declaration cannot
    // make one option depend on another's value, so `--to live` without it parses and is then
    // refused by the handler.
    group.add<Set>("set")
        .about("Record the change against the generation the review reads. Needs `--confirm`")
        .arg(&Set::environment, environment_positional("The environment to change"))
        .arg(&Set::to, to_option("The mode to change to"))
        .arg(&Set::data_handover,
             option("data_handover", "data-handover")
                 .value_name("HANDOVER")
                 .kind(word_list_kind({"test_copy_is_current", "refreshed_from_source"}))
                 .help("Going live only: how the tested copy relates to the original site"))
        .runs<run_mode_set>();
}

}  // namespace

void declare_environment_services(Command& top) {
    Group choice(top);
    // Name and replica count may both be left out, since this only previews a cost. In
    // `service-add` the name becomes required, because there the service keeps it.
    add_service<ServiceAddReview>(choice, "service-add-review",
                                  "What adding one service would cost, before it is added",
                                  "The environment the service would go into")
        .arg(&ServiceAddReview::name, option("name", "name")
                                          .value_name("NAME")
                                          .help("The name the service would take"))
        .arg(&ServiceAddReview::replicas,
             replicas_option("How many replicas it would run. The replica count to preview. At "
                             "least 1, as the API's own `min:1` requires"))
        .runs<run_service_add_review>();
    add_service<ServiceRetirement>(choice, "service-retirement",
                                   "What retiring one service would remove and keep", kRunsIn)
        .runs<run_service_retirement>();
    // No default is declared for the replica count. The handler turns an absent value into one, so
    // a change to that default belongs there, along with the help text here.
    add_service<ServiceAdd>(choice, "service-add",
                            "Add one service with the name and replica count it keeps",
                            "The environment the service goes into")
        .arg(&ServiceAdd::name, option("name", "name")
                                    .value_name("NAME")
                                    .required()
                                    .help("The name the service takes"))
        .arg(&ServiceAdd::replicas, replicas_option("How many replicas it runs; one when omitted"))
        .runs<run_service_add>();
    add_service<ServiceRuntime>(choice, "service-runtime",
                                "Stop or start one shared service, keeping its data either way",
                                kRunsIn)
        .arg(&ServiceRuntime::running,
             switch_option("running",
                           "Whether the service runs: `on` records running, `off` records a "
                           "desired stop"))
        .runs<run_service_runtime>();
    // The lock works in both directions through a single flag: `on` arms it and `off` clears it.
    // There is no toggle, so repeating a command asks for the same state again.
    add_service<ServiceProtect>(
        choice, "service-protect",
        "Lock one service so no removal path may delete it, or clear that lock again", kRunsIn)
        .arg(&ServiceProtect::locked,
             switch_option("locked",
                           "Whether the service is locked against deletion: `on` arms the lock, "
                           "`off` clears it"))
        .runs<run_service_protect>();
    // The digest is required because it ties the request to one particular review, so a review has
    // to come first. Confirmation and data disposition are optional at this level: a review may
    // ask for the name to be typed back, and the decision about data has to be explicit, so
    // neither is filled in with a default.
    add_service<ServiceRetire>(
        choice, "service-retire",
        "Request one service's retirement, against the review it was made against", kRunsIn)
        .arg(&ServiceRetire::digest,
             option("digest", "digest")
                 .value_name("DIGEST")
                 .required()
                 .help("The review digest that binds this request to what was reviewed"))
        .arg(&ServiceRetire::confirmation,
             option("confirmation", "confirmation")
                 .value_name("SERVICE_NAME")
                 .help("The service name the retirement review asks you to type back"))
        .arg(&ServiceRetire::data_disposition,
             option("data_disposition", "data-disposition")
                 .value_name("copy-taken|accepted-loss")
                 .kind(data_disposition_kind())
                 .help("What you explicitly decided about the service's data"))
        .runs<run_service_retire>();
    // The helpers take the group by value and nest their own group inside it, giving paths such as
    // `environment mode set`.
    declare_tuning(choice);
    declare_tools(choice);
    declare_mode(choice);
}

}  // namespace harbrix::cli
