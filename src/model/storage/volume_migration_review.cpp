/*
 * Turns the JSON answer to a retirement or return into its record, passing the parser's Result on
 * unchanged.
 */
#include "model/storage/volume_migration_review.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PlatformVolumeMigrationDecisionData> parse_platform_volume_migration_decision_data(
    std::string_view body) {
    return json::parse_json_body<PlatformVolumeMigrationDecisionData>(body);
}

}  // namespace harbrix::api
