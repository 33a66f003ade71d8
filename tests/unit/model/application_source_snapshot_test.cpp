/*
 * Checks how hosting source snapshots and repository detection results are read from JSON and how
 * a snapshot is printed back. One test takes a stored answer through reader and printer and then
 * looks at the resulting fields. The other hands small bodies to a reader and compares the outcome
 * text, which is either `ok` or the exact error message. The wording of those messages is
 * therefore fixed here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/source_snapshot.hpp"
#include "model/shared/source_review.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_source_snapshot_test {
namespace {

using namespace api;
using record_checks::read_outcome;

TEST(ApplicationSourceSnapshot, ReadsASnapshotAndPrintsTheGoldenDocument) {
    auto snapshot = golden::expect_golden<record_checks::read_body<api::HostingSourceSnapshotData>,
                                                 json::to_json_value<api::HostingSourceSnapshotData>>(
        "application_source_snapshot_answer.json", "application_source_snapshot_pretty.json");
    ASSERT_TRUE(snapshot);
    // `whenever` is no date, so this holds only while `fetchedAt` is kept as unchecked text.
    EXPECT_EQ(snapshot->fetchedAt, "whenever");
    EXPECT_FALSE(snapshot->tag);
    // An assertion rather than an expectation, because the next line looks through `source` and
    // must not run when it is empty.
    ASSERT_TRUE(snapshot->source);
    EXPECT_EQ(snapshot->source->selectionUuid, "sel-1");
}

TEST(ApplicationSourceSnapshot, SnapshotsAndDetectedSettingsRefuseWhatTheyDoNotAllow) {
    // Left open after `runtimeVersion`: each case that uses it appends that value, the `settings`
    // member and the closing brace.
    const std::string detection_head =
        R"({"needsDatabase":false,"reason":"r","suggestedName":"shop","runtimeVersion":)";
    struct Case {
        std::string body;
        std::string (*read)(std::string_view);
        std::string expected;
    };
    // The object form may leave out optional members, but the array form of a snapshot may not:
    // ten elements fail against eleven. A setting can be an array too, with `example` before
    // `name`. `runtimeVersion` takes null or an object with `version`, not a bare string.
    const std::vector<Case> cases = {
        {R"({"commitSha":"c","configPath":"p","document":"d","fetchedAt":"f","name":"n","owner":"o",)"
         R"("repositoryId":"1"})",
         read_outcome<api::HostingSourceSnapshotData>, "ok"},
        {R"({"commitSha":"c","configPath":"p","fetchedAt":"f","name":"n","owner":"o","repositoryId":"1"})",
         read_outcome<api::HostingSourceSnapshotData>, "missing field `document`"},
        {R"({"commitSha":"c","configPath":"p","document":"d","fetchedAt":"f","name":"n","owner":"o",)"
         R"("repositoryId":"1","source":"main"})",
         read_outcome<api::HostingSourceSnapshotData>,
         "invalid type: string \"main\", expected struct HostingConfigurationRepositorySourceData"},
        {R"([null,"c","p","d","f","n","o","1",null,null])", read_outcome<api::HostingSourceSnapshotData>,
         "invalid length 10, expected struct HostingSourceSnapshotData with 11 elements"},
        {detection_head + R"(null,"settings":[]})", read_outcome<HostingRepositoryDetectionData>,
         "ok"},
        {detection_head + R"({"label":"Node 22","version":"22"},"settings":[["https://x","APP_URL"]]})",
         read_outcome<HostingRepositoryDetectionData>, "ok"},
        {detection_head + R"({"label":"Node 22","reason":"r"},"settings":[]})",
         read_outcome<HostingRepositoryDetectionData>, "missing field `version`"},
        {detection_head + R"("22","settings":[]})", read_outcome<HostingRepositoryDetectionData>,
         "invalid type: string \"22\", expected struct HostingDetectedRuntimeVersionData"},
        {detection_head + R"(null,"settings":[{"name":"APP_URL"}]})",
         read_outcome<HostingRepositoryDetectionData>, "missing field `example`"},
        {detection_head + R"(null,"settings":{}})", read_outcome<HostingRepositoryDetectionData>,
         "invalid type: map, expected a sequence"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

}  // namespace
}  // namespace application_source_snapshot_test
}  // namespace harbrix
