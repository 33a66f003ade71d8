#pragma once
// The signed-in user's notifications, a page at a time, with the count still unread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/envelopes.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// The company a notification concerns.
struct NotificationCompanyData {
    std::string name;
    std::string slug;
    friend bool operator==(const NotificationCompanyData&,
                           const NotificationCompanyData&) = default;
};
BOOST_DESCRIBE_STRUCT(NotificationCompanyData, (), (name, slug))

// `type` is free text: a kind of notification this program does not know still reads.
struct NotificationItemData {
    std::optional<std::string> actionUrl;
    std::string body;
    std::optional<NotificationCompanyData> company;
    std::string createdAt;
    std::string id;
    std::optional<std::string> readAt;
    std::optional<std::string> sentEmailUuid;
    std::string title;
    std::string type;
    friend bool operator==(const NotificationItemData&, const NotificationItemData&) = default;
};
BOOST_DESCRIBE_STRUCT(NotificationItemData, (),
                      (actionUrl, body, company, createdAt, id, readAt, sentEmailUuid, title, type))

struct NotificationPageData {
    std::vector<NotificationItemData> items;
    PageMetaData meta;
    std::int64_t unreadTotal = 0;
    friend bool operator==(const NotificationPageData&, const NotificationPageData&) = default;
};
BOOST_DESCRIBE_STRUCT(NotificationPageData, (), (items, meta, unreadTotal))

}  // namespace harbrix::api
