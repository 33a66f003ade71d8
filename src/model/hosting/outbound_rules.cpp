/*
 * Parses a user's JSON array of outbound rules; `[]` is an empty list, distinct from null's
 * unrestricted access.
 */
#include "model/hosting/outbound_rules.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<std::vector<UpdateHostingOutboundRulesRequestRulesItem>>
parse_update_hosting_outbound_rules_request_rules_item_list(std::string_view text) {
    return json::parse_json_body<std::vector<UpdateHostingOutboundRulesRequestRulesItem>>(text);
}

}  // namespace harbrix::api
