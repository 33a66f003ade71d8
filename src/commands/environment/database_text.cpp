#include "commands/environment/database_text.hpp"

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace environment_database_text {
namespace {

std::string joined_or(const std::vector<std::string>& items, std::string_view nothing) {
    if (items.empty()) return std::string(nothing);
    return fmt::format("{}", fmt::join(items, ", "));
}

// Grants are kept as the API sent them; only an object with both texts names a consumer.
std::vector<std::string> consumer_names(const std::vector<json::Json>& grants) {
    std::vector<std::string> names;
    for (const json::Json& grant : grants) {
        if (!grant.is_object()) continue;
        auto application = grant.find("application");
        auto workload = grant.find("workloadUuid");
        if (application == grant.end() || workload == grant.end() || !application->is_string() ||
            !workload->is_string()) {
            continue;
        }
        names.push_back(fmt::format("{} ({})", application->get<std::string>(), workload->get<std::string>()));
    }
    return names;
}

}  // namespace
}  // namespace environment_database_text

std::string render_database_lines(const api::HostingDatabaseData& database) {
    using namespace environment_database_text;
    const std::string owner = database.workloadUuid
                                  ? fmt::format("{} ({})", inline_value(database.application.value_or("unknown")),
                                                inline_value(*database.workloadUuid))
                                  : std::string("independent (environment-owned)");
    return fmt::format(
        "{} ({})\n  engine     {}\n  server     {}\n  user       {}\n  config key {}\n  owner      {}\n"
        "  consumers  {}\n  retirement {}",
        inline_value(database.databaseName), inline_value(database.uuid), json::wire_word(database.engine),
        inline_value(database.server), inline_value(database.userName),
        inline_value(database.configurationKey.value_or("none")), owner,
        joined_or(consumer_names(database.grants), "none"),
        database.retirement ? render_retirement_state(*database.retirement) : std::string("none"));
}

std::string render_database_record(const WriteOutcome<api::HostingDatabaseData>& outcome) {
    return write_outcome_text(outcome, render_database_lines);
}

std::string render_retirement_state(const api::HostingDatabaseRetirementData& retirement) {
    std::vector<std::string> pieces{retirement.status};
    if (retirement.requestedAt) pieces.push_back("requested " + *retirement.requestedAt);
    if (retirement.appliedAt) pieces.push_back("applied " + inline_value(*retirement.appliedAt));
    if (retirement.failure) pieces.push_back("failure: " + inline_value(*retirement.failure));
    return fmt::format("{}", fmt::join(pieces, "  "));
}

std::string render_database_retirement_review(const api::HostingDatabaseRetirementReviewData& review) {
    using namespace environment_database_text;
    std::vector<std::string> consumers;
    for (const api::HostingDatabaseGrantData& consumer : review.consumers) {
        consumers.push_back(
            fmt::format("{} ({})", inline_value(consumer.application), inline_value(consumer.workloadUuid)));
    }
    return fmt::format(
        "Retiring {} ({}) in environment {} at generation {}:\n  user         {}\n  config key   {}\n"
        "  consumers    {}\n  retained     {}\n  interruption {}\n  limitation   {}\n  digest       {}\n{}",
        inline_value(review.databaseName), inline_value(review.engine), inline_value(review.environmentUuid),
        review.desiredGeneration, inline_value(review.userName), inline_value(review.configurationKey.value_or("none")),
        joined_or(consumers, "no consumers"), joined_or(review.retained, "nothing listed"),
        inline_value(review.interruption), inline_value(review.limitation), inline_value(review.inventoryDigest),
        review.blockedReason ? "  BLOCKED      " + *review.blockedReason : std::string("  not blocked"));
}

std::string render_database_import_review(const api::HostingDatabaseImportReviewData& review) {
    const std::string quota = review.quotaBytes ? fmt::format("{} bytes", *review.quotaBytes) : std::string("unknown");
    return fmt::format(
        "  import into {}\n  {} {} \u2192 {} {}: {}\n  {} bytes against {} of database storage: {}\n"
        "  {} table(s){}: {}\n  {}\n{}",
        inline_value(review.applicationName), inline_value(review.sourceEngine), inline_value(review.sourceVersion),
        inline_value(review.destinationEngine), inline_value(review.destinationVersion),
        review.engineMatches ? "compatible" : "not compatible", review.sourceBytes, quota,
        review.fitsQuota ? "fits" : "does not fit", review.tableCount,
        review.tablesTruncated ? " (list truncated)" : "", fmt::join(review.tables, ", "),
        inline_value(review.replaces),
        review.blockedReason ? "  BLOCKED: " + *review.blockedReason
                             : "  confirm with --confirmation " + review.recovery.inventoryDigest);
}

Result<std::vector<api::PostgresExtension>> parse_postgres_extensions(const std::vector<std::string>& names) {
    std::vector<api::PostgresExtension> extensions;
    for (const std::string& name : names) {
        auto extension = api::postgres_extension_from_name(name);
        if (!extension) {
            return make_unusable_failure(
                fmt::format("--extensions must be a PostgreSQL extension this platform preloads (got {}).", name));
        }
        extensions.push_back(*extension);
    }
    return extensions;
}

}  // namespace harbrix
