/*
 * Reads a repository detection answer from JSON text, its runtime version and settings nested
 * within.
 */
#include "model/shared/source_review.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingRepositoryDetectionData> parse_hosting_repository_detection_data(
    std::string_view body) {
    return json::parse_json_body<HostingRepositoryDetectionData>(body);
}

}  // namespace harbrix::api
