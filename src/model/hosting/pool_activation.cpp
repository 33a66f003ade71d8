/*
 * Turns a pool activation record into a JSON value through the generic record writer.
 */
#include "model/hosting/pool_activation.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_company_pool_activation_data_json(const HostingCompanyPoolActivationData& activation) {
    return json::to_json_value(activation);
}

}  // namespace harbrix::api
