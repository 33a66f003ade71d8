/*
 * Reads the 401 and 403 bodies of five environment operations. Each function takes only the body
 * text, so the caller has to choose by operation and status; nothing here looks at the status. The
 * functions differ only in the type they give the shared reader, and through it in the name a
 * failure quotes.
 */
#include "model/hosting/error_records.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentShowResponse401> parse_hosting_environment_show_response401(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentShowResponse401>(body);
}

Result<HostingEnvironmentShowResponse403> parse_hosting_environment_show_response403(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentShowResponse403>(body);
}

Result<HostingEnvironmentIndexResponse401> parse_hosting_environment_index_response401(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentIndexResponse401>(body);
}

Result<HostingEnvironmentIndexResponse403> parse_hosting_environment_index_response403(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentIndexResponse403>(body);
}

// A success here means that the refusal's body could be read, not that the environment was stored.
Result<HostingEnvironmentStoreResponse401> parse_hosting_environment_store_response401(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentStoreResponse401>(body);
}

Result<HostingEnvironmentStoreResponse403> parse_hosting_environment_store_response403(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentStoreResponse403>(body);
}

Result<HostingEnvironmentUpdateResponse401> parse_hosting_environment_update_response401(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentUpdateResponse401>(body);
}

Result<HostingEnvironmentUpdateResponse403> parse_hosting_environment_update_response403(
    std::string_view body) {
    return json::parse_json_body<HostingEnvironmentUpdateResponse403>(body);
}

// The type appears twice, in the return type and in the call. Change both together when copying a
// function for another operation.
Result<HostingEnvironmentPackagesIndexResponse401>
parse_hosting_environment_packages_index_response401(std::string_view body) {
    return json::parse_json_body<HostingEnvironmentPackagesIndexResponse401>(body);
}

Result<HostingEnvironmentPackagesIndexResponse403>
parse_hosting_environment_packages_index_response403(std::string_view body) {
    return json::parse_json_body<HostingEnvironmentPackagesIndexResponse403>(body);
}

}  // namespace harbrix::api
