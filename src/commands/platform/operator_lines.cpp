#include "commands/platform/operator_lines.hpp"

#include <fmt/format.h>

#include <string_view>

#include "model/email/operator_monitoring.hpp"
#include "model/hosting/pool.hpp"
#include "model/hosting/postgres_extensions.hpp"
#include "model/hosting/seeds.hpp"
#include "model/storage/storage_move.hpp"
#include "model/storage/volume_migration_review.hpp"
#include "output/record_json.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace platform_operator_lines {
namespace {

std::string step_line(const api::HostingStorageMoveStepData& step) {
    if (step.digest)
        return fmt::format("  {}: {} digest {}", inline_value(step.part), inline_value(step.state),
                           inline_value(*step.digest));
    return fmt::format("  {}: {}", inline_value(step.part), inline_value(step.state));
}

std::string version_placements(const api::HostingSeedVersionData& version) {
    if (version.placements.empty()) return "no placement";
    std::string text;
    for (const auto& placement : version.placements) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{}:{}", inline_value(placement.clusterName), inline_value(placement.status));
    }
    return text;
}

std::string_view extension_state(const api::HostingPostgresExtensionUsageData& extension) {
    if (!extension.catalogued) return "NOT IN CATALOGUE";
    return extension.offered ? "offered" : "unoffered";
}

void add_databases(std::vector<std::string>& lines, std::string_view heading,
                   const std::vector<api::HostingPostgresExtensionDatabaseData>& databases) {
    if (databases.empty()) return;
    lines.push_back(fmt::format("    {}", heading));
    for (const auto& database : databases) {
        lines.push_back(fmt::format("      {} / {} ({}) / {}", inline_value(database.companySlug),
                                    inline_value(database.environmentName), inline_value(database.environmentUuid),
                                    database.databaseKey.value_or(database.databaseUuid)));
    }
}

}  // namespace
}  // namespace platform_operator_lines

std::vector<std::string> render_storage_move_steps(const api::HostingStorageMoveStepData& first,
                                                   const api::HostingStorageMoveStepData& second,
                                                   const std::string& closing) {
    using namespace platform_operator_lines;
    return {step_line(first), step_line(second), closing};
}

std::string render_nvme_blocks_answer(const api::HostingCompanyNvmeBlocksData& blocks) {
    auto text = render_record_pretty_json(blocks);
    return text ? std::move(*text) : std::string("The answer could not be rendered.");
}

std::vector<std::string> render_seed_definition_lines(const std::vector<api::HostingSeedDefinitionData>& seeds) {
    using namespace platform_operator_lines;
    std::vector<std::string> lines;
    for (const auto& seed : seeds) {
        lines.push_back(fmt::format(
            "  {}  {}/{}{}  {}{}", inline_value(seed.uuid), inline_value(seed.workloadType), inline_value(seed.scope),
            seed.companySlug ? fmt::format(" ({})", inline_value(*seed.companySlug)) : std::string(),
            inline_value(seed.preparationMode), seed.enabled ? "" : "  not offered"));
        for (const auto& version : seed.versions) {
            const bool selected = seed.selectedVersionUuid && *seed.selectedVersionUuid == version.uuid;
            lines.push_back(fmt::format("  {} version {}  {}  {}", selected ? "*" : " ", inline_value(version.uuid),
                                        inline_value(version.sourceRelease), version_placements(version)));
        }
    }
    return lines;
}

std::vector<std::string> render_postgres_extension_usage_lines(
    const std::vector<api::HostingPostgresExtensionUsageData>& extensions) {
    using namespace platform_operator_lines;
    std::vector<std::string> lines;
    for (const auto& extension : extensions) {
        lines.push_back(fmt::format("{}  {}  installed {}  selecting {}", inline_value(extension.name),
                                    extension_state(extension), extension.installed.size(), extension.selected.size()));
        add_databases(lines, "installed", extension.installed);
        add_databases(lines, "selecting", extension.selected);
    }
    return lines;
}

std::string render_dmarc_reporting_settings(const api::EmailDmarcReportingSettingsData& settings) {
    return fmt::format("Reporting enabled: {}\nPolling enabled:   {}\nCollector mailbox: {}\nEligible mailboxes: {}",
                       settings.enabled, settings.pollingEnabled,
                       settings.mailboxAddress ? std::string_view(*settings.mailboxAddress)
                                               : std::string_view("\xE2\x80\x94"),
                       settings.eligibleMailboxes.size());
}

std::vector<std::string> render_volume_migration_decision_lines(
    const api::PlatformVolumeMigrationDecisionData& decision) {
    return {fmt::format("  {} {} digest {}", inline_value(decision.migration.status),
                        inline_value(decision.migration.phase), inline_value(decision.digest)),
            decision.message};
}

}  // namespace harbrix
