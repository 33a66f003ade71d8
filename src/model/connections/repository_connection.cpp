#include "model/connections/repository_connection.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<std::vector<HostingRepositoryConnectionData>> parse_hosting_repository_connection_list(
    std::string_view body) {
    return json::parse_json_body<std::vector<HostingRepositoryConnectionData>>(body);
}

Result<HostingRepositoryBranchesData> parse_hosting_repository_branches_data(std::string_view body) {
    return json::parse_json_body<HostingRepositoryBranchesData>(body);
}

}  // namespace harbrix::api
