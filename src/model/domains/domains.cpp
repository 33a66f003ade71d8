#include "model/domains/domains.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

namespace {
// Members this client does not know still count towards the nesting limit of these answers
// and files.
constexpr json::ReadOptions kNesting{.unknown_members_spend_budget = true};
}  // namespace

Result<DomainData> parse_domain_data(std::string_view body) {
    return json::parse_json_body<DomainData>(body, kNesting);
}

Result<DomainPageData> parse_domain_page_data(std::string_view body) {
    return json::parse_json_body<DomainPageData>(body, kNesting);
}

Result<DomainOwnershipCheckData> parse_domain_ownership_check_data(std::string_view body) {
    return json::parse_json_body<DomainOwnershipCheckData>(body, kNesting);
}

Result<DnsPhysicalPurgeAttestationViewData>
parse_dns_physical_purge_attestation_view_data(std::string_view body) {
    return json::parse_json_body<DnsPhysicalPurgeAttestationViewData>(body, kNesting);
}

}  // namespace harbrix::api
