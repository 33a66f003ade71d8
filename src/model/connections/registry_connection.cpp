/*
 * Writes registry connections and check answers as JSON through the shared record writer, one
 * function for each answer shape.
 */
#include "model/connections/registry_connection.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

// The optional is passed on untested, so the writer decides how an absent connection appears.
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
