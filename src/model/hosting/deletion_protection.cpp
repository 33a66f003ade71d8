/*
 * Reads two answers about deleting an environment, its lock state and an operator's acceptance,
 * each into its own record or a failed Result.
 */
#include "model/hosting/deletion_protection.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentDeletionProtectionData> parse_hosting_environment_deletion_protection_data(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentDeletionProtectionData>(body);
}

Result<PlatformDeletionAcceptanceData> parse_platform_deletion_acceptance_data(
    std::string_view body) {
    return json::parse_json_body<PlatformDeletionAcceptanceData>(body);
}

}  // namespace harbrix::api
