#include "model/applications/source_uploads.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_source_upload_data_json(const HostingSourceUploadData& upload) {
    return json::to_json_value(upload);
}

json::Json write_hosting_source_upload_list_json(const std::vector<HostingSourceUploadData>& uploads) {
    return json::to_json_value(uploads);
}

}  // namespace harbrix::api
