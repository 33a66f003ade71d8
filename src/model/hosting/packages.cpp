/*
 * Turns the JSON text of a storage-choice answer into typed records, handing back a failed Result
 * when the parse fails.
 */
#include "model/hosting/packages.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<std::vector<HostingEnvironmentStorageChoiceData>>
parse_hosting_environment_storage_choice_data_list(std::string_view body) {
    return json::parse_json_body<std::vector<HostingEnvironmentStorageChoiceData>>(body);
}

}  // namespace harbrix::api
