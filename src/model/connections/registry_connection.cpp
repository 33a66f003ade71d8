#include "model/connections/registry_connection.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingRegistryConnectionData> parse_hosting_registry_connection_data(std::string_view body) {
    return json::parse_json_body<HostingRegistryConnectionData>(body);
}

Result<std::vector<HostingRegistryConnectionData>> parse_hosting_registry_connection_list(std::string_view body) {
    return json::parse_json_body<std::vector<HostingRegistryConnectionData>>(body);
}

Result<HostingRegistryCheckData> parse_hosting_registry_check_data(std::string_view body) {
    return json::parse_json_body<HostingRegistryCheckData>(body);
}

}  // namespace harbrix::api
