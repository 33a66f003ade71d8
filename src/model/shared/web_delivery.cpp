#include "model/shared/web_delivery.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<UpdateHostingWebDeliveryRulesRequest> parse_update_hosting_web_delivery_rules_request(
    std::string_view draft) {
    return json::parse_json_body<UpdateHostingWebDeliveryRulesRequest>(draft);
}

Result<PreviewHostingWebDeliveryRulesRequest> parse_preview_hosting_web_delivery_rules_request(
    std::string_view draft) {
    return json::parse_json_body<PreviewHostingWebDeliveryRulesRequest>(draft);
}

}  // namespace harbrix::api
