/*
 * Turns one finding, its decision and signals together, into a JSON value without changing it.
 */
#include "model/applications/capacity.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_application_red_line_finding_data_json(
    const HostingApplicationRedLineFindingData& finding) {
    return json::to_json_value(finding);
}

}  // namespace harbrix::api
