/*
 * Reads an already parsed JSON value into a source binding request, with any failure returned in
 * the Result.
 */
#include "model/applications/deployment.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BindHostingApplicationSourceRequest> convert_value_to_bind_hosting_application_source_request(
    const json::Json& value) {
    return json::convert_json_value<BindHostingApplicationSourceRequest>(value);
}

}  // namespace harbrix::api
