#include "model/hosting/backups.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingBackupStatusData> parse_hosting_backup_status_data(std::string_view body) {
    return json::parse_json_body<HostingBackupStatusData>(body);
}

Result<HostingFileBackupRotationData> parse_hosting_file_backup_rotation_data(
    std::string_view body) {
    return json::parse_json_body<HostingFileBackupRotationData>(body);
}

Result<HostingBackupRequestData> parse_hosting_backup_request_data(std::string_view body) {
    return json::parse_json_body<HostingBackupRequestData>(body);
}

Result<HostingBackupRequestPageData> parse_hosting_backup_request_page_data(std::string_view body) {
    return json::parse_json_body<HostingBackupRequestPageData>(body);
}

Result<HostingBackupDestinationData> parse_hosting_backup_destination_data(std::string_view body) {
    return json::parse_json_body<HostingBackupDestinationData>(body);
}

Result<PlatformOperationKind> convert_value_to_platform_operation_kind(const json::Json& value) {
    return json::convert_json_value<PlatformOperationKind>(value);
}

}  // namespace harbrix::api
