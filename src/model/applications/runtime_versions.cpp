/*
 * Parses the body of a grant request into its typed record and hands the parser's Result back
 * unchanged.
 */
#include "model/applications/runtime_versions.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<GrantHostingRuntimeVersionAccessRequest> parse_grant_hosting_runtime_version_access_request(
    std::string_view body) {
    return json::parse_json_body<GrantHostingRuntimeVersionAccessRequest>(body);
}

}  // namespace harbrix::api
