/*
 * Parses four kinds of runtime version request from body text, each through the same generic
 * parser, so the record type passed to it is what sets one request apart from another.
 */
#include "model/applications/runtime_lifecycle.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<ChangeHostingRuntimeVersionStateRequest> parse_change_hosting_runtime_version_state_request(std::string_view body) {
    return json::parse_json_body<ChangeHostingRuntimeVersionStateRequest>(body);
}

Result<AnnounceHostingRuntimeVersionNoticeRequest> parse_announce_hosting_runtime_version_notice_request(std::string_view body) {
    return json::parse_json_body<AnnounceHostingRuntimeVersionNoticeRequest>(body);
}

Result<RetireHostingRuntimeVersionRequest> parse_retire_hosting_runtime_version_request(std::string_view body) {
    return json::parse_json_body<RetireHostingRuntimeVersionRequest>(body);
}

// `limit` may be left out, null or a number, and the result keeps the three apart; `reason` has no
// such absent state.
Result<EvacuateHostingRuntimeVersionRequest> parse_evacuate_hosting_runtime_version_request(std::string_view body) {
    return json::parse_json_body<EvacuateHostingRuntimeVersionRequest>(body);
}

}  // namespace harbrix::api
