/*
 * Parses a JSON text body into the site access record, passing the parser's Result through.
 */
#include "model/hosting/site_access.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingSiteAccessData> parse_hosting_site_access_data(std::string_view body) {
    return json::parse_json_body<HostingSiteAccessData>(body);
}

}  // namespace harbrix::api
