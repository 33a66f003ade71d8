#include "model/applications/update_surface.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingUpdateSurfaceData> parse_hosting_update_surface_data(std::string_view body) {
    return json::parse_json_body<HostingUpdateSurfaceData>(body);
}

json::Json write_hosting_update_surface_data_json(const HostingUpdateSurfaceData& surface) {
    return json::to_json_value(surface);
}

}  // namespace harbrix::api
