#include "model/hosting/environment_requests.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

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

Result<std::optional<ResourceProfile>> convert_value_to_optional_resource_profile(json::Json value) {
    return json::convert_json_value<std::optional<ResourceProfile>>(value);
}

std::string write_create_hosting_environment_request_json(const CreateHostingEnvironmentRequest& request) {
    return json::write_request_json(request);
}

std::string write_store_platform_hosting_environment_request_json(
    const StorePlatformHostingEnvironmentRequest& request) {
    return json::write_request_json(request);
}

std::string write_update_hosting_environment_request_json(const UpdateHostingEnvironmentRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
