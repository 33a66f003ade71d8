/*
 * Reads staged imports and application removals, first from golden files and then from bodies
 * altered one member at a time. The golden tests compare the printed document and look at single
 * members; the refusal tests compare the reader's outcome text, which is "ok" for an accepted
 * body. Bodies start from a base with the required members, over which a case lays its changes or
 * from which it leaves one out. The last test reads error bodies through the generic message shape
 * and checks the record name that appears in the refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/removal.hpp"
#include "model/shared/application_import.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace application_import_removal_test {
namespace {

using namespace api;
using json::Json;
using record_checks::laid_over;

TEST(ApplicationImport, ReadsAnImportAndPrintsTheGoldenDocument) {
    auto staged = golden::expect_golden<record_checks::read_body<HostingApplicationImportData>,
                                               json::to_json_value<api::HostingApplicationImportData>>(
        "application_import_answer.json", "application_import_pretty.json");
    // Ends the test if nothing was read, since the members are reached through this result.
    ASSERT_TRUE(staged);
    // A negative size is kept as sent; the reader checks for an integer and not for a sensible
    // range.
    EXPECT_EQ(staged->bundleBytes, -1);
    EXPECT_FALSE(staged->databaseBytes);
    // Looks like an instant but is compared as text. The refusal test below gives `whenever` for
    // the same member and expects ok.
    EXPECT_EQ(staged->stagedAt, "2026-03-01T10:00:00Z");
    ASSERT_TRUE(staged->detected);
    EXPECT_FALSE(staged->detected->version);
    ASSERT_TRUE(staged->fetch);
    EXPECT_EQ(staged->fetch->archiveUrl, "https://old.example.org/site.zip");
    // `replaces` is optional inside `fetch`, which is itself optional, so each level is asserted
    // before the next one is entered.
    ASSERT_TRUE(staged->fetch->replaces);
    EXPECT_EQ(staged->fetch->replaces->importUuid, "im-0");
    EXPECT_EQ(staged->fetch->replaces->fileCount, 10);
}

// Takes a JSON value instead of text, so that cases can nest altered records without quoting them.
// It returns text because the reader under test starts from a body.
std::string staged(const Json& over) {
    // A braced list of pairs that begin with a string becomes a JSON object. These five members
    // are the required ones; the array form below has 17 elements, the other twelve being null.
    const Json base = {{"expiresAt", "soon"}, {"inputLocation", "upload"}, {"omissions", Json::array()},
                       {"status", "staging"}, {"uuid", "i"}};
    return laid_over(base, over).dump();
}

TEST(ApplicationImport, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto read = record_checks::read_outcome<HostingApplicationImportData>;
    // A complete detection record. One case sets `tablePrefix` to null and another leaves it out,
    // and the two must give different messages.
    const Json detection = {{"prefixSource", "p"}, {"tablePrefix", "wp_"}, {"wordpressRoot", "/"}};
    struct Case {
        std::string body;
        std::string expected;
    };
    // An empty `fetch` object is ok because its members are optional, yet its array form with five
    // elements is refused, as an array must fill all six places. `replaces` is stricter: given
    // only a `fileCount`, it fails for want of `importUuid`. Where a required member has to go,
    // the text from `staged` is parsed again and the member taken out, since laying a null over it
    // would test the type instead.
    const std::vector<Case> cases = {
        {staged({{"detected", nullptr}, {"fetch", nullptr}}), "ok"},
        {staged({{"fetch", Json::object()}}), "ok"},
        {staged({{"fetch", {{"replaces", nullptr}}}}), "ok"},
        {staged({{"fetch", {{"replaces", {{"fileCount", 1}}}}}}), "missing field `importUuid`"},
        {staged({{"fetch", Json::parse("[null,null,null,null,null]")}}),
         "invalid length 5, expected struct HostingApplicationImportFetchData with 6 elements"},
        {staged({{"fetch", "url"}}), "invalid type: string \"url\", expected struct HostingApplicationImportFetchData"},
        {staged({{"detected", laid_over(detection, {{"tablePrefix", nullptr}})}}),
         "invalid type: null, expected a string"},
        {staged({{"detected", record_checks::left_out(detection, "tablePrefix")}}),
         "missing field `tablePrefix`"},
        {record_checks::left_out(Json::parse(staged(Json::object())), "omissions").dump(),
         "missing field `omissions`"},
        {staged({{"omissions", nullptr}}), "invalid type: null, expected a sequence"},
        {staged({{"omissions", Json::array({nullptr})}}), "invalid type: null, expected a string"},
        {staged({{"bundleBytes", 1.5}}), "invalid type: floating point `1.5`, expected i64"},
        {staged({{"stagedAt", "whenever"}, {"expiresAt", "later"}}), "ok"},
        {R"([null,null,null,null,null,"soon",null,null,null,null,"upload",null,[],null,null,"staging","i"])", "ok"},
        {R"([null,null,null,null,null,"soon",null,null,null,null,"upload",null,[],null,null,"staging"])",
         "invalid length 16, expected struct HostingApplicationImportData with 17 elements"},
        {"null", "invalid type: null, expected struct HostingApplicationImportData"},
        {staged(Json::object()) + " x", "trailing characters"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;
}

TEST(ApplicationRemoval, ReadsAReviewGivenAsAnArrayAndPrintsTheGoldenDocument) {
    // The answer file gives the review in array form, while the printed document comes from the
    // same writer that serves the object form.
    auto review = golden::expect_golden<record_checks::read_body<api::HostingApplicationRemovalReviewData>,
                                               json::to_json_value<api::HostingApplicationRemovalReviewData>>(
        "application_removal_review_answer.json", "application_removal_review_pretty.json");
    ASSERT_TRUE(review);
    EXPECT_EQ(review->blockedReason, "Shared runtime is busy.");
    EXPECT_FALSE(review->database);
    // An empty membership list is a valid value and differs from a missing one, which the cases
    // below refuse.
    EXPECT_TRUE(review->membershipAfter.empty());
    ASSERT_EQ(review->membershipBefore.size(), 1U);
    // The removal is optional within a review, so it is asserted before its status is read.
    ASSERT_TRUE(review->removal);
    EXPECT_EQ(review->removal->status, ProgressStatus::failed);
    EXPECT_EQ(review->removal->requestedAt, "yesterday");
}

// Built once and shared by the cases, both alone and nested in a review. It is const, so a case
// alters a copy through `laid_over` or `left_out`.
const Json& minimal_removal() {
    static const Json value = Json::parse(R"({"completedSteps":[],"isOpen":true,"status":"pending",
        "statusName":"Pending","uuid":"rm","workloadName":"shop","workloadUuid":"w"})");
    return value;
}

// Starts from a review with no removal, no database and no blocked reason. Those three are
// optional, and the first case shows that null is as good as leaving them out.
std::string removal_review(const Json& over) {
    const Json base = Json::parse(R"({"certificateHosts":[],"codePaths":[],"desiredGeneration":3,
        "environmentUuid":"e","hosts":[],"interruption":"i","inventoryDigest":"d","label":"l",
        "membershipAfter":[],"membershipBefore":[],"name":"n","retained":[],"type":"t","typeName":"T",
        "workloadUuid":"w"})");
    return laid_over(base, over).dump();
}

TEST(ApplicationRemoval, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto review = record_checks::read_outcome<api::HostingApplicationRemovalReviewData>;
    constexpr auto removal = record_checks::read_outcome<api::HostingApplicationRemovalData>;
    // The common end of the two status refusals below. It lists the accepted words in order, so a
    // new status must be added here too.
    const std::string statuses = "expected one of `pending`, `applying`, `ready`, `failed`, `cancelled`";
    // The elements stand in member order. The status is the sixth, `ready`, and the seventh is its
    // display name `Ready`; the same capitalised word is refused when it is given as the status.
    const std::string removal_array = R"(["done",[],null,false,null,"ready","Ready","rm","shop","w"])";
    // Each case carries its reader, because the table mixes reviews and removals on their own.
    struct Case {
        std::string (*read)(std::string_view);
        std::string body;
        std::string expected;
    };
    // 4.0 is refused although it is a whole number, because the decimal point makes it a floating
    // point, while -1 passes as an integer. The membership entry with just a `uuid` shows that
    // list elements are checked like any other record. The last body is two valid removals in a
    // row: the first reads completely and what follows it is the error.
    const std::vector<Case> cases = {
        {review, removal_review({{"removal", nullptr}, {"database", nullptr}, {"blockedReason", nullptr}}), "ok"},
        {review, removal_review({{"removal", record_checks::left_out(minimal_removal(), "isOpen")}}),
         "missing field `isOpen`"},
        {review, record_checks::left_out(Json::parse(removal_review(Json::object())), "inventoryDigest").dump(),
         "missing field `inventoryDigest`"},
        {review, record_checks::left_out(Json::parse(removal_review(Json::object())), "membershipAfter").dump(),
         "missing field `membershipAfter`"},
        {review, removal_review({{"desiredGeneration", 4.0}}), "invalid type: floating point `4.0`, expected i64"},
        {review, removal_review({{"desiredGeneration", -1}}), "ok"},
        {review, removal_review({{"membershipBefore", Json::array({{{"uuid", "u"}}})}}), "missing field `label`"},
        {removal, laid_over(minimal_removal(), {{"status", "ready"}}).dump(), "ok"},
        {removal, laid_over(minimal_removal(), {{"status", "Ready"}}).dump(), "unknown variant `Ready`, " + statuses},
        {removal, laid_over(minimal_removal(), {{"status", "done"}}).dump(), "unknown variant `done`, " + statuses},
        {removal, laid_over(minimal_removal(), {{"requestedAt", "not a date"}}).dump(), "ok"},
        {removal, removal_array, "ok"},
        {removal, R"(["done",[],null,false,null,"ready","Ready","rm","shop"])",
         "invalid length 9, expected struct HostingApplicationRemovalData with 10 elements"},
        {removal, "null", "invalid type: null, expected struct HostingApplicationRemovalData"},
        {removal, minimal_removal().dump() + minimal_removal().dump(), "trailing characters"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.read(c.body), c.expected) << c.body;
}

// The error bodies of these operations are the generic shapes, named after the operation.
TEST(ApplicationRemoval, ErrorBodiesReadThroughTheGenericShapes) {
    using StoreRemoval403 =
        record_checks::ReadUnder<json::MessageBody, client::error_record_name<"hostingApplication.storeRemoval", 403>()>;
    using ShowImport401 =
        record_checks::ReadUnder<json::MessageBody, client::error_record_name<"hostingWordpressImport.showImport", 401>()>;
    using record_checks::read_outcome;
    // The message may come as an object or as a one-element array, and the unknown member `extra`
    // is ignored. For `hostingApplication.storeRemoval` and 403, the refusal must name
    // `HostingApplicationStoreRemovalResponse403`: the dot goes, each part starts with a capital,
    // and the status is put at the end.
    const record_checks::FailureCase cases[] = {
        {R"(["Forbidden."])", read_outcome<StoreRemoval403>, "ok"},
        {"[]", read_outcome<StoreRemoval403>,
         "invalid length 0, expected struct HostingApplicationStoreRemovalResponse403 with 1 element"},
        {R"({"message":"No.","extra":1})", read_outcome<ShowImport401>, "ok"},
        {"{}", read_outcome<ShowImport401>, "missing field `message`"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace application_import_removal_test
}  // namespace harbrix
