/*
 * Turns a source snapshot into a JSON value through the shared record writer.
 */
#include "model/applications/source_snapshot.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_source_snapshot_data_json(const HostingSourceSnapshotData& snapshot) {
    return json::to_json_value(snapshot);
}

}  // namespace harbrix::api
