/*
 * Turns response bodies into an export pack, a collection of packs, a preview or a download grant.
 * The four functions keep no state and differ just in the type they ask the shared reader for,
 * whose Result they return unchanged.
 */
#include "model/billing/exports.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<BillingExportData> parse_billing_export_data(std::string_view body) {
    return json::parse_json_body<BillingExportData>(body);
}

Result<BillingExportCollectionData> parse_billing_export_collection_data(std::string_view body) {
    return json::parse_json_body<BillingExportCollectionData>(body);
}

Result<BillingExportPreviewData> parse_billing_export_preview_data(std::string_view body) {
    return json::parse_json_body<BillingExportPreviewData>(body);
}

Result<BillingDownloadGrantData> parse_billing_download_grant_data(std::string_view body) {
    return json::parse_json_body<BillingDownloadGrantData>(body);
}

}  // namespace harbrix::api
