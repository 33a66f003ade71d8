#include "model/applications/source_snapshot.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSourceSnapshotData> parse_hosting_source_snapshot_data(std::string_view body) {
    return json::parse_json_body<HostingSourceSnapshotData>(body);
}

json::Json write_hosting_source_snapshot_data_json(const HostingSourceSnapshotData& snapshot) {
    return json::to_json_value(snapshot);
}

}  // namespace harbrix::api
