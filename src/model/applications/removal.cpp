#include "model/applications/removal.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingApplicationRemovalReviewData> parse_hosting_application_removal_review_data(
    std::string_view body) {
    return json::parse_json_body<HostingApplicationRemovalReviewData>(body);
}

Result<HostingApplicationRemovalData> parse_hosting_application_removal_data(std::string_view body) {
    return json::parse_json_body<HostingApplicationRemovalData>(body);
}

json::Json write_hosting_application_removal_review_data_json(
    const HostingApplicationRemovalReviewData& review) {
    return json::to_json_value(review);
}

json::Json write_hosting_application_removal_data_json(const HostingApplicationRemovalData& removal) {
    return json::to_json_value(removal);
}

}  // namespace harbrix::api
