/*
 * Parses the operator's pool-management request straight from file text, not from a JSON value
 * built beforehand.
 */
#include "model/databases/system_pools.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<SetHostingSystemDatabasePoolManagementRequest>
parse_set_hosting_system_database_pool_management_request(std::string_view file) {
    return json::parse_json_body<SetHostingSystemDatabasePoolManagementRequest>(file);
}

}  // namespace harbrix::api
