#include "cli/groups.hpp"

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

}  // namespace harbrix::cli
