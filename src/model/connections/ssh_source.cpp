/*
 * Parses Git-over-SSH source answers, one or a list, by handing the whole body to the shared JSON
 * reader; its Result is returned unchanged, so a failure reaches the caller as it came.
 */
#include "model/connections/ssh_source.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingSshSourceConnectionData> parse_hosting_ssh_source_connection_data(std::string_view body) {
    return json::parse_json_body<HostingSshSourceConnectionData>(body);
}

Result<std::vector<HostingSshSourceConnectionData>> parse_hosting_ssh_source_connection_list(
    std::string_view body) {
    return json::parse_json_body<std::vector<HostingSshSourceConnectionData>>(body);
}

Result<HostingSshSourceCreatedData> parse_hosting_ssh_source_created_data(std::string_view body) {
    return json::parse_json_body<HostingSshSourceCreatedData>(body);
}

}  // namespace harbrix::api
