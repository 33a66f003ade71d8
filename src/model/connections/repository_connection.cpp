#include "model/connections/repository_connection.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<std::vector<HostingRepositoryConnectionData>> parse_hosting_repository_connection_list(
    std::string_view body) {
    return json::parse_json_body<std::vector<HostingRepositoryConnectionData>>(body);
}

Result<HostingRepositoryConnectionData> parse_hosting_repository_connection_data(std::string_view body) {
    return json::parse_json_body<HostingRepositoryConnectionData>(body);
}

Result<HostingRepositorySelectionData> parse_hosting_repository_selection_data(std::string_view body) {
    return json::parse_json_body<HostingRepositorySelectionData>(body);
}

Result<std::vector<GitHubRepositoryData>> parse_github_repository_list(std::string_view body) {
    return json::parse_json_body<std::vector<GitHubRepositoryData>>(body);
}

Result<GitHubConnectionStartData> parse_github_connection_start_data(std::string_view body) {
    return json::parse_json_body<GitHubConnectionStartData>(body);
}

Result<HostingRepositoryBranchesData> parse_hosting_repository_branches_data(std::string_view body) {
    return json::parse_json_body<HostingRepositoryBranchesData>(body);
}

Result<GitHubAppStatusData> parse_github_app_status_data(std::string_view body) {
    return json::parse_json_body<GitHubAppStatusData>(body);
}

json::Json write_repository_selection_json(const HostingRepositorySelectionData& selection) {
    return json::to_json_value(selection);
}

json::Json write_hosting_repository_connection_data_json(const HostingRepositoryConnectionData& connection) {
    return json::to_json_value(connection);
}

}  // namespace harbrix::api
