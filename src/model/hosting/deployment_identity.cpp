/*
 * Converts an already parsed JSON value, not raw text, into the attestation request, or returns
 * the failure.
 */
#include "model/hosting/deployment_identity.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<AttestHostingKestrinAuthorityRequest> convert_value_to_attest_hosting_kestrin_authority_request(
    const json::Json& value) {
    return json::convert_json_value<AttestHostingKestrinAuthorityRequest>(value);
}

}  // namespace harbrix::api
