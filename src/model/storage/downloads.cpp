/*
 * Writes a month's downloads, nested buckets included, through the generic record writer.
 */
#include "model/storage/downloads.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_storage_downloads_data_json(const HostingStorageDownloadsData& downloads) {
    return json::to_json_value(downloads);
}

}  // namespace harbrix::api
