/*
 * Turns repository selections and connections into JSON values through the shared record writer,
 * adding no field handling of its own.
 */
#include "model/connections/repository_connection.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_repository_selection_json(const HostingRepositorySelectionData& selection) {
    return json::to_json_value(selection);
}

json::Json write_hosting_repository_connection_data_json(const HostingRepositoryConnectionData& connection) {
    return json::to_json_value(connection);
}

}  // namespace harbrix::api
