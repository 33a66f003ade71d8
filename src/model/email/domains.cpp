#include "model/email/domains.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<EmailServiceSummaryData> parse_email_service_summary_data(std::string_view body) {
    return json::parse_json_body<EmailServiceSummaryData>(body);
}

Result<EmailDomainData> parse_email_domain_data(std::string_view body) {
    return json::parse_json_body<EmailDomainData>(body);
}

Result<EmailDomainCatchAllData> parse_email_domain_catch_all_data(std::string_view body) {
    return json::parse_json_body<EmailDomainCatchAllData>(body);
}

}  // namespace harbrix::api
