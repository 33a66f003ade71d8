/*
 * Checks how the review of an application recovery is read, printed and passed on to the
 * confirmation that follows it. Golden files cover a full review, and the intake request inside it
 * is printed and converted into the confirmation's own intake. For the refusals, a minimal valid
 * review is assembled in layers: a request inside an intake inside a review. Helpers change one
 * layer at a time and return text, and a table compares the reader's answer with the expected
 * message. The lists of required members checked here are also what the minimal documents have to
 * supply.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/applications/recovery_confirmation.hpp"
#include "model/applications/recovery_review.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace application_recovery_review_test {

using namespace api;
using json::Json;
using record_checks::laid_over;

TEST(ApplicationRecoveryReview, ReadsAFullReviewAndPrintsTheGoldenDocument) {
    auto review = golden::expect_golden<record_checks::read_body<api::HostingApplicationRecoveryReviewData>,
                                               json::to_json_value<api::HostingApplicationRecoveryReviewData>>(
        "application_recovery_review_answer.json", "application_recovery_review_pretty.json");
    // The fatal form ends the test when nothing was read, because the lines below dereference the
    // result. The size checks ahead of each index are fatal for the same reason.
    ASSERT_TRUE(review);
    EXPECT_EQ(review->action, RecoveryAction::restore);
    EXPECT_FALSE(review->blockedReason);
    // A negative generation comes through as it is; the reader checks the type of the number and
    // not its sign.
    EXPECT_EQ(review->desiredGeneration, -1);
    EXPECT_EQ(review->retentionExpiresAt, "in two weeks");
    ASSERT_TRUE(review->recovery);
    EXPECT_EQ(review->recovery->phase, HostingApplicationRecoveryPhase::execute);
    ASSERT_EQ(review->sharedRuntimeMembers.size(), 1U);
    const HostingRestoreIntakeData& intake = review->intake;
    ASSERT_EQ(intake.checks.size(), 2U);
    EXPECT_EQ(intake.checks[1].outcome, HostingRestoreIntakeCheckOutcome::deferred);
    EXPECT_EQ(intake.checks[1].required, "yes");
    ASSERT_EQ(intake.phases.size(), 2U);
    // The largest signed 64-bit value has to arrive exactly. Read by way of a double it would be
    // rounded up to 9223372036854775808, which no longer fits.
    EXPECT_EQ(intake.phases[0].additionalBytes, INT64_MAX);
    // Negative free space is a valid answer and has to keep its sign.
    EXPECT_EQ(intake.phases[0].freeAfterBytes, -4096);
    // The phase of an intake step is free text, unlike the phase of the recovery above, which is
    // an enumeration.
    EXPECT_EQ(intake.phases[1].phase, "swap");
    EXPECT_FALSE(intake.request.archiveBytes);  // not measured is not zero
    ASSERT_TRUE(intake.request.currentDataInnoDb);
    EXPECT_EQ(intake.request.currentDataInnoDb->removePlugins, std::vector<std::string>{"hello-dolly"});
}

// The confirmation reads its intake out of this value, so every member is there, an absent one
// as null, and the value reads back into the confirmation's own intake.
TEST(ApplicationRecoveryReview, TheIntakeRequestValueCarriesEveryMember) {
    auto review = json::parse_json_body<api::HostingApplicationRecoveryReviewData>(
        golden::text("application_recovery_review_answer.json"));
    ASSERT_TRUE(review) << review.failure().message;
    const Json value = json::to_json_value(review->intake.request);
    // Of these 47 members 23 are required, as listed below. The other 24 are printed even when
    // they hold nothing.
    ASSERT_EQ(value.size(), 47U);
    EXPECT_TRUE(value.at("archiveBytes").is_null());
    EXPECT_TRUE(value.at("toolsUsedMib").is_null());
    EXPECT_TRUE(value.at("importUuid").is_null());
    EXPECT_EQ(value.at("toolsPeakMib"), 300);
    EXPECT_EQ(value.begin().key(), "action");

    auto confirmation = convert_value_to_confirm_hosting_application_recovery_request_intake(value);
    ASSERT_TRUE(confirmation) << confirmation.failure().message;
    // The import tells a null from a member left out, and the null has to survive the conversion
    // because it is sent on as a null.
    EXPECT_TRUE(confirmation->importUuid.is_null());
    EXPECT_EQ(confirmation->tablePrefix.value, "wp_");

    // Exactly the members without a default are required.
    EXPECT_EQ(record_checks::required_members<HostingRestoreIntakeRequestData>(value.dump()),
              "action activeRestores applicationName applicationUuid claimApplicationBytes companyName "
              "databaseDumpBytes databaseDumpOnSharedClaim databaseRecoveryBytes environmentUuid format "
              "inputLocation inputOnSharedClaim phpVersion recoveryBytes recoveryInodes "
              "recoveryOnSharedClaim retentionOwner sourceVersion stagingNodePressure stagingOnSharedClaim "
              "tablePrefix toolsLimitMib");
    // Twenty names: the 19 in the base document of review() and the `intake` laid over it.
    EXPECT_EQ(record_checks::required_members<HostingApplicationRecoveryReviewData>(
                  json::to_json_value(*review).dump()),
              "action actionName certificateHosts codePaths dataPaths desiredGeneration environmentUuid "
              "hosts intake interruption inventoryDigest label name retained routeUuids sharedRuntime "
              "sharedRuntimeMembers type typeName workloadUuid");
}

// Supplies the required members only, so each case that reads as "ok" also shows that the optional
// ones may be left out.
const Json& minimal_request() {
    static const Json value = Json::parse(R"({"action":"reset","activeRestores":0,"applicationName":"a",
        "applicationUuid":"u","claimApplicationBytes":1,"companyName":"c","databaseDumpBytes":1,
        "databaseDumpOnSharedClaim":false,"databaseRecoveryBytes":1,"environmentUuid":"e","format":"f",
        "inputLocation":"i","inputOnSharedClaim":false,"phpVersion":"8","recoveryBytes":1,"recoveryInodes":1,
        "recoveryOnSharedClaim":false,"retentionOwner":"o","sourceVersion":"s","stagingNodePressure":false,
        "stagingOnSharedClaim":false,"tablePrefix":"wp_","toolsLimitMib":1})");
    return value;
}

const Json phase = Json::parse(R"({"additionalBytes":1,"additionalInodes":1,"fits":true,"freeAfterBytes":1,
    "headroomBytes":1,"phase":"stage","reserveBytes":1})");
const Json check = Json::parse(R"({"detail":"d","key":"k","label":"l","measured":"m","outcome":"ok",
    "required":"r"})");

// A review whose intake has `intake_over` laid over it, and whose request has `request_over`.
std::string review(const Json& over, const Json& intake_over = Json::object(),
                   const Json& request_over = Json::object()) {
    // Built from the inside out: the request gets its changes first, then is placed in the intake,
    // which gets its own. The default lists hold one valid check and one valid phase, so both
    // element records are read in an unchanged review too.
    const Json intake = laid_over({{"checks", Json::array({check})}, {"measuredAt", "now"},
                                   {"phases", Json::array({phase})},
                                   {"request", laid_over(minimal_request(), request_over)}},
                                  intake_over);
    const Json base = Json::parse(R"({"action":"reset","actionName":"Reset","certificateHosts":[],
        "codePaths":[],"dataPaths":[],"desiredGeneration":1,"environmentUuid":"e","hosts":[],
        "interruption":"i","inventoryDigest":"d","label":"l","name":"n","retained":[],"routeUuids":[],
        "sharedRuntime":false,"sharedRuntimeMembers":[],"type":"t","typeName":"T","workloadUuid":"w"})");
    // `over` is laid on last and so wins over everything beneath it. With `intake` set to null it
    // replaces the whole intake, and changes given for the inner layers would then have no effect.
    return laid_over(laid_over(base, {{"intake", intake}}), over).dump();
}

std::string with_phase(const Json& over) {
    // Replaces the list with one that holds just the changed phase, so no other phase can cause
    // the outcome.
    return review(Json::object(), {{"phases", Json::array({laid_over(phase, over)})}});
}
std::string with_check(const Json& over) {
    return review(Json::object(), {{"checks", Json::array({laid_over(check, over)})}});
}
std::string without(std::string_view member) {
    // review() returns text, so it is parsed again before the member is erased. This reaches
    // top-level members only.
    Json body = Json::parse(review(Json::object()));
    body.erase(std::string(member));
    return body.dump();
}

// The whole review as an array of its first `positions` members in declared order.
std::string array_form(std::size_t positions) {
    // The default body writes 20 of the 33 members. Reading it into the record and printing that
    // supplies the other 13 as nulls in declared order, so no list of names has to be kept here.
    const Json whole = json::to_json_value(*json::parse_json_body<api::HostingApplicationRecoveryReviewData>(review(Json::object())));
    Json values = Json::array();
    for (const auto& [name, value] : whole.items()) {
        // Tested before the push, so 32 positions give exactly 32 values. A number above 33 would
        // still give 33.
        if (values.size() == positions) break;
        values.push_back(value);
    }
    return values.dump();
}

TEST(ApplicationRecoveryReview, RefusesWhatTheRecordsDoNotAllow) {
    constexpr auto read = record_checks::read_outcome<api::HostingApplicationRecoveryReviewData>;
    struct Case {
        std::string body;
        std::string expected;
    };
    // Lists may be empty, but neither a list nor an element of one may be null. An outcome is
    // accepted as a word or as a map with that word as its single key, so {"refused":null} passes
    // while "passed" does not. `required` of a check is text, so a true is refused. 1e3 is written
    // out as 1000.0 and refused as a floating point number. `url-repair` is a valid action for the
    // request here, though the confirmation refuses it. After the closing brace nothing more may
    // follow, not even an empty array.
    const std::vector<Case> cases = {
        {review(Json::object()), "ok"},
        {review({{"blockedReason", nullptr}, {"recovery", nullptr}, {"database", nullptr}}), "ok"},
        {review({{"desiredGeneration", -1}, {"retentionExpiresAt", "not a date"}}), "ok"},
        {review({{"desiredGeneration", 3.0}}), "invalid type: floating point `3.0`, expected i64"},
        {review({{"action", "repair"}}),
         "unknown variant `repair`, expected one of `restore`, `reset`, `url-repair`"},
        {review({{"intake", nullptr}}), "invalid type: null, expected struct HostingRestoreIntakeData"},
        {without("intake"), "missing field `intake`"},
        {without("retained"), "missing field `retained`"},
        {without("sharedRuntime"), "missing field `sharedRuntime`"},
        {review({{"hosts", nullptr}}), "invalid type: null, expected a sequence"},
        {review({{"routeUuids", Json::array({nullptr})}}), "invalid type: null, expected a string"},
        {review({{"recovery", {{"action", "restore"}}}}), "missing field `actionName`"},
        {review({{"sharedRuntimeMembers", Json::array({{{"name", "x"}}})}}), "missing field `label`"},
        {review(Json::object(), {{"checks", Json::array()}, {"phases", Json::array()}}), "ok"},
        {review(Json::object(), {{"checks", nullptr}}), "invalid type: null, expected a sequence"},
        {review(Json::object(), {{"phases", Json::array({nullptr})}}),
         "invalid type: null, expected struct HostingRestoreIntakePhaseData"},
        {review(Json::object(), {{"measuredAt", "yesterday-ish"}}), "ok"},
        {with_check({{"outcome", "passed"}}),
         "unknown variant `passed`, expected one of `ok`, `refused`, `unavailable`, `deferred`"},
        {with_check({{"outcome", {{"refused", nullptr}}}}), "ok"},
        {with_check({{"required", true}}), "invalid type: boolean `true`, expected a string"},
        {review(Json::object(), {{"checks", Json::parse(R"([["d","k","l","m","ok","r"]])")}}), "ok"},
        {review(Json::object(), {{"checks", Json::parse(R"([["d","k","l","m","ok"]])")}}),
         "invalid length 5, expected struct HostingRestoreIntakeCheckData with 6 elements"},
        {with_phase({{"fits", nullptr}}), "invalid type: null, expected a boolean"},
        {with_phase({{"freeAfterBytes", -5}}), "ok"},
        {with_phase({{"additionalBytes", 1.5}}), "invalid type: floating point `1.5`, expected i64"},
        {with_phase({{"additionalBytes", INT64_MAX}}), "ok"},
        {[] {
             // The 0 gives the search below a known piece of text, found once because the body
             // holds a single phase.
             std::string body = with_phase({{"additionalBytes", 0}});
             const std::string member = "\"additionalBytes\":0";
             // The new number is one above INT64_MAX, which the case before this accepts. It is
             // refused as an invalid value and not as a wrong type, since it is still an integer.
             return body.replace(body.find(member), member.size(), "\"additionalBytes\":9223372036854775808");
         }(),
         "invalid value: integer `9223372036854775808`, expected i64"},
        {review(Json::object(), Json::object(), {{"archiveBytes", nullptr}}), "ok"},
        {review(Json::object(), Json::object(), {{"activeRestores", nullptr}}),
         "invalid type: null, expected i64"},
        {review(Json::object(), Json::object(), {{"recoveryBytes", 1e3}}),
         "invalid type: floating point `1000.0`, expected i64"},
        {review(Json::object(), Json::object(), {{"currentDataInnoDb", nullptr}}), "ok"},
        {review(Json::object(), Json::object(),
                {{"currentDataInnoDb", {{"excludedUploads", Json::array()}, {"removePlugins", Json::array()},
                                        {"replacedUploads", Json::array()}}}}),
         "missing field `preserveFiles`"},
        {review(Json::object(), Json::object(), {{"action", "url-repair"}}), "ok"},
        {array_form(33), "ok"},
        {array_form(32), "invalid length 32, expected struct HostingApplicationRecoveryReviewData with 33 elements"},
        {review(Json::object()) + " []", "trailing characters"},
        {"null", "invalid type: null, expected struct HostingApplicationRecoveryReviewData"},
    };
    // All cases share this one line, so the body is printed to tell which of them failed.
    for (const Case& c : cases) EXPECT_EQ(read(c.body), c.expected) << c.body;
}

}  // namespace application_recovery_review_test
}  // namespace
}  // namespace harbrix
