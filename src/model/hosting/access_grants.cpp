#include "model/hosting/access_grants.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<CreateHostingAccessGrantRequest> convert_value_to_create_hosting_access_grant_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingAccessGrantRequest>(value);
}

std::string write_create_hosting_access_grant_request_json(const CreateHostingAccessGrantRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
