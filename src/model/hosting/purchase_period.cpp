#include "model/hosting/purchase_period.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingPurchasePeriodPageData> parse_hosting_purchase_period_page_data(std::string_view body) {
    return json::parse_json_body<HostingPurchasePeriodPageData>(body);
}

json::Json write_hosting_purchase_period_data_list_json(const std::vector<HostingPurchasePeriodData>& periods) {
    json::Json list = json::Json::array();
    for (const auto& period : periods) list.push_back(json::to_json_value(period));
    return list;
}

}  // namespace harbrix::api
