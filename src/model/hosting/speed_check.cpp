/*
 * Writes a speed check as JSON, handing the whole record to json::to_json_value.
 */
#include "model/hosting/speed_check.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_speed_check_data_json(const HostingSpeedCheckData& check) {
    return json::to_json_value(check);
}

}  // namespace harbrix::api
