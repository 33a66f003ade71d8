#include "model/databases/system_pools.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<SetHostingSystemDatabasePoolManagementRequest>
parse_set_hosting_system_database_pool_management_request(std::string_view file) {
    return json::parse_json_body<SetHostingSystemDatabasePoolManagementRequest>(file);
}

std::string write_set_hosting_system_database_pool_management_request_json(
    const SetHostingSystemDatabasePoolManagementRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
