#include "model/applications/builds.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<RequestHostingBuildRequest> convert_value_to_request_hosting_build_request(const json::Json& value) {
    return json::convert_json_value<RequestHostingBuildRequest>(value);
}

std::string write_request_hosting_build_request_json(const RequestHostingBuildRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
