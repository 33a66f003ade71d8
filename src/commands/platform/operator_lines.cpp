/*
 * Turns operator records into display text, without input or output of its own. The list renderers
 * collect one entry per line and leave the joining to the caller, so those entries carry
 * indentation but no line feed. Nesting shows through that indentation alone: deeper records start
 * further right, which is why the blanks at the start of the formats matter. Optional parts are
 * either dropped together with their label or replaced by a fixed word.
 */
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
#include "output/text.hpp"

namespace harbrix {
namespace platform_operator_lines {
namespace {

// Without a digest the word "digest" goes too, so the line ends at the state.
Text step_line(const api::HostingStorageMoveStepData& step) {
    if (step.digest) return text::format("  {}: {} digest {}", step.part, step.state, *step.digest);
    return text::format("  {}: {}", step.part, step.state);
}

// Placements become "cluster:status" pairs, such as "a:x, b:y" for two of them. The empty list has
// its own words because joining nothing would leave the version line ending in blanks.
Text version_placements(const api::HostingSeedVersionData& version) {
    if (version.placements.empty()) return "no placement";
    std::vector<Text> placements;
    for (const auto& placement : version.placements) {
        placements.push_back(text::format("{}:{}", placement.clusterName, placement.status));
    }
    return text::join(placements, ", ");
}

// The catalogue is tested first, so the offered flag counts only for a catalogued extension. The
// view returned points at a string literal and stays valid after the record is gone.
std::string_view extension_state(const api::HostingPostgresExtensionUsageData& extension) {
    if (!extension.catalogued) return "NOT IN CATALOGUE";
    return extension.offered ? "offered" : "unoffered";
}

// Appends to the caller's lines. An empty list adds nothing, not even its heading; the extension's
// header line already shows the zero count.
void add_databases(std::vector<Text>& lines, Text heading,
                   const std::vector<api::HostingPostgresExtensionDatabaseData>& databases) {
    if (databases.empty()) return;
    lines.push_back(text::format("    {}", heading));
    for (const auto& database : databases) {
        // The database's UUID stands in for a missing key, so the last column still identifies the
        // database.
        lines.push_back(text::format("      {} / {} ({}) / {}", database.companySlug, database.environmentName,
                                     database.environmentUuid, database.databaseKey.value_or(database.databaseUuid)));
    }
}

}  // namespace
}  // namespace platform_operator_lines

// The closing line is added even when it is empty, so the result has three entries in any case.
std::vector<Text> render_storage_move_steps(const api::HostingStorageMoveStepData& first,
                                            const api::HostingStorageMoveStepData& second, const std::string& closing) {
    using namespace platform_operator_lines;
    return {step_line(first), step_line(second), Text::value(closing)};
}

// The return type has no room for a failure, so the fixed sentence replaces the reason the JSON
// writer gave.
Text render_nvme_blocks_answer(const api::HostingCompanyNvmeBlocksData& blocks) {
    auto text = render_record_pretty_json(blocks);
    return text ? Text::block(*text) : Text("The answer could not be rendered.");
}

// A definition without versions still gets its header line. Versions keep the order received; the
// selected one is marked where it stands, not moved to the top.
std::vector<Text> render_seed_definition_lines(const std::vector<api::HostingSeedDefinitionData>& seeds) {
    using namespace platform_operator_lines;
    std::vector<Text> lines;
    for (const auto& seed : seeds) {
        // The company slug and the "not offered" remark bring their own leading blanks, so leaving
        // either out does not disturb the spacing around it.
        lines.push_back(text::format("  {}  {}/{}{}  {}{}", seed.uuid, seed.workloadType, seed.scope,
                                     seed.companySlug ? text::format(" ({})", *seed.companySlug) : Text(),
                                     seed.preparationMode, seed.enabled ? Text() : Text("  not offered")));
        for (const auto& version : seed.versions) {
            // A definition may have no selection, so presence is tested before the UUIDs are
            // compared; then no version is marked. Unmarked versions get a blank in the star's
            // place to keep the columns aligned.
            const bool selected = seed.selectedVersionUuid && *seed.selectedVersionUuid == version.uuid;
            lines.push_back(text::format("  {} version {}  {}  {}", selected ? Text("*") : Text(" "), version.uuid,
                                         version.sourceRelease, version_placements(version)));
        }
    }
    return lines;
}

std::vector<Text> render_postgres_extension_usage_lines(
    const std::vector<api::HostingPostgresExtensionUsageData>& extensions) {
    using namespace platform_operator_lines;
    std::vector<Text> lines;
    for (const auto& extension : extensions) {
        // Both counts are printed even when zero. An extension with 2 installed and 0 selecting
        // gives four lines: this header, the "installed" heading and two databases.
        lines.push_back(text::format("{}  {}  installed {}  selecting {}", extension.name, extension_state(extension),
                                     extension.installed.size(), extension.selected.size()));
        add_databases(lines, "installed", extension.installed);
        add_databases(lines, "selecting", extension.selected);
    }
    return lines;
}

// Only the number of eligible mailboxes is shown, not their addresses. Both branches of the
// mailbox choice are views, which gives the conditional one type without copying the address; the
// settings outlive the formatting.
Text render_dmarc_reporting_settings(const api::EmailDmarcReportingSettingsData& settings) {
    return text::format(
        "Reporting enabled: {}\nPolling enabled:   {}\nCollector mailbox: {}\nEligible mailboxes: {}", settings.enabled,
        settings.pollingEnabled,
        settings.mailboxAddress ? std::string_view(*settings.mailboxAddress) : std::string_view("\xE2\x80\x94"),
        settings.eligibleMailboxes.size());
}

// Status and phase come from the migration nested in the decision, while the digest and the
// message belong to the decision itself.
std::vector<Text> render_volume_migration_decision_lines(const api::PlatformVolumeMigrationDecisionData& decision) {
    return {text::format("  {} {} digest {}", decision.migration.status, decision.migration.phase, decision.digest),
            Text::value(decision.message)};
}

}  // namespace harbrix
