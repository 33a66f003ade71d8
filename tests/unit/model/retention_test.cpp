/*
 * Checks a hosting retention agreement as it is read from an answer, and a retention purchase as
 * it is converted and sent. Answer bodies go as text straight to the record reader, which accepts
 * objects and arrays by position. Purchases are parsed to a JSON value first, then converted, and
 * the accepted ones are written back as a request body. Both tables of refusals compare the exact
 * message, so rewording a message in the reader or a conversion fails here.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/write_record.hpp"
#include "model/hosting/retention.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace retention_test {

using namespace api;
using json::Json;
using record_checks::FailureCase;
using record_checks::outcome_text;
using record_checks::read_outcome;

TEST(RetentionRecords, ARetentionReadsAndPrintsTheGoldenDocument) {
    EXPECT_TRUE(golden::expect_golden<record_checks::read_body<api::HostingRetentionData>>(
        "retention_answer.json", "retention_pretty.json"));
}

// Seven of the record's ten members, with the object left open. `capabilities`, `packages` and
// `pendingChange` are missing so that each case can supply or omit them.
constexpr std::string_view head =
    R"({"agreementEffectiveAt":"2025-11-01","agreementUuid":"a","effectiveDays":14,"environmentUuid":"e","extraDays":0,"includedDays":14,"maxTotalDays":365)";
// Closes the object that `head` opens, so a non-empty `more` has to begin with a comma.
std::string read_retention(std::string_view more) {
    return read_outcome<HostingRetentionData>(std::string(head) + std::string(more) + "}");
}

// `pendingChange` may be absent or null in an object, but `capabilities` and `packages` refuse
// null. In array form nothing may be left off the end: nine elements are refused, and the same
// nine followed by null read. Values are not converted between types, so the string "true" is no
// boolean and 20260401 is no date text.
const FailureCase failures[] = {
    {R"(,"capabilities":{"request":false,"view":true},"packages":[])", read_retention, "ok"},
    {R"(,"capabilities":{"request":false,"view":true},"packages":[],"pendingChange":null)", read_retention, "ok"},
    {R"(,"packages":[])", read_retention, "missing field `capabilities`"},
    {R"(,"capabilities":null,"packages":[])", read_retention, "invalid type: null, expected struct HostingRetentionCapabilitiesData"},
    {R"(,"capabilities":[true,true],"packages":null)", read_retention, "invalid type: null, expected a sequence"},
    {R"(,"capabilities":[true,true],"packages":[{"current":true,"description":"d","name":"n","slug":"s"}])", read_retention, "missing field `includedRetentionDays`"},
    {R"(,"capabilities":[true,true],"packages":[["true","d",14,"n","s"]])", read_retention, "invalid type: string \"true\", expected a boolean"},
    {R"(,"capabilities":[true,true],"packages":[],"pendingChange":{"effectiveAt":20260401,"removedDays":0,"requestUuid":"r","requestedDays":1,"requestedExtraDays":1,"requestedIncludedDays":0,"status":"s"})", read_retention, "invalid type: integer `20260401`, expected a string"},
    {R"(["2025-11-01","a",[true,true],14,"e",0,14,365,[]])", read_outcome<HostingRetentionData>, "invalid length 9, expected struct HostingRetentionData with 10 elements"},
    {R"(["2025-11-01","a",[true,true],14,"e",0,14,365,[],null])", read_outcome<HostingRetentionData>, "ok"},
};

TEST(RetentionRecords, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

// The unknown `note` is accepted and not sent, and a null `package` is left out of the body. The
// UUID goes out in lower case. The instant keeps its +02:00 offset; in UTC it would be
// 2026-03-31T22:00:00Z, a different day.
TEST(RetentionRecords, APurchaseConvertsWithItsAgreementAndInstantParsed) {
    auto request = convert_value_to_create_hosting_retention_request_request(Json::parse(R"({
        "baselineAgreementUuid":"6B7C8D9E-0F1A-4B2C-9D3E-4F5A6B7C8D9E",
        "effectiveAt":"2026-04-01T00:00:00+02:00","extraDays":30,"package":null,"note":"x"})"));
    ASSERT_TRUE(request) << request.failure().message;
    EXPECT_FALSE(request->package.value);
    EXPECT_EQ(json::write_request_json(*request),
              R"({"baselineAgreementUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","effectiveAt":"2026-04-01T00:00:00+02:00","extraDays":30})");

    // The array form may stop before `package`, the last of the four elements, and then counts as
    // having none.
    auto short_array = convert_value_to_create_hosting_retention_request_request(
        Json::parse(R"(["6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","2026-04-01T00:00:00Z",5])"));
    ASSERT_TRUE(short_array) << short_array.failure().message;
    EXPECT_FALSE(short_array->package.value);
    auto with_package = convert_value_to_create_hosting_retention_request_request(Json::parse(
        R"(["6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","2026-04-01T00:00:00Z",5,"business"])"));
    ASSERT_TRUE(with_package) << with_package.failure().message;
    EXPECT_EQ(json::write_request_json(*with_package),
              R"({"baselineAgreementUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","effectiveAt":"2026-04-01T00:00:00Z","extraDays":5,"package":"business"})");

    // When several members are missing the first is named: the case with only `effectiveAt`
    // reports `baselineAgreementUuid`, not `extraDays`. Positions in a UUID count from 1, and in
    // "agreement-7" the `a` is a valid hex digit, so the `g` at 2 is refused. Arrays may have
    // three or four elements; two and five fail with different messages.
    const struct {
        std::string_view value;
        std::string_view expected;
    } cases[] = {
        {R"({"baselineAgreementUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","effectiveAt":"2026-04-01","extraDays":30})", "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {R"({"baselineAgreementUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","effectiveAt":"2026-04-01T00:00:00Z","extraDays":2.5})", "invalid type: floating point `2.5`, expected i64"},
        {R"({"baselineAgreementUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","effectiveAt":"2026-04-01T00:00:00Z","extraDays":9223372036854775808})", "invalid value: integer `9223372036854775808`, expected i64"},
        {R"({"baselineAgreementUuid":"agreement-7","effectiveAt":"2026-04-01T00:00:00Z","extraDays":30})", "UUID parsing failed: invalid character: found `g` at 2"},
        {R"({"baselineAgreementUuid":7,"effectiveAt":"2026-04-01T00:00:00Z","extraDays":30})", "invalid type: integer `7`, expected a formatted UUID string"},
        {R"({"effectiveAt":"2026-04-01T00:00:00Z"})", "missing field `baselineAgreementUuid`"},
        {R"({"baselineAgreementUuid":"6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","effectiveAt":"2026-04-01T00:00:00Z","extraDays":30,"package":3})", "invalid type: integer `3`, expected a string"},
        {R"(["6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","2026-04-01T00:00:00Z"])", "invalid length 2, expected struct CreateHostingRetentionRequestRequest with 4 elements"},
        {R"(["6b7c8d9e-0f1a-4b2c-9d3e-4f5a6b7c8d9e","2026-04-01T00:00:00Z",1,null,null])", "invalid length 5, expected fewer elements in array"},
        {R"("30 days")", "invalid type: string \"30 days\", expected struct CreateHostingRetentionRequestRequest"},
    };
    for (const auto& c : cases) {
        // A message without " at line " passes through `outcome_text` whole: `rfind` gives npos,
        // and `substr(0, npos)` is the full string.
        EXPECT_EQ(outcome_text(convert_value_to_create_hosting_retention_request_request(
                      Json::parse(c.value))),
                  c.expected)
            << c.value;
    }
}

}  // namespace retention_test
}  // namespace
}  // namespace harbrix
