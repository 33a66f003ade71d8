/*
 * Converts an in-memory JSON value to a typed retention purchase; leaving out `package` is not a
 * failure.
 */
#include "model/hosting/retention.hpp"
#include "json/read_record.hpp"


namespace harbrix::api {

Result<CreateHostingRetentionRequestRequest> convert_value_to_create_hosting_retention_request_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingRetentionRequestRequest>(value);
}

}  // namespace harbrix::api
