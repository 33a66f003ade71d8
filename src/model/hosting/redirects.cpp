#include "model/hosting/redirects.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<SaveHostingDomainRedirectRequest> convert_value_to_save_hosting_domain_redirect_request(
    const json::Json& value) {
    return json::convert_json_value<SaveHostingDomainRedirectRequest>(value);
}

std::string write_save_hosting_domain_redirect_request_json(
    const SaveHostingDomainRedirectRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
