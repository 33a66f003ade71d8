/*
 * Reads a whole response body into the protection record by handing it to the shared JSON reader,
 * with failures returned in the Result.
 */
#include "model/hosting/environment_standing.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentProtectionData> parse_hosting_environment_protection_data(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentProtectionData>(body);
}

}  // namespace harbrix::api
