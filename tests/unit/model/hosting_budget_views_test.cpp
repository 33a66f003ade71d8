/*
 * Checks how the budget view and mode review records of a hosting environment are read from JSON
 * and written back. One test takes full documents through a read and a write, then reads short
 * bodies that use array forms, the object form of a word and left-out members. The other walks a
 * table in which each row pairs a body with the reader to run and the exact outcome text. The
 * array forms depend on the declared member order, so a new or moved member changes both the
 * literals and the expected lengths here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/hosting/budget_views.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace hosting_budget_views_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(BudgetViewRecords, ReadAndWriteBack) {
    // The two members cover both states of the optionals: the first has null in `used`,
    // `workloadUuid` and the two suggested amounts, the second fills them all. The nulls are
    // spelled out because the writer prints an empty optional as null, so a document that left one
    // out would not match what is written.
    expect_reads_and_writes_back<HostingEnvironmentBudgetViewData>(R"({
        "members": [
            {"kind": "shared-pod", "name": "shared", "replicas": 1,
             "reserved": {"cpuLimitMillicores": 500, "cpuRequestMillicores": 100,
                          "memoryLimitMib": 512, "memoryRequestMib": 256},
             "suggestion": {"cpuRequestMillicores": null, "memoryMib": null,
                            "outcome": "unmeasured", "reason": "Not enough history yet"},
             "used": null, "workloadUuid": null},
            {"kind": "application", "name": "shop", "replicas": 2,
             "reserved": {"cpuLimitMillicores": 2000, "cpuRequestMillicores": 1000,
                          "memoryLimitMib": 2048, "memoryRequestMib": 1024},
             "suggestion": {"cpuRequestMillicores": 600, "memoryMib": 768, "outcome": "smaller",
                            "reason": "Peak use stays well below the reservation"},
             "used": {"cpuMaxMillicores": 540, "cpuP95Millicores": 310, "measuredHours": 336,
                      "memoryMaxMib": 700, "memoryP95Mib": 610},
             "workloadUuid": "8f14e45f-ceea-4e7a-9c1b-1d2e3f405060"}
        ],
        "purchase": {"cpuLimitMillicores": 4000, "cpuRequestMillicores": 2000,
                     "memoryLimitMib": 8192, "memoryRequestMib": 4096},
        "windowDays": 14
    })");
    // Only `blockedReason` is null here; the lists have entries, so the nested change record and
    // both mode words are written too.
    expect_reads_and_writes_back<HostingEnvironmentModeReviewData>(R"({
        "addresses": ["shop.example.com", "www.shop.example.com"],
        "blockedReason": null,
        "changes": [{"after": "delivered", "area": "Outgoing mail", "before": "held"}],
        "currentMode": "test",
        "dataHandoverRequired": true,
        "desiredGeneration": 41,
        "targetMode": "live",
        "warnings": ["Scheduled tasks start running"]
    })");

    // The whole-body readers, the object form of a word, and members left out.
    auto view = json::parse_json_body<api::HostingEnvironmentBudgetViewData>(
        R"({"members":[{"kind":"database","name":"db","replicas":1,"reserved":[1,1,1,1],)"
        R"("suggestion":{"outcome":{"larger":null},"reason":"r"}}],"purchase":[2,2,2,2],"windowDays":7})");
    // The assertion has to come before the dereferences below, as a failed read holds no record.
    ASSERT_TRUE(view) << view.failure().message;
    // `at` throws on an empty list, so a lost member fails the test instead of reading out of
    // bounds.
    const auto& member = view->members.at(0);
    EXPECT_EQ(member.kind, BudgetMemberKind::database);
    // The word was sent as `{"larger":null}`, a map with the word as its single key and null as
    // its value, and must give the same enumerator as the plain string.
    EXPECT_EQ(member.suggestion.outcome, RightSizingOutcome::larger);
    // Neither amount was in the body; both must read as empty without failing the read.
    EXPECT_FALSE(member.suggestion.cpuRequestMillicores || member.suggestion.memoryMib);
    EXPECT_FALSE(member.used || member.workloadUuid);

    auto review = json::parse_json_body<api::HostingEnvironmentModeReviewData>(
        R"({"addresses":[],"changes":[],"currentMode":"live","dataHandoverRequired":false,)"
        R"("desiredGeneration":3,"targetMode":"test","warnings":[]})");
    ASSERT_TRUE(review) << review.failure().message;
    // The body has no `blockedReason`, which must mean the same as the null in the full document
    // above.
    EXPECT_FALSE(review->blockedReason);
    EXPECT_EQ(review->targetMode, EnvironmentMode::test);
}

// Each row holds the body, the reader of the record under test and the outcome, which is `ok` or
// the failure text. An array's reported length is the place of the first element that may not be
// missing: a budget member has kind, name, replicas, reserved, suggestion, used and workloadUuid,
// so five elements stop at `used` with length 5. Words must match in case and punctuation, which
// is why `shared_pod` and `Keep` are refused.
const FailureCase failures[] = {
    {R"({"kind":"application","name":"n","replicas":1,"reserved":[1,1,1,1],"used":null})", read_outcome<HostingEnvironmentBudgetMemberData>, "missing field `suggestion`"},
    {R"({"cpuMaxMillicores":1,"cpuP95Millicores":1,"memoryMaxMib":1,"memoryP95Mib":1})", read_outcome<HostingMeasuredUseData>, "missing field `measuredHours`"},
    {R"({"kind":"shared_pod","name":"n","replicas":1,"reserved":[1,1,1,1],"suggestion":{"outcome":"keep","reason":"r"}})", read_outcome<HostingEnvironmentBudgetMemberData>, "unknown variant `shared_pod`, expected one of `shared-pod`, `application`, `database`"},
    // In the array form the `used` element must be there, though it may be null.
    {R"(["application","n",1,[1,1,1,1],[null,null,"keep","r"]])", read_outcome<HostingEnvironmentBudgetMemberData>, "invalid length 5, expected struct HostingEnvironmentBudgetMemberData with 7 elements"},
    {R"(["application","n",1,[1,1,1,1],[null,null,"keep","r"],null,null])", read_outcome<HostingEnvironmentBudgetMemberData>, "ok"},
    {R"({"outcome":"Keep","reason":"r"})", read_outcome<HostingRightSizingSuggestionData>, "unknown variant `Keep`, expected one of `smaller`, `keep`, `larger`, `unmeasured`"},
    {R"({"outcome":null,"reason":"r"})", read_outcome<HostingRightSizingSuggestionData>, "expected value"},
    {R"([1,1,336,1])", read_outcome<HostingMeasuredUseData>, "invalid length 4, expected struct HostingMeasuredUseData with 5 elements"},
    {R"({"members":[],"windowDays":14})", read_outcome<HostingEnvironmentBudgetViewData>, "missing field `purchase`"},
    {R"({"members":[],"purchase":null,"windowDays":14})", read_outcome<HostingEnvironmentBudgetViewData>, "invalid type: null, expected struct HostingResourceData"},
    {R"({"members":null,"purchase":[1,1,1,1],"windowDays":14})", read_outcome<HostingEnvironmentBudgetViewData>, "invalid type: null, expected a sequence"},
    {R"({"members":[],"purchase":[1,1,1,1],"windowDays":14.5})", read_outcome<HostingEnvironmentBudgetViewData>, "invalid type: floating point `14.5`, expected i64"},
    {R"({"addresses":[],"changes":[],"currentMode":"live","desiredGeneration":3,"targetMode":"test","warnings":[]})", read_outcome<HostingEnvironmentModeReviewData>, "missing field `dataHandoverRequired`"},
    {R"({"addresses":[],"changes":[],"currentMode":"live","dataHandoverRequired":false,"desiredGeneration":3,"targetMode":"staging","warnings":[]})", read_outcome<HostingEnvironmentModeReviewData>, "unknown variant `staging`, expected `live` or `test`"},
    {R"({"addresses":[],"changes":[],"currentMode":"live","dataHandoverRequired":false,"desiredGeneration":3,"targetMode":"test","warnings":null})", read_outcome<HostingEnvironmentModeReviewData>, "invalid type: null, expected a sequence"},
    {R"([[],null,[],"live",false,3,"test"])", read_outcome<HostingEnvironmentModeReviewData>, "invalid length 7, expected struct HostingEnvironmentModeReviewData with 8 elements"},
    {R"({"after":"a","area":"mail"})", read_outcome<HostingEnvironmentModeChangeData>, "missing field `before`"},
    {R"(["a","mail"])", read_outcome<HostingEnvironmentModeChangeData>, "invalid length 2, expected struct HostingEnvironmentModeChangeData with 3 elements"},
};

TEST(BudgetViewRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace hosting_budget_views_test
}  // namespace
}  // namespace harbrix
