/*
 * Turns a coverage record into a JSON value through the generic record conversion.
 */
#include "model/hosting/components.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_profile_coverage_data_json(const HostingProfileCoverageData& coverage) {
    return json::to_json_value(coverage);
}

}  // namespace harbrix::api
