/*
 * Reads deployment answers and checks either the typed values or the exact outcome text. One test
 * takes a realistic answer from a golden file; the refusal test builds its bodies from minimal
 * records. There, a JSON fragment is laid over a minimal build, release or image, the result is
 * put into a one-element list, and that list is laid over a minimal deployment, so that a nested
 * fault travels through the reader of the whole answer. The minimal records are shared constants,
 * so the helpers work on copies. The last test reads build logs, upload lists and preparations by
 * themselves and borrows its upload from the same golden files.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/deployment.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_deployment_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over;

// The answer holds what the API may send: members in its own order, members the client does not
// know, left-out and null optionals, records in their array form and words in their object form.
// The golden document is what `--json` prints.
TEST(ApplicationDeployment, ReadsARealisticDeploymentAndPrintsTheGoldenDocument) {
    // The reader and the writer are passed as template arguments, the answer and the expected
    // print as file names. The parsed deployment comes back so that single members can be checked
    // as well.
    auto deployment = golden::expect_golden<record_checks::read_body<api::HostingDeploymentData>,
                                                   json::to_json_value<api::HostingDeploymentData>>(
        "application_deployment_answer.json", "application_deployment_pretty.json");
    // The checks below dereference the result, so an unread answer must end the test here.
    ASSERT_TRUE(deployment);

    ASSERT_TRUE(deployment->autoDeployVerdict);
    EXPECT_EQ(deployment->autoDeployVerdict->outcome, HostingAutoDeployVerdictOutcome::no_event_revision);
    // `recordedAt` is plain text to the client: words that are no date are accepted and kept as
    // they came.
    EXPECT_EQ(deployment->autoDeployVerdict->recordedAt, "yesterday, around noon");
    // The size is asserted rather than expected, because the lines below index both elements.
    ASSERT_EQ(deployment->availableSources.size(), 2U);
    // The trailing underscore is there because `private` is a C++ keyword.
    EXPECT_TRUE(deployment->availableSources[0].private_);
    EXPECT_EQ(deployment->availableSources[1].tagRule, HostingRepositorySelectionTagRule::line);
    EXPECT_EQ(deployment->sshSource->port, 2222);
    // This is the largest signed 64-bit value. A detour through a double would round it to
    // 9223372036854775808, so the check shows that integers stay integers.
    EXPECT_EQ(deployment->uploadedSource->expandedBytes, 9223372036854775807);
    EXPECT_FALSE(deployment->uploadedSource->expiresAt);

    ASSERT_EQ(deployment->builds.size(), 2U);
    const HostingBuildData& failed = deployment->builds[0];
    // On the wire this word is `deploy-when-built`; the enumerator has underscores because a C++
    // name cannot hold a hyphen.
    EXPECT_EQ(failed.deployMode, HostingBuildDeployMode::deploy_when_built);
    ASSERT_TRUE(failed.explanation);
    EXPECT_EQ(failed.explanation->cause, HostingFailureExplanationCause::dependency_unsatisfied);
    EXPECT_EQ(failed.explanation->owner, HostingFailureExplanationOwner::client);
    EXPECT_EQ(deployment->builds[1].deployMode, HostingBuildDeployMode::candidate);
    // An explanation is optional, so the second build is complete without one.
    EXPECT_FALSE(deployment->builds[1].explanation);

    ASSERT_EQ(deployment->releases.size(), 2U);
    const HostingReleaseData& release = deployment->releases[0];
    EXPECT_EQ(release.readyAt, "not yet");
    EXPECT_EQ(release.artifacts.compatibility, HostingReleaseArtifactSetCompatibility::mismatched);
    ASSERT_TRUE(release.image);
    EXPECT_EQ(release.image->httpProbe->protocol, HostingReleaseHttpProbeProtocol::grpc);
    // A negative delay is read as it stands; the reader does not judge whether the number makes
    // sense for a probe.
    EXPECT_EQ(release.image->httpProbe->startupInitialDelaySeconds, -1);
    EXPECT_EQ(release.image->identity->uid, 33);
    // 120 minutes is an offset of +02:00.
    EXPECT_EQ(release.image->importedAt->offset_minutes, 120);  // the offset is kept, not folded into UTC
    EXPECT_EQ(release.image->scan.high, 4);
    EXPECT_FALSE(release.image->scan.databaseUpdatedAt->offset_minutes);
    EXPECT_TRUE(release.taskOutput->truncated);
    // A release without an image is still valid, and its artifact set must be present all the
    // same.
    EXPECT_FALSE(deployment->releases[1].image);
    EXPECT_EQ(deployment->releases[1].artifacts.compatibility,
              HostingReleaseArtifactSetCompatibility::no_frontend_artifact);
    // These three are optional in the answer, and an absent one reads as empty instead of as a
    // default record.
    EXPECT_FALSE(deployment->interrupted);
    EXPECT_FALSE(deployment->requested);
    EXPECT_FALSE(deployment->running);
}

// Parsed on the first call and then shared for the rest of the run. Callers get a const reference
// and must copy it before changing anything, or one case would leak into the next.
const Json& minimal_deployment() {
    // Holds the seven required members. The array form of the same record in the cases below has
    // 14 elements, the other seven being null.
    static const Json value = Json::parse(R"({"applicationUuid":"a","autoDeploy":false,"availableSources":[],
        "builds":[],"canManage":true,"releases":[],"sourceKind":"github"})");
    return value;
}

// Of the 19 members of a build these five are required; a case that lays nothing over them must
// read as ok.
const Json& minimal_build() {
    static const Json value = Json::parse(
        R"({"attempt":1,"deployMode":"candidate","sourceKind":"upload","status":"queued","uuid":"b"})");
    return value;
}

// `artifacts` is a required record inside the release, so it has to be complete here too, or cases
// about other members would fail on it first.
const Json& minimal_release() {
    static const Json value = Json::parse(R"({"artifacts":{"compatibility":"paired","explanation":"e",
        "releaseUuid":"r"},"deployWaiting":false,"imageDigest":"d","isRequested":false,
        "isRunning":false,"sequence":1,"status":"ready","uuid":"r"})");
    return value;
}

// `scan` is required and needs its own three members. The probe, the identity and the import time
// are optional and left out.
const Json& minimal_image() {
    static const Json value = Json::parse(R"({"architecture":"amd64","command":[],"connectionUuid":"c",
        "connectionVersion":1,"entrypoint":[],"internalDigest":"i","publicationImage":"p",
        "scan":{"critical":0,"high":0,"status":"pending"},"sourceDigest":"s","sourceHost":"h",
        "sourceReference":"r","sourceRepository":"o/r"})");
    return value;
}

// The cases lay members, given as JSON text, over a record that has only its required members.
std::string deployment(std::string_view over) {
    // A null in the fragment replaces the member and does not remove it: `{"builds":null}` is
    // refused for its type, not as a missing field. To test a missing required member, the body
    // has to be written without it.
    return laid_over(minimal_deployment(), Json::parse(over)).dump();
}

// Wraps one element as the whole content of the named list. For "builds" and a build b, the
// deployment ends up with `"builds":[b]` and its other members unchanged.
std::string in_list(std::string_view list, const Json& element) {
    Json over = Json::object();
    over[std::string(list)] = Json::array();
    over[std::string(list)].push_back(element);
    return laid_over(minimal_deployment(), over).dump();
}

std::string with_build(std::string_view over) {
    // With `{"attempt":"3"}`, the minimal build keeps its other four members and only `attempt`
    // turns from 1 into a string, so the message can come from nowhere else.
    return in_list("builds", laid_over(minimal_build(), Json::parse(over)));
}

std::string with_release(std::string_view over) {
    return in_list("releases", laid_over(minimal_release(), Json::parse(over)));
}

std::string with_image(std::string_view over) {
    // A copy, because the minimal release has no `image` member and adding one must not touch the
    // shared value.
    Json release = minimal_release();
    release["image"] = laid_over(minimal_image(), Json::parse(over));
    return in_list("releases", release);
}

std::string with_explanation(std::string_view over) {
    Json build = minimal_build();
    // The base explanation is complete, so `{"cause":"disk-full"}` fails on the cause alone. A
    // case that needs an incomplete explanation goes through `with_build` instead, which puts the
    // fragment in unchanged.
    build["explanation"] = laid_over(
        Json::parse(R"({"cause":"rebuild-required","message":"m","owner":"platform","retryable":true})"),
        Json::parse(over));
    return in_list("builds", build);
}

// Each case is a whole deployment answer: a fault anywhere inside it fails the whole answer.
TEST(ApplicationDeployment, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto read = record_checks::read_outcome<api::HostingDeploymentData>;
    // The message lists the accepted causes in a fixed order, and two cases below end with this
    // text. Adding, renaming or reordering a cause in the record means changing it here as well.
    const std::string causes =
        "`source-not-reachable`, `commit-not-found`, `recipe-refusal`, `build-timeout`, "
        "`build-command-failed`, `worker-never-reported`, `image-unavailable`, "
        "`dependency-unsatisfied`, `release-task-failed`, `validation-refusal`, `bundle-refused`, "
        "`source-refused`, `rebuild-required`, `kubernetes-refusal`, `resource-conflict`, "
        "`transient-transport`, `unclassified`";
    // No reader column is needed, since each body in this table goes through the same `read`.
    struct Case {
        std::string body;
        std::string expected;
    };
    // Words must match exactly, including case and hyphens: `Forward` and `deploy_when_built` are
    // both refused. Two choices are reported as "`a` or `b`", longer lists as "one of". Optional
    // members may be left out of an object but not of an array, where a null must hold the place,
    // so 13 elements fail where 14 pass. In the upload case the member that is absent is itself
    // called `missing`. `readyAt` and `finishedAt` take free text, whereas `importedAt` is parsed
    // and needs a four-digit year and an offset.
    const std::vector<Case> cases = {
        {deployment("{}"), "ok"},
        {deployment(R"({"autoDeployVerdict":null,"interrupted":null,"requested":null,"running":null,
                        "source":null,"sshSource":null,"uploadedSource":null})"),
         "ok"},
        {deployment(R"({"builds":null})"), "invalid type: null, expected a sequence"},
        {deployment(R"({"releases":null})"), "invalid type: null, expected a sequence"},
        {deployment(R"({"availableSources":[null]})"),
         "invalid type: null, expected struct HostingRepositorySelectionData"},
        {R"({"applicationUuid":"a","autoDeploy":false,"builds":[],"canManage":true,"releases":[],"sourceKind":"s"})",
         "missing field `availableSources`"},
        {R"(["a",false,null,[],[],true,null,[],null,null,null,"github",null,null])", "ok"},
        {R"(["a",false,null,[],[],true,null,[],null,null,null,"github",null])",
         "invalid length 13, expected struct HostingDeploymentData with 14 elements"},
        {deployment(R"({"autoDeployVerdict":{"explanation":"e","outcome":"Forward","recordedAt":"r","refused":false}})"),
         "unknown variant `Forward`, expected one of `forward`, `duplicate`, `stale`, `no_event_revision`, "
         "`undecidable`"},
        {deployment(R"({"autoDeployVerdict":{"explanation":"e","outcome":"stale","refused":false}})"),
         "missing field `recordedAt`"},
        {deployment(R"({"sshSource":{"uuid":"u"}})"), "missing field `createdAt`"},
        {deployment(R"({"uploadedSource":{"archiveSha256":"a","compressedBytes":-1,"createdAt":"c",
            "detectedRoot":"","expandedBytes":0,"fileCount":0,"originalFilename":"f","review":{"hasLockfile":true,
            "hasPackageJson":false},"status":"s","uuid":"u","workloadUuid":"w"}})"),
         "missing field `missing`"},

        // Builds.
        {with_build(R"({"attempt":3})"), "ok"},
        {with_build(R"({"attempt":2.0})"), "invalid type: floating point `2.0`, expected i64"},
        {with_build(R"({"attempt":"3"})"), "invalid type: string \"3\", expected i64"},
        {with_build(R"({"deployMode":"deploy-when-built"})"), "ok"},
        {with_build(R"({"deployMode":"deploy_when_built"})"),
         "unknown variant `deploy_when_built`, expected `candidate` or `deploy-when-built`"},
        {with_build(R"({"finishedAt":"whenever it ended"})"), "ok"},
        {with_build(R"({"explanation":null})"), "ok"},
        {with_build(R"({"explanation":{}})"), "missing field `cause`"},
        {with_explanation("{}"), "ok"},
        {with_explanation(R"({"cause":"disk-full"})"), "unknown variant `disk-full`, expected one of " + causes},
        {with_explanation(R"({"cause":"Unclassified"})"),
         "unknown variant `Unclassified`, expected one of " + causes},
        {with_explanation(R"({"owner":"you"})"), "unknown variant `you`, expected `client` or `platform`"},
        {deployment(R"({"interrupted":{"attempt":1,"deployMode":"candidate","sourceKind":"upload","status":"queued",
                        "uuid":null}})"),
         "invalid type: null, expected a string"},
        {deployment(R"({"builds":[[null,1,null,null,"candidate",null,null,null,null,null,null,null,null,null,
                        "upload",null,"queued",null]]})"),
         "invalid length 18, expected struct HostingBuildData with 19 elements"},

        // Releases and their image.
        {with_release(R"({"readyAt":"not a date at all","status":"rolled-sideways"})"), "ok"},
        {with_release(R"({"artifacts":null})"), "invalid type: null, expected struct HostingReleaseArtifactSetData"},
        {with_release(R"({"artifacts":{"compatibility":"Paired","explanation":"e","releaseUuid":"r"}})"),
         "unknown variant `Paired`, expected one of `paired`, `no_frontend_artifact`, `mismatched`"},
        {with_release(R"({"artifacts":{"compatibility":"paired","explanation":{"cause":"x"},"releaseUuid":"r"}})"),
         "invalid type: map, expected a string"},
        {with_release(R"({"sequence":9223372036854775807,"taskOutput":{"contents":"","truncated":true}})"), "ok"},
        {with_release(R"({"sequence":1.5})"), "invalid type: floating point `1.5`, expected i64"},
        {with_release(R"({"taskOutput":{"truncated":false}})"), "missing field `contents`"},
        {with_image("{}"), "ok"},
        {with_image(R"({"httpProbe":null,"identity":null,"importedAt":null})"), "ok"},
        {with_image(R"({"scan":null})"), "invalid type: null, expected struct HostingReleaseImageScanData"},
        {with_image(R"({"importedAt":"not a date at all"})"),
         "invalid RFC 3339 date-time: the year must be four digits"},
        {with_image(R"({"importedAt":"2026-03-01T10:00:00"})"),
         "invalid RFC 3339 date-time: the offset is missing (`Z` or a signed hh:mm)"},
        {with_image(R"({"scan":{"completedAt":"2026-03-01T10:00:00+01:00","critical":"0","high":0,"status":"s"}})"),
         "invalid type: string \"0\", expected i64"},
        {with_image(R"({"command":null})"), "invalid type: null, expected a sequence"},
        {with_image(R"({"identity":{"gid":1}})"), "missing field `uid`"},
        {with_image(R"({"httpProbe":["/",8080.5,"http",1,1,1,1,1,1,1,1]})"),
         "invalid type: floating point `8080.5`, expected i64"},
        {with_image(R"({"httpProbe":["/",-1,"HTTP",1,1,1,1,1,1,1,1]})"),
         "unknown variant `HTTP`, expected one of `http`, `tcp`, `postgres`, `mysql`, `redis`, `amqp`, `grpc`"},
    };
    // The body is printed with a mismatch, because the table rows carry no names.
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;
}

// The answers read on their own: a build's log, the list of staged uploads and an image
// preparation.
TEST(ApplicationDeployment, TheBuildLogUploadListAndPreparationAnswersRead) {
    using record_checks::parsed_outcome;
using record_checks::read_outcome;
    // Each reader is bound to one record type, so that the table can mix the three kinds of
    // answer.
    constexpr auto log = read_outcome<api::HostingBuildLogData>;
    constexpr auto uploads = read_outcome<std::vector<api::HostingSourceUploadData>>;
    constexpr auto prepare = read_outcome<api::HostingReleasePrepareData>;
    // Takes the staged upload out of the golden answer as text, so the list cases use a full
    // record and follow any change to that file.
    const std::string upload = Json::parse(golden::text("application_deployment_answer.json"))["uploadedSource"].dump();
    const std::string two_uploads = "[" + upload + "," + upload + "]";
    // The first upload is good and the second has a null review, which shows that one bad element
    // refuses the whole list.
    const std::string one_faulty =
        "[" + upload + "," + laid_over(Json::parse(upload), Json::parse(R"({"review":null})")).dump() + "]";
    // In a log, `contents`, `detail` and `error` may be absent, but `truncated` may not. The line
    // inside an error is text, so `"12"` passes and the integer 12 is refused. A preparation needs
    // its `releaseUuid`, while its status can be null.
    const record_checks::FailureCase cases[] = {
        {R"({"attempt":1,"available":false,"buildUuid":"b","detail":"The log has expired.","status":"failed",
            "truncated":false})",
         log, "ok"},
        {R"({"attempt":1,"available":true,"buildUuid":"b","contents":"npm ci","error":{"line":"12","step":"install"},
            "status":"failed","truncated":true})",
         log, "ok"},
        {R"({"attempt":1,"available":true,"buildUuid":"b","error":null,"status":"failed"})", log,
         "missing field `truncated`"},
        {R"({"attempt":1,"available":true,"buildUuid":"b","error":{"line":12,"step":"install"},"status":"failed",
            "truncated":true})",
         log, "invalid type: integer `12`, expected a string"},
        {"[]", uploads, "ok"},
        {two_uploads, uploads, "ok"},
        {"{}", uploads, "invalid type: map, expected a sequence"},
        {one_faulty, uploads,
         "invalid type: null, expected struct HostingSourceUploadReviewData"},
        {R"({"releaseUuid":"r"})", prepare, "ok"},
        {R"(["r",null])", prepare, "ok"},
        {R"({"status":"preparing"})", prepare, "missing field `releaseUuid`"},
    };
    record_checks::expect_outcomes(cases);

    auto listed = json::parse_json_body<std::vector<api::HostingSourceUploadData>>("[" + upload + "]");
    // A failure ends the test here with the reader's message, before the list is dereferenced.
    ASSERT_TRUE(listed) << listed.failure().message;
    Json expected = Json::array();
    // An upload in a list must print just as it does inside a deployment, so the expected value is
    // cut from the golden document of the whole answer and wrapped in an array.
    expected.push_back(Json::parse(golden::text("application_deployment_pretty.json"))["uploadedSource"]);
    EXPECT_EQ(json::to_json_value(*listed), expected);
}

}  // namespace
}  // namespace application_deployment_test
}  // namespace harbrix
