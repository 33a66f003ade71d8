/*
 * Declares the commands that create, set up, reconcile and scale an environment, and the nested
 * `portable` group that exports, reviews and records its YAML pattern.
 * declare_environment_lifecycle adds them all to one Group over the `environment` command. Shared
 * pieces are written once: at_least_one builds the numeric resource flags, define_slice_args
 * describes the slice for both create and setup, and add_portable_document produces three portable
 * leaves. Some rules between arguments are declared for the parser by argument id; others appear
 * in the help text alone.
 */
#include "cli/tree/environment_lifecycle.hpp"

#include "cli/declare.hpp"
#include "commands/environment/create.hpp"
#include "commands/environment/portable.hpp"
#include "commands/environment/scale.hpp"
#include "commands/environment/setup_command.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// Builds a flag that may be left out but, when given, needs a whole number of 1 or more: `--cpu 0`
// is refused, no `--cpu` is fine. The id and the flag name are separate because ids use
// underscores and flags use hyphens, as in `cpu_request` and `--cpu-request`.
Arg at_least_one(const char* id, const char* long_name, const char* value_name,
                 const char* help) {
    return option(id, long_name)
        .value_name(value_name)
        .kind(open_ended_integer_kind(1))
        .help(help);
}

// Knows only the slice record, so create and setup can each include() it at their own `slice`
// member. No flag is required and no link between the five is declared, so `--cpu-request 500`
// alone gets through this declaration, as does a request of 500 with a limit of 250. The
// together-or-not-at-all rule is not applied at this point.
void define_slice_args(Declare<EnvironmentSliceArgs>& command) {
    command
        .arg(&EnvironmentSliceArgs::cpu_request,
             at_least_one("cpu_request", "cpu-request", "MILLICORES",
                          "The slice's CPU request, in millicores. The five slice flags are "
                          "stated together or not at all"))
        .arg(&EnvironmentSliceArgs::cpu_limit,
             at_least_one("cpu_limit", "cpu-limit", "MILLICORES",
                          "The slice's CPU limit, in millicores"))
        .arg(&EnvironmentSliceArgs::memory_request,
             at_least_one("memory_request", "memory-request", "MIB",
                          "The slice's memory request, in MiB"))
        .arg(&EnvironmentSliceArgs::memory_limit,
             at_least_one("memory_limit", "memory-limit", "MIB",
                          "The slice's memory limit, in MiB"))
        .arg(&EnvironmentSliceArgs::storage_limit,
             at_least_one("storage_limit", "storage-limit", "MIB", "The slice's disk, in MiB"));
}

// Only `--name` has to be given. Left out, the slug is derived from the name, the package is the
// catalog's first and the mode is live. The ban on combining `--client` with `--company` is stated
// in the help, with no conflicts_with behind it here.
void declare_create(Group& choice) {
    // The mode's default is written as text, like a typed value, so `live` has to stay in the word
    // list. A new mode means changing the list, the value_name and the help together.
    choice.add<CreateEnvironmentArgs>("create")
        .about("Create an environment from one of its catalog's packages")
        .arg(&CreateEnvironmentArgs::name, option("name", "name")
                                               .value_name("NAME")
                                               .required()
                                               .help("The environment's name"))
        .arg(&CreateEnvironmentArgs::slug,
             option("slug", "slug")
                 .value_name("SLUG")
                 .help("Its permanent slug; derived from the name when absent"))
        .arg(&CreateEnvironmentArgs::package,
             option("package", "package")
                 .value_name("KEY")
                 .help("One of the package keys its catalog offers; the catalog's first one by "
                       "default"))
        .arg(&CreateEnvironmentArgs::client,
             option("client", "client")
                 .value_name("SLUG")
                 .help("A client this account holds no membership in: the create goes through "
                       "the platform route, and the API's own platform clients grant is the "
                       "authority. Not combinable with `--company`"))
        .arg(&CreateEnvironmentArgs::environment_mode,
             option("environment_mode", "environment-mode")
                 .value_name("live|test")
                 .kind(word_list_kind({"live", "test"}))
                 .default_value("live")
                 .help("`live` (the default) or `test`: a protected copy (captured mail, no "
                       "outside services, no scheduled tasks, not indexed) to restore into and "
                       "make live later with `environment mode set`"))
        .include(&CreateEnvironmentArgs::slice, define_slice_args, "EnvironmentSliceArgs")
        .runs<run_environment_create>();
}

// Two rules leave exactly one of `--environment` and `--name` on a valid line: environment
// conflicts with name, and name is required unless environment is given. With neither, the name is
// missing; with both, the conflict applies; either one alone parses. The rules refer to argument
// ids as strings, so renaming an id without them breaks the pairing.
void declare_setup(Group& choice) {
    // `--source-dir` and `--source-archive` exclude each other, declared once on the first by the
    // id `source_archive`, with an underscore. Neither is required, so a line without a source
    // parses. The timeout is one budget shared by applying, building, deploying and waiting: the
    // default 1800 seconds is 30 minutes for all of them together, not for each.
    choice.add<EnvironmentSetupArgs>("setup")
        .about("Apply a document, build its applications, deploy and follow readiness")
        .arg(&EnvironmentSetupArgs::file, option("file", "file")
                                              .value_name("FILE")
                                              .required()
                                              .help("The hosting.yaml document to apply"))
        .arg(&EnvironmentSetupArgs::environment,
             option("environment", "environment")
                 .value_name("ENVIRONMENT")
                 .conflicts_with("name")
                 .help("An existing environment to configure instead of creating one"))
        .arg(&EnvironmentSetupArgs::name,
             option("name", "name")
                 .value_name("NAME")
                 .required_unless("environment")
                 .help("Create or adopt the environment with this name's slug"))
        .arg(&EnvironmentSetupArgs::slug,
             option("slug", "slug")
                 .value_name("SLUG")
                 .help("Permanent slug, derived from the name when absent"))
        .arg(&EnvironmentSetupArgs::package, option("package", "package")
                                                 .value_name("PACKAGE")
                                                 .help("Package from the environment catalog"))
        .arg(&EnvironmentSetupArgs::source_dir,
             option("source_dir", "source-dir")
                 .value_name("SOURCE_DIR")
                 .conflicts_with("source_archive")
                 .help("Git checkout whose committed HEAD is packaged once"))
        .arg(&EnvironmentSetupArgs::source_archive,
             option("source_archive", "source-archive")
                 .value_name("SOURCE_ARCHIVE")
                 .help("Prepared project ZIP, sent as given"))
        .arg(&EnvironmentSetupArgs::switch_mode,
             flag("switch_mode", "switch-mode")
                 .help("Explicitly switch configuration origin to this document"))
        .arg(&EnvironmentSetupArgs::timeout,
             option("timeout", "timeout")
                 .value_name("TIMEOUT")
                 .kind(timeout_seconds_kind())
                 .default_value("1800")
                 .help("One deadline for the whole command, in seconds"))
        .include(&EnvironmentSetupArgs::slice, define_slice_args, "EnvironmentSliceArgs")
        .runs<run_environment_setup>();
}

// The three reviewed portable commands take the same arguments.
template <typename R, auto Handler>
void add_portable_document(Group& group, const char* name, const char* about,
                           const char* environment_help, const char* file_help) {
    // R needs members named environment, file and bindings, or this does not compile. Handler is
    // `auto` because each leaf may pass a function of a different type; add_domain_action can
    // spell its signature out since its record is fixed. The chain's type depends on R, so the
    // word `template` before runs is needed: without it the `<` would be parsed as less-than.
    group.add<R>(name)
        .about(about)
        .arg(&R::environment, positional("environment")
                                  .value_name("ENVIRONMENT")
                                  .required()
                                  .help(environment_help))
        .arg(&R::file, option("file", "file").value_name("PATH").required().help(file_help))
        .arg(&R::bindings,
             option("bindings", "bindings")
                 .value_name("PATH")
                 .help("The JSON file naming the authorized targets the pattern binds to"))
        .template runs<Handler>();
}

// The group takes no arguments and runs nothing by itself. Its verbs rise in effect: export reads
// the pattern out, preview classifies a file and writes nothing, prepare records a draft, and
// confirm records accepted desired state.
void declare_portable(Group& choice) {
    using namespace portable;
    Group group = choice.add_group("portable");
    group.command().about =
        "The environment's portable YAML pattern: the export, the review, and the two reviewed "
        "writes";
    // Declared apart from the other three because it produces a document instead of reading one:
    // it has `--selection` and `--out` where they have `--file` and `--bindings`.
    group.add<Export>("export")
        .about("The environment's portable pattern as a document, on stdout or written to --out")
        .arg(&Export::environment, positional("environment")
                                       .value_name("ENVIRONMENT")
                                       .required()
                                       .help("The environment to export"))
        .arg(&Export::selection,
             option("selection", "selection")
                 .value_name("PATH")
                 .help("The JSON file naming the sections and linked names to export"))
        .arg(&Export::out, option("out", "out")
                               .value_name("PATH")
                               .help("Write the document here instead of stdout"))
        .runs<run_environment_portable_export>();
    add_portable_document<Preview, run_environment_portable_preview>(group, "preview",
                                   "Classify --file against the environment, writing nothing",
                                   "The environment to classify it against",
                                   "The portable YAML pattern to classify");
    // Prepare previews the file again by itself before recording, so an earlier `preview` run is a
    // chance to look, not an input to this command.
    add_portable_document<Prepare, run_environment_portable_prepare>(
        group, "prepare",
        "Preview --file, then record the composed hosted configuration as a draft with no "
        "workloads",
        "The environment to record the draft against", "The portable YAML pattern to record");
    // Unlike `database-import-confirm`, this takes no digest: it is given the file once more and
    // previews it before recording, so nothing from an earlier run is passed in.
    add_portable_document<Confirm, run_environment_portable_confirm>(
        group, "confirm",
        "Preview --file, then record its reviewed create/reuse sections as accepted desired state",
        "The environment to record the desired state for", "The portable YAML pattern to record");
}

}  // namespace

void declare_environment_lifecycle(Command& top) {
    Group choice(top);
    declare_create(choice);
    declare_setup(choice);
    // Takes the environment and no settings, since it applies what is already recorded. The
    // argument's id is `uuid` here and in `scale`, not `environment` as in `setup` and `portable`,
    // so a rule that refers to it by id has to use that word.
    choice.add<EnvironmentReconcileArgs>("reconcile")
        .about("Apply the recorded desired state again")
        .arg(&EnvironmentReconcileArgs::uuid, positional("uuid")
                                                  .value_name("UUID")
                                                  .required()
                                                  .help("The environment to reconcile"))
        .runs<run_environment_reconcile>();
    // Either flag can be given alone to change one resource, and a line with neither also parses
    // and goes on to run_environment_scale. The values set what each application reserves; the
    // room to burst above that is kept, so the most it may use moves with the reserve.
    choice.add<ScaleEnvironmentArgs>("scale")
        .about("Change what the environment's applications reserve and the most each may use")
        .arg(&ScaleEnvironmentArgs::uuid, positional("uuid")
                                              .value_name("UUID")
                                              .required()
                                              .help("The environment to change"))
        .arg(&ScaleEnvironmentArgs::cpu,
             at_least_one("cpu", "cpu", "MILLICORES",
                          "The CPU each application reserves, in millicores. How far each may "
                          "burst above it is kept"))
        .arg(&ScaleEnvironmentArgs::memory,
             at_least_one("memory", "memory", "MIB",
                          "The memory each application reserves, in MiB. How far each may burst "
                          "above it is kept"))
        .runs<run_environment_scale>();
    declare_portable(choice);
}

}  // namespace harbrix::cli
