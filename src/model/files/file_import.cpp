/*
 * Builds the delete preview's request from an already parsed JSON value, so no text is parsed
 * here.
 */
#include "model/files/file_import.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PreviewHostingFileImportDeletesRequest> convert_value_to_preview_hosting_file_import_deletes_request(
    const json::Json& value) {
    return json::convert_json_value<PreviewHostingFileImportDeletesRequest>(value);
}

}  // namespace harbrix::api
