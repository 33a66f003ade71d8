/*
 * Converts an already parsed JSON value into the request that attaches a domain name, or fails.
 */
#include "model/hosting/domains.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CreateHostingDomainRequest> convert_value_to_create_hosting_domain_request(
    const json::Json& value) {
    return json::convert_json_value<CreateHostingDomainRequest>(value);
}

}  // namespace harbrix::api
