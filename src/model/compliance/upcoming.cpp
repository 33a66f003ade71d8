/*
 * Hands the whole upcoming record to the shared JSON writer, adjusting no member.
 */
#include "model/compliance/upcoming.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_compliance_upcoming_data_json(const ComplianceUpcomingData& upcoming) {
    return json::to_json_value(upcoming);
}

}  // namespace harbrix::api
