/*
 * Checks how error bodies and the pool activation answer are read from JSON, down to the wording
 * of the failures. A body goes in as text, either an object keyed by field name or an array read
 * by position, and comes out as a typed record or as a failure whose message may name that record.
 * Readers of different record types are reduced to functions from text to text, so that one table
 * and one loop can cover many of them. The tests share only constant tables, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "model/hosting/environment_list.hpp"
#include "model/hosting/error_records.hpp"
#include "model/hosting/pool_activation.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The environment list's refusals are the ones declared with the other error bodies, not a
// second pair of look-alike types.
static_assert(std::is_same_v<HostingEnvironmentIndexResponse401,
                             ErrorMessageResponse<"HostingEnvironmentIndexResponse401">>);

// The key `a` comes twice, and its second list `["z"]` replaces `["y"]` rather than joining it.
// Keys are written back sorted, while the order inside a list is kept, so `u2` stays before `u1`.
TEST(HostingErrorRecords, ReadTheFieldMapInNameOrderWithTheLastListKept) {
    auto invalid = json::parse_json_body<HostingPoolQuoteResponse422>(
        R"({"errors":{"units":["u2","u1"],"b":["x"],"a":["y"],"a":["z"]},"message":"m"})");
    ASSERT_TRUE(invalid) << invalid.failure().message;
    EXPECT_EQ(json::to_json_value(*invalid).dump(),
              R"({"errors":{"a":["z"],"b":["x"],"units":["u2","u1"]},"message":"m"})");

    // In the array form position stands for the name: the field map comes first and the message
    // second.
    auto array_form = json::parse_json_body<PlatformHostingPoolAllowanceResponse422>(
        R"([{"units":["u1"]},"m"])");
    ASSERT_TRUE(array_form) << array_form.failure().message;
    EXPECT_EQ(array_form->errors.at("units"), std::vector<std::string>{"u1"});

    // An empty map is a valid value, unlike an absent `errors`, which the failure table below
    // expects to be refused.
    auto empty = json::parse_json_body<HostingPurchasesIndexResponse422>(
        R"({"errors":{},"message":"m"})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->errors.empty());

    // The field map has a record name of its own, apart from the body around it, because a failure
    // on `errors` itself names the map.
    EXPECT_EQ(json::record_name<HostingLogHistoryShowResponse422Errors>(),
              "HostingLogHistoryShowResponse422Errors");
    EXPECT_EQ(json::record_name<PlatformHostingDeletionAcceptUnverifiedResponse403>(),
              "PlatformHostingDeletionAcceptUnverifiedResponse403");
}

TEST(HostingErrorRecords, FieldMapValuesAreTestedOnceTheObjectHasClosed) {
    // Column 19 is the brace that closes the map; the wrong value `"x"` already ends at column 18.
    // The position therefore shows that the type is tested after the whole object has been read.
    auto wrong = json::parse_json_body<HostingPoolPurchaseResponse422>(
        R"({"errors":{"a":"x"},"message":"m"})");
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.failure().message,
              R"(invalid type: string "x", expected a sequence at line 1 column 19)");
    // A syntax fault later in the same object is met first.
    auto broken = json::parse_json_body<HostingPoolPurchaseResponse422>(
        R"({"errors":{"a":"x","b" 1},"message":"m"})");
    ASSERT_FALSE(broken);
    // Column 24 is the `1` that stands where the colon belongs. The wrong value of `a` lies
    // earlier in the text but goes unreported.
    EXPECT_EQ(broken.failure().message, "expected `:` at line 1 column 24");
}

// The ten refusal readers of the environment show, list, store and update calls and the
// package catalogue, each naming its own record.
struct RefusalParser {
    // The name the failure messages must carry, written out by hand so that a parser bound to
    // another record's name is caught.
    std::string_view record;
    // A plain function pointer, since the parsers themselves return different types and could not
    // share a column.
    std::string (*read)(std::string_view);
};

// Taking the parser as a template argument makes each instance an ordinary function with the same
// signature, with no captured state. It works for any record with a `message` string. The `ok ` in
// front keeps a message that was read apart from the text of a failure.
template <auto Parse>
std::string outcome(std::string_view body) {
    auto read = Parse(body);
    if (!read) return read.failure().message;
    return "ok " + read->message;
}

constexpr RefusalParser refusal_parsers[] = {
    {"HostingEnvironmentShowResponse401", outcome<parse_hosting_environment_show_response401>},
    {"HostingEnvironmentShowResponse403", outcome<parse_hosting_environment_show_response403>},
    {"HostingEnvironmentIndexResponse401", outcome<parse_hosting_environment_index_response401>},
    {"HostingEnvironmentIndexResponse403", outcome<parse_hosting_environment_index_response403>},
    {"HostingEnvironmentStoreResponse401", outcome<parse_hosting_environment_store_response401>},
    {"HostingEnvironmentStoreResponse403", outcome<parse_hosting_environment_store_response403>},
    {"HostingEnvironmentUpdateResponse401", outcome<parse_hosting_environment_update_response401>},
    {"HostingEnvironmentUpdateResponse403", outcome<parse_hosting_environment_update_response403>},
    {"HostingEnvironmentPackagesIndexResponse401",
     outcome<parse_hosting_environment_packages_index_response401>},
    {"HostingEnvironmentPackagesIndexResponse403",
     outcome<parse_hosting_environment_packages_index_response403>},
};

TEST(HostingEnvironmentRefusals, ReadWholeBodiesUnderTheirOwnNames) {
    for (const RefusalParser& p : refusal_parsers) {
        SCOPED_TRACE(p.record);
        // A field the record does not know is skipped, even when its value is nested.
        EXPECT_EQ(p.read(R"({"message":"Forbidden.","detail":{"x":[1]}})"), "ok Forbidden.");
        // Whitespace around the body is allowed, and an empty message is still a message, so only
        // the prefix and its space remain.
        EXPECT_EQ(p.read(R"( [""] )"), "ok ");
        EXPECT_EQ(p.read("[]"), fmt::format("invalid length 0, expected struct {} with 1 element "
                                            "at line 1 column 2",
                                            p.record));
        EXPECT_EQ(p.read("null"),
                  fmt::format("invalid type: null, expected struct {} at line 1 column 4",
                              p.record));
        EXPECT_EQ(p.read("{}"), "missing field `message` at line 1 column 2");
        // The object ends at column 15 and the space after it is passed over, so the fault is
        // placed on the `x` at column 17.
        EXPECT_EQ(p.read(R"({"message":"m"} x)"), "trailing characters at line 1 column 17");
    }
}

TEST(HostingCompanyPoolActivation, ReadsBothFormsAndKeepsTheStartAsSent) {
    // The `+01:00` offset must survive the round trip, which it would not if the start were
    // converted to UTC on reading.
    expect_reads_and_writes_back<HostingCompanyPoolActivationData>(
        R"({"entitlementKind":"paid_pool","startedAt":"2026-02-01T00:00:00+01:00","units":4})");
    // The start is held as text and not checked as a date, so a string that is no instant is read
    // without a failure.
    auto array_form =
        parse_hosting_company_pool_activation_data(R"(["paid_pool","not an instant",4])");
    ASSERT_TRUE(array_form) << array_form.failure().message;
    EXPECT_EQ(*array_form, (HostingCompanyPoolActivationData{"paid_pool", "not an instant", 4}));
}


// Built from the parse function, where the other rows of the table below name a record type.
constexpr auto pool_activation = record_checks::parsed_outcome<parse_hosting_company_pool_activation_data>;

// Each row holds a body, its reader and the expected outcome, here without the line and column
// that the tests above spell out. When both fields are absent, `errors` is the one reported. An
// array that is too short fails on its length, one that is too long on trailing characters. The
// field map has no array form, so `[]` is refused for it. The last integer, 9223372036854775808,
// is one more than an i64 can hold.
const FailureCase failures[] = {
    // Refusal bodies.
    {R"({"message":"m"})", read_outcome<HostingPlatformCompanyPoolResponse404>, "ok"},
    {R"(["m"])", read_outcome<HostingEnvironmentsActivationResponse401>, "ok"},
    {"{}", read_outcome<ComplianceUpcomingIndexResponse403>, "missing field `message`"},
    {R"({"message":null})", read_outcome<HostingCancellationPurgeResponse401>, "invalid type: null, expected a string"},
    {R"(["m","n"])", read_outcome<PlatformHostingDeletionTeardownResponse401>, "trailing characters"},
    // Validation bodies and their field maps.
    {R"({"message":"m"})", read_outcome<HostingEnvironmentsModeReviewResponse422>, "missing field `errors`"},
    {"{}", read_outcome<HostingEnvironmentsOutboundRulesUpdateResponse422>, "missing field `errors`"},
    {R"({"errors":{}})", read_outcome<PlatformHostingPurchaseIndexResponse422>, "missing field `message`"},
    {R"({"errors":null,"message":"m"})", read_outcome<HostingPoolQuoteResponse422>, "invalid type: null, expected struct HostingPoolQuoteResponse422Errors"},
    {R"({"errors":[],"message":"m"})", read_outcome<HostingPoolQuoteResponse422>, "invalid type: sequence, expected struct HostingPoolQuoteResponse422Errors"},
    {R"({"errors":{"a":null},"message":"m"})", read_outcome<HostingPoolQuoteResponse422>, "invalid type: null, expected a sequence"},
    {R"({"errors":{"a":[1]},"message":"m"})", read_outcome<HostingPoolQuoteResponse422>, "invalid type: integer `1`, expected a string"},
    {R"({"message":"m","message":"n","errors":{}})", read_outcome<PlatformHostingPoolAgreementQuoteResponse422>, "duplicate field `message`"},
    {R"([{"a":["x"]}])", read_outcome<HostingLogHistoryShowResponse422>, "invalid length 1, expected struct HostingLogHistoryShowResponse422 with 2 elements"},
    // The pool activation answer.
    {R"(["paid_pool","2026-02-01T00:00:00Z"])", pool_activation, "invalid length 2, expected struct HostingCompanyPoolActivationData with 3 elements"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s"})", pool_activation, "missing field `units`"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s","units":"4"})", pool_activation, "invalid type: string \"4\", expected i64"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s","units":4.5})", pool_activation, "invalid type: floating point `4.5`, expected i64"},
    {R"({"entitlementKind":"paid_pool","startedAt":"s","units":9223372036854775808})", pool_activation, "invalid value: integer `9223372036854775808`, expected i64"},
};

TEST(HostingErrorRecords, FailAsAWhole) {
    record_checks::expect_outcomes(failures);
}

}  // namespace
}  // namespace harbrix
