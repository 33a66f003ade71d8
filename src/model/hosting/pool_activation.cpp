#include "model/hosting/pool_activation.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingCompanyPoolActivationData> parse_hosting_company_pool_activation_data(
    std::string_view body) {
    return json::parse_json_body<HostingCompanyPoolActivationData>(body);
}

json::Json write_hosting_company_pool_activation_data_json(const HostingCompanyPoolActivationData& activation) {
    return json::to_json_value(activation);
}

}  // namespace harbrix::api
