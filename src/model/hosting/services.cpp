#include "model/hosting/services.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingServiceInventoryData> parse_hosting_service_inventory_data(std::string_view body) {
    return json::parse_json_body<HostingServiceInventoryData>(body);
}

Result<HostingServiceAdditionPreviewData> parse_hosting_service_addition_preview_data(
    std::string_view body) {
    return json::parse_json_body<HostingServiceAdditionPreviewData>(body);
}

Result<HostingServiceRetirementReviewData> parse_hosting_service_retirement_review_data(
    std::string_view body) {
    return json::parse_json_body<HostingServiceRetirementReviewData>(body);
}

Result<HostingServiceRetirementData> parse_hosting_service_retirement_data(std::string_view body) {
    return json::parse_json_body<HostingServiceRetirementData>(body);
}

Result<HostingServiceDeletionProtectionData> parse_hosting_service_deletion_protection_data(
    std::string_view body) {
    return json::parse_json_body<HostingServiceDeletionProtectionData>(body);
}

Result<WorkloadType> convert_value_to_workload_type(const json::Json& value) {
    return json::convert_json_value<WorkloadType>(value);
}

}  // namespace harbrix::api
