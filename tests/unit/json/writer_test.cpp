/*
 * Sends the same records through two writers and back through the reader, and compares the text
 * exactly. The request writer drops empty optionals and absent three-state members, while the
 * answer value builder writes an ordinary empty optional as null and drops absent three-state and
 * empty Omittable members. One sample request feeds the writer, round-trip and builder tests, so a
 * change to it shifts the expected text in several places. The last test converts parsed values
 * into records through a table and compares either the rebuilt value or the failure message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "output/json.hpp"
#include "test_records.hpp"

namespace harbrix {
namespace writer_test {
namespace {

using namespace testing_records;

// Leaves absentOptional, environmentUuid and skippedTristate at their defaults, so the tests can
// show what each writer does with an unset member of each kind.
Request sample_request() {
    Request request;
    request.amount = -42;
    // Inserted as b then a on purpose: std::map sorts by key, so the expected text has a first.
    request.bindings = {{"b", "2"}, {"a", "1"}};
    request.extra = Json::parse(R"({"z":1,"a":[1.5,"x"]})");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a detour through double would
    // print 9007199254740992.
    request.ids = {9007199254740993, -1};
    request.mode = Engine::postgres;
    request.nullTristate = Tristate<std::int64_t>::null();
    request.ratio = 2;
    request.text = "q\" b\\ t\t u\x1f \xC3\xA9 /";
    return request;
}

// An empty Nullable is written as null where an empty optional is left out, and a three-state
// member is written when null but not when absent. The free-form extra value keeps z before a, so
// its keys are not sorted as the bindings are.
TEST(RequestBodyWriter, WritesCompactBodiesInDeclaredOrder) {
    // The accented letter's two UTF-8 bytes stand in an ordinary literal because a raw string
    // would not interpret the hex escapes.
    EXPECT_EQ(json::write_request_json(sample_request()),
              R"({"amount":-42,"bindings":{"a":"1","b":"2"},"environmentUuid":null,)"
              R"("extra":{"z":1,"a":[1.5,"x"]},"ids":[9007199254740993,-1],"mode":"postgres",)"
              R"("nullTristate":null,"ratio":2.0,"text":"q\" b\\ t\t u\u001f )"
              "\xC3\xA9"
              R"( /"})");

    Request full = sample_request();
    full.absentOptional = "here";
    // Parsed from upper case but expected in lower case, so the output does not depend on how the
    // identifier was typed.
    full.environmentUuid = *json::Uuid::parse("67E55044-10B1-426F-9247-BB680E5FE0C8");
    full.nullTristate = 7;
    full.skippedTristate = std::string("s");
    // JSON has no NaN, so the number is written as null and the member stays in place.
    full.ratio = std::numeric_limits<double>::quiet_NaN();
    // The byte 0xFF can never occur in UTF-8; the writer puts U+FFFD (EF BF BD) in its place and
    // keeps the text around it.
    full.text = "bad \xFF byte";
    EXPECT_EQ(json::write_request_json(full),
              R"({"absentOptional":"here","amount":-42,"bindings":{"a":"1","b":"2"},)"
              R"("environmentUuid":"67e55044-10b1-426f-9247-bb680e5fe0c8",)"
              R"("extra":{"z":1,"a":[1.5,"x"]},"ids":[9007199254740993,-1],"mode":"postgres",)"
              R"("nullTristate":7,"ratio":null,"skippedTristate":"s","text":"bad )"
              "\xEF\xBF\xBD"
              R"( byte"})");
}

// Whole numbers keep a ".0" so they still read as floating point, and the digits are the fewest
// that parse back to the same double: 0.1 + 0.2 needs all 17. 123456789012345.0 stays positional
// while 1e16 takes an exponent, as 0.0001 and 1.5e-7 do at the small end. Negative zero keeps its
// sign.
TEST(RequestBodyWriter, WritesNumbersInTheirShortestForm) {
    const std::pair<double, std::string_view> numbers[] = {
        {2, "2.0"},           {1.5, "1.5"},      {-0.0025, "-0.0025"}, {0.0001, "0.0001"},
        {1.5e-7, "1.5e-7"},   {1e20, "1e20"},    {1e16, "1e16"},       {123456789012345.0, "123456789012345.0"},
        {0.1 + 0.2, "0.30000000000000004"},       {-0.0, "-0.0"},
    };
    for (const auto& [value, text] : numbers) EXPECT_EQ(json::format_double(value), text);
}

// Compares the rewritten text with the first one, then checks what matching text alone would not
// pin down: the large integer in memory, and that null and absent stay two different states.
TEST(RequestBodyWriter, RoundTripsThroughTheReader) {
    const std::string body = json::write_request_json(sample_request());
    auto read = json::parse_json_body<Request>(body);
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(json::write_request_json(*read), body);
    EXPECT_EQ(read->ids[0], 9007199254740993);
    EXPECT_TRUE(read->nullTristate.is_null());
    EXPECT_TRUE(read->skippedTristate.absent());
}

// The body lists its members out of order and omits note and retries. The answer comes out in
// declared order, with retries filled in as 3 and note missing.
TEST(AnswerValueBuilder, WritesEveryMemberButAbsentThreeStateOnes) {
    auto read = json::parse_json_body<Presences>(R"({"name":"n","enabled":true,"count":null})");
    ASSERT_TRUE(read);
    auto text = render_pretty_json(json::to_json_value(*read));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "{\n"
              "  \"count\": null,\n"
              "  \"enabled\": true,\n"
              "  \"name\": \"n\",\n"
              "  \"retries\": 3\n"
              "}");
    // Unlike the request writer, the builder gives absentOptional as null; skippedTristate is
    // still left out.
    Request request = sample_request();
    Json value = json::to_json_value(request);
    EXPECT_EQ(value.dump(),
              R"({"absentOptional":null,"amount":-42,"bindings":{"a":"1","b":"2"},)"
              R"("environmentUuid":null,"extra":{"z":1,"a":[1.5,"x"]},)"
              R"("ids":[9007199254740993,-1],"mode":"postgres","nullTristate":null,"ratio":2.0,)"
              R"("text":"q\" b\\ t\t u\u001f )"
              "\xC3\xA9"
              R"( /"})");
    request.ratio = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(json::to_json_value(request)["ratio"].is_null());
}

// An Omittable reads like any optional; only the answer value builder treats it apart, leaving
// it out where an ordinary optional is written as null.
TEST(AnswerValueBuilder, LeavesOutEmptyOmittableMembers) {
    // One body with the two texts expected from it: answer from the value builder, request from
    // the request writer.
    struct Case {
        std::string_view body;
        std::string_view answer;
        std::string_view request;
    };
    // The second row shows the split: all three members are null, the answer keeps only label and
    // the request is empty. The third gives the engine as a single-key map, which reads as the
    // plain word. The last is the array form, matched by declared position.
    const Case cases[] = {
        {R"({"label":"a"})", R"({"label":"a"})", R"({"label":"a"})"},
        {R"({"capped":null,"engine":null,"label":null})", R"({"label":null})", "{}"},
        {R"({"capped":false,"engine":{"mysql":null}})", R"({"capped":false,"engine":"mysql","label":null})",
         R"({"capped":false,"engine":"mysql"})"},
        {R"([true,null,null])", R"({"capped":true,"label":null})", R"({"capped":true})"},
    };
    for (const Case& c : cases) {
        auto read = json::parse_json_body<Sparse>(c.body);
        ASSERT_TRUE(read) << c.body << ": " << read.failure().message;
        EXPECT_EQ(json::to_json_value(*read).dump(), c.answer) << c.body;
        EXPECT_EQ(json::write_request_json(*read), c.request) << c.body;
        // Reading the answer back must give the same capped and engine, so leaving an empty one
        // out loses nothing: missing and null both read as empty.
        auto again = json::parse_json_body<Sparse>(std::string(c.answer));
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->capped == read->capped && again->engine == read->engine) << c.body;
    }
    // Not a defaulted member: the array form still needs its place.
    auto short_array = json::parse_json_body<Sparse>("[true]");
    // Column 6 is the closing bracket of "[true]", where the reader finds that two of the three
    // elements are missing.
    ASSERT_FALSE(short_array);
    EXPECT_EQ(short_array.failure().message,
              "invalid length 1, expected struct Sparse with 3 elements at line 1 column 6");
}

// In-memory values converted into request records: the same rules, no positions.
template <class T>
std::string convert_as(std::string_view source) {
    // The "ok " prefix keeps a successful conversion from being mistaken for a failure message, so
    // one string can stand for either result.
    auto result = json::convert_json_value<T>(Json::parse(source));
    if (!result) return result.failure().message;
    return "ok " + json::to_json_value(*result).dump();
}

// The function pointer lets one table mix record types, as each row names its own instantiation of
// convert_as.
struct Conversion {
    std::string_view source;
    std::string (*convert)(std::string_view);
    std::string_view expected;
};

// Rows cover unknown members, which are ignored, array lengths, number ranges and enum forms.
// Presences takes three elements because note and retries may be left off the end; two stop short
// of name, and six exceed its five members. 9223372036854775808 is one above the largest signed
// 64-bit value, and 1.0 is refused as an integer although it is whole.
const Conversion conversions[] = {
    {R"({"name":"n","enabled":false,"extra":1})", convert_as<Presences>, R"(ok {"count":null,"enabled":false,"name":"n","retries":3})"},
    {R"([null,true,"n"])", convert_as<Presences>, R"(ok {"count":null,"enabled":true,"name":"n","retries":3})"},
    {R"([null,true,"n",null,1,2])", convert_as<Presences>, "invalid length 6, expected fewer elements in array"},
    {R"([null,true])", convert_as<Presences>, "invalid length 2, expected struct Presences with 5 elements"},
    {R"({"enabled":true})", convert_as<Presences>, "missing field `name`"},
    {R"(null)", convert_as<Presences>, "invalid type: null, expected struct Presences"},
    {R"({"name":"n","enabled":1})", convert_as<Presences>, "invalid type: integer `1`, expected a boolean"},
    {R"([1.0,0,0,0])", convert_as<Numbers>, "invalid type: floating point `1.0`, expected i64"},
    {R"([9223372036854775808,0,0,0])", convert_as<Numbers>, "invalid value: integer `9223372036854775808`, expected i64"},
    {R"([0,0,-5,0])", convert_as<Numbers>, "invalid value: integer `-5`, expected u64"},
    {R"({"engine":{"mysql":null},"tls":"starttls"})", convert_as<Words>, R"(ok {"engine":"mysql","role":null,"tls":"starttls"})"},
    {R"({"engine":{},"tls":"tls"})", convert_as<Words>, "invalid value: map, expected map with a single key"},
    {R"({"engine":{"mysql":null,"postgres":null},"tls":"tls"})", convert_as<Words>, "invalid value: map, expected map with a single key"},
    {R"({"engine":{"mysql":1},"tls":"tls"})", convert_as<Words>, "invalid type: integer `1`, expected unit"},
    {R"({"engine":5,"tls":"tls"})", convert_as<Words>, "invalid type: integer `5`, expected string or map"},
    {R"({"engine":"sqlite","tls":"tls"})", convert_as<Words>, "unknown variant `sqlite`, expected one of `mariadb`, `postgres`, `mysql`"},
    {R"({"uuid":"nope"})", convert_as<Ids>, "UUID parsing failed: invalid character: found `n` at 1"},
    {R"({"extra":[1],"tags":"x"})", convert_as<Holder>, "invalid type: string \"x\", expected a sequence"},
};

TEST(JsonConversion, FollowsTheRecordRulesWithoutPositions) {
    for (const Conversion& c : conversions) {
        EXPECT_EQ(c.convert(c.source), c.expected) << "value: " << c.source;
    }
}

}  // namespace
}  // namespace writer_test
}  // namespace harbrix
