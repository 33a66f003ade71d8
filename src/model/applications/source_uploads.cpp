#include "model/applications/source_uploads.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSourceUploadData> parse_hosting_source_upload_data(std::string_view body) {
    return json::parse_json_body<HostingSourceUploadData>(body);
}

json::Json write_hosting_source_upload_data_json(const HostingSourceUploadData& upload) {
    return json::to_json_value(upload);
}

json::Json write_hosting_source_upload_list_json(const std::vector<HostingSourceUploadData>& uploads) {
    return json::to_json_value(uploads);
}

}  // namespace harbrix::api
