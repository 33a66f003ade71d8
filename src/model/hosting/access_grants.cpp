/*
 * Builds a grant-creation request from an already parsed JSON value, passing the reader's Result
 * back unchanged.
 */
#include "model/hosting/access_grants.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CreateHostingAccessGrantRequest> convert_value_to_create_hosting_access_grant_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingAccessGrantRequest>(value);
}

}  // namespace harbrix::api
