#include "model/databases/databases.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingDatabaseData> parse_hosting_database_data(std::string_view body) {
    return json::parse_json_body<HostingDatabaseData>(body);
}

Result<HostingDatabasePageData> parse_hosting_database_page_data(std::string_view body) {
    return json::parse_json_body<HostingDatabasePageData>(body);
}

Result<HostingDatabaseAccessData> parse_hosting_database_access_data(std::string_view body) {
    return json::parse_json_body<HostingDatabaseAccessData>(body);
}

Result<HostingDatabaseCredentialData> parse_hosting_database_credential_data(std::string_view body) {
    return json::parse_json_body<HostingDatabaseCredentialData>(body);
}

Result<HostingDatabaseRetirementReviewData> parse_hosting_database_retirement_review_data(
    std::string_view body) {
    return json::parse_json_body<HostingDatabaseRetirementReviewData>(body);
}

Result<HostingDatabaseRetirementData> parse_hosting_database_retirement_data(std::string_view body) {
    return json::parse_json_body<HostingDatabaseRetirementData>(body);
}

Result<HostingDatabaseImportReviewData> parse_hosting_database_import_review_data(
    std::string_view body) {
    return json::parse_json_body<HostingDatabaseImportReviewData>(body);
}

Result<DatabaseEngine> convert_value_to_database_engine(const json::Json& value) {
    return json::convert_json_value<DatabaseEngine>(value);
}

Result<ServiceType> convert_value_to_service_type(const json::Json& value) {
    return json::convert_json_value<ServiceType>(value);
}

}  // namespace harbrix::api
