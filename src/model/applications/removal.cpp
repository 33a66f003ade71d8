/*
 * Writes an application removal and its review as JSON values through the generic record writer.
 */
#include "model/applications/removal.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

// A review that holds a `removal` nests the same record type that the function below writes alone.
json::Json write_hosting_application_removal_review_data_json(
    const HostingApplicationRemovalReviewData& review) {
    return json::to_json_value(review);
}

json::Json write_hosting_application_removal_data_json(const HostingApplicationRemovalData& removal) {
    return json::to_json_value(removal);
}

}  // namespace harbrix::api
