#pragma once
// The human text of the operator answers that print a few fixed lines: a storage move's two
// steps, a company's NVMe holding, the seed catalogue, the PostgreSQL extension usage, the
// DMARC reporting settings and a volume migration decision. None fails: an absent value has a
// fixed stand-in.

#include <string>
#include <vector>

#include "output/text.hpp"

namespace harbrix::api {
struct EmailDmarcReportingSettingsData;
struct HostingCompanyNvmeBlocksData;
struct HostingPostgresExtensionUsageData;
struct HostingSeedDefinitionData;
struct HostingStorageMoveStepData;
struct PlatformVolumeMigrationDecisionData;
}  // namespace harbrix::api

namespace harbrix {

// One line per step, in the order given, then `closing` unchanged.
std::vector<Text> render_storage_move_steps(const api::HostingStorageMoveStepData& first,
                                            const api::HostingStorageMoveStepData& second, const std::string& closing);

// The holding as pretty JSON, or "The answer could not be rendered." when it cannot be written.
Text render_nvme_blocks_answer(const api::HostingCompanyNvmeBlocksData& blocks);

// Per definition: its header, then one line per version, the selected one marked "*".
std::vector<Text> render_seed_definition_lines(const std::vector<api::HostingSeedDefinitionData>& seeds);

// Per extension: its state and counts, then the installing and the selecting databases.
std::vector<Text> render_postgres_extension_usage_lines(
    const std::vector<api::HostingPostgresExtensionUsageData>& extensions);

Text render_dmarc_reporting_settings(const api::EmailDmarcReportingSettingsData& settings);

// The migration's status, phase and the decision's digest; then the API's message.
std::vector<Text> render_volume_migration_decision_lines(const api::PlatformVolumeMigrationDecisionData& decision);

}  // namespace harbrix
