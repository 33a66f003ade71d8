#include "model/applications/capacity.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingApplicationRedLineFindingData> parse_hosting_application_red_line_finding_data(
    std::string_view body) {
    return json::parse_json_body<HostingApplicationRedLineFindingData>(body);
}

json::Json write_hosting_application_red_line_finding_data_json(
    const HostingApplicationRedLineFindingData& finding) {
    return json::to_json_value(finding);
}

}  // namespace harbrix::api
