/*
 * Writes the insights record as JSON through the generic record writer, handling no member itself.
 */
#include "model/hosting/site_insights.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_site_insights_data_json(const HostingSiteInsightsData& insights) {
    return json::to_json_value(insights);
}

}  // namespace harbrix::api
