#include "model/applications/releases.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingReleaseData> parse_hosting_release_data(std::string_view body) {
    return json::parse_json_body<HostingReleaseData>(body);
}

Result<HostingReleasePrepareData> parse_hosting_release_prepare_data(std::string_view body) {
    return json::parse_json_body<HostingReleasePrepareData>(body);
}

json::Json write_hosting_release_data_json(const HostingReleaseData& release) {
    return json::to_json_value(release);
}

json::Json write_hosting_release_prepare_data_json(const HostingReleasePrepareData& prepare) {
    return json::to_json_value(prepare);
}

}  // namespace harbrix::api
