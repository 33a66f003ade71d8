/*
 * Turns a JSON body into a PlatformDomainClaimData, or into the Result's failure.
 */
#include "model/operator/domain_claims.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PlatformDomainClaimData> parse_platform_domain_claim_data(std::string_view body) {
    return json::parse_json_body<PlatformDomainClaimData>(body);
}

}  // namespace harbrix::api
