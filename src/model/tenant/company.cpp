/*
 * Reads one company from a JSON body through the shared record parser.
 */
#include "model/tenant/company.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CompanyData> parse_company_data(std::string_view body) {
    return json::parse_json_body<CompanyData>(body);
}

}  // namespace harbrix::api
