/*
 * Parses the body of an extension usage report into its nested records, or returns the failure.
 */
#include "model/hosting/postgres_extensions.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingPostgresExtensionUsageReportData> parse_hosting_postgres_extension_usage_report_data(
    std::string_view body) {
    return json::parse_json_body<HostingPostgresExtensionUsageReportData>(body);
}

}  // namespace harbrix::api
