/*
 * Turns an assembled JSON value into a typed request body. Each function fixes the target type and
 * leaves the member checks to the shared converter, so a rule about a member belongs in the
 * header's descriptions, not here.
 */
#include "model/hosting/environment_requests.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CreateHostingEnvironmentRequest> convert_value_to_create_hosting_environment_request(
    json::Json value) {
    return json::convert_json_value<CreateHostingEnvironmentRequest>(value);
}

Result<StorePlatformHostingEnvironmentRequest>
convert_value_to_store_platform_hosting_environment_request(json::Json value) {
    return json::convert_json_value<StorePlatformHostingEnvironmentRequest>(value);
}

Result<UpdateHostingEnvironmentRequest> convert_value_to_update_hosting_environment_request(
    json::Json value) {
    return json::convert_json_value<UpdateHostingEnvironmentRequest>(value);
}

// The outer Result tells whether the conversion worked and the inner optional whether a profile
// was given, so null is a success that holds nothing.
Result<std::optional<ResourceProfile>> convert_value_to_optional_resource_profile(json::Json value) {
    return json::convert_json_value<std::optional<ResourceProfile>>(value);
}

}  // namespace harbrix::api
