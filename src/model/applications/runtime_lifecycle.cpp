#include "model/applications/runtime_lifecycle.hpp"

#include "json/read_record.hpp"
#include "json/write_record.hpp"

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

Result<EvacuateHostingRuntimeVersionRequest> parse_evacuate_hosting_runtime_version_request(std::string_view body) {
    return json::parse_json_body<EvacuateHostingRuntimeVersionRequest>(body);
}

std::string write_change_hosting_runtime_version_state_request_json(const ChangeHostingRuntimeVersionStateRequest& request) {
    return json::write_request_json(request);
}

std::string write_announce_hosting_runtime_version_notice_request_json(const AnnounceHostingRuntimeVersionNoticeRequest& request) {
    return json::write_request_json(request);
}

std::string write_retire_hosting_runtime_version_request_json(const RetireHostingRuntimeVersionRequest& request) {
    return json::write_request_json(request);
}

std::string write_evacuate_hosting_runtime_version_request_json(const EvacuateHostingRuntimeVersionRequest& request) {
    return json::write_request_json(request);
}

}  // namespace harbrix::api
