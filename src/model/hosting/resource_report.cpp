/*
 * Parses a whole report body, nested rows included, in one call returning data or a failure.
 */
#include "model/hosting/resource_report.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingResourceReportData> parse_hosting_resource_report_data(std::string_view body) {
    return json::parse_json_body<HostingResourceReportData>(body);
}

}  // namespace harbrix::api
