/*
 * Lays out database records, retirement states and the two kinds of review as text for the
 * terminal, and turns typed extension names into API values. The renderers are pure: they take a
 * record, put a word in place of each missing optional and return a Text for the caller to print.
 * The retirement state is a piece of its own that the database record embeds as its last line.
 * Labels and their padding live in the format strings, so values must stay in the order of the
 * placeholders.
 */
#include "commands/environment/database_text.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_database_text {
namespace {

// The caller supplies the word for an empty list, so a label is never left with nothing after it.
Text joined_or(const std::vector<Text>& items, Text nothing) {
    if (items.empty()) return nothing;
    return text::join(items, ", ");
}

// The same for plain strings, such as the retained items of a retirement review.
Text joined_or(const std::vector<std::string>& items, Text nothing) {
    if (items.empty()) return nothing;
    return text::join(items, ", ");
}

// Grants are kept as the API sent them; only an object with both texts names a consumer.
std::vector<Text> consumer_names(const std::vector<json::Json>& grants) {
    std::vector<Text> names;
    for (const json::Json& grant : grants) {
        if (!grant.is_object()) continue;
        auto application = grant.find("application");
        auto workload = grant.find("workloadUuid");
        // The end() tests come first: || stops at them, so the iterator of an absent key is never
        // dereferenced.
        if (application == grant.end() || workload == grant.end() || !application->is_string() ||
            !workload->is_string()) {
            continue;
        }
        // Grants that were skipped leave no trace: of three grants where one has a null
        // application, two names are returned, and if none qualifies the record prints "none".
        names.push_back(text::format("{} ({})", application->get<std::string>(), workload->get<std::string>()));
    }
    return names;
}

}  // namespace
}  // namespace environment_database_text

Text render_database_lines(const api::HostingDatabaseData& database) {
    using namespace environment_database_text;
    // The workload decides whether there is an owner. With a workload but no application name the
    // line reads "unknown" followed by the workload's id; without a workload the application name
    // is not looked at.
    const Text owner = database.workloadUuid ? text::format("{} ({})", database.application.value_or("unknown"),
                                                            *database.workloadUuid)
                                             : Text("independent (environment-owned)");
    return text::format(
        "{} ({})\n  engine     {}\n  server     {}\n  user       {}\n  config key {}\n  owner      {}\n"
        "  consumers  {}\n  retirement {}",
        database.databaseName, database.uuid, json::wire_word(database.engine),
        database.server, database.userName,
        database.configurationKey.value_or("none"), owner,
        joined_or(consumer_names(database.grants), "none"),
        database.retirement ? render_retirement_state(*database.retirement) : Text("none"));
}

Text render_database_record(const WriteOutcome<api::HostingDatabaseData>& outcome) {
    // The record renderer is passed as a function, so a write shows the database in the same
    // layout as a read.
    return write_outcome_text(outcome, render_database_lines);
}

Text render_retirement_state(const api::HostingDatabaseRetirementData& retirement) {
    // The status always leads; the other pieces follow only if present, split by two spaces, as in
    // "failed  requested T1  failure: disk full" when nothing was applied.
    std::vector<Text> pieces{Text::value(retirement.status)};
    if (retirement.requestedAt) pieces.push_back(text::format("requested {}", *retirement.requestedAt));
    if (retirement.appliedAt) pieces.push_back(text::format("applied {}", *retirement.appliedAt));
    if (retirement.failure) pieces.push_back(text::format("failure: {}", *retirement.failure));
    return text::join(pieces, "  ");
}

Text render_database_retirement_review(const api::HostingDatabaseRetirementReviewData& review) {
    using namespace environment_database_text;
    // Consumers are typed records here, not raw JSON as in a database's grants, so none has to be
    // skipped.
    std::vector<Text> consumers;
    for (const api::HostingDatabaseGrantData& consumer : review.consumers) {
        consumers.push_back(text::format("{} ({})", consumer.application, consumer.workloadUuid));
    }
    // The last placeholder takes a whole line, either the blocking reason or "not blocked", and so
    // brings its own indent.
    return text::format(
        "Retiring {} ({}) in environment {} at generation {}:\n  user         {}\n  config key   {}\n"
        "  consumers    {}\n  retained     {}\n  interruption {}\n  limitation   {}\n  digest       {}\n{}",
        review.databaseName, review.engine, review.environmentUuid,
        review.desiredGeneration, review.userName, review.configurationKey.value_or("none"),
        joined_or(consumers, "no consumers"), joined_or(review.retained, "nothing listed"),
        review.interruption, review.limitation, review.inventoryDigest,
        review.blockedReason ? text::format("  BLOCKED      {}", *review.blockedReason) : Text("  not blocked"));
}

Text render_database_import_review(const api::HostingDatabaseImportReviewData& review) {
    // The unit is joined to the number here so that a missing quota reads "against unknown of
    // database storage", without a stray "bytes".
    const std::string quota = review.quotaBytes ? fmt::format("{} bytes", *review.quotaBytes) : std::string("unknown");
    // Compatibility and fit are printed as the review states them, not worked out from the
    // versions and sizes beside them. The count is a field of its own too, so with a truncated
    // list it can exceed the names shown. The closing line offers the digest for --confirmation
    // only when nothing blocks the import.
    return text::format(
        "  import into {}\n  {} {} \u2192 {} {}: {}\n  {} bytes against {} of database storage: {}\n"
        "  {} table(s){}: {}\n  {}\n{}",
        review.applicationName, review.sourceEngine, review.sourceVersion,
        review.destinationEngine, review.destinationVersion,
        review.engineMatches ? Text("compatible") : Text("not compatible"), review.sourceBytes, quota,
        review.fitsQuota ? Text("fits") : Text("does not fit"), review.tableCount,
        review.tablesTruncated ? Text(" (list truncated)") : Text(), text::join(review.tables, ", "), review.replaces,
        review.blockedReason ? text::format("  BLOCKED: {}", *review.blockedReason)
                             : text::format("  confirm with --confirmation {}", review.recovery.inventoryDigest));
}

Result<std::vector<api::PostgresExtension>> parse_postgres_extensions(const std::vector<std::string>& names) {
    std::vector<api::PostgresExtension> extensions;
    // The first unknown name refuses the whole list, so a caller never gets part of it. Order and
    // repeats are kept, and an empty list gives an empty result.
    for (const std::string& name : names) {
        auto extension = api::postgres_extension_from_name(name);
        if (!extension) {
            return make_unusable_failure(
                failure_format("--extensions must be a PostgreSQL extension this platform preloads (got {}).", name));
        }
        extensions.push_back(*extension);
    }
    return extensions;
}

}  // namespace harbrix
