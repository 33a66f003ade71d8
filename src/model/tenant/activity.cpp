/*
 * Reads activity answers from JSON, either one entry or a page of entries with its paging data.
 */
#include "model/tenant/activity.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<ActivityData> parse_activity_data(std::string_view body) {
    return json::parse_json_body<ActivityData>(body);
}

Result<ActivityPageData> parse_activity_page_data(std::string_view body) {
    return json::parse_json_body<ActivityPageData>(body);
}

}  // namespace harbrix::api
