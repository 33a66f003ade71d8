#include "model/databases/exports.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingDatabaseExportData> parse_hosting_database_export_data(std::string_view body) {
    return json::parse_json_body<HostingDatabaseExportData>(body);
}

Result<HostingDatabaseExportPageData> parse_hosting_database_export_page_data(std::string_view body) {
    return json::parse_json_body<HostingDatabaseExportPageData>(body);
}

Result<HostingDatabaseExportDownloadData> parse_hosting_database_export_download_data(
    std::string_view body) {
    return json::parse_json_body<HostingDatabaseExportDownloadData>(body);
}

Result<HostingDatabaseBackupScheduleData> parse_hosting_database_backup_schedule_data(
    std::string_view body) {
    return json::parse_json_body<HostingDatabaseBackupScheduleData>(body);
}

Result<HostingDatabaseBackupSchedulePageData> parse_hosting_database_backup_schedule_page_data(
    std::string_view body) {
    return json::parse_json_body<HostingDatabaseBackupSchedulePageData>(body);
}

Result<HostingExportSourcePageData> parse_hosting_export_source_page_data(std::string_view body) {
    return json::parse_json_body<HostingExportSourcePageData>(body);
}

Result<HostingExportRequest> convert_value_to_hosting_export_request(const json::Json& value) {
    return json::convert_json_value<HostingExportRequest>(value);
}

Result<SeedScope> convert_value_to_seed_scope(const json::Json& value) {
    return json::convert_json_value<SeedScope>(value);
}

}  // namespace harbrix::api
