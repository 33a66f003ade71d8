#include "model/hosting/components.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingProfileCoverageData> parse_hosting_profile_coverage_data(std::string_view body) {
    return json::parse_json_body<HostingProfileCoverageData>(body);
}

json::Json write_hosting_profile_coverage_data_json(const HostingProfileCoverageData& coverage) {
    return json::to_json_value(coverage);
}

}  // namespace harbrix::api
