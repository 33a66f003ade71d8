/*
 * Reads the API's view of an accounts CSV from body text, and builds the sync request records from
 * JSON values already in memory. Each function only picks the record type; the shared JSON readers
 * do the work and hand back the record or a failure.
 */
#include "model/shared/mailbox_sync.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<EmailMailboxSyncCsvPreviewData> parse_email_mailbox_sync_csv_preview_data(
    std::string_view body) {
    return json::parse_json_body<EmailMailboxSyncCsvPreviewData>(body);
}

Result<CommitEmailMailboxSyncCsvRequestMappingsItem>
convert_value_to_commit_email_mailbox_sync_csv_request_mappings_item(const json::Json& value) {
    return json::convert_json_value<CommitEmailMailboxSyncCsvRequestMappingsItem>(value);
}

Result<StartEmailMailboxSyncActionRequest> convert_value_to_start_email_mailbox_sync_action_request(
    const json::Json& value) {
    return json::convert_json_value<StartEmailMailboxSyncActionRequest>(value);
}

Result<StoreEmailMailboxSyncAccountRequest>
convert_value_to_store_email_mailbox_sync_account_request(const json::Json& value) {
    return json::convert_json_value<StoreEmailMailboxSyncAccountRequest>(value);
}

// Each member here is optional, so one left out stays distinct from one set, unlike the store
// request's plain mailbox, recurrence and credentials.
Result<UpdateEmailMailboxSyncAccountRequest>
convert_value_to_update_email_mailbox_sync_account_request(const json::Json& value) {
    return json::convert_json_value<UpdateEmailMailboxSyncAccountRequest>(value);
}

}  // namespace harbrix::api
