/*
 * Checks how a recovery in progress is read, and how the error bodies of its URL repair preview
 * are read. A golden pair covers a complete URL repair. The refusals start from a minimal recovery
 * that holds only what it must; helpers lay changes over it, leave a member out, attach a repair
 * or spell it as an array, and a table compares the reader's answer with the expected message. The
 * error bodies use two generic shapes read under names made from the operation and the status
 * code, so the messages carry those names.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/recovery.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace application_recovery_test {

using namespace api;
using json::Json;

TEST(ApplicationRecovery, ReadsAUrlRepairAndPrintsTheGoldenDocument) {
    auto recovery = golden::expect_golden<record_checks::read_body<api::HostingApplicationRecoveryData>,
                                                 json::to_json_value<api::HostingApplicationRecoveryData>>(
        "application_url_repair_recovery_answer.json", "application_url_repair_recovery_pretty.json");
    ASSERT_TRUE(recovery);
    // The enumerator has an underscore where the JSON word has a hyphen; the table below shows
    // that `url_repair` is refused in a body.
    EXPECT_EQ(recovery->action, RecoveryAction::url_repair);
    EXPECT_EQ(recovery->phase, HostingApplicationRecoveryPhase::review);
    EXPECT_EQ(recovery->status, ProgressStatus::pending);
    EXPECT_EQ(recovery->requestedAt, "a moment ago");
    // `verified` is an optional summary and not a flag, so this says that no summary was given.
    EXPECT_FALSE(recovery->verified);
    ASSERT_TRUE(recovery->urlRepair);
    ASSERT_EQ(recovery->urlRepair->counts.size(), 2U);
    EXPECT_EQ(recovery->urlRepair->counts[1].column, "guid");
    EXPECT_TRUE(recovery->urlRepair->counts[1].escaped);
    EXPECT_EQ(recovery->urlRepair->desiredGeneration, 14);
}

// Every member in declared order, the optional ones absent.
const Json& minimal_recovery() {
    // Seventeen of the record's 45 members. That this body reads as "ok" shows that the other 28
    // may be left out of an object.
    static const Json value = Json::parse(R"({"action":"restore","actionName":"Restore","canCancel":false,
        "completedSteps":["hold"],"holdsWriters":true,"isOpen":true,"isRunning":true,"phase":"execute",
        "phaseName":"Execute","recoveringState":true,"status":"applying","statusName":"Applying","uuid":"r",
        "workloadName":"shop","workloadUuid":"w","writeAttempt":1,"writeRetryRequested":false})");
    return value;
}

std::string recovery(const Json& over) { return record_checks::laid_over(minimal_recovery(), over).dump(); }

// Reaches the top level of the minimal recovery only. A member inside `urlRepair` has to be erased
// in another way, since this document has no repair.
std::string without(std::string_view member) {
    return record_checks::left_out(minimal_recovery(), member).dump();
}

std::string url_repair(const Json& over) {
    // Holds neither `previewJobUid` nor `previewedAt`, which are optional; one case below lays
    // them over it, the first as a null.
    const Json repair = {{"confirmation", "c"}, {"counts", Json::array()}, {"desiredGeneration", 1},
                         {"omissions", Json::array()}, {"sourceUrl", "http://a"}, {"targetUrl", "https://b"}};
    // Sets the action along with the repair, so the body is a consistent URL repair and not a
    // restore with a repair attached.
    return recovery({{"action", "url-repair"}, {"urlRepair", record_checks::laid_over(repair, over)}});
}

// The array form of the minimal recovery, its first `positions` positions given.
std::string array_form(std::size_t positions) {
    Json values = Json::array();
    // Spelled out in full because the minimal document lacks the optional members and cannot give
    // their positions. The order has to follow the record's declaration: a name out of place would
    // put a value where another type is expected.
    const char* order[] = {"action", "actionName", "canCancel", "cancelledAt", "completedAt", "completedSteps",
        "confirmedAt", "databaseCaptureCompletedAt", "databaseRecoveryReference", "failure",
        "fileCaptureCompletedAt", "fileCaptureJobName", "fileCaptureJobUid", "fileCaptureStartedAt",
        "fileRecoveryReference", "holdsWriters", "inputLocation", "inputObjectKey", "inputSha256",
        "inputTreeSha256", "installedVersion", "isOpen", "isRunning", "phase", "phaseName",
        "preparationStartedAt", "recoveringState", "recoveryCapturedAt", "releasedAt", "requestedAt",
        "retentionExpiresAt", "retentionOwner", "stagingLimitBytes", "status", "statusName", "targetVersion",
        "urlRepair", "uuid", "verified", "workloadName", "workloadUuid", "writeAttempt", "writeJobUid",
        "writeRetryRequested", "writersHeldAt"};
    // Ties the list to the 45 elements named in the expected message below. `positions` may not go
    // above this number, since it indexes the list.
    static_assert(std::size(order) == 45);
    for (std::size_t i = 0; i < positions; ++i) {
        const Json& all = minimal_recovery();
        // The name is looked up first because the document is const and indexing it with an absent
        // name is not allowed. Absent members become nulls that hold their position.
        values.push_back(all.contains(order[i]) ? all[order[i]] : Json());
    }
    return values.dump();
}

TEST(ApplicationRecovery, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto read = record_checks::read_outcome<api::HostingApplicationRecoveryData>;
    // The tail shared by the two messages about an unknown phase, with the words in the order the
    // reader lists them.
    const std::string phases =
        "`review`, `writers-hold`, `recovery-capture`, `prepare`, `execute`, `verify`, `done`";
    struct Case {
        std::string body;
        // Owns its text, because some messages are joined with `phases` at run time and a view of
        // such a temporary would dangle.
        std::string expected;
    };
    // Enumeration words have to match exactly, hyphens and case included: `writers-hold` passes,
    // `writers_hold` and `DONE` do not. `done` is a phase but not a status. Dates are free text
    // and the write attempt may be negative. In array form 44 values are refused although the one
    // left off, `writersHeldAt`, is optional in an object.
    const std::vector<Case> cases = {
        {recovery(Json::object()), "ok"},
        {recovery({{"urlRepair", nullptr}, {"verified", nullptr}, {"failure", nullptr}}), "ok"},
        {recovery({{"requestedAt", "whenever"}, {"writeAttempt", -1}, {"completedSteps", Json::array()}}), "ok"},
        {recovery({{"completedSteps", nullptr}}), "invalid type: null, expected a sequence"},
        {without("writeRetryRequested"), "missing field `writeRetryRequested`"},
        {without("recoveringState"), "missing field `recoveringState`"},
        {recovery({{"writeAttempt", 2.0}}), "invalid type: floating point `2.0`, expected i64"},
        {recovery({{"phase", "writers-hold"}}), "ok"},
        {recovery({{"phase", {{"done", nullptr}}}}), "ok"},
        {recovery({{"phase", "writers_hold"}}), "unknown variant `writers_hold`, expected one of " + phases},
        {recovery({{"phase", "DONE"}}), "unknown variant `DONE`, expected one of " + phases},
        {recovery({{"action", "url_repair"}}),
         "unknown variant `url_repair`, expected one of `restore`, `reset`, `url-repair`"},
        {recovery({{"status", "done"}}),
         "unknown variant `done`, expected one of `pending`, `applying`, `ready`, `failed`, `cancelled`"},
        {recovery({{"verified", {{"rows", 10}}}}), "missing field `tables`"},
        {recovery({{"verified", "all"}}),
         "invalid type: string \"all\", expected struct HostingRecoveryVerifiedSummaryData"},
        {recovery({{"urlRepair", 5}}), "invalid type: integer `5`, expected struct HostingWordpressUrlRepairData"},
        {url_repair({{"counts", nullptr}}), "invalid type: null, expected a sequence"},
        {url_repair({{"counts", Json::array({{{"column", "c"}, {"replacements", 0}, {"table", "t"}}})}}),
         "missing field `escaped`"},
        {url_repair({{"counts", Json::parse(R"([["c",false,1.5,"t"]])")}}),
         "invalid type: floating point `1.5`, expected i64"},
        {url_repair({{"counts", Json::parse(R"(["c"])")}}),
         "invalid type: string \"c\", expected struct HostingWordpressUrlRepairCountData"},
        {url_repair({{"previewJobUid", nullptr}, {"previewedAt", "earlier"}}), "ok"},
        {[] {
             // `targetUrl` sits one level down, so the text is parsed, the member erased from the
             // nested repair, and the whole written out again.
             Json body = Json::parse(url_repair(Json::object()));
             body["urlRepair"].erase("targetUrl");
             return body.dump();
         }(),
         "missing field `targetUrl`"},
        {array_form(45), "ok"},
        {array_form(44), "invalid length 44, expected struct HostingApplicationRecoveryData with 45 elements"},
        {recovery(Json::object()) + " {}", "trailing characters"},
        {"null", "invalid type: null, expected struct HostingApplicationRecoveryData"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;
}

// The error bodies of these operations are the generic shapes, named after the operation.
TEST(ApplicationRecovery, ErrorBodiesReadThroughTheGenericShapes) {
    using PreviewResponse401 =
        record_checks::ReadUnder<json::MessageBody, client::error_record_name<"hostingWordpressUrlRepair.preview", 401>()>;
    using PreviewResponse422 =
        record_checks::ReadUnder<json::ValidationBody, client::error_record_name<"hostingWordpressUrlRepair.preview", 422>()>;
    using record_checks::read_outcome;
    // In array form the 401 body has one position and the 422 body two, errors before message. One
    // value too many ends in "trailing characters", while one too few is reported as a wrong
    // length. `errors` has to be a map even when there is nothing in it, so an empty array is
    // refused, and its failure carries the name with `Errors` added.
    const record_checks::FailureCase cases[] = {
        {R"({"message":"Unauthenticated.","guard":"api"})", read_outcome<PreviewResponse401>, "ok"},
        {R"(["Unauthenticated."])", read_outcome<PreviewResponse401>, "ok"},
        {R"(["Unauthenticated.","again"])", read_outcome<PreviewResponse401>, "trailing characters"},
        {"{}", read_outcome<PreviewResponse401>, "missing field `message`"},
        {"[]", read_outcome<PreviewResponse401>,
         "invalid length 0, expected struct HostingWordpressUrlRepairPreviewResponse401 with 1 element"},
        {R"({"message":"The given data was invalid."})", read_outcome<PreviewResponse422>,
         "missing field `errors`"},
        {R"({"errors":[],"message":"m"})", read_outcome<PreviewResponse422>,
         "invalid type: sequence, expected struct HostingWordpressUrlRepairPreviewResponse422Errors"},
        {R"({"errors":{"sourceUrl":[1]},"message":"m"})", read_outcome<PreviewResponse422>,
         "invalid type: integer `1`, expected a string"},
        {R"([{"sourceUrl":["bad"]},"m"])", read_outcome<PreviewResponse422>, "ok"},
        {R"([{"sourceUrl":["bad"]}])", read_outcome<PreviewResponse422>,
         "invalid length 1, expected struct HostingWordpressUrlRepairPreviewResponse422 with 2 elements"},
    };
    record_checks::expect_outcomes(cases);

    // Gives `sourceUrl` twice, with `confirmation` in between, to fix what happens to a repeated
    // field.
    auto body = record_checks::read_body<PreviewResponse422>(
        R"({"message":"m","errors":{"sourceUrl":["The source URL is not in use."],)"
        R"("confirmation":["Type the confirmation."],"sourceUrl":["Give an http or https URL."]}})");
    ASSERT_TRUE(body) << body.failure().message;
    // Two entries from three: the later `sourceUrl` replaces the earlier one and its messages are
    // not joined to it. The map is ordered by name, so `confirmation` comes first although it was
    // written second.
    ASSERT_EQ(body->errors.size(), 2U);
    EXPECT_EQ(body->errors.begin()->first, "confirmation");
    EXPECT_EQ(body->errors.at("sourceUrl"), std::vector<std::string>{"Give an http or https URL."});
}

}  // namespace application_recovery_test
}  // namespace
}  // namespace harbrix
