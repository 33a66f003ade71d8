/*
 * Serialises a release and an image preparation answer to JSON values, each by instantiating the
 * generic record writer for its type.
 */
#include "model/applications/releases.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_release_data_json(const HostingReleaseData& release) {
    return json::to_json_value(release);
}

json::Json write_hosting_release_prepare_data_json(const HostingReleasePrepareData& prepare) {
    return json::to_json_value(prepare);
}

}  // namespace harbrix::api
