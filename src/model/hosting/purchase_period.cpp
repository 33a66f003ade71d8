#include "model/hosting/purchase_period.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingPurchasePeriodPageData> parse_hosting_purchase_period_page_data(std::string_view body) {
    return json::parse_json_body<HostingPurchasePeriodPageData>(body);
}

}  // namespace harbrix::api
