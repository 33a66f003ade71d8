/*
 * Turns the body of an environment list answer into one typed page, or a failed Result.
 */
#include "model/hosting/environment_list.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingEnvironmentPageData> parse_hosting_environment_page_data(std::string_view body) {
    return json::parse_json_body<HostingEnvironmentPageData>(body);
}

}  // namespace harbrix::api
