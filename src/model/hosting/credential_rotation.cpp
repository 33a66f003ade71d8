/*
 * Turns the body of a credential rotation answer into its typed record, or a failed Result.
 */
#include "model/hosting/credential_rotation.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingCredentialRotationData> parse_hosting_credential_rotation_data(
    std::string_view body) {
    return json::parse_json_body<HostingCredentialRotationData>(body);
}

}  // namespace harbrix::api
