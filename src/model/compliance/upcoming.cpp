#include "model/compliance/upcoming.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<ComplianceUpcomingData> parse_compliance_upcoming_data(std::string_view body) {
    return json::parse_json_body<ComplianceUpcomingData>(body);
}

json::Json write_compliance_upcoming_data_json(const ComplianceUpcomingData& upcoming) {
    return json::to_json_value(upcoming);
}

}  // namespace harbrix::api
