// Feeds arbitrary bytes as the API's review of an accounts CSV. A review that reads turns
// into the commit's mappings as the commit builds them: each row matched to a mailbox gives
// {line, mailboxUuid}, which converts when the UUID is one and keeps the row's line; every
// row also writes out as the preview's JSON.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/write_record.hpp"
#include "model/shared/mailbox_sync.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace harbrix;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto review = api::parse_email_mailbox_sync_csv_preview_data(body);
    if (!review) return 0;
    for (const auto& row : review->rows) {
        (void)json::to_json_value(row).dump(
            2, ' ', false, json::Json::error_handler_t::replace);
        if (!row.mailboxUuid) continue;
        json::Json mapping = json::Json::object();
        mapping["line"] = row.line;
        mapping["mailboxUuid"] = *row.mailboxUuid;
        const auto item = api::convert_value_to_commit_email_mailbox_sync_csv_request_mappings_item(mapping);
        if (item && item->line != row.line) std::abort();
    }
    return 0;
}
