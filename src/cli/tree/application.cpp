/*
 * Declares the whole `application` command line: each subcommand gets a name, help text, arguments
 * bound to the fields of its own record type, and a handler. Small helpers build the recurring
 * arguments, and add_pair starts the many subcommands that name an environment and one application
 * in it. declare_application passes a single Group through the family functions in turn, so their
 * call order is also the listing order. Rules between arguments, such as conflicts and
 * requirements, refer to argument ids with underscores, not to the long names with hyphens.
 */
#include "cli/tree/application.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/application/build_writes.hpp"
#include "commands/application/components.hpp"
#include "commands/application/deployment_reads.hpp"
#include "commands/application/health_reads.hpp"
#include "commands/application/htaccess_review.hpp"
#include "commands/application/imports.hpp"
#include "commands/application/list_show.hpp"
#include "commands/application/recovery_answers.hpp"
#include "commands/application/release_writes.hpp"
#include "commands/application/removal.hpp"
#include "commands/application/routes.hpp"
#include "commands/application/site_access.hpp"
#include "commands/application/site_users.hpp"
#include "commands/application/source_binding.hpp"
#include "commands/application/source_uploads.hpp"
#include "commands/application/ssh_sources.hpp"
#include "commands/application/updates.hpp"
#include "commands/application/writes.hpp"

namespace harbrix::cli {
namespace {

using namespace application;

constexpr const char* kRunsIn = "The environment the application runs in";
constexpr const char* kApplicationsEnvironment = "The application's environment";

// Yields the argument with the id "environment", which the site-user acts look up again through
// from_parent. Renaming the id here means renaming it there too.
Arg environment_positional(const char* help) {
    return positional("environment").value_name("ENVIRONMENT_UUID").required().help(help);
}

// Carries the id "uuid" although the help shows APPLICATION_UUID: the first is what from_parent in
// declare_site_user asks for, the second is only what a person reads. Required in every use, so a
// pair command cannot run without its application.
Arg application_positional(const char* help) {
    return positional("uuid").value_name("APPLICATION_UUID").required().help(help);
}

// Positionals are filled in the order they are declared, so one added to an add_pair chain comes
// third: `build-log` reads environment, application, build.
Arg text_positional(const char* id, const char* value_name, const char* help) {
    return positional(id).value_name(value_name).required().help(help);
}

Arg connection_positional() {
    return text_positional("connection", "CONNECTION", "The company's connection");
}

// Optional as built. A caller that needs the value chains .required(), and one with a fixed
// vocabulary chains .kind(...), as `--mode` and `--source-kind` do; without a kind, no check of
// the text is declared here.
Arg text_option(const char* id, const char* long_name, const char* value_name, const char* help) {
    return option(id, long_name).value_name(value_name).help(help);
}

// Optional by itself, which suits settings that may be left unmentioned; `site-access-set
// --sign-in` is the one use that chains .required().
Arg on_off_option(const char* id, const char* long_name, const char* help) {
    return option(id, long_name).value_name("on|off").kind(on_off_kind()).help(help);
}

// Whole numbers of at least `min`; a negative one is read as a value, so that it is refused
// with the accepted range rather than taken for an option.
Arg integer_option(const char* id, const char* long_name, const char* value_name,
                   std::int64_t min, const char* help) {
    // `min` is the caller's choice: the CPU and memory options of `create` pass 1, so
    // `--cpu-request 0` is refused, while the cache durations pass 0, so `--fresh 0` is accepted.
    // No upper bound is given.
    return option(id, long_name)
        .value_name(value_name)
        .kind(open_ended_integer_kind(min))
        .help(help);
}

// A typed `--timeout` needs `--wait`; its default does not. A negative one is refused as a value.
Arg timeout_option(const char* help) {
    // The requirement names the id "wait", so a command that takes this option must also declare a
    // flag with that id, as `build` and `recovery-confirm` do. Left out, the value is 1800
    // seconds, which is 30 minutes.
    return option("timeout", "timeout")
        .value_name("SECONDS")
        .kind(unsigned_integer_kind(std::nullopt, std::nullopt))
        .default_value("1800")
        .requires_arg("wait")
        .help(help);
}

// A subcommand that names an environment and one application of it, and nothing else.
template <typename R>
Declare<R> add_pair(Group& choice, const char* name, const char* about,
                    const char* environment_help, const char* application_help) {
    // R must have `environment` and `uuid` members, as both are bound here. The declaration is
    // returned so that callers can chain further arguments and the handler; the pair is already in
    // place by then, which keeps it first on the command line.
    auto leaf = choice.add<R>(name);
    leaf.about(about)
        .arg(&R::environment, environment_positional(environment_help))
        .arg(&R::uuid, application_positional(application_help));
    return leaf;
}

void declare_group_reads(Group& choice) {
    // The only argument is a file, with no environment or application, and needs_account(false)
    // marks the command as usable without an account.
    choice.add<MigrateHtaccess>("migrate-htaccess")
        .about("Review a document-root .htaccess file for migration to hosting.yaml")
        .needs_account(false)
        .arg(&MigrateHtaccess::file, positional("file").value_name("FILE").required())
        .runs<run_application_migrate_htaccess>();
    // The pair is written out by hand rather than through add_pair, so help shows ENVIRONMENT and
    // UUID here instead of the longer value names. The ids stay the same. The settings themselves
    // travel in the file named by `--file`, which is required.
    choice.add<ComponentSettings>("component-settings")
        .about("Replace one curated component's settings using its typed JSON request")
        .arg(&ComponentSettings::environment,
             positional("environment").value_name("ENVIRONMENT").required())
        .arg(&ComponentSettings::uuid, positional("uuid").value_name("UUID").required())
        .arg(&ComponentSettings::file, option("file", "file").value_name("FILE").required())
        .runs<run_application_component_settings>();
    // Names an environment and no application, so it starts from a plain add; add_pair would
    // demand a second positional.
    choice.add<List>("list")
        .about("Every application in the environment")
        .arg(&List::environment,
             environment_positional("The environment whose applications to list"))
        .runs<run_application_list>();
    add_pair<PublicKey>(choice, "public-key",
                        "The component's publishable anonymous key, never its service or signing "
                        "secrets",
                        kRunsIn, "The application whose anonymous key to read")
        .runs<run_application_public_key>();
    add_pair<Capacity>(choice, "capacity",
                       "Where the application sits against the limits it shares: its rung, the "
                       "reason for it, and the next step",
                       kRunsIn, "The application whose capacity to report")
        .runs<run_application_capacity>();
    add_pair<SpeedCheck>(choice, "speed-check",
                         "Three bounded HEAD timing, TLS and cache-header checks at the "
                         "application's platform ingress. Not a browser audit; no page bodies or "
                         "redirects are fetched",
                         kRunsIn, "The application whose generated address to check")
        .runs<run_application_speed_check>();
    add_pair<Show>(choice, "show", "One application, with the environment it belongs to",
                   kRunsIn, "The application to show")
        .runs<run_application_show>();
}

void declare_deployments(Group& choice) {
    add_pair<Deployment>(choice, "deployment",
                         "The application's deployment and its builds", kRunsIn,
                         "The application whose deployment to show")
        .runs<run_application_deployment>();
    add_pair<BuildLog>(choice, "build-log", "One build's log", kRunsIn,
                       "The application the build belongs to")
        .arg(&BuildLog::build, text_positional("build", "BUILD", "The build whose log to show"))
        .runs<run_application_build_log>();
    // First step of a restore. It takes no recovery argument, and neither does `recovery-confirm`,
    // which sends the reviewed restore on; status, retry and cancel do name a recovery.
    add_pair<RecoveryReview>(
        choice, "recovery-review",
        "What a restore would do, and every limit the platform measured before it", kRunsIn,
        "The application whose restore to review")
        .runs<run_application_recovery_review>();
    add_pair<RecoveryStatus>(choice, "recovery-status",
                             "Where one recovery has got to, and what it is still holding",
                             kRunsIn, "The application the recovery belongs to")
        .arg(&RecoveryStatus::recovery,
             text_positional("recovery", "RECOVERY", "The recovery to report on"))
        .runs<run_application_recovery_status>();
    // Each of the three source options names the other two as conflicts, so at most one gets
    // through. Typing none is allowed too, and the about text gives its meaning: the application's
    // recorded binding is used. A fourth source would need a conflict with each of these three,
    // and each of them with it.
    add_pair<ApplicationBuildArgs>(
        choice, "build",
        "Queue a build from one source choice or the application's recorded binding",
        kApplicationsEnvironment, "The application to build")
        .arg(&ApplicationBuildArgs::source,
             text_option("source", "source", "UUID", "A GitHub repository selection")
                 .conflicts_with("source_upload")
                 .conflicts_with("ssh_source"))
        .arg(&ApplicationBuildArgs::source_upload,
             text_option("source_upload", "source-upload", "UUID",
                         "A reviewed ZIP uploaded for this application")
                 .conflicts_with("source")
                 .conflicts_with("ssh_source"))
        .arg(&ApplicationBuildArgs::ssh_source,
             text_option("ssh_source", "ssh-source", "UUID",
                         "A company-owned Git-over-SSH connection")
                 .conflicts_with("source")
                 .conflicts_with("source_upload"))
        .arg(&ApplicationBuildArgs::idempotency_key,
             text_option("idempotency_key", "idempotency-key", "KEY",
                         "A key that makes a repeated request the same build rather than a "
                         "second one"))
        .arg(&ApplicationBuildArgs::wait,
             flag("wait", "wait")
                 .help("Follow the build, deploy the release it makes once it succeeds, and wait "
                       "until that release serves"))
        .arg(&ApplicationBuildArgs::timeout,
             timeout_option("How long --wait follows the build and its deploy, in seconds"))
        .runs<run_application_build>();
    add_pair<BuildRetry>(choice, "build-retry", "Run the same build again", kRunsIn,
                         "The application the build belongs to")
        .arg(&BuildRetry::build, text_positional("build", "BUILD", "The build to run again"))
        .runs<run_application_build_retry>();
    add_pair<BuildCancel>(choice, "build-cancel",
                          "Stop a build that is still running", kRunsIn,
                          "The application the build belongs to")
        .arg(&BuildCancel::build, text_positional("build", "BUILD", "The build to stop"))
        .runs<run_application_build_cancel>();
    // Exactly one of `--selection` and `--ssh-source` must be typed: required_unless refuses
    // neither, conflicts_with refuses both. `--source-kind` is an optional cross-check limited to
    // github or ssh, and its agreement with the reference is not tested by these rules. `--branch`
    // and `--tag` have no rule between them, so either, both or neither pass the parser.
    add_pair<SourceBindArgs>(
        choice, "source-bind",
        "Point the application at a GitHub selection or SSH source and branch or tag",
        kApplicationsEnvironment, "The application whose source to bind")
        .arg(&SourceBindArgs::selection,
             text_option("selection", "selection", "UUID",
                         "A GitHub repository selection the connection already offers")
                 .required_unless("ssh_source")
                 .conflicts_with("ssh_source"))
        .arg(&SourceBindArgs::ssh_source,
             text_option("ssh_source", "ssh-source", "UUID",
                         "A company-owned Git-over-SSH connection")
                 .required_unless("selection")
                 .conflicts_with("selection"))
        .arg(&SourceBindArgs::source_kind,
             text_option("source_kind", "source-kind", "SOURCE_KIND",
                         "Optional explicit source kind; must agree with the reference named")
                 .kind(word_list_kind({"github", "ssh"})))
        .arg(&SourceBindArgs::branch,
             text_option("branch", "branch", "NAME", "The branch to deploy from"))
        .arg(&SourceBindArgs::tag, text_option("tag", "tag", "NAME",
                                               "The tag to deploy from; naming one clears the "
                                               "branch"))
        .arg(&SourceBindArgs::auto_deploy,
             on_off_option("auto_deploy", "auto-deploy",
                           "Whether a push deploys automatically: on or off"))
        .runs<run_application_source_bind>();
    add_pair<SourceUnbind>(choice, "source-unbind",
                           "Stop deploying from a repository", kRunsIn,
                           "The application whose source binding to remove")
        .runs<run_application_source_unbind>();
    // Rebuilds the recorded source of a release and leaves serving alone; putting a release into
    // service is `deploy`, a little further down. Both take the release as third positional, so
    // the command name is the only thing that tells them apart.
    add_pair<Redeploy>(choice, "redeploy",
                       "Rebuild an earlier release forward as a candidate, without deploying it",
                       kRunsIn, "The application the release belongs to")
        .arg(&Redeploy::release, text_positional("release", "RELEASE",
                                                 "The release whose recorded source to rebuild"))
        .runs<run_application_redeploy>();
    add_pair<PrepareImage>(choice, "prepare-image",
                           "Prepare the image the application's configuration declares: import "
                           "and verify it. Deploys nothing",
                           kRunsIn, "The application whose declared image to prepare")
        .runs<run_application_prepare_image>();
    add_pair<Deploy>(choice, "deploy",
                     "Make an existing release the one the application runs", kRunsIn,
                     "The application to deploy the release to")
        .arg(&Deploy::release, text_positional("release", "RELEASE", "The release to deploy"))
        .runs<run_application_deploy>();
}

// Fills the record that `source-ssh-update` embeds. Nothing is required, so one detail can be
// edited alone. `--ref-kind` has no default here, unlike in `source-ssh-create`: a default of
// branch would come along with an edit that only changes the label.
void declare_ssh_source_update_args(Declare<SshSourceUpdateArgs>& args) {
    args.arg(&SshSourceUpdateArgs::name, text_option("name", "name", "NAME", "The new label"))
        .arg(&SshSourceUpdateArgs::reference,
             text_option("reference", "ref", "REFERENCE", "The branch or tag name"))
        .arg(&SshSourceUpdateArgs::ref_kind, option("ref_kind", "ref-kind")
                                                 .value_name("REF_KIND")
                                                 .kind(ref_kind_kind())
                                                 .help("The Git namespace: branch or tag"));
}

// Two kinds of source are declared here. Staged ZIP uploads belong to one application and use
// add_pair; Git-over-SSH sources belong to the company and so name at most a connection. Either
// kind is later handed to `build`, through `--source-upload` or `--ssh-source`.
void declare_sources(Group& choice) {
    // Staging is separate from building: the archive is uploaded and reviewed first, and a later
    // `build --source-upload` names it. `--file` is an option rather than a positional, but
    // required, so the call cannot go ahead without an archive.
    add_pair<SourceUpload>(choice, "source-upload",
                           "Stage a project ZIP for review. Does not build or deploy it",
                           kApplicationsEnvironment, "The application the archive belongs to")
        .arg(&SourceUpload::file,
             option("file", "file")
                 .value_name("PATH")
                 .required()
                 .help("A ZIP archive, streamed only when the write is confirmed"))
        .runs<run_application_source_upload>();
    add_pair<SourceUploads>(choice, "source-uploads",
                            "List this application's staged sources, reviews and expiry",
                            kApplicationsEnvironment, "The application whose uploads to list")
        .runs<run_application_source_uploads>();
    add_pair<SourceUploadShow>(choice, "source-upload-show",
                               "Read one staged source and its measured review",
                               kApplicationsEnvironment, "The application whose upload to read")
        .arg(&SourceUploadShow::upload, text_positional("upload", "UPLOAD", "The staged upload"))
        .runs<run_application_source_upload_show>();
    add_pair<SourceUploadDiscard>(
        choice, "source-upload-discard",
        "Discard a staged source; existing builds keep their own copy", kApplicationsEnvironment,
        "The application whose upload to discard")
        .arg(&SourceUploadDiscard::upload,
             text_positional("upload", "UPLOAD", "The staged upload"))
        .runs<run_application_source_upload_discard>();
    // From here on the commands leave out environment and application. The sources are the
    // company's, so a plain add is used, and where one existing source is meant,
    // connection_positional names it.
    choice.add<SourceSshList>("source-ssh-list")
        .about("List the company's Git-over-SSH sources and access state")
        .runs<run_application_source_ssh_list>();
    choice.add<SourceSshShow>("source-ssh-show")
        .about("Read a source, its public deploy key and server fingerprint")
        .arg(&SourceSshShow::connection, connection_positional())
        .runs<run_application_source_ssh_show>();
    // The first of an ordered series: create, install the public key on the Git server, confirm
    // the host key, then verify. With the default, `--ref v2` means a branch called v2; a tag
    // needs `--ref-kind tag` beside it.
    choice.add<SshSourceCreateArgs>("source-ssh-create")
        .about(
            "Create a connection; install its public key and confirm its host key before "
            "verifying access")
        .arg(&SshSourceCreateArgs::name,
             text_option("name", "name", "NAME", "The source's label").required())
        .arg(&SshSourceCreateArgs::repo,
             text_option("repo", "repo", "REPO",
                         "An SSH Git URL: git@host:owner/repo.git or "
                         "ssh://[user@]host[:port]/path")
                 .required())
        .arg(&SshSourceCreateArgs::reference,
             text_option("reference", "ref", "REFERENCE", "The branch or tag name, not a commit")
                 .required())
        .arg(&SshSourceCreateArgs::ref_kind,
             option("ref_kind", "ref-kind")
                 .value_name("REF_KIND")
                 .kind(ref_kind_kind())
                 .default_value("branch")
                 .help("The Git namespace the ref resolves in: branch or tag"))
        .runs<run_application_source_ssh_create>();
    // The connection positional and the embedded changes are separate: `connection` says which
    // source is edited, and the fields of SshSourceUpdateArgs say what becomes of it. The address
    // is not among them, so a different repository calls for a new source.
    auto update = choice.add<SourceSshUpdate>("source-ssh-update");
    update.about("Edit a label or ref. Repository addresses and keys are not editable")
        .arg(&SourceSshUpdate::connection, connection_positional())
        .include<SshSourceUpdateArgs>(&SourceSshUpdate::changes, declare_ssh_source_update_args,
                                      "SshSourceUpdateArgs")
        .runs<run_application_source_ssh_update>();
    // The fingerprint is required text, so running the command with the connection alone is
    // refused and cannot stand for agreement with the platform's own candidate.
    choice.add<SourceSshConfirmHostKey>("source-ssh-confirm-host-key")
        .about("Confirm the server fingerprint obtained independently from the Git server's owner")
        .arg(&SourceSshConfirmHostKey::connection, connection_positional())
        .arg(&SourceSshConfirmHostKey::fingerprint,
             text_option("fingerprint", "fingerprint", "SHA256",
                         "The out-of-band server fingerprint, not an acknowledgement of the "
                         "platform's candidate")
                 .required())
        .runs<run_application_source_ssh_confirm_host_key>();
    // Comes after the key is installed and the host key confirmed; it is also the step to repeat
    // after a key rotation, which clears the recorded result.
    choice.add<SourceSshVerify>("source-ssh-verify")
        .about("Fetch and discard to record whether the deploy key can read the repository")
        .arg(&SourceSshVerify::connection, connection_positional())
        .runs<run_application_source_ssh_verify>();
    choice.add<SourceSshRotateKey>("source-ssh-rotate-key")
        .about(
            "Replace the deploy key, clearing verification. Install the new key before verifying "
            "again")
        .arg(&SourceSshRotateKey::connection, connection_positional())
        .runs<run_application_source_ssh_rotate_key>();
    choice.add<SourceSshRevoke>("source-ssh-revoke")
        .about("Retire a source; nothing already serving is changed")
        .arg(&SourceSshRevoke::connection, connection_positional())
        .runs<run_application_source_ssh_revoke>();
}

void declare_create(Group& choice) {
    // Type, name and the two reservations are required; the caps, label, hostname and version line
    // are not, and their help texts say what applies when each is omitted. The numbers are checked
    // one by one against a minimum of 1, and no rule here compares a cap with its reservation:
    // `--cpu-request 500 --cpu-limit 250` passes the parser. The recipe names appear only as the
    // value name, so no kind limits the text.
    choice.add<Create>("create")
        .about("Create one application in the environment")
        .arg(&Create::environment,
             environment_positional("The environment the application goes into"))
        .arg(&Create::type,
             text_option("type", "type",
                         "wordpress|moodle|infisical|supabase-auth|supabase-rest|supabase-realtime",
                         "The recipe to run")
                 .required())
        .arg(&Create::name,
             text_option("name", "name", "NAME", "The name the application is known by")
                 .required())
        .arg(&Create::cpu_request,
             integer_option("cpu_request", "cpu-request", "MILLICORES", 1,
                            "The CPU the application reserves, in millicores")
                 .required())
        .arg(&Create::cpu_limit,
             integer_option("cpu_limit", "cpu-limit", "MILLICORES", 1,
                            "An optional cap on the CPU the application may use, in millicores; "
                            "omitted, it may use what the pool has free"))
        .arg(&Create::memory_request,
             integer_option("memory_request", "memory-request", "MIB", 1,
                            "The memory the application reserves, in MiB")
                 .required())
        .arg(&Create::memory_limit,
             integer_option("memory_limit", "memory-limit", "MIB", 1,
                            "An optional cap on the memory the application may use, in MiB; "
                            "omitted, it may use what the pool has free"))
        .arg(&Create::label,
             text_option("label", "label", "TEXT",
                         "The label to show; the application's own name is shown when omitted"))
        .arg(&Create::hostname,
             text_option("hostname", "hostname", "HOST",
                         "The hostname visitors should reach it at; the platform generates one "
                         "when omitted"))
        .arg(&Create::runtime_version,
             text_option("runtime_version", "runtime-version", "LINE",
                         "The version line to build and serve it on; omitted, it follows its "
                         "type's default"))
        .runs<run_application_create>();
}

void declare_writes(Group& choice) {
    declare_create(choice);
    // Two inputs are easily confused: `--label ""` is a value and means going back to the
    // application's own name, while leaving `--label` out gives no value at all. The option is not
    // required, so the second case passes the parser.
    add_pair<Update>(choice, "update",
                     "Rename the application's label. Its own name never changes", kRunsIn,
                     "The application to rename")
        .arg(&Update::label, text_option("label", "label", "TEXT",
                                         "The label to show; an empty value shows the "
                                         "application's own name again"))
        .runs<run_application_update>();
    add_pair<Remove>(choice, "remove",
                     "Request removal of the application and its runtime. Retained data is not "
                     "deleted",
                     kRunsIn, "The application to remove")
        .runs<run_application_remove>();
    // Three words are accepted and anything else is refused at parsing. `stop` records a stopped
    // application; `start` and `restart` are the help's other case, running with a fresh runtime
    // revision. The mode is required, so no change is recorded by default.
    add_pair<Runtime>(choice, "runtime",
                      "Record whether the application should be running", kRunsIn,
                      "The application whose runtime to record")
        .arg(&Runtime::mode, text_option("mode", "mode", "MODE",
                                         "What to record: stop, or running with a fresh runtime "
                                         "revision")
                                 .kind(word_list_kind({"stop", "start", "restart"}))
                                 .required())
        .runs<run_application_runtime>();
    add_pair<RuntimeVersion>(choice, "runtime-version",
                             "Move one application onto another version line of its own type",
                             kRunsIn, "The application to move")
        .arg(&RuntimeVersion::version,
             text_option("version", "version", "LINE",
                         "The line to move it onto, as `environment runtime-versions` reports it")
                 .required())
        .runs<run_application_runtime_version>();
    // The key names a schedule the application declares, and the three schedule commands take it
    // alike. Running one now does not replace its own runs; holding those back is
    // `schedule-suspend`, undone by `schedule-resume`.
    add_pair<ScheduleRun>(choice, "schedule-run",
                          "Run a declared schedule once, now, beside the schedule's own runs",
                          kRunsIn, "The application whose schedule to run")
        .arg(&ScheduleRun::key, text_positional("key", "KEY", "The declared schedule to run"))
        .runs<run_application_schedule_run>();
    add_pair<ScheduleSuspend>(choice, "schedule-suspend",
                              "Pause one declared schedule: it stops running, and stays recorded",
                              kRunsIn, "The application whose schedule to pause")
        .arg(&ScheduleSuspend::key,
             text_positional("key", "KEY", "The declared schedule to pause"))
        .runs<run_application_schedule_suspend>();
    add_pair<ScheduleResume>(choice, "schedule-resume",
                             "Restore one paused schedule", kRunsIn,
                             "The application whose schedule to restore")
        .arg(&ScheduleResume::key,
             text_positional("key", "KEY", "The declared schedule to restore"))
        .runs<run_application_schedule_resume>();
    // A route joins two applications, so add_pair with its single application does not fit. Both
    // ends are named options, which keeps the direction explicit: `--source` is where the path is
    // taken from, `--target` where its traffic goes. Two bare uuids in the wrong order would be
    // easy to miss.
    choice.add<RouteAdd>("route-add")
        .about("Route one path from an application to another")
        .arg(&RouteAdd::environment, environment_positional("The environment whose routes these are"))
        .arg(&RouteAdd::source, text_option("source", "source", "UUID",
                                            "The application the path is routed from")
                                    .required())
        .arg(&RouteAdd::target, text_option("target", "target", "UUID",
                                            "The application the path sends traffic to")
                                    .required())
        .arg(&RouteAdd::path, text_option("path", "path", "PATH", "The path to route").required())
        .arg(&RouteAdd::domain,
             text_option("domain", "domain", "UUID",
                         "The domain the route is published on; the environment's default when "
                         "omitted"))
        .arg(&RouteAdd::canonical,
             on_off_option("canonical", "canonical",
                           "Whether this route is the application's canonical address: on or off"))
        .runs<run_application_route_add>();
    choice.add<RouteRemove>("route-remove")
        .about("Remove one path route")
        .arg(&RouteRemove::environment,
             environment_positional("The environment whose routes these are"))
        .arg(&RouteRemove::route, text_positional("route", "ROUTE", "The route to remove"))
        .runs<run_application_route_remove>();
    // The route is a required option here but a positional in `route-remove`, so the two command
    // lines are not interchangeable. `route-add --canonical on` asks for the same standing while
    // the route is being made.
    add_pair<Canonical>(choice, "canonical",
                        "Make one route the application's canonical address", kRunsIn,
                        "The application the route belongs to")
        .arg(&Canonical::route,
             text_option("route", "route", "UUID", "The route to make canonical").required())
        .runs<run_application_canonical>();
    // Second step after `recovery-review`. The confirmation text must be typed out as an option,
    // so no call goes through on the command name alone. `--timeout 600` without `--wait` is
    // refused, while the default of 1800 seconds causes no such complaint.
    add_pair<RecoveryConfirm>(choice, "recovery-confirm",
                              "Confirm a reviewed restore, sending its own measured intake back",
                              kRunsIn, "The application whose restore to confirm")
        .arg(&RecoveryConfirm::confirmation,
             text_option("confirmation", "confirmation", "TEXT",
                         "The text the review asks the person to type")
                 .required())
        .arg(&RecoveryConfirm::wait,
             flag("wait", "wait")
                 .help("Follow the restore until it finishes, and exit 1 if it fails or is "
                       "cancelled"))
        .arg(&RecoveryConfirm::timeout,
             timeout_option("How long --wait follows the restore, in seconds"))
        .runs<run_application_recovery_confirm>();
    add_pair<RecoveryRetry>(choice, "recovery-retry",
                            "Retry the step of one recovery that failed", kRunsIn,
                            "The application the recovery belongs to")
        .arg(&RecoveryRetry::recovery,
             text_positional("recovery", "RECOVERY", "The recovery to retry"))
        .runs<run_application_recovery_retry>();
    add_pair<RecoveryCancel>(choice, "recovery-cancel",
                             "Cancel one recovery that is still open, releasing its writers",
                             kRunsIn, "The application the recovery belongs to")
        .arg(&RecoveryCancel::recovery,
             text_positional("recovery", "RECOVERY", "The recovery to cancel"))
        .runs<run_application_recovery_cancel>();
    // The dump is mandatory, while `--archive` and `--directory` are two optional ways to bring
    // the files. No conflict is declared between them, so a call with both, or with neither, gets
    // past the parser to the handler.
    add_pair<ImportUpload>(choice, "import-upload",
                           "Stage a site from a SQL dump, and its files as a ZIP or a directory",
                           kRunsIn, "The application the import would go into")
        .arg(&ImportUpload::database,
             text_option("database", "database", "PATH",
                         "The site's SQL dump. Required: an import without its database is not "
                         "a site")
                 .required())
        .arg(&ImportUpload::archive,
             text_option("archive", "archive", "PATH", "The site's files as one ZIP"))
        .arg(&ImportUpload::directory,
             text_option("directory", "directory", "DIRECTORY",
                         "The site's files as a directory, sent one part each with a manifest of "
                         "their paths"))
        .runs<run_application_import_upload>();
    add_pair<ImportDiscard>(choice, "import-discard",
                            "Discard a staged import, dropping its uploaded archive", kRunsIn,
                            "The application the import would have gone into")
        .arg(&ImportDiscard::import,
             text_positional("import", "IMPORT", "The staged import to discard"))
        .runs<run_application_import_discard>();
    // Closes what `url-repair-preview` opens: the review creates a recovery, and that recovery is
    // the third positional here. The old address is not repeated, since it was given to the review
    // with `--source-url`. Typed confirmation text is required as well, so knowing the recovery is
    // not enough.
    add_pair<UrlRepairConfirm>(choice, "url-repair-confirm",
                               "Confirm a URL repair against the review's own recovery", kRunsIn,
                               "The application whose stored URLs are rewritten")
        .arg(&UrlRepairConfirm::recovery,
             text_positional("recovery", "RECOVERY", "The recovery the review created"))
        .arg(&UrlRepairConfirm::confirmation,
             text_option("confirmation", "confirmation", "TEXT",
                         "The text the review asks the person to type, so a rewrite is never "
                         "confirmed by a flag alone")
                 .required())
        .runs<run_application_url_repair_confirm>();
}

void declare_imports_and_administrator(Group& choice) {
    // None of the four options is required or tied to another, so the parser accepts
    // `import-fetch` with the pair alone and also with both a connection and an archive address.
    // Which combinations make a usable source is left to the handler. The result is a staged
    // import, to be looked at with `import`.
    add_pair<Fetch>(choice, "import-fetch",
                    "Fetch a WordPress site from the old host into a staged import for review",
                    kRunsIn, "The WordPress application the site would go into")
        .arg(&Fetch::connection, text_option("connection", "connection", "UUID",
                                             "The checked file connection to fetch from"))
        .arg(&Fetch::source_path,
             text_option("source_path", "source-path", "FOLDER",
                         "The folder on the old host; the connection's start path by default"))
        .arg(&Fetch::archive_url,
             text_option("archive_url", "archive-url", "URL",
                         "An https:// archive of the site to fetch instead"))
        .arg(&Fetch::database_connection,
             text_option("database_connection", "database-connection", "UUID",
                         "The checked MySQL connection the dump is taken from"))
        .runs<run_application_import_fetch>();
    // Has no source options because it goes back to the source already fetched from; changing the
    // source means another `import-fetch`.
    add_pair<Refresh>(choice, "import-refresh",
                      "Refresh from the old host: fetch the same source again into a new review",
                      kRunsIn, "The WordPress application to refresh")
        .runs<run_application_import_refresh>();
    // The first paragraph of the long text repeats the short one word for word, so an edit to
    // either belongs in both. The counterpart is `administrator-reveal`, which returns the current
    // password instead of setting a new one.
    add_pair<AdministratorReset>(
        choice, "administrator-reset",
        "Set a new password and return it once. The old one stops working when it is applied",
        kRunsIn, "The application whose administrator password to replace")
        .long_about(
            "Set a new password and return it once. The old one stops working when it is "
            "applied.\n"
            "\n"
            "A password changed inside the application is not this one; this credential is the "
            "platform's, and whatever was shown before it stops being the working one.")
        .runs<run_application_administrator_reset>();
    add_pair<AdministratorReveal>(
        choice, "administrator-reveal",
        "Return the current password once, recorded as its own audited action", kRunsIn,
        "The application whose administrator password to show")
        .runs<run_application_administrator_reveal>();
}

// Builds a nested command: `site-user` takes the environment and application, and an act follows
// them, as in `site-user ENVIRONMENT_UUID APPLICATION_UUID remove ASSIGNMENT`. The alias matters,
// because `Remove` and `Refresh` also name records directly in `application`, and the qualified
// form picks the ones for site users.
void declare_site_user(Group& choice) {
    namespace acts_of = site_user;
    // No handler is attached to this level. The subcommand rule below is Required, so one of the
    // acts is what runs, and the parent only holds the shared pair.
    auto command = add_pair<SiteUser>(choice, "site-user",
                                      "One assigned site user, and the act on it", kRunsIn,
                                      "The application the assignment belongs to");
    Group acts = command.subcommands(SubcommandRule::Required);
    // from_parent gives each act the environment and application typed before its name, looked up
    // by the ids that add_pair set. Without these two calls the fields of the act's record would
    // not receive them, as the act declares no such arguments of its own.
    acts.add<acts_of::Invite>("invite")
        .about("Invite one address to sign in")
        .from_parent(&acts_of::Invite::environment, "environment")
        .from_parent(&acts_of::Invite::uuid, "uuid")
        .arg(&acts_of::Invite::email,
             text_option("email", "email", "ADDRESS", "The address to invite").required())
        .runs<run_application_site_user_invite>();
    // This act and the two after it work on an assignment that exists, so they take it as a
    // positional; `invite` has none yet and takes an address instead.
    acts.add<acts_of::Remove>("remove")
        .about("Remove the assignment, which withdraws its access")
        .from_parent(&acts_of::Remove::environment, "environment")
        .from_parent(&acts_of::Remove::uuid, "uuid")
        .arg(&acts_of::Remove::assignment,
             text_positional("assignment", "ASSIGNMENT", "The assignment to remove"))
        .runs<run_application_site_user_remove>();
    acts.add<acts_of::Resend>("resend")
        .about("Send the invitation again")
        .from_parent(&acts_of::Resend::environment, "environment")
        .from_parent(&acts_of::Resend::uuid, "uuid")
        .arg(&acts_of::Resend::assignment, text_positional("assignment", "ASSIGNMENT",
                                                  "The assignment whose invitation to send again"))
        .runs<run_application_site_user_resend>();
    acts.add<acts_of::Refresh>("refresh")
        .about("Re-sync the assignment's identity with the provider")
        .from_parent(&acts_of::Refresh::environment, "environment")
        .from_parent(&acts_of::Refresh::uuid, "uuid")
        .arg(&acts_of::Refresh::assignment,
             text_positional("assignment", "ASSIGNMENT", "The assignment to re-sync"))
        .runs<run_application_site_user_refresh>();
}

// Mostly reads, with the writes for site access and for pausing updates placed next to the state
// they change. declare_site_user is called in the middle, which puts `site-user` after the site
// access commands and before the update ones; moving the call moves the entry.
void declare_later_reads(Group& choice) {
    add_pair<Import>(choice, "import",
                     "One staged WordPress import, and what it would bring", kRunsIn,
                     "The application the import would go into")
        .arg(&Import::import, text_positional("import", "IMPORT", "The staged import to show"))
        .runs<run_application_import>();
    // The review that comes before `url-repair-confirm`: it creates the recovery that the confirm
    // names. `--source-url` is the old address, and no argument exists for a new one.
    add_pair<UrlRepairPreview>(choice, "url-repair-preview",
                               "Review rewriting stored WordPress URLs from their old address",
                               kRunsIn, "The application whose stored URLs would be rewritten")
        .arg(&UrlRepairPreview::source_url,
             text_option("source_url", "source-url", "URL",
                         "The address the site was reached at, which the rewrite replaces")
                 .required())
        .runs<run_application_url_repair_preview>();
    add_pair<Removal>(choice, "removal",
                      "What removing the application would take with it, and what it would keep",
                      kRunsIn, "The application whose removal to review")
        .runs<run_application_removal>();
    choice.add<Routes>("routes")
        .about("The environment's path routes between applications")
        .arg(&Routes::environment, environment_positional("The environment whose routes to list"))
        .runs<run_application_routes>();
    add_pair<RunLog>(choice, "run-log", "One process run's captured output", kRunsIn,
                     "The application the run belongs to")
        .arg(&RunLog::run, text_positional("run", "RUN", "The run whose output to show"))
        .runs<run_application_run_log>();
    add_pair<SiteUsers>(choice, "site-users",
                        "The site users assigned to the application", kRunsIn,
                        "The application whose site users to list")
        .runs<run_application_site_users>();
    add_pair<SiteAccess>(choice, "site-access",
                         "The application's own site access rule", kRunsIn,
                         "The application whose site access to report")
        .runs<run_application_site_access>();
    add_pair<SiteAccessSet>(choice, "site-access-set",
                            "Set the application's own sign-in rule", kRunsIn,
                            "The application whose rule to change")
        .arg(&SiteAccessSet::sign_in,
             on_off_option("sign_in", "sign-in",
                           "Whether the application requires sign-in: on or off")
                 .required())
        .arg(&SiteAccessSet::audience,
             text_option("audience", "audience", "NAME",
                         "The identity audience the application trusts; the current one is kept "
                         "when omitted"))
        .runs<run_application_site_access_set>();
    add_pair<SiteAccessRotate>(choice, "site-access-rotate",
                               "Rotate the credentials of the sign-in edge in front of the "
                               "application",
                               kRunsIn, "The application whose sign-in edge to rotate")
        .runs<run_application_site_access_rotate>();
    declare_site_user(choice);
    add_pair<Updates>(choice, "updates", "The application's update surface", kRunsIn,
                      "The application whose update surface to show")
        .runs<run_application_updates>();
    // Pausing also stops builds from pushes to the branch, so it overlaps with what `source-bind
    // --auto-deploy` governs.
    add_pair<UpdatesPause>(choice, "updates-pause",
                           "Stop this application being a candidate, and stop a push to its "
                           "branch building it",
                           kRunsIn, "The application whose updates to pause")
        .runs<run_application_updates_pause>();
    add_pair<UpdatesResume>(choice, "updates-resume",
                            "Allow the application to be a candidate again. Nothing is deployed "
                            "by resuming",
                            kRunsIn, "The application whose updates to resume")
        .runs<run_application_updates_resume>();
    add_pair<Administrator>(choice, "administrator",
                            "The application's administrator account", kRunsIn,
                            "The application whose administrator to show")
        .runs<run_application_administrator>();
}

// The three records live in the nested namespace `cache`, which keeps its `Show` apart from the
// application's own `Show`. On the command line there is no such nesting: `cache`, `cache-set` and
// `cache-purge` are plain neighbours.
void declare_cache(Group& choice) {
    add_pair<cache::Show>(choice, "cache", "The application's HTTP cache settings",
                          kRunsIn, "The application whose cache to show")
        .runs<run_application_cache_show>();
    // No option is required, so a call can change one setting and leave the others unmentioned.
    // The three durations are whole seconds from 0 up: `--fresh 300` is five minutes, and `--fresh
    // -5` is refused as out of range. `--reset` is a switch that takes on or off, not a bare flag,
    // and no conflict is declared between it and the other settings.
    add_pair<cache::Set>(choice, "cache-set", "Change the application's HTTP cache settings",
                         kRunsIn, "The application whose cache to change")
        .arg(&cache::Set::enabled,
             on_off_option("enabled", "enabled", "Whether the cache is on or off"))
        .arg(&cache::Set::fresh, integer_option("fresh", "fresh", "SECONDS", 0,
                                                "How long a response stays fresh, in seconds"))
        .arg(&cache::Set::background,
             integer_option("background", "background", "SECONDS", 0,
                            "How long a stale response may be served while it revalidates, in "
                            "seconds"))
        .arg(&cache::Set::browser,
             integer_option("browser", "browser", "SECONDS", 0,
                            "How long a browser may keep the response, in seconds"))
        .arg(&cache::Set::reset,
             on_off_option("reset", "reset",
                           "Whether to reset the settings to the platform's defaults"))
        .runs<run_application_cache_set>();
    add_pair<cache::Purge>(choice, "cache-purge", "Clear the application's HTTP cache now",
                           kRunsIn, "The application whose cache to clear")
        .runs<run_application_cache_purge>();
}

}  // namespace

// The families sit flat under `application`, in the order of the group's help listing.
void declare_application(Command& top) {
    Declare<Application> command(top);
    Group choice = command.subcommands(SubcommandRule::Required);
    declare_group_reads(choice);
    declare_deployments(choice);
    declare_sources(choice);
    declare_writes(choice);
    declare_imports_and_administrator(choice);
    declare_later_reads(choice);
    declare_cache(choice);
    // Declared here and not in a family, so `runs` stays last in the listing, after the cache
    // commands. Its entries are what `run-log` reads one at a time.
    add_pair<Runs>(choice, "runs", "The application's process runs", kRunsIn,
                   "The application whose runs to show")
        .runs<run_application_runs>();
}

// The entry for the top-level table, holding declare_application as the function that fills the
// command. Required stands here and in the subcommands() call above; a change to the rule has to
// reach both places.
const TopLevelCommand kApplicationCommand{"application", "An application inside an environment",
                                   SubcommandRule::Required, true, true, declare_application};

}  // namespace harbrix::cli
