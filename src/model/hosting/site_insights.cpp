#include "model/hosting/site_insights.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSiteInsightsData> parse_hosting_site_insights_data(std::string_view body) {
    return json::parse_json_body<HostingSiteInsightsData>(body);
}

json::Json write_hosting_site_insights_data_json(const HostingSiteInsightsData& insights) {
    return json::to_json_value(insights);
}

}  // namespace harbrix::api
