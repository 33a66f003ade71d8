/*
 * Reads one operation's timeline or one kind's statistics from JSON text, each in a single call to
 * the shared reader.
 */
#include "model/operator/operation_timelines.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingOperationTimelineData> parse_hosting_operation_timeline_data(std::string_view body) {
    return json::parse_json_body<HostingOperationTimelineData>(body);
}

Result<HostingOperationStatisticsData> parse_hosting_operation_statistics_data(std::string_view body) {
    return json::parse_json_body<HostingOperationStatisticsData>(body);
}

}  // namespace harbrix::api
