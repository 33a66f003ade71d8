#include "model/hosting/site_search.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::api {

Result<HostingSiteSearchData> parse_hosting_site_search_data(std::string_view body) {
    return json::parse_json_body<HostingSiteSearchData>(body);
}

Result<HostingSiteSearchConnectionData> read_hosting_site_search_connection_data(std::string_view body) {
    return json::parse_json_body<HostingSiteSearchConnectionData>(body);
}

void write_search_provider_field_json(json::Json& object, SiteSearchProvider provider) {
    object["provider"] = std::string(json::wire_word(provider));
}

json::Json write_hosting_site_search_connection_data_json(const HostingSiteSearchConnectionData& connection) {
    json::Json object = json::Json::object();
    object["importedThrough"] = json::to_json_value(connection.importedThrough);
    object["lastImportedAt"] = json::to_json_value(connection.lastImportedAt);
    object["property"] = connection.property;
    write_search_provider_field_json(object, connection.provider);
    object["status"] = std::string(json::wire_word(connection.status));
    return object;
}

json::Json write_hosting_site_search_data_json(const HostingSiteSearchData& search) {
    json::Json connections = json::Json::array();
    for (const auto& connection : search.connections) {
        connections.push_back(write_hosting_site_search_connection_data_json(connection));
    }
    json::Json object = json::Json::object();
    object["account"] = json::to_json_value(search.account);
    object["connections"] = std::move(connections);
    return object;
}

}  // namespace harbrix::api
