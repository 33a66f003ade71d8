/*
 * Builds the command tree for the catalogue of Kubernetes storage classes: listing, registering,
 * editing, switching, setting claim types and defaults, and observing. declare_storage_class opens
 * a required group on the command it receives and adds the leaves, each of which ties its
 * arguments to a record and names the handler to run. Two helpers keep the class positional and
 * the restricted option the same wherever they appear. Changes to a registered class are split
 * over several commands, so a rename does not touch its claim types or its on/off state.
 */
#include "cli/tree/storage_class.hpp"

#include "cli/tree/top_level.hpp"
#include "cli/declare.hpp"
#include "commands/storage_class/storage_class.hpp"

namespace harbrix::cli {
namespace {

// Has no closing full stop because restricted_option also uses it as the first sentence of the
// long help and adds the stop itself.
constexpr const char* kRestrictedHelp =
    "Whether the class is a trial offered only where an operator selects it: on or off";

// Shared by set, enabled, volume-types and observation. The default command takes the class as a
// named option instead, next to its cluster and claim type.
Arg class_positional(const char* help) {
    return positional("class").value_name("CLASS").required().help(help);
}

// Takes on or off as a value rather than being a plain flag, because there are three cases: on,
// off and not given. What "not given" means differs between add and set, so each passes its own
// sentence for the long help.
Arg restricted_option(const char* consequence) {
    // The first operand is turned into a std::string because two C strings cannot be joined with
    // +. The long help then reads as the short text, a full stop, a blank line and the
    // consequence.
    return option("restricted", "restricted")
        .value_name("on|off")
        .kind(on_off_kind())
        .help(kRestrictedHelp)
        .long_help(std::string(kRestrictedHelp) + ".\n\n" + consequence);
}

}  // namespace

// Adds everything below the command it is given. The command itself gets no handler, since a
// subcommand is required.
void declare_storage_class(Command& top) {
    Declare<StorageClass> command(top);
    using namespace storage_class;
    auto choice = command.subcommands(SubcommandRule::Required);
    // Takes no arguments. It also shows the vocabularies, which makes it the place to look up
    // backend and claim type spellings before add.
    choice.add<List>("list").about(
        "Every registered class, each cluster's defaults, and the vocabularies a class may use")
        .runs<run_storage_class_list>();
    // Registers a class that already exists on the cluster; it does not create the Kubernetes
    // object. Cluster, backend and Kubernetes name need care, as set cannot change them later. The
    // claim types are one comma-separated value, as in a,b, and not a repeated option.
    choice.add<Add>("add")
        .about("Register one cluster's Kubernetes StorageClass in the catalogue")
        .arg(&Add::cluster, option("cluster", "cluster")
                                .value_name("UUID")
                                .required()
                                .help("The cluster the class exists on"))
        .arg(&Add::backend, option("backend", "backend")
                                .value_name("SLUG")
                                .required()
                                .help("The backend that serves it, as the catalogue spells it"))
        .arg(&Add::kubernetes_name,
             option("kubernetes_name", "kubernetes-name")
                 .value_name("NAME")
                 .required()
                 .help("The Kubernetes object's own name, which must exist on the cluster already"))
        .arg(&Add::name,
             option("name", "name").value_name("TEXT").required().help("The name a person reads"))
        .arg(&Add::description,
             option("description", "description")
                 .value_name("TEXT")
                 .help("What the class is for, for the operator reading the catalogue"))
        .arg(&Add::volume_types, option("volume_types", "volume-types")
                                     .value_name("TYPE[,TYPE...]")
                                     .required()
                                     .help("The claim types the class serves, separated by commas"))
        .arg(&Add::disabled, flag("disabled", "disabled").help("Register the class switched off"))
        .arg(&Add::restricted,
             restricted_option("Absent means the API's own default, which is an ordinary class "
                               "every company may choose."))
        .runs<run_storage_class_add>();
    // The name is required even when only the description changes, so the current name has to be
    // typed again in that case. Description and restricted keep their recorded values when
    // omitted. The field is called class_ because class is a C++ keyword.
    choice.add<Set>("set")
        .about("Edit one registered class's name and description")
        .long_about(
            "Edit one registered class's name and description.\n\nThe Kubernetes name, "
            "backend and cluster are the class's identity, so they are not editable here.")
        .arg(&Set::class_, class_positional("The class to change"))
        .arg(&Set::name,
             option("name", "name").value_name("TEXT").required().help("The name a person reads"))
        .arg(&Set::description,
             option("description", "description")
                 .value_name("TEXT")
                 .help("What the class is for; the recorded text is kept when omitted"))
        .arg(&Set::restricted,
             restricted_option("Absent leaves the recorded state as it is, so an unrelated rename "
                               "cannot publish a trial."))
        .runs<run_storage_class_set>();
    // Turning a class off keeps its registration, so it can be turned on again without repeating
    // add. The conflict rule stops a call that asks for both states.
    choice.add<Enabled>("enabled")
        .about("Turn one registered class on or off without unregistering it")
        .arg(&Enabled::class_, class_positional("The class to change"))
        .arg(&Enabled::on, flag("on", "on").conflicts_with("off").help("Switch the class on"))
        .arg(&Enabled::off, flag("off", "off").help("Switch the class off"))
        .runs<run_storage_class_enabled>();
    // This replaces and does not add: a class that serves a and b, given only c, serves c alone
    // afterwards. To add c, pass a,b,c.
    choice.add<VolumeTypes>("volume-types")
        .about("Replace the claim types one registered class serves")
        .arg(&VolumeTypes::class_, class_positional("The class to change"))
        .arg(
            &VolumeTypes::volume_types,
            option("volume_types", "volume-types")
                .value_name("TYPE[,TYPE...]")
                .required()
                .help("The claim types it serves, separated by commas. The list is the whole set"))
        .runs<run_storage_class_volume_types>();
    // A default belongs to one pair of cluster and claim type, so a cluster with two claim types
    // needs two calls. It applies only where an environment names no class. All three options are
    // required, so this command only sets; list shows the defaults in force.
    choice.add<Default>("default")
        .about(
            "Choose the class a cluster allocates one claim type from when an environment "
            "names none")
        .arg(&Default::cluster, option("cluster", "cluster")
                                    .value_name("UUID")
                                    .required()
                                    .help("The cluster whose default changes"))
        .arg(&Default::volume_type, option("volume_type", "volume-type")
                                        .value_name("TYPE")
                                        .required()
                                        .help("The claim type the default answers"))
        .arg(&Default::class_, option("class", "class")
                                   .value_name("UUID")
                                   .required()
                                   .help("The class the cluster allocates from"))
        .runs<run_storage_class_default>();
    // Asks about the cluster's own view of the class, which can differ from the catalogue entry. A
    // failed read is part of the answer, reported with its reason.
    choice.add<Observation>("observation")
        .about("What the cluster reports for one registered class, or why it could not be read")
        .arg(&Observation::class_, class_positional("The class to observe"))
        .runs<run_storage_class_observation>();
}

// Passes declare_storage_class as a function pointer, so the subcommands are added when the tree
// is built and not when this constant is initialised. The Required rule matches the one used
// inside that function and should be changed together with it.
const TopLevelCommand kStorageClassCommand{"storage-class", "The storage classes a cluster may allocate from, what each " "serves, and each cluster's default",
                                   SubcommandRule::Required, false, true, declare_storage_class};

}  // namespace harbrix::cli
