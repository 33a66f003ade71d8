/*
 * Declares the `profile` leaf and the `configuration` and `secret` groups of `harbrix
 * environment`. Each leaf ties its options to fields of one record through member pointers and
 * names its handler as a template argument of runs. declare_environment_configuration wraps the
 * command it receives in a Group and hands that to the two group builders. The three leaves that
 * take a YAML document share one set of options, so they accept the same flags for it.
 */
#include "cli/tree/environment_configuration.hpp"

#include "cli/declare.hpp"
#include "commands/environment/configuration.hpp"
#include "commands/environment/profile.hpp"
#include "commands/environment/secrets.hpp"

namespace harbrix::cli {
namespace {

using namespace environment;

// Each leaf here takes its environment through this helper, directly or by way of
// define_document_args, so the name, placeholder and required rule stay the same across them. The
// help text is the part that varies; `secret reveal` passes none and gets the empty default.
Arg environment_positional(const char* help = "") {
    return positional("environment").value_name("ENVIRONMENT").required().help(help);
}

// Used in two ways: `save` calls it on its own command, while `preview` and `apply` hand it to
// include for the document nested in their records. An option added here therefore appears on all
// three. The scope decides whether a key is needed: with `--file a.yaml` alone, scope falls back
// to "environment" and no key is asked for, but `--scope application` makes `--application-key`
// required.
void define_document_args(Declare<ConfigurationDocumentArgs>& command) {
    command
        .arg(&ConfigurationDocumentArgs::environment,
             environment_positional("The environment the document is reviewed against"))
        .arg(&ConfigurationDocumentArgs::file,
             option("file", "file")
                 .value_name("PATH")
                 .required()
                 .help("The YAML document the panel and the repository origin use"))
        .arg(&ConfigurationDocumentArgs::scope,
             option("scope", "scope")
                 .value_name("SCOPE")
                 .kind(word_list_kind({"environment", "application"}))
                 .default_value("environment")
                 .help("Review the whole environment or one application; never inferred from "
                       "document contents"))
        .arg(&ConfigurationDocumentArgs::application_key,
             option("application_key", "application-key")
                 .value_name("APPLICATION_KEY")
                 .required_if_equals("scope", "application")
                 .help("Target key for application scope; siblings and omitted definitions "
                       "remain unchanged"))
        .arg(&ConfigurationDocumentArgs::switch_mode,
             flag("switch_mode", "switch-mode")
                 .help("Explicitly switch repository configuration to the submitted manual YAML"))
        .arg(&ConfigurationDocumentArgs::application_uuid,
             option("application_uuid", "application-uuid")
                 .value_name("UUID")
                 .help("Explicitly adopt one existing workload for a single-application document"));
}

// The using directive is kept inside this function so that short record names such as Show and
// Restore do not spread to the rest of the file, where the reveal record is written as
// secret::Reveal.
void declare_configuration(Group choice) {
    using namespace configuration;
    // The group adds one level to the command line, so its leaves are reached as `harbrix
    // environment configuration show ENVIRONMENT`.
    Group group = choice.add_group("configuration");
    group.command().about = "The environment's desired configuration";
    group.add<Show>("show")
        .about("The desired configuration and the revisions that describe it")
        .arg(&Show::environment,
             environment_positional("The environment whose configuration to show"))
        .runs<run_environment_configuration_show>();
    // The record wraps a document and adds `--apply`, which changes the kind of review asked for;
    // the handler is still the preview one. The member pointer given to include says where the
    // shared options are stored.
    group.add<ConfigurationPreviewArgs>("preview")
        .about("Review a YAML document against the environment; writes nothing")
        .include(&ConfigurationPreviewArgs::document, define_document_args,
                 "ConfigurationDocumentArgs")
        .arg(&ConfigurationPreviewArgs::apply,
             flag("apply", "apply")
                 .help("Review the document as the apply it would be, so its verdict is the one "
                       "an apply relies on"))
        .runs<run_environment_configuration_preview>();
    // ConfigurationDocumentArgs is the whole record here, with no nested document for include to
    // point at. The declaration needs a name because define_document_args takes a non-const
    // reference, which a temporary cannot bind to.
    auto save = group.add<ConfigurationDocumentArgs>("save");
    save.about("Record the reviewed document as a new draft revision (not applied)");
    define_document_args(save);
    save.runs<run_environment_configuration_save>();
    group.add<ConfigurationApplyArgs>("apply")
        .about("Record the reviewed document and queue normal reconciliation")
        .include(&ConfigurationApplyArgs::document, define_document_args,
                 "ConfigurationDocumentArgs")
        .arg(&ConfigurationApplyArgs::wait,
             flag("wait", "wait")
                 .help("Wait for the environment to report the generation this apply queued as "
                       "applied"))
        .runs<run_environment_configuration_apply>();
    group.add<Restore>("restore")
        .about("Put the environment back on the revision it last applied")
        .arg(&Restore::environment, environment_positional("The environment to restore"))
        .runs<run_environment_configuration_restore>();
}

void declare_secret(Group choice) {
    Group group = choice.add_group("secret");
    group.command().about = "The environment's declared configuration secrets";
    group.add<secret::Reveal>("reveal")
        .about("Save one declared secret into a new private file, never stdout")
        .arg(&secret::Reveal::environment, environment_positional())
        .arg(&secret::Reveal::key, option("key", "key").value_name("KEY").required())
        .arg(&secret::Reveal::out,
             option("out", "out").value_name("OUT").kind(nonempty_path_kind()).required())
        .runs<run_environment_secret_reveal>();
    // Unlike `--scope`, `--value-source` has no word list, and neither `--value-file` nor
    // `--value-stdin` is tied to it by a required_if_equals rule. At this stage the pairing, such
    // as `--value-source file --value-file PATH`, is expressed in the help text alone, so a new
    // source word means updating the placeholder and these help texts together.
    group.add<SecretWriteArgs>("write")
        .about("Set one declared secret from a private file, stdin, or a generated value")
        .arg(&SecretWriteArgs::environment,
             environment_positional("The environment whose configuration declares the secret"))
        .arg(&SecretWriteArgs::key,
             option("key", "key")
                 .value_name("NAME")
                 .required()
                 .help("The declared secret's key, as the document names it"))
        .arg(&SecretWriteArgs::value_source,
             option("value_source", "value-source")
                 .value_name("file|stdin|generate")
                 .required()
                 .help("Where the value comes from: file, stdin, or generate. Generation uses "
                       "declared format/size settings when present; otherwise Laravel APP_KEY "
                       "bindings use the framework key format, and other slots use base64url "
                       "with 32 random bytes"))
        .arg(&SecretWriteArgs::value_file,
             option("value_file", "value-file")
                 .value_name("PATH")
                 .kind(nonempty_path_kind())
                 .help("The private file the value is read from, for `--value-source file`"))
        .arg(&SecretWriteArgs::value_stdin,
             flag("value_stdin", "value-stdin")
                 .help("Read the value from stdin, for `--value-source stdin`"))
        .arg(&SecretWriteArgs::replace,
             flag("replace", "replace")
                 .help("Rotate a value that is already set, when a fresh value is generated for "
                       "it"))
        .runs<run_environment_secret_write>();
}

}  // namespace

// `profile` is a leaf placed directly under `environment`, while the two calls after it each open
// a nested group. Their order here sets their order in the help.
void declare_environment_configuration(Command& top) {
    Group choice(top);
    choice.add<EnvironmentProfileArgs>("profile")
        .about("How complete the environment's profile is")
        .arg(&EnvironmentProfileArgs::environment,
             environment_positional("The environment whose profile coverage to report"))
        .runs<run_environment_profile>();
    declare_configuration(choice);
    declare_secret(choice);
}

}  // namespace harbrix::cli
