#include "model/shared/mailbox_sync.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<EmailMailboxSyncOverviewData> parse_email_mailbox_sync_overview_data(std::string_view body) {
    return json::parse_json_body<EmailMailboxSyncOverviewData>(body);
}

}  // namespace harbrix::api
