/*
 * Turns a site's search record, or one connection of it, into JSON; json::to_json_value does the
 * work for both.
 */
#include "model/hosting/site_search.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_site_search_connection_data_json(const HostingSiteSearchConnectionData& connection) {
    return json::to_json_value(connection);
}

json::Json write_hosting_site_search_data_json(const HostingSiteSearchData& search) {
    return json::to_json_value(search);
}

}  // namespace harbrix::api
