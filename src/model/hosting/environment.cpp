#include "model/hosting/environment.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentData> parse_hosting_environment_data(std::string_view body) {
    return json::parse_json_body<HostingEnvironmentData>(body);
}

json::Json write_hosting_environment_data_json(const HostingEnvironmentData& environment) {
    return json::to_json_value(environment);
}

}  // namespace harbrix::api
