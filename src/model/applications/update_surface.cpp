/*
 * Turns an update surface into a JSON value, nested records included.
 */
#include "model/applications/update_surface.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_update_surface_data_json(const HostingUpdateSurfaceData& surface) {
    return json::to_json_value(surface);
}

}  // namespace harbrix::api
