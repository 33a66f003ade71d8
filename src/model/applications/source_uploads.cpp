/*
 * Reads a source upload from JSON text, returning the parser's Result unchanged.
 */
#include "model/applications/source_uploads.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingSourceUploadData> parse_hosting_source_upload_data(std::string_view body) {
    return json::parse_json_body<HostingSourceUploadData>(body);
}

}  // namespace harbrix::api
