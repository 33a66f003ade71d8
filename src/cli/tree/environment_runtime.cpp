/*
 * Builds the part of the `harbrix environment` command tree that covers outbound rules, release
 * bundles, runtime versions and grants, budget, storage and retained disks. Nothing is fetched or
 * changed while the tree is built: each subcommand ties command line words to the fields of one
 * argument record through member pointers, and names the handler that takes that record. The
 * exported function wraps the parent command in a group, adds the plain leaves itself and hands
 * the same group to three local helpers for the nested groups. Every argument declared here is
 * required and none sets a value kind, so these declarations demand presence but do not restrict
 * the text.
 */
#include "cli/tree/environment_runtime.hpp"

#include "cli/declare.hpp"
#include "commands/environment/client_image_disks.hpp"
#include "commands/environment/extra_reads.hpp"
#include "commands/environment/observations.hpp"
#include "commands/environment/release_bundle.hpp"
#include "commands/environment/runtime_versions.hpp"
#include "commands/environment/show.hpp"
#include "commands/environment/storage_choice.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// The help text defaults to empty because several leaves, such as `budget` and `activate`, say
// enough in their own about line. The result is unbound; the caller's `.arg` pairs it with a
// record field.
Arg environment_positional(const char* help = "") {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// For records whose field is named `uuid` rather than `environment`. There is no default help
// here, so each caller has to say which environment the UUID stands for.
Arg uuid_positional(const char* help) {
    return positional("uuid").value_name("UUID").required().help(help);
}

// The group comes in by value and the caller goes on using its own copy afterwards. The records
// are written with their namespace because a using-directive for `outbound_rules` would make
// `Show` ambiguous with `environment::Show`, which is already visible in this file.
void declare_outbound_rules(Group choice) {
    Group rules = choice.add_group("outbound-rules");
    rules.command().about = "Environment-wide public outbound firewall rules";
    rules.add<outbound_rules::Show>("show")
        .about("Show requested and last confirmed outbound rules")
        .arg(&outbound_rules::Show::environment, environment_positional())
        .runs<run_outbound_rules_show>();
    // The rules travel as raw text, so malformed JSON gets past this declaration and is the
    // handler's to deal with. Note how far apart two short values are: `[]` blocks public access,
    // while `null` lifts the restrictions altogether.
    rules.add<outbound_rules::Set>("set")
        .about(
            "Set public rules from a JSON array, or `null` for unrestricted access; needs "
            "--confirm")
        .arg(&outbound_rules::Set::environment, environment_positional())
        .arg(&outbound_rules::Set::rules,
             option("rules", "rules")
                 .value_name("RULES")
                 .required()
                 .help("JSON rules: [] blocks public access; [{\"protocol\":\"TCP\",\"port\":443}] "
                       "allows HTTPS"))
        .runs<run_outbound_rules_set>();
}

// Grants belong to the company, so none of these leaves takes an environment. The using-directive
// stays inside the function to keep short names such as `List` and `Grant` out of the rest of the
// file.
void declare_runtime_version_grants(Group choice) {
    using namespace runtime_version_grants;
    Group grants = choice.add_group("runtime-version-grants");
    grants.command().about = "Runtime admission grants held by this company";
    // `List` is an empty record: the leaf has nothing to bind, but `add` still needs a type to
    // pair with the handler.
    grants.add<List>("list").about("All runtime grants for the company").runs<run_runtime_grants_list>();
    // Type and line are flags, while scope, reason and expiry live in the request file. Only the
    // file's name is bound here. A request with workload scope needs `workloadUuid` inside the
    // JSON, and no flag can supply it.
    grants.add<Grant>("grant")
        .about("Record a bounded exceptional admission grant using a typed JSON request file")
        .arg(&Grant::type, option("type", "type").value_name("TYPE").required())
        .arg(&Grant::line, option("line", "line").value_name("LINE").required())
        .arg(&Grant::file,
             option("file", "file")
                 .value_name("FILE")
                 .required()
                 .help("JSON request: scope (company or workload), reason and expiresAt; "
                       "workload scope also names workloadUuid"))
        .runs<run_runtime_grant>();
    grants.add<Revoke>("revoke")
        .about("Revoke a grant by UUID")
        .arg(&Revoke::grant, positional("grant").value_name("GRANT").required())
        .runs<run_runtime_grant_revoke>();
}

// All three leaves take the environment's UUID; `set` and `clear` also name the claim type,
// because a choice is held per type and not for the environment as a whole.
void declare_storage(Group choice) {
    Group group = choice.add_group("storage");
    group.command().about =
        "The storage classes this environment may choose, and the class a new claim would take";
    const char* kWhose = "The environment whose storage this is";
    group.add<storage::Get>("get")
        .about(
            "Each claim type's permitted classes, the class a new claim would take, and the "
            "current choice")
        .arg(&storage::Get::uuid, uuid_positional(kWhose))
        .runs<run_storage_get>();
    // In `option` the first word is the argument's id and the second the flag as typed, hence
    // `volume_type` beside `volume-type`. The field is `class_` because `class` is a C++ keyword;
    // the flag remains `--class`.
    group.add<storage::Set>("set")
        .about(
            "Choose a class for one claim type. Future allocation only: an existing claim keeps "
            "its class")
        .arg(&storage::Set::uuid, uuid_positional(kWhose))
        .arg(&storage::Set::volume_type, option("volume_type", "volume-type")
                                             .value_name("TYPE")
                                             .required()
                                             .help("The claim type the choice answers"))
        .arg(&storage::Set::class_,
             option("class", "class")
                 .value_name("UUID")
                 .required()
                 .help("The class this environment allocates that type from"))
        .runs<run_storage_set>();
    // Takes no class, since the type falls back to whatever the cluster's default is. Only the
    // named type is returned, so clearing two types takes two calls.
    group.add<storage::Clear>("clear")
        .about("Return one claim type to the cluster default")
        .arg(&storage::Clear::uuid, uuid_positional(kWhose))
        .arg(&storage::Clear::volume_type,
             option("volume_type", "volume-type")
                 .value_name("TYPE")
                 .required()
                 .help("The claim type to return to the cluster default"))
        .runs<run_storage_clear>();
}

}  // namespace

// Expects `top` to be the `environment` command itself: the leaves go directly under it, and only
// the three helpers add a further level, as in `environment storage get`.
void declare_environment_runtime(Command& top) {
    Group choice(top);
    declare_outbound_rules(choice);
    // The release is positional, while its environment and application are required flags. `out`
    // is bound to a filesystem path rather than a string, and has no default, so the user always
    // chooses where the signed links are stored.
    choice.add<ReleaseBundle>("release-bundle")
        .about(
            "Download a serving release's bundle into a new private file, without printing its "
            "signed links")
        .arg(&ReleaseBundle::release, positional("release").value_name("RELEASE").required())
        .arg(&ReleaseBundle::environment,
             option("environment", "environment").value_name("ENVIRONMENT").required())
        .arg(&ReleaseBundle::application,
             option("application", "application").value_name("APPLICATION").required())
        .arg(&ReleaseBundle::out, option("out", "out").value_name("OUT").required())
        .runs<run_release_bundle>();
    choice.add<RuntimeVersions>("runtime-versions")
        .about(
            "The version lines each application type offers, which may be chosen now, and why "
            "the others may not")
        .runs<run_runtime_versions>();
    declare_runtime_version_grants(choice);
    choice.add<Budget>("budget")
        .about("Measured component reservations and their budget")
        .arg(&Budget::environment, environment_positional())
        .runs<run_budget>();
    choice.add<StorageJournal>("storage-journal")
        .about("Recorded claim disposal journal")
        .arg(&StorageJournal::environment, environment_positional())
        .runs<run_storage_journal>();
    // Takes a cluster, unlike its neighbours, because the offers are listed per company and
    // cluster and not for one environment.
    choice.add<StorageClasses>("storage-classes")
        .about("The storage offers this company may choose on one cluster")
        .arg(&StorageClasses::cluster, positional("cluster").value_name("CLUSTER").required())
        .runs<run_storage_classes>();
    choice.add<Activate>("activate")
        .about("Activate the environment's paid hosting period")
        .arg(&Activate::environment, environment_positional())
        .runs<run_activate>();
    choice.add<ClientImageDisks>("client-image-disks")
        .about(
            "The disks a container image no longer mounts: each keeps its data and counts "
            "against the package until released")
        .arg(&ClientImageDisks::environment,
             environment_positional("The environment whose retained disks to list"))
        .runs<run_client_image_disks>();
    // The disk is named as `client-image-disks` prints it, so that listing comes first. Releasing
    // removes the files for good, which is why the disk is required and there is no form that
    // releases all of them.
    choice.add<ClientImageDiskRelease>("client-image-disk-release")
        .about(
            "Delete one retained disk and every file on it. Describe it with --dry-run; send it "
            "with --confirm")
        .arg(&ClientImageDiskRelease::environment,
             environment_positional("The environment the disk belongs to"))
        .arg(&ClientImageDiskRelease::disk,
             positional("disk").value_name("DISK").required().help(
                 "The disk to release, as `client-image-disks` lists it"))
        .runs<run_client_image_disk_release>();
    // `show` has no about text: the listing of `environment` leaves its line empty.
    choice.add<Show>("show")
        .arg(&Show::uuid, uuid_positional("The environment to show"))
        .runs<run_environment_show>();
    // Three required positionals, all plain strings, so two swapped values are not caught by their
    // types. The version has to be one the platform pins an image for, and that is not checked
    // here.
    choice.add<ComponentVersionArgs>("component-version")
        .about(
            "Move one curated component instance to another version the platform pins an image "
            "for")
        .arg(&ComponentVersionArgs::environment,
             environment_positional("The environment the component runs in"))
        .arg(&ComponentVersionArgs::workload,
             positional("workload").value_name("WORKLOAD").required().help(
                 "The component instance to move"))
        .arg(&ComponentVersionArgs::version,
             positional("version").value_name("VERSION").required().help(
                 "The version to move it to, as the platform pins it"))
        .runs<run_component_version>();
    choice.add<ReferencesArgs>("references")
        .about("Every producer a configuration document for this environment may reference")
        .arg(&ReferencesArgs::uuid,
             uuid_positional("The environment whose reference directory to read"))
        .runs<run_references>();
    choice.add<StorageUsageArgs>("storage-usage")
        .about("What each of the environment's volumes holds, and what is left")
        .arg(&StorageUsageArgs::uuid,
             uuid_positional("The environment whose storage usage to report"))
        .runs<run_storage_usage>();
    declare_storage(choice);
}

}  // namespace harbrix::cli
