#include "model/connections/registry_connection.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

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

json::Json write_hosting_registry_connection_data_json(const std::optional<HostingRegistryConnectionData>& connection) {
    return json::to_json_value(connection);
}

json::Json write_hosting_registry_connection_list_json(const std::vector<HostingRegistryConnectionData>& connections) {
    return json::to_json_value(connections);
}

json::Json write_hosting_registry_check_data_json(const HostingRegistryCheckData& check) {
    return json::to_json_value(check);
}

}  // namespace harbrix::api
