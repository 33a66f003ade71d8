/*
 * Declares sets of related arguments, one function for each record, so that commands can share the
 * same options and help. The functions have the shape Declare::include expects, which lets a
 * command embed the record and list its arguments under a named group. Each arg call adds the
 * argument to the command and binds it to a record field through its id. Integer options are
 * declared without bounds; the help describes the limits and the API judges the values.
 */
#include "cli/groups.hpp"

#include "cli/declare.hpp"
#include "model/connections/old_host_limits.hpp"

namespace harbrix::cli {

// No filter is marked required. None names a kind either, so add_field picks one from the field's
// type, and UUID or ISO only label the value in the help. The id "until" is also used by
// ScheduleFlags; fillers look values up by id, so a command that included both records would have
// two fields reading the same id.
void add_sent_email_filter_args(Declare<SentEmailFilters>& command) {
    command
        .arg(&SentEmailFilters::kind,
             option("kind", "kind")
                 .value_name("KIND")
                 .help("Which email kind the archive is filtered by, as the API spells it"))
        .arg(&SentEmailFilters::tag,
             option("tag", "tag")
                 .value_name("TAG")
                 .help("The archive tag an email must carry, for example sensitive"))
        .arg(&SentEmailFilters::context, option("context", "context")
                                             .value_name("UUID")
                                             .help("The subject uuid the archived email announced"))
        .arg(&SentEmailFilters::recipient,
             option("recipient", "recipient")
                 .value_name("ADDRESS")
                 .help("The address an archived email was sent to, exactly as stored"))
        .arg(&SentEmailFilters::since,
             option("since", "since")
                 .value_name("ISO")
                 .help("The first instant an archive read includes, as an ISO-8601 instant"))
        .arg(&SentEmailFilters::until,
             option("until", "until")
                 .value_name("ISO")
                 .help("The last instant an archive read includes, as an ISO-8601 instant"));
}

// The value name UUID is help text and selects no kind; as no kind is named here, the field's type
// decides how the value is read.
void add_sent_email_show_args(Declare<SentEmailShowArgs>& command) {
    command.arg(&SentEmailShowArgs::uuid,
                positional("uuid").value_name("UUID").required().help("The email to report"));
}

// When this runs through include, `command` wraps the enclosing command itself, so about and
// long_about set that command's own texts. They replace texts set before the include, and an about
// call made after it replaces the one given here.
void define_limit_args(Declare<LimitArgs>& command) {
    // The ranges the help names are the API's to enforce.
    auto in_range = [](std::string_view text, api::LimitRange range) {
        // The range text comes from the same api constants passed in below, so changing a limit
        // there changes the help with it.
        return std::string(text) + " (" + api::range_text(range) + ")";
    };
    // The integer options must name their kind, because add_field supplies a default only for text
    // and path fields. Passing nullopt for both bounds leaves the range open, so an out-of-range
    // number is not refused by a bound set here. speed_limit and retry_wait name no kind and take
    // the one for their field type, which leaves room for forms such as 1M or 30s; retry_wait also
    // accepts a value that starts with a minus sign.
    command.about("The old-host limits; each single flag overrides the preset's value")
        .long_about("")
        .arg(&LimitArgs::preset,
             option("preset", "preset")
                 .value_name("PRESET")
                 .kind(old_host_limits_preset_kind())
                 .help("The old-host limits in one word: normal, gentle or very-gentle"))
        .arg(&LimitArgs::connections, option("connections", "connections")
                                          .value_name("N")
                                          .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                          .help(in_range("Connections at once to the old host", api::kConnectionsRange)))
        .arg(&LimitArgs::speed_limit,
             option("speed_limit", "speed-limit")
                 .value_name("RATE")
                 .help("A transfer rate such as 1M, or a timetable such as '08:00,512k 23:00,off'"))
        .arg(&LimitArgs::requests_per_second,
             option("requests_per_second", "requests-per-second")
                 .value_name("N")
                 .kind(signed_integer_kind(std::nullopt, std::nullopt))
                 .help(in_range("Requests a second to the old host", api::kRequestsPerSecondRange)))
        .arg(&LimitArgs::host_imports, option("host_imports", "host-imports")
                                           .value_name("N")
                                           .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                           .help(in_range("Imports at once to this host", api::kHostImportsRange)))
        .arg(&LimitArgs::retry_wait,
             option("retry_wait", "retry-wait")
                 .value_name("WAIT")
                 .allow_negative_numbers()
                 .help("How long to wait before a retry: seconds, or a value such as 30s or 2m (up to " +
                       api::longest_retry_wait_text() + ")"));
}

// The first argument of option is the id used to look the value up, the second is the name typed:
// --schedule is stored under "patterns". The limit of 5 patterns, the cron syntax and the zone in
// the end time are described in the help, and no check for them is declared here.
void define_schedule_flags(Declare<ScheduleFlags>& command) {
    command
        .arg(&ScheduleFlags::patterns,
             option("patterns", "schedule")
                 .value_name("CRON")
                 .help("A cron pattern the import runs on, such as '0 2 * * 1-5'; repeat it for up "
                       "to 5 patterns"))
        .arg(&ScheduleFlags::timezone,
             option("timezone", "timezone")
                 .value_name("ZONE")
                 .help("The IANA timezone the patterns run in, such as Africa/Johannesburg "
                       "(default UTC)"))
        .arg(&ScheduleFlags::until,
             option("until", "until")
                 .value_name("TIME")
                 .help("The date and time, with a zone, after which the schedule runs no more, "
                       "such as 2026-12-01T18:00Z"));
}

// Measured figures are whatever the operator read off the filesystem; any signed 64-bit value
// reaches the API, which judges it.
void add_measurement_args(Declare<MeasurementArgs>& command) {
    // Shared shape of the three byte counts. The id and the typed name are passed separately
    // because one is spelled with underscores and the other with dashes.
    auto figure = [](const char* id, const char* long_name, const char* help) {
        return option(id, long_name)
            .value_name("BYTES")
            .kind(signed_integer_kind(std::nullopt, std::nullopt))
            .help(help);
    };
    command
        .arg(&MeasurementArgs::source_used_bytes,
             figure("source_used_bytes", "source-used-bytes",
                    "Measured bytes in the source application tree or binding"))
        .arg(&MeasurementArgs::source_free_bytes,
             figure("source_free_bytes", "source-free-bytes",
                    "Measured free bytes on the source claim"))
        .arg(&MeasurementArgs::staging_free_bytes,
             figure("staging_free_bytes", "staging-free-bytes",
                    "Measured free staging bytes on the copy node"))
        .arg(&MeasurementArgs::staging_node_pressure,
             flag("staging_node_pressure", "staging-node-pressure")
                 .help("The copy node reports DiskPressure"));
}

// Positionals carry no name on the command line, so their order here is part of the syntax: `a b
// c` gives seed a, version b and placement c. Reordering these calls would change what existing
// command lines mean.
void add_placement_path_args(Declare<PlacementPath>& command) {
    command
        .arg(&PlacementPath::seed, positional("seed").value_name("SEED").required().help(
                                       "The seed definition the placement belongs to"))
        .arg(&PlacementPath::version,
             positional("version").value_name("VERSION").required().help("The version being placed"))
        .arg(&PlacementPath::placement, positional("placement")
                                            .value_name("PLACEMENT")
                                            .required()
                                            .help("The placement to act on"));
}

// One set of arguments covers both confirming a migration and retiring its rollback material. For
// that reason neither option is marked required; the help says which decision each belongs to, so
// whichever handler uses this record has to judge whether digest or early_reason was needed.
void add_volume_decision_args(Declare<VolumeDecisionArgs>& command) {
    command
        .arg(&VolumeDecisionArgs::environment, positional("environment")
                                                   .value_name("ENVIRONMENT")
                                                   .required()
                                                   .help("The environment UUID"))
        .arg(&VolumeDecisionArgs::migration, positional("migration")
                                                 .value_name("MIGRATION")
                                                 .required()
                                                 .help("The volume migration UUID"))
        .arg(&VolumeDecisionArgs::digest, option("digest", "digest")
                                              .value_name("SHA256")
                                              .help("The migration's digest; required to confirm"))
        .arg(&VolumeDecisionArgs::early_reason,
             option("early_reason", "early-reason")
                 .value_name("TEXT")
                 .help("Why the rollback material is retired before its retention expires "
                       "(retirement only)"));
}

}  // namespace harbrix::cli
