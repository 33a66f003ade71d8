/*
 * Writes one page recheck record as JSON through the generic record writer.
 */
#include "model/hosting/site_page_recheck.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_page_recheck_json(const HostingSitePageRecheckData& recheck) { return json::to_json_value(recheck); }

}  // namespace harbrix::api
