/*
 * Reads the answers of the two repair moves from JSON text; the functions differ in their record
 * type alone.
 */
#include "model/operator/moves.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PlatformNodeMoveData> parse_platform_node_move_data(std::string_view body) {
    return json::parse_json_body<PlatformNodeMoveData>(body);
}

Result<PlatformPoolTenantMoveData> parse_platform_pool_tenant_move_data(std::string_view body) {
    return json::parse_json_body<PlatformPoolTenantMoveData>(body);
}

}  // namespace harbrix::api
