/*
 * Serialises an alert rule body to JSON text through the shared request writer.
 */
#include "model/hosting/alert_rule_request.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

std::string write_alert_rule_request_json(const HostingAlertRuleRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
