/*
 * Reads what a user supplies for redirects: a single mode word, or a whole rules draft as JSON
 * text.
 */
#include "model/shared/web_delivery.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<WebDeliveryRedirectMode> parse_redirect_mode_name(std::string_view text) {
    // The text is wrapped as a JSON string rather than parsed, so a bare permanent needs no quotes
    // and converts as the enum's JSON word.
    return json::convert_json_value<WebDeliveryRedirectMode>(json::Json(std::string(text)));
}

Result<UpdateHostingWebDeliveryRulesRequest> parse_update_hosting_web_delivery_rules_request(
    std::string_view draft) {
    return json::parse_json_body<UpdateHostingWebDeliveryRulesRequest>(draft);
}

Result<PreviewHostingWebDeliveryRulesRequest> parse_preview_hosting_web_delivery_rules_request(
    std::string_view draft) {
    return json::parse_json_body<PreviewHostingWebDeliveryRulesRequest>(draft);
}

}  // namespace harbrix::api
