#include "model/tenant/company.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<std::vector<CompanySummaryData>> parse_company_summary_list(std::string_view body) {
    return json::parse_json_body<std::vector<CompanySummaryData>>(body);
}

Result<CompanySummaryData> parse_company_summary_data(std::string_view body) {
    return json::parse_json_body<CompanySummaryData>(body);
}

Result<CompanyData> parse_company_data(std::string_view body) {
    return json::parse_json_body<CompanyData>(body);
}

}  // namespace harbrix::api
