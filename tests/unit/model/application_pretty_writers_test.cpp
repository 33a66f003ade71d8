#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "golden.hpp"
#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "model/applications/builds.hpp"
#include "model/applications/releases.hpp"
#include "model/applications/source_uploads.hpp"
#include "model/connections/repository_selection.hpp"

namespace harbrix::api {
namespace application_pretty_writers_test {

// The builds and sources a deployment answer carries, gathered for one golden document.
struct DeploymentSources {
    std::vector<HostingBuildData> builds;
    std::vector<HostingRepositorySelectionData> selections;
    std::optional<HostingSshSourceConnectionData> sshSource;
    std::vector<HostingSourceUploadData> uploads;
    friend bool operator==(const DeploymentSources&, const DeploymentSources&) = default;
};
BOOST_DESCRIBE_STRUCT(DeploymentSources, (), (builds, selections, sshSource, uploads))

namespace {

Result<std::vector<HostingReleaseData>> parse_releases(std::string_view body) {
    return json::parse_json_body<std::vector<HostingReleaseData>>(body);
}
json::Json write_releases(const std::vector<HostingReleaseData>& releases) { return json::to_json_value(releases); }
Result<DeploymentSources> parse_sources(std::string_view body) { return json::parse_json_body<DeploymentSources>(body); }
json::Json write_sources(const DeploymentSources& sources) { return json::to_json_value(sources); }

// Every member is written, an empty one as null; the image's times are written from the parsed
// instant: no fraction at a whole second, the shortest fraction otherwise, the offset kept and a
// zero offset as "Z".
TEST(ApplicationPrettyWriters, ReleasesPrintEveryMemberAndTheirInstantsInShortForm) {
    auto releases = golden::expect_golden<parse_releases, write_releases>(
        "application_releases_answer.json", "application_releases_pretty.json");
    ASSERT_TRUE(releases);
    ASSERT_EQ(releases->size(), 3U);
    const HostingReleaseImageData& first = *(*releases)[0].image;
    EXPECT_EQ(first.importedAt->text(), "2026-03-01T10:00:00+02:00");
    EXPECT_EQ(first.scan.databaseUpdatedAt->text(), "2026-03-01T08:00:00.25Z");
    EXPECT_FALSE(first.httpProbe);
    EXPECT_FALSE(first.identity);
    EXPECT_EQ((*releases)[1].image->scan.completedAt->text(), "2026-02-01T09:00:00Z");
    EXPECT_FALSE((*releases)[2].image);
    EXPECT_FALSE((*releases)[2].taskOutput);
}

TEST(ApplicationPrettyWriters, BuildsSelectionsAndSourcesPrintEveryMemberWithWireWords) {
    auto sources = golden::expect_golden<parse_sources, write_sources>(
        "application_source_records_answer.json", "application_source_records_pretty.json");
    ASSERT_TRUE(sources);
    EXPECT_EQ(sources->builds[0].deployMode, HostingBuildDeployMode::deploy_when_built);
    EXPECT_FALSE(sources->selections[0].tagRule);
    EXPECT_EQ(sources->selections[1].tagRule, HostingRepositorySelectionTagRule::line);
    EXPECT_TRUE(sources->uploads[0].review.missing.empty());
}

}  // namespace
}  // namespace application_pretty_writers_test
}  // namespace harbrix::api
