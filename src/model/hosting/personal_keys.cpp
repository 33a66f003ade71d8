/*
 * Builds the JSON object for one page of personal keys.
 */
#include "model/hosting/personal_keys.hpp"

#include "json/write_record.hpp"

namespace harbrix::api {

json::Json write_hosting_personal_key_list_json(const std::vector<HostingPersonalKeyData>& keys,
                                                const PageMetaData& meta) {
    // Starting from an array keeps "items" a list even when there are no keys.
    json::Json items = json::Json::array();
    for (const auto& key : keys) items.push_back(json::to_json_value(key));
    return json::Json{{"items", std::move(items)}, {"meta", json::to_json_value(meta)}};
}

}  // namespace harbrix::api
