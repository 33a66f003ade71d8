/*
 * Writes the full site report, or just one set of search totals, as JSON through the generic
 * record writer.
 */
#include "model/hosting/site_reports.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_site_report_data_json(const HostingSiteReportData& report) {
    return json::to_json_value(report);
}

json::Json write_search_totals_json(const SiteSearchTotals& totals) { return json::to_json_value(totals); }

}  // namespace harbrix::api
