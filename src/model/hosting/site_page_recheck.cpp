#include "model/hosting/site_page_recheck.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSitePageRecheckData> parse_hosting_site_page_recheck_data(std::string_view body) {
    return json::parse_json_body<HostingSitePageRecheckData>(body);
}

json::Json write_page_recheck_json(const HostingSitePageRecheckData& recheck) { return json::to_json_value(recheck); }

}  // namespace harbrix::api
