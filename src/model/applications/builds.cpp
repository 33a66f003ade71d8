/*
 * Turns a JSON value into a build request, passing on the reader's Result unchanged.
 */
#include "model/applications/builds.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<RequestHostingBuildRequest> convert_value_to_request_hosting_build_request(const json::Json& value) {
    return json::convert_json_value<RequestHostingBuildRequest>(value);
}

}  // namespace harbrix::api
