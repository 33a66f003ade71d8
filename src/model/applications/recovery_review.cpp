#include "model/applications/recovery_review.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingApplicationRecoveryReviewData> parse_hosting_application_recovery_review_data(
    std::string_view body) {
    return json::parse_json_body<HostingApplicationRecoveryReviewData>(body);
}

json::Json write_hosting_application_recovery_review_data_json(
    const HostingApplicationRecoveryReviewData& review) {
    return json::to_json_value(review);
}

json::Json write_hosting_restore_intake_request_data_json(const HostingRestoreIntakeRequestData& request) {
    return json::to_json_value(request);
}

}  // namespace harbrix::api
