#include "model/hosting/components.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingProfileCoverageData> parse_hosting_profile_coverage_data(std::string_view body) {
    return json::parse_json_body<HostingProfileCoverageData>(body);
}

}  // namespace harbrix::api
