#include "model/billing/export_profiles.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<StoreBillingExportProfileRequest> parse_store_billing_export_profile_request(std::string_view text) {
    return json::parse_json_body<StoreBillingExportProfileRequest>(text);
}

Result<UpdateBillingExportProfileRequest> parse_update_billing_export_profile_request(std::string_view text) {
    return json::parse_json_body<UpdateBillingExportProfileRequest>(text);
}

std::string write_store_billing_export_profile_request_json(const StoreBillingExportProfileRequest& request) {
    return json::write_request_json(request);
}

std::string write_update_billing_export_profile_request_json(
    const UpdateBillingExportProfileRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
