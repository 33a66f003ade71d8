/*
 * Checks date-times with an offset, first as bare text and then as record members. The first table
 * pairs each text with its normalized form or the reason it is refused. Two small records then
 * carry a date-time through body reading, conversion, request writing and answer values: one
 * requires it, the other lets it be null or absent. The two routes differ in their failures, since
 * reading a body adds a line and column and converting a value does not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace {
namespace date_time_test {

using json::DateTime;
using json::Json;

// A request with a date-time that may also be missing from the end of the array form.
struct Stamped {
    std::string label;
    // Two layers are at work: the optional takes an explicit null, and the wrapper lets the member
    // be absent, also from the end of an array. Both cases end up as the same empty value.
    json::Defaulted<std::optional<DateTime>> at;
    friend bool operator==(const Stamped&, const Stamped&) = default;
};
// The array form fills members in this order. The defaulted one comes last, so `["l"]` can stop
// before it.
BOOST_DESCRIBE_STRUCT(Stamped, (), (label, at))

struct Required {
    DateTime at;
};
BOOST_DESCRIBE_STRUCT(Required, (), (at))

// The text written back, or the parser's reason.
std::string reparsed(std::string_view text) {
    // The parser fills this only to explain a refusal. The prefix added below keeps a reason from
    // being mistaken for a date-time written back.
    std::string reason;
    auto parsed = DateTime::parse(text, &reason);
    return parsed ? parsed->text() : "refused: " + reason;
}

TEST(DateTime, ParsesRfc3339AndWritesItBackWithItsOffset) {
    // The accepted rows show what is normalized. A lower-case `t` or a space becomes `T`, `+00:00`
    // becomes `Z`, digits after the ninth of the fraction are cut off rather than rounded, and a
    // fraction of only zeros disappears. The refused rows show that checking runs from left to
    // right, so the first wrong part gives the reason. Hour 24 and second 60 are both out of
    // range.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2025-06-30T00:00:00Z", "2025-06-30T00:00:00Z"},
        {"2025-06-30t23:59:59z", "2025-06-30T23:59:59Z"},
        {"2025-06-30 10:00:00+02:00", "2025-06-30T10:00:00+02:00"},
        {"2025-06-30T10:00:00-09:30", "2025-06-30T10:00:00-09:30"},
        {"2025-06-30T10:00:00+00:00", "2025-06-30T10:00:00Z"},
        {"2025-06-30T10:00:00.5Z", "2025-06-30T10:00:00.5Z"},
        {"2025-06-30T10:00:00.123456789123+01:00", "2025-06-30T10:00:00.123456789+01:00"},
        {"2025-06-30T10:00:00.000Z", "2025-06-30T10:00:00Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
        {"0000-01-01T00:00:00Z", "0000-01-01T00:00:00Z"},
        {"2025-06-30", "refused: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {"2025-06-30T00:00:00", "refused: the offset is missing (`Z` or a signed hh:mm)"},
        {"2025-06-30T00:00:00 UTC", "refused: the offset must be `Z` or a signed hh:mm"},
        {"2025-06-30T00:00:00Z ", "refused: unexpected text after the offset"},
        {" 2025-06-30T00:00:00Z", "refused: the year must be four digits"},
        {"25-06-30T00:00:00Z", "refused: the year must be four digits"},
        {"2025/06/30T00:00:00Z", "refused: expected `-` after the year"},
        {"2025-13-01T00:00:00Z", "refused: the month is out of range"},
        {"2025-6-30T00:00:00Z", "refused: the month must be two digits"},
        {"2025-02-29T00:00:00Z", "refused: the day does not exist in that month"},
        {"2100-02-29T00:00:00Z", "refused: the day does not exist in that month"},
        {"2025-04-31T00:00:00Z", "refused: the day does not exist in that month"},
        {"2025-06-30_00:00:00Z", "refused: expected `T` between the date and the time of day"},
        {"2025-06-30T24:00:00Z", "refused: the hour is out of range"},
        {"2025-06-30T10:00Z", "refused: expected `:` after the minute"},
        {"2025-06-30T23:59:60Z", "refused: the second is out of range"},
        {"2025-06-30T10:00:00.Z", "refused: the fraction of a second has no digits"},
        {"2025-06-30T10:00:00+2:00", "refused: the offset hour must be two digits"},
        {"2025-06-30T10:00:00+02:60", "refused: the offset minute is out of range"},
        {"", "refused: the year must be four digits"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(reparsed(text), expected) << text;
    }
    // The offset is part of the value: the same instant at another offset is another value.
    EXPECT_NE(DateTime::parse("2025-06-30T10:00:00+02:00"), DateTime::parse("2025-06-30T08:00:00Z"));
}

TEST(DateTime, IsAMemberKindOfRecords) {
    // The fraction loses its trailing zero on the way through, so `.250` is written as `.25`,
    // while the offset stays `+02:00` and is not converted to UTC.
    auto read = json::parse_json_body<Required>(R"({"at":"2025-06-30T10:00:00.250+02:00"})");
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(json::write_request_json(*read), R"({"at":"2025-06-30T10:00:00.25+02:00"})");
    EXPECT_EQ(json::to_json_value(*read).dump(), R"({"at":"2025-06-30T10:00:00.25+02:00"})");

    auto bad = json::parse_json_body<Required>("{\"at\":\n\"2025-06-30\"}");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.failure().message,
              "invalid RFC 3339 date-time: the time of day and the offset are missing (as in "
              "2025-06-30T00:00:00Z) at line 2 column 12");
    // Eight digits that could spell a date are still refused, because only a string is taken. The
    // column is that of the last digit, 6 + 8 = 14.
    auto number = json::parse_json_body<Required>(R"({"at":20250630})");
    ASSERT_FALSE(number);
    EXPECT_EQ(number.failure().message,
              "invalid type: integer `20250630`, expected an RFC 3339 date-time at line 1 column 14");
}

// The converted request as sent, or the conversion's failure.
std::string converted(std::string_view source) {
    // The source is parsed to a value first, so this goes through conversion and not through the
    // body reader. Failure texts from here therefore carry no position.
    auto result = json::convert_json_value<Stamped>(Json::parse(source));
    if (!result) return result.failure().message;
    return json::write_request_json(*result);
}

TEST(DateTime, DefaultedOptionalMemberIsLeftOutWhenEmpty) {
    // An explicit null, a missing member and a short array all give the same request, without
    // `at`. The empty array fails because `label` is required, yet its message counts 2 elements,
    // the defaulted one included.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"label":"l","at":"2025-06-30T00:00:00Z"})", R"({"label":"l","at":"2025-06-30T00:00:00Z"})"},
        {R"({"label":"l","at":null})", R"({"label":"l"})"},
        {R"({"label":"l"})", R"({"label":"l"})"},
        {R"(["l"])", R"({"label":"l"})"},
        {R"(["l",null])", R"({"label":"l"})"},
        {R"(["l","2025-06-30T00:00:00-01:00"])", R"({"label":"l","at":"2025-06-30T00:00:00-01:00"})"},
        {R"([])", "invalid length 0, expected struct Stamped with 2 elements"},
        {R"({"label":"l","at":"2025-06-30"})", "invalid RFC 3339 date-time: the time of day and the offset are missing (as in 2025-06-30T00:00:00Z)"},
        {R"({"label":"l","at":1})", "invalid type: integer `1`, expected an RFC 3339 date-time"},
        {R"({"label":"l","at":{"a":1}})", "invalid type: map, expected an RFC 3339 date-time"},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_EQ(converted(source), expected) << source;
    }
    // An answer value still shows the empty member, as null.
    auto empty = json::convert_json_value<Stamped>(Json::parse(R"(["l"])"));
    // The assertion has to come first, since the next line dereferences the result.
    ASSERT_TRUE(empty);
    EXPECT_EQ(json::to_json_value(*empty).dump(), R"({"label":"l","at":null})");
}

}  // namespace date_time_test
}  // namespace
}  // namespace harbrix
