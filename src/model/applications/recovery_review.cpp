/*
 * Turns a whole recovery review into JSON, or just the restore request, the record a review holds
 * at `intake.request`.
 */
#include "model/applications/recovery_review.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_application_recovery_review_data_json(
    const HostingApplicationRecoveryReviewData& review) {
    return json::to_json_value(review);
}

json::Json write_hosting_restore_intake_request_data_json(const HostingRestoreIntakeRequestData& request) {
    return json::to_json_value(request);
}

}  // namespace harbrix::api
