/*
 * Parses a raw response body into a typed reference directory, or hands back the failure.
 */
#include "model/hosting/references.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingReferenceDirectoryData> parse_hosting_reference_directory_data(std::string_view body) {
    return json::parse_json_body<HostingReferenceDirectoryData>(body);
}

}  // namespace harbrix::api
