#include "model/applications/routes.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<CreateHostingApplicationRouteRequest> convert_value_to_create_hosting_application_route_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingApplicationRouteRequest>(value);
}

Result<ChangeHostingApplicationRouteRequest> convert_value_to_change_hosting_application_route_request(
    const json::Json& value) {
    return json::convert_json_value<ChangeHostingApplicationRouteRequest>(value);
}

std::string write_create_hosting_application_route_request_json(
    const CreateHostingApplicationRouteRequest& request) {
    return json::write_request_json(request);
}

std::string write_change_hosting_application_route_request_json(
    const ChangeHostingApplicationRouteRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
