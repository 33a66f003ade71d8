/*
 * Reads the JSON text of an answer into one import record, nested fetch and detection included.
 */
#include "model/shared/application_import.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingApplicationImportData> parse_hosting_application_import_data(std::string_view body) {
    return json::parse_json_body<HostingApplicationImportData>(body);
}

}  // namespace harbrix::api
