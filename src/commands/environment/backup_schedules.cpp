/*
 * Lists the repeating backups of an environment, stops one, and starts a backup either at once or
 * on cron patterns. Every command opens the company client first, because its company is part of
 * each API path. The two kinds of backup share their arguments and the sentence that describes
 * them, but they call different operations and get different records back. Writes pass
 * run_gated_write a description, a lambda that makes the call and a lambda that prints the
 * outcome, while the listing calls the API directly and prints text and JSON built from the same
 * records.
 */
#include "commands/environment/backup_schedules.hpp"

#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/backups.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/environment_domains.hpp"
#include "cli/tree/environment_exports.hpp"
#include "clock/date_time_json.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/environment/export_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace environment_backup_schedules {
namespace {

using namespace operations;
namespace exports = cli::environment::exports;

Result<json::Uuid> parse_connection(const std::string& connection) {
    // The argument arrives as plain text and the request bodies need a UUID. Both backup paths
    // parse it before run_gated_write, so a malformed value ends the command before any write is
    // attempted.
    auto uuid = json::Uuid::parse(connection);
    if (!uuid) return make_unusable_failure(failure_format("{} is not a connection UUID.", connection));
    return *uuid;
}

std::optional<api::DatabaseExportDelivery> delivery_of(bool download_only) {
    if (download_only) return api::DatabaseExportDelivery::download;
    // Without the flag the request names no delivery at all, rather than a second enum value. The
    // description words this case as a copy to the company's backup destination when one is set.
    return std::nullopt;
}

Status backup_now(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                  const cli::environment::DatabaseBackup& args) {
    // No pattern count is passed, which makes the description say "now".
    Text description = describe_database_backup(args.connection, std::nullopt, args.download_only);
    HARBRIX_TRY(json::Uuid connection, parse_connection(args.connection));
    // The lambdas capture locals by reference, so the connection, the arguments and the client
    // have to stay alive until run_gated_write returns. The description is moved in because
    // nothing here needs it afterwards.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingDatabaseExportData> {
            const api::StoreHostingDatabaseExportFromConnectionRequest body{connection, delivery_of(args.download_only)};
            auto created = client::call<HostingDatabaseExportStoreFromConnection>(
                open.client, {open.company, args.environment}, {}, &body);
            // The raw API error is turned into a failure that names the connection the user typed,
            // so the message can be matched to the command line.
            if (!created) {
                return render_api_error(created.error(), failure_format("the backup of connection {}", args.connection));
            }
            return std::move(*created);
        },
        [&](const WriteOutcome<api::HostingDatabaseExportData>& outcome) {
            return print_database_export_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status backup_on_schedule(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                          const cli::environment::DatabaseBackup& args) {
    // Parsing can fail, or succeed without a schedule. The two are kept apart: a failure returns
    // at once, and an empty result is handled below.
    HARBRIX_TRY(std::optional<cli::ScheduleRequest> parsed, cli::parse_schedule_options(args.schedule));
    // A lone blank --until asks for a schedule yet yields no pattern: sending one would record a
    // schedule that never runs.
    if (!parsed) return make_unusable_failure("--until and --timezone need at least one --schedule '<cron>'.");
    // The count comes from the parsed patterns, the same list that goes into the request body, so
    // the description and the request agree. Two patterns read as "on 2 cron pattern(s)".
    Text description = describe_database_backup(args.connection, parsed->patterns.size(), args.download_only);
    HARBRIX_TRY(json::Uuid connection, parse_connection(args.connection));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingDatabaseBackupScheduleData> {
            api::StoreHostingDatabaseBackupScheduleRequest body;
            body.connection = connection;
            body.delivery = delivery_of(args.download_only);
            body.schedule.patterns = parsed->patterns;
            body.schedule.timezone = parsed->timezone;
            // The type and the end time have to match. With an end time the schedule is cron_until
            // and untilAt is filled on the next line; without one it is cron and untilAt is left
            // as the body was created.
            body.schedule.type = parsed->until ? api::FileImportScheduleType::cron_until : api::FileImportScheduleType::cron;
            // The parsed end time is converted to the UTC form used on the wire.
            if (parsed->until) body.schedule.untilAt = utc_wire_date_time(*parsed->until);
            auto created = client::call<HostingDatabaseBackupScheduleStore>(
                open.client, {open.company, args.environment}, {}, &body);
            if (!created) {
                return render_api_error(created.error(),
                                        failure_format("the backup schedule of connection {}", args.connection));
            }
            return std::move(*created);
        },
        [&](const WriteOutcome<api::HostingDatabaseBackupScheduleData>& outcome) {
            return print_backup_schedule_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace
}  // namespace environment_backup_schedules

Text describe_database_backup(std::string_view connection, std::optional<std::size_t> patterns,
                              bool download_only) {
    // The pattern count alone selects the timing: a present optional is printed as a number, even
    // if it were 0, and only an absent one gives "now".
    return text::format("Back up the database behind database connection {} {}. {}, downloadable until its expiry.",
                       connection, patterns ? text::format("on {} cron pattern(s)", *patterns) : Text("now"),
                       download_only ? "It is a download only"
                                     : "It is also copied to the company's backup destination when one is set");
}

Status run_database_backup_schedules(platform::Context& context, const GlobalOptions& globals,
                                     const cli::environment::exports::BackupSchedules& args) {
    using namespace environment_backup_schedules;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto page = client::call<HostingDatabaseBackupScheduleIndex>(open.client, {open.company, args.environment});
    if (!page) return render_api_error(page.error(), "the repeating database backups");
    Json list = Json::array();
    std::vector<Text> texts;
    // One pass fills the JSON array and the text pieces, so both outputs hold the same schedules
    // in the order the platform returned them.
    for (const api::HostingDatabaseBackupScheduleData& schedule : page->schedules) {
        list.push_back(json::to_json_value(schedule));
        texts.push_back(render_database_backup_schedule(schedule));
    }
    // An empty list gets a sentence of its own in text output, while the JSON answer still carries
    // an empty "schedules" array.
    Text text = texts.empty() ? Text("This environment has no repeating database backups.") : text::join(texts, "\n");
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("backup-schedules", "schedules", std::move(list)), std::move(text));
}

Status run_database_backup_schedule_stop(platform::Context& context, const GlobalOptions& globals,
                                         const cli::environment::exports::BackupScheduleStop& args) {
    using namespace environment_backup_schedules;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The schedule is not read first, so the description can only repeat the identifier from the
    // command line. The stopped record arrives with the answer to the call and is what the outcome
    // printer receives.
    return run_gated_write(
        context, globals,
        text::format("Stop repeating database backup {}. No further backup starts; its exports stay.", args.schedule),
        [&]() -> Result<api::HostingDatabaseBackupScheduleData> {
            auto stopped = client::call<HostingDatabaseBackupScheduleDestroy>(
                open.client, {open.company, args.environment, args.schedule});
            if (!stopped) {
                return render_api_error(stopped.error(), failure_format("the backup schedule {}", args.schedule));
            }
            return std::move(*stopped);
        },
        [&](const WriteOutcome<api::HostingDatabaseBackupScheduleData>& outcome) {
            return print_backup_schedule_write_outcome(context, output_mode(globals.json), outcome);
        });
}

Status run_database_backup(platform::Context& context, const GlobalOptions& globals,
                           const cli::environment::DatabaseBackup& args) {
    using namespace environment_backup_schedules;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    const cli::ScheduleFlags& schedule = args.schedule;
    // Any one schedule flag selects the scheduled path, even without a pattern. With only
    // --timezone given, backup_on_schedule gets the chance to reject the command; testing the
    // patterns alone would start an immediate backup the user did not ask for.
    if (schedule.patterns.empty() && !schedule.timezone && !schedule.until) {
        return backup_now(context, globals, open, args);
    }
    return backup_on_schedule(context, globals, open, args);
}

}  // namespace harbrix
