// The fixed-line texts of operator answers: stand-ins of absent values, the selected seed
// version's mark, the extension states and the order of every list.

#include "commands/platform/operator_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/email/operator_monitoring.hpp"
#include "model/hosting/pool.hpp"
#include "model/hosting/postgres_extensions.hpp"
#include "model/hosting/seeds.hpp"
#include "model/storage/storage_move.hpp"
#include "model/storage/volume_migration_review.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace operator_lines_test {
namespace {

std::string joined(const std::vector<Text>& lines) {
    std::string text;
    for (const auto& line : testing::piped(lines)) text += line + "\n";
    return text;
}

api::HostingSeedVersionData version(std::string uuid, std::vector<std::pair<std::string, std::string>> placed) {
    api::HostingSeedVersionData version;
    version.uuid = std::move(uuid);
    // Reads the uuid from the structure, because the parameter of that name has just been moved
    // from. Version "b" thus gets the release "vb".
    version.sourceRelease = "v" + version.uuid;
    for (auto& [cluster, status] : placed) {
        api::HostingSeedPlacementData placement;
        placement.clusterName = cluster;
        placement.status = status;
        version.placements.push_back(placement);
    }
    return version;
}

TEST(OperatorLines, SeedCatalogue) {
    api::HostingSeedDefinitionData platform_seed;
    platform_seed.uuid = "s-1";
    platform_seed.workloadType = "wordpress";
    platform_seed.scope = "platform";
    platform_seed.preparationMode = "snapshot";
    platform_seed.enabled = true;
    platform_seed.selectedVersionUuid = "b";
    platform_seed.versions = {version("a", {}), version("b", {{"eu-1", "ready"}, {"us-1", "building"}})};
    // A full copy, so the second seed shares the type and preparation mode; just the fields set
    // below differ.
    api::HostingSeedDefinitionData company_seed = platform_seed;
    company_seed.uuid = "s-2";
    company_seed.scope = "company";
    company_seed.companySlug = "acme";
    company_seed.enabled = false;
    company_seed.selectedVersionUuid = "B";  // compared byte for byte
    company_seed.versions = {version("b", {})};
    // The star marks version b of the first seed, whose uuid equals the selected one. The second
    // seed selects "B" and gets no mark. Versions and placements keep the order they were given
    // in, and "not offered" appears for the disabled seed alone.
    EXPECT_EQ(joined(render_seed_definition_lines({platform_seed, company_seed})),
              "  s-1  wordpress/platform  snapshot\n"
              "    version a  va  no placement\n"
              "  * version b  vb  eu-1:ready, us-1:building\n"
              "  s-2  wordpress/company (acme)  snapshot  not offered\n"
              "    version b  vb  no placement\n");
}

TEST(OperatorLines, ExtensionUsage) {
    // The third value is an optional key. With it the database is shown as "main"; without it the
    // fourth value, "db-2", takes its place.
    api::HostingPostgresExtensionDatabaseData keyed{"Acme", "acme", "main", "db-1", "shop", "e-1"};
    api::HostingPostgresExtensionDatabaseData unkeyed{"Beta", "beta", std::nullopt, "db-2", "blog", "e-2"};
    // The values are: in the catalogue, installed databases, name, offered, selecting databases.
    // The last entry is marked as offered but is not in the catalogue, and the missing catalogue
    // entry decides what is shown.
    const std::vector<api::HostingPostgresExtensionUsageData> extensions = {
        {true, {keyed, unkeyed}, "postgis", true, {unkeyed}},
        {true, {}, "hstore", false, {}},
        {false, {}, "pg_cron", true, {keyed}},
    };
    // A group without databases loses its heading, though its count of 0 stays in the first line.
    // The extensions are not sorted: postgis comes before hstore, as given.
    EXPECT_EQ(joined(render_postgres_extension_usage_lines(extensions)),
              "postgis  offered  installed 2  selecting 1\n"
              "    installed\n"
              "      acme / shop (e-1) / main\n"
              "      beta / blog (e-2) / db-2\n"
              "    selecting\n"
              "      beta / blog (e-2) / db-2\n"
              "hstore  unoffered  installed 0  selecting 0\n"
              "pg_cron  NOT IN CATALOGUE  installed 0  selecting 1\n"
              "    selecting\n"
              "      acme / shop (e-1) / main\n");
}

TEST(OperatorLines, SmallAnswers) {
    api::EmailDmarcReportingSettingsData dmarc;
    dmarc.enabled = true;
    // Polling was not set and reads false. The three bytes are a dash in UTF-8, which stands for
    // the missing mailbox.
    EXPECT_EQ(testing::piped(render_dmarc_reporting_settings(dmarc)),
              "Reporting enabled: true\nPolling enabled:   false\nCollector mailbox: \xE2\x80\x94\nEligible mailboxes: 0");
    dmarc.mailboxAddress = "dmarc@x.test";
    // Three empty entries are enough, since the mailboxes are counted and not listed.
    dmarc.eligibleMailboxes.resize(3);
    EXPECT_EQ(testing::piped(render_dmarc_reporting_settings(dmarc)),
              "Reporting enabled: true\nPolling enabled:   false\nCollector mailbox: dmarc@x.test\nEligible mailboxes: 3");

    api::HostingStorageMoveStepData files;
    files.part = "files";
    files.state = "ready";
    files.digest = "sha256:f";
    api::HostingStorageMoveStepData database;
    database.part = "database";
    database.state = "waiting";
    // The database step has no digest, so the word "digest" is left out with it. The message comes
    // last and is not indented.
    EXPECT_EQ(joined(render_storage_move_steps(files, database, "Queued.")),
              "  files: ready digest sha256:f\n  database: waiting\nQueued.\n");

    api::PlatformVolumeMigrationDecisionData decision;
    decision.migration.status = "completed";
    decision.migration.phase = "retained";
    decision.digest = "sha256:d";
    decision.message = "Returned.";
    EXPECT_EQ(joined(render_volume_migration_decision_lines(decision)), "  completed retained digest sha256:d\nReturned.\n");

    api::HostingCompanyNvmeBlocksData blocks;
    blocks.blocks = -2;
    blocks.usableFrom = "a\"b\tc";
    // This answer is printed as JSON. The unset capacity stays visible as null, the negative count
    // is passed through unchanged, and the quote and the tab are escaped so that the text remains
    // valid JSON.
    EXPECT_EQ(testing::piped(render_nvme_blocks_answer(blocks)),
              "{\n  \"blocks\": -2,\n  \"capacityBytes\": null,\n  \"recorded\": false,\n  \"usableFrom\": \"a\\\"b\\tc\"\n}");
}

}  // namespace
}  // namespace operator_lines_test
}  // namespace harbrix
