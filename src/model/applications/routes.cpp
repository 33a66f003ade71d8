/*
 * Reads route requests out of JSON values already in memory, returning a Result so that a refused
 * value reaches the caller as an error.
 */
#include "model/applications/routes.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CreateHostingApplicationRouteRequest> convert_value_to_create_hosting_application_route_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingApplicationRouteRequest>(value);
}

// Success does not prove that a route is named, because `routeUuid` is optional in this request.
Result<ChangeHostingApplicationRouteRequest> convert_value_to_change_hosting_application_route_request(
    const json::Json& value) {
    return json::convert_json_value<ChangeHostingApplicationRouteRequest>(value);
}

}  // namespace harbrix::api
