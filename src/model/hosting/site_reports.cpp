#include "model/hosting/site_reports.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSiteReportData> parse_hosting_site_report_data(std::string_view body) {
    return json::parse_json_body<HostingSiteReportData>(body);
}

json::Json write_hosting_site_report_data_json(const HostingSiteReportData& report) {
    return json::to_json_value(report);
}

json::Json write_search_totals_json(const SiteSearchTotals& totals) { return json::to_json_value(totals); }

}  // namespace harbrix::api
