/*
 * Reads the two tool answers from response text, the first into a typed record.
 */
#include "model/hosting/environment_tools.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingToolsVerifyResponse> parse_hosting_tools_verify_response(std::string_view body) {
    return json::parse_json_body<HostingToolsVerifyResponse>(body);
}

// The entries stay raw JSON, so only the list itself is checked here.
Result<std::vector<json::Json>> parse_hosting_tool_selection_list(std::string_view body) {
    return json::parse_json_body<std::vector<json::Json>>(body);
}

}  // namespace harbrix::api
