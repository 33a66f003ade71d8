/*
 * Turns an already parsed JSON value into a typed redirect save request, or returns the failure.
 */
#include "model/hosting/redirects.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<SaveHostingDomainRedirectRequest> convert_value_to_save_hosting_domain_redirect_request(
    const json::Json& value) {
    return json::convert_json_value<SaveHostingDomainRedirectRequest>(value);
}

}  // namespace harbrix::api
