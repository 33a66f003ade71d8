/*
 * Turns API answer text into cache records with one stateless parser per answer; the template
 * argument alone picks the record to fill.
 */
#include "model/hosting/caches.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<HostingHttpCacheData> parse_hosting_http_cache_data(std::string_view body) {
    // Capabilities, settings and their rules are filled by this one call, as nested records.
    return json::parse_json_body<HostingHttpCacheData>(body);
}

Result<HostingCachePurgeData> parse_hosting_cache_purge_data(std::string_view body) {
    return json::parse_json_body<HostingCachePurgeData>(body);
}

Result<HostingCacheEnablementData> parse_hosting_cache_enablement_data(std::string_view body) {
    return json::parse_json_body<HostingCacheEnablementData>(body);
}

Result<HostingObjectCacheSettingsData> parse_hosting_object_cache_settings_data(std::string_view body) {
    return json::parse_json_body<HostingObjectCacheSettingsData>(body);
}

Result<HostingCachePurgeRotationData> parse_hosting_cache_purge_rotation_data(std::string_view body) {
    // With version 3 and appliedVersion 2, both numbers come back as sent; nothing here compares
    // them.
    return json::parse_json_body<HostingCachePurgeRotationData>(body);
}

}  // namespace harbrix::api
