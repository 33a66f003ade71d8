#include "model/hosting/speed_check.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSpeedCheckData> parse_hosting_speed_check_data(std::string_view body) {
    return json::parse_json_body<HostingSpeedCheckData>(body);
}

json::Json write_hosting_speed_check_data_json(const HostingSpeedCheckData& check) {
    return json::to_json_value(check);
}

}  // namespace harbrix::api
