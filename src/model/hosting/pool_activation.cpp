#include "model/hosting/pool_activation.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingCompanyPoolActivationData> parse_hosting_company_pool_activation_data(
    std::string_view body) {
    return json::parse_json_body<HostingCompanyPoolActivationData>(body);
}

}  // namespace harbrix::api
