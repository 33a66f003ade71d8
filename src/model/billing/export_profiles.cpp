/*
 * Reads a request text into the create or the replace form of an export profile; the two differ in
 * their type names, not in their members.
 */
#include "model/billing/export_profiles.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<StoreBillingExportProfileRequest> parse_store_billing_export_profile_request(std::string_view text) {
    return json::parse_json_body<StoreBillingExportProfileRequest>(text);
}

Result<UpdateBillingExportProfileRequest> parse_update_billing_export_profile_request(std::string_view text) {
    return json::parse_json_body<UpdateBillingExportProfileRequest>(text);
}

}  // namespace harbrix::api
