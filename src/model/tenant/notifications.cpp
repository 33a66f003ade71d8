/*
 * Reads one page of notifications, with its unread total, from JSON text.
 */
#include "model/tenant/notifications.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<NotificationPageData> parse_notification_page_data(std::string_view body) {
    return json::parse_json_body<NotificationPageData>(body);
}

}  // namespace harbrix::api
