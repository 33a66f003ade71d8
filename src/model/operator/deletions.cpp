/*
 * Reads the response bodies of the deletion steps: inventory, approval and teardown. The reading
 * is left to json::parse_json_body, whose Result, good or bad, is returned untouched.
 */
#include "model/operator/deletions.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingDeletionInventoryData> parse_hosting_deletion_inventory_data(std::string_view body) {
    return json::parse_json_body<HostingDeletionInventoryData>(body);
}

Result<PlatformDeletionApprovalData> parse_platform_deletion_approval_data(std::string_view body) {
    return json::parse_json_body<PlatformDeletionApprovalData>(body);
}

Result<PlatformDeletionTeardownData> parse_platform_deletion_teardown_data(std::string_view body) {
    return json::parse_json_body<PlatformDeletionTeardownData>(body);
}

}  // namespace harbrix::api
