#include "model/hosting/personal_keys.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingPersonalKeyPageData> parse_hosting_personal_key_page_data(std::string_view body) {
    return json::parse_json_body<HostingPersonalKeyPageData>(body);
}

Result<HostingPersonalKeyMutationData> parse_hosting_personal_key_mutation_data(std::string_view body) {
    return json::parse_json_body<HostingPersonalKeyMutationData>(body);
}

}  // namespace harbrix::api
