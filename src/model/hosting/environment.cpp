/*
 * Writes a full environment record out as a JSON value, leaving the record unchanged.
 */
#include "model/hosting/environment.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_environment_data_json(const HostingEnvironmentData& environment) {
    return json::to_json_value(environment);
}

}  // namespace harbrix::api
