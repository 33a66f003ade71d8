/*
 * Writes purchase periods as a bare JSON array in the order given; no periods give an empty array,
 * not null.
 */
#include "model/hosting/purchase_period.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_purchase_period_data_list_json(const std::vector<HostingPurchasePeriodData>& periods) {
    json::Json list = json::Json::array();
    for (const auto& period : periods) list.push_back(json::to_json_value(period));
    return list;
}

}  // namespace harbrix::api
