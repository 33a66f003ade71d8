/*
 * Checks how the hosting cache records are read from JSON and written back. A golden document
 * covers the full application cache, whole bodies go through a read and a write for the other
 * answers, and a table pairs small bodies with the outcome expected of them. Each table row
 * carries its own reader, a function from body text to "ok" or an error message, so rows for
 * different records share one loop. Rules have a helper that splices an action into an otherwise
 * complete rule.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/caches.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace caches_test {
namespace {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(CacheRecords, AnApplicationCacheReadsAndPrintsTheGoldenDocument) {
    // This call names two documents with their file extensions, where the other golden checks here
    // pass a single bare name.
    auto cache = golden::expect_golden<record_checks::read_body<api::HostingHttpCacheData>>("http_cache_answer.json",
                                                                      "http_cache_pretty.json");
    // Stops the test when nothing was read, since the lines below look inside the value.
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->settings.rules[1].action, CacheRuleAction::public_assets);
    EXPECT_EQ(cache->settings.rules[1].match, PathMatchMode::prefix);
    // The trailing underscore is there because `template` is a C++ keyword.
    EXPECT_EQ(cache->settings.template_, "wordpress");
}

TEST(CacheRecords, TheOtherAnswersReadAndWriteBack) {
    expect_reads_and_writes_back<HostingCachePurgeData>(R"({"applicationUuid":"c7e8","cleared":true,
        "completedAt":"2026-03-01T10:20:00Z","message":"The cache was cleared.","retryable":false})");
    // `outcome` is open text: a word the client doesn't know is accepted and kept, unlike a rule's
    // `action`, which refuses unknown words.
    expect_reads_and_writes_back<HostingCacheEnablementData>(R"({"applications":[
        {"name":"Shop","outcome":"enabled","reason":null,"uuid":"c7e8"},
        {"name":"Worker","outcome":"a-word-never-seen","reason":"No HTTP traffic.","uuid":"d8f9"}],
        "desiredGeneration":43,"environmentUuid":"3f0c"})");
    // The status describes a change still rolling out, with generation 42 applied while 43 is
    // wanted. Its `explanation` and the capability's `reason` are optional and given as null.
    expect_reads_and_writes_back<HostingObjectCacheSettingsData>(R"({"capability":{"available":true,
        "reason":null},"desiredGeneration":43,"enabled":true,"environmentUuid":"3f0c",
        "status":{"appliedGeneration":42,"explanation":null,"generation":43,
        "message":"Rolling out.","observedAt":"2026-03-01T10:21:00Z","status":"applying"}})");
    expect_reads_and_writes_back<HostingCachePurgeRotationData>(R"({"appliedVersion":3,
        "canRotate":false,"message":"A rotation is under way.","pending":true,"version":4})");
}

// All that a rule requires apart from its action, without braces. The record has an eighth,
// optional member, which is left out here and doesn't stop a rule from reading.
constexpr std::string_view rule_tail =
    R"("backgroundSeconds":0,"enabled":true,"freshSeconds":0,"label":"l","match":"exact","path":"/")";
// `action` is spliced in as raw JSON, so a plain word must bring its own quotes. That also lets a
// case pass the object form, as in `{"bypass":null}`.
std::string read_rule_action(std::string_view action) {
    return read_outcome<HostingCacheRuleData>("{\"action\":" + std::string(action) + "," +
                                              std::string(rule_tail) + "}");
}

// A list that is absent, null or given twice gets a different message each time. A variant is
// matched by exact case, and in object form takes one name with a null value, so 1 as the value or
// a second name is refused. The array form needs every position: seven values for a rule fail
// although each one is valid. Empty input and text after the closing brace are refused too.
const FailureCase failures[] = {
    {R"({"enabled":true,"rules":[]})", read_outcome<HostingCacheSettingsData>, "ok"},
    {R"({"enabled":true})", read_outcome<HostingCacheSettingsData>, "missing field `rules`"},
    {R"({"enabled":true,"rules":null})", read_outcome<HostingCacheSettingsData>, "invalid type: null, expected a sequence"},
    {R"({"enabled":true,"rules":[],"rules":[]})", read_outcome<HostingCacheSettingsData>, "duplicate field `rules`"},
    {R"("bypass")", read_rule_action, "ok"},
    {R"({"bypass":null})", read_rule_action, "ok"},
    {R"("Bypass")", read_rule_action, "unknown variant `Bypass`, expected one of `bypass`, `respect_origin`, `public_assets`, `public_pages`"},
    {R"({"bypass":1})", read_rule_action, "invalid type: integer `1`, expected unit"},
    {R"({"bypass":null,"public_pages":null})", read_rule_action, "expected value"},
    {R"({"action":"bypass","enabled":true,"freshSeconds":0,"label":"l","match":"exact","path":"/"})", read_outcome<HostingCacheRuleData>, "missing field `backgroundSeconds`"},
    {R"({"action":"bypass","backgroundSeconds":0,"enabled":true,"freshSeconds":0,"label":"l","match":"suffix","path":"/"})", read_outcome<HostingCacheRuleData>, "unknown variant `suffix`, expected `exact` or `prefix`"},
    {R"(["bypass",0,true,0,null,"l","exact"])", read_outcome<HostingCacheRuleData>, "invalid length 7, expected struct HostingCacheRuleData with 8 elements"},
    {R"({"applicationUuid":"a","cleared":true,"message":"m","retryable":false})", read_outcome<HostingCachePurgeData>, "ok"},
    {R"({"appliedVersion":3,"message":"m","pending":false,"version":3})", read_outcome<HostingCachePurgeRotationData>, "missing field `canRotate`"},
    {R"([3,true,"m"])", read_outcome<HostingCachePurgeRotationData>, "invalid length 3, expected struct HostingCachePurgeRotationData with 5 elements"},
    {R"({"capability":{"available":false},"desiredGeneration":1,"enabled":false,"environmentUuid":"e","status":null})", read_outcome<HostingObjectCacheSettingsData>, "invalid type: null, expected struct HostingEnvironmentStatusData"},
    {R"({"capability":{"available":false},"desiredGeneration":1,"enabled":false,"environmentUuid":"e","status":[1,null,1,"m",null,"ready"]})", read_outcome<HostingObjectCacheSettingsData>, "ok"},
    {"", read_outcome<HostingCachePurgeRotationData>, "EOF while parsing a value"},
    {R"({"appliedVersion":3,"canRotate":true,"message":"m","pending":false,"version":3}})", read_outcome<HostingCachePurgeRotationData>, "trailing characters"},
};

TEST(CacheRecords, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace
}  // namespace caches_test
}  // namespace harbrix
