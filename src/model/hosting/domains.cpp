#include "model/hosting/domains.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<CreateHostingDomainRequest> convert_value_to_create_hosting_domain_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingDomainRequest>(value);
}

std::string write_create_hosting_domain_request_json(const CreateHostingDomainRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
