/*
 * Builds a JSON value, not yet text, from one name's monitoring switches and identity.
 */
#include "model/email/monitoring.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_email_domain_monitoring_settings_json(const EmailDomainMonitoringSettingsData& settings) { return json::to_json_value(settings); }

}  // namespace harbrix::api
