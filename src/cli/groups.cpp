#include "cli/groups.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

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

void add_sent_email_show_args(Declare<SentEmailShowArgs>& command) {
    command.arg(&SentEmailShowArgs::uuid,
                positional("uuid").value_name("UUID").required().help("The email to report"));
}

void define_limit_args(Declare<LimitArgs>& command) {
    // The ranges the help names are the API's to enforce.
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
                                          .help("Connections at once to the old host (1-8)"))
        .arg(&LimitArgs::speed_limit,
             option("speed_limit", "speed-limit")
                 .value_name("RATE")
                 .help("A transfer rate such as 1M, or a timetable such as '08:00,512k 23:00,off'"))
        .arg(&LimitArgs::requests_per_second,
             option("requests_per_second", "requests-per-second")
                 .value_name("N")
                 .kind(signed_integer_kind(std::nullopt, std::nullopt))
                 .help("Requests a second to the old host (1-20)"))
        .arg(&LimitArgs::host_imports, option("host_imports", "host-imports")
                                           .value_name("N")
                                           .kind(signed_integer_kind(std::nullopt, std::nullopt))
                                           .help("Imports at once to this host (1-4)"))
        .arg(&LimitArgs::retry_wait,
             option("retry_wait", "retry-wait")
                 .value_name("WAIT")
                 .help("How long to wait before a retry: seconds, or a value such as 30s or 2m "
                       "(up to 10m)"));
}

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

}  // namespace harbrix::cli
