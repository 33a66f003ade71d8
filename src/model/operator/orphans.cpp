/*
 * Reads a cluster's orphan report or an environment's claim disposals from JSON text; the record
 * type selects which.
 */
#include "model/operator/orphans.hpp"

#include "json/read_record.hpp"

namespace harbrix::api {

Result<SystemOrphansData> parse_system_orphans_data(std::string_view body) {
    return json::parse_json_body<SystemOrphansData>(body);
}

Result<DiagnosticsClaimDisposalsData> parse_diagnostics_claim_disposals_data(std::string_view body) {
    return json::parse_json_body<DiagnosticsClaimDisposalsData>(body);
}

}  // namespace harbrix::api
