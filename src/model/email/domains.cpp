#include "model/email/domains.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_email_service_summary_data_json(const EmailServiceSummaryData& summary) { return json::to_json_value(summary); }

json::Json write_email_domain_summary_list_json(const std::vector<EmailDomainSummaryData>& domains) { return json::to_json_value(domains); }

json::Json write_email_expected_dns_record_data_json(const EmailExpectedDnsRecordData& record) { return json::to_json_value(record); }

json::Json write_email_domain_data_json(const EmailDomainData& domain) { return json::to_json_value(domain); }

json::Json write_email_catch_all_json(const EmailDomainCatchAllData& catch_all) { return json::to_json_value(catch_all); }

void write_email_check_kind_json(json::Json& object, EmailDnsCheck check) {
    object["check"] = std::string(json::wire_word(check));
}

void write_email_check_result_json(json::Json& object, EmailCheckResult result) {
    object["result"] = std::string(json::wire_word(result));
}

}  // namespace harbrix::api
