/*
 * Reads the live log answer from response text into its typed record, returning failures in the
 * Result.
 */
#include "model/hosting/environment_status.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentLogsData> parse_hosting_environment_logs_data(std::string_view body) {
    return json::parse_json_body<HostingEnvironmentLogsData>(body);
}

}  // namespace harbrix::api
