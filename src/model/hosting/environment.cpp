#include "model/hosting/environment.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentData> parse_hosting_environment_data(std::string_view body) {
    return json::parse_json_body<HostingEnvironmentData>(body);
}

}  // namespace harbrix::api
