/*
 * Reads the platform's diagnostics body into one nested record through json::parse_json_body,
 * returning its Result unchanged.
 */
#include "model/operator/diagnostics.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<PlatformDiagnosticsData> parse_platform_diagnostics_data(std::string_view body) {
    return json::parse_json_body<PlatformDiagnosticsData>(body);
}

}  // namespace harbrix::api
