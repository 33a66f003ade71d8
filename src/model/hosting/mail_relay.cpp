/*
 * Parses a mail relay diagnosis from JSON text, its steps and transcript in one call.
 */
#include "model/hosting/mail_relay.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingMailRelayDiagnosisData> parse_hosting_mail_relay_diagnosis_data(std::string_view body) {
    return json::parse_json_body<HostingMailRelayDiagnosisData>(body);
}

}  // namespace harbrix::api
