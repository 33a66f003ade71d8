#include "model/applications/deployment.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<BindHostingApplicationSourceRequest> convert_value_to_bind_hosting_application_source_request(
    const json::Json& value) {
    return json::convert_json_value<BindHostingApplicationSourceRequest>(value);
}

std::string write_bind_hosting_application_source_request_json(
    const BindHostingApplicationSourceRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
