/*
 * Reads a company creation answer from JSON text into its typed record.
 */
#include "model/tenant/company_requests.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<CompanyCreatedData> parse_company_created_data(std::string_view body) {
    return json::parse_json_body<CompanyCreatedData>(body);
}

}  // namespace harbrix::api
