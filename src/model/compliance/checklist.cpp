#include "model/compliance/checklist.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<ComplianceChecklistData> parse_compliance_checklist_data(std::string_view body) {
    return json::parse_json_body<ComplianceChecklistData>(body);
}

json::Json write_compliance_checklist_data_json(const ComplianceChecklistData& checklist) {
    return json::to_json_value(checklist);
}

}  // namespace harbrix::api
