/*
 * Declares the `harbrix environment` subcommands for who may enter a site, its HTTP and object
 * caches, its credentials and its mail relay. Reads and writes are mostly separate leaves, but the
 * credential commands combine both behind an action word that defaults to `status`. Three of those
 * share one record and one template, which takes the handler as a compile-time argument; the Redis
 * one is written out because it also needs a workload. As the tree is built only bindings and
 * limits are recorded, and the work itself lies in the handlers.
 */
#include "cli/tree/environment_site.hpp"

#include "cli/declare.hpp"
#include "commands/environment/credential_rotations.hpp"
#include "commands/environment/mode_relay.hpp"
#include "commands/environment/extra_reads.hpp"
#include "commands/environment/caches.hpp"
#include "commands/environment/site_access.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// Changes the declaration it is given and returns nothing, so the caller adds the about text and
// handler afterwards. With the action left out the command only reports status; a rotation has to
// be typed. Changing that default would make the bare command act on live credentials.
void define_credential_rotation_args(Declare<CredentialRotationArgs>& command) {
    command
        .arg(&CredentialRotationArgs::environment,
             positional("environment")
                 .value_name("ENVIRONMENT")
                 .required()
                 .help("The environment whose managed credentials are inspected or rotated"))
        .arg(&CredentialRotationArgs::action, positional("action")
                                                  .value_name("ACTION")
                                                  .kind(credential_rotation_action_kind())
                                                  .default_value("status"));
}

// Help may be omitted, as `redis-password` does; the other leaves that use this say which
// environment they mean.
Arg environment_positional(const char* help = "") {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// The handler is a template argument because `runs` takes it that way, not as a function pointer
// at run time. Its signature is fixed here, so a handler for another record type fails to compile
// instead of receiving the wrong arguments.
template <harbrix::Status (*Handler)(platform::Context&, const GlobalOptions&, const CredentialRotationArgs&)>
void add_rotation(Group& choice, const char* name, const char* about) {
    // Needs a name because `define_credential_rotation_args` takes a non-const reference, which
    // cannot bind to the temporary that `add` returns.
    auto rotation = choice.add<CredentialRotationArgs>(name);
    define_credential_rotation_args(rotation);
    rotation.about(about).runs<Handler>();
}

}  // namespace

// Expects the `environment` command itself. All leaves go directly under it, with no nested
// groups.
void declare_environment_site(Command& top) {
    Group choice(top);
    choice.add<SiteUsersArgs>("site-users")
        .about("The site users assigned on this environment")
        .arg(&SiteUsersArgs::environment,
             environment_positional("The environment whose site users to list"))
        .runs<run_environment_site_users>();
    choice.add<SiteAccess>("site-access")
        .about("Who is allowed into the environment")
        .arg(&SiteAccess::environment,
             environment_positional("The environment whose site access to report"))
        .runs<run_site_access>();
    // The sign-in rule must be stated on each call, while the audience may be left out to keep the
    // current one. Changing only the audience therefore still means repeating the sign-in value.
    choice.add<SiteAccessSetArgs>("site-access-set")
        .about("Set whether the environment's sites require sign-in, and the audience they trust")
        .arg(&SiteAccessSetArgs::environment,
             environment_positional("The environment whose sign-in rule changes"))
        .arg(&SiteAccessSetArgs::sign_in, option("sign_in", "sign-in")
                                              .value_name("on|off")
                                              .kind(on_off_kind())
                                              .required()
                                              .help("Whether sign-in is required: on or off"))
        .arg(&SiteAccessSetArgs::audience,
             option("audience", "audience")
                 .value_name("NAME")
                 .help("The identity audience the sites trust; the current one is kept when "
                       "omitted"))
        .runs<run_site_access_set>();
    // This leaf only turns the cache on; it has no switch for off. With no `--template` the
    // pattern is `application_headers`. The field ends in an underscore because `template` is a
    // C++ keyword.
    choice.add<CacheSetArgs>("cache-set")
        .about("Turn this environment's HTTP cache on for every application that can carry it")
        .arg(&CacheSetArgs::environment,
             environment_positional("The environment whose cache changes"))
        // The pattern words are the handler's to check; any text reaches it.
        .arg(&CacheSetArgs::template_,
             option("template", "template")
                 .value_name("NAME")
                 .default_value("application_headers")
                 .help("The starting pattern: wordpress, static_build or application_headers"))
        .runs<run_cache_set>();
    // The about text says which services are disturbed by a rotation. Here applications keep
    // serving, whereas `tool-credentials` closes sessions and restarts applications, so the
    // wording must follow the handler's behaviour.
    add_rotation<run_purge_tokens>(choice, "purge-tokens",
                 "Inspect or rotate all cache purge tokens while applications keep serving");
    add_rotation<run_backup_password>(choice, "backup-password",
                 "Read status, or start/resume file-backup repository password rotation");
    // Has its own record because an environment can't by itself say which Redis is meant. The
    // workload is required and comes before the action, so the action can still be dropped:
    // `redis-password shop cache` has the action `status`.
    choice.add<RedisCredentialRotationArgs>("redis-password")
        .about("Inspect or rotate a Redis password; Redis and managed applications restart")
        .arg(&RedisCredentialRotationArgs::environment, environment_positional())
        .arg(&RedisCredentialRotationArgs::workload,
             positional("workload").value_name("WORKLOAD").required())
        .arg(&RedisCredentialRotationArgs::action, positional("action")
                                                       .value_name("ACTION")
                                                       .kind(credential_rotation_action_kind())
                                                       .default_value("status"))
        .runs<run_redis_password>();
    add_rotation<run_tool_credentials>(choice, "tool-credentials",
                 "Rotate tool credentials; sessions close, SSH host keys change and applications "
                 "restart");
    choice.add<ObjectCacheArgs>("object-cache")
        .about(
            "This environment's recorded WordPress object-cache choice, whether it can serve it, "
            "and its rollout")
        .arg(&ObjectCacheArgs::environment,
             environment_positional("The environment whose object cache to report"))
        .runs<run_object_cache>();
    // The generation must be read from `environment show` first and is required, with a minimum of
    // 1. It states which state of the environment the user was looking at, so the write is made
    // against that state and not simply against the latest.
    choice.add<ObjectCacheSetArgs>("object-cache-set")
        .about("Turn this environment's WordPress object cache on or off")
        .arg(&ObjectCacheSetArgs::environment,
             environment_positional("The environment whose object cache changes"))
        .arg(&ObjectCacheSetArgs::enabled,
             option("enabled", "enabled")
                 .value_name("true|false")
                 .kind(on_off_kind())
                 .required()
                 .help("Whether the WordPress object cache is on: true or false"))
        .arg(&ObjectCacheSetArgs::generation,
             option("generation", "generation")
                 .value_name("N")
                 .kind(open_ended_integer_kind(1))
                 .required()
                 .help("The environment generation `environment show` prints, which the write is "
                       "made against"))
        .runs<run_object_cache_set>();
    // The recipient is required and has no default, so a test message is never sent to an address
    // the user did not type. No value kind is set, so the address format is not checked by this
    // declaration.
    choice.add<MailRelayTestArgs>("mail-relay-test")
        .about(
            "Send one test message through the site's mail relay and print every step, stopping "
            "where it fails")
        .arg(&MailRelayTestArgs::environment,
             environment_positional("The environment whose mail relay to test"))
        .arg(&MailRelayTestArgs::to,
             option("to", "to")
                 .value_name("ADDRESS")
                 .required()
                 .help("The address the one test message is sent to. Used for this test only and "
                       "never stored"))
        .runs<run_mail_relay_test>();
}

}  // namespace harbrix::cli
