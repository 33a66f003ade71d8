/*
 * Converts a checklist record into a JSON value, leaving the record itself unchanged.
 */
#include "model/compliance/checklist.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_compliance_checklist_data_json(const ComplianceChecklistData& checklist) {
    return json::to_json_value(checklist);
}

}  // namespace harbrix::api
