/*
 * Checks how a calendar date is read from text and how it behaves as a member of a record. A table
 * sends each text through the parser and compares either the date written back or the reason for
 * the refusal. A small record with one required and one optional date then goes through body
 * reading, request writing, answer values and conversion from a value in memory, where the
 * parser's reason turns up inside the longer failure text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "json/read_record.hpp"
#include "json/write_record.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace calendar_date_test {
namespace {

using json::CalendarDate;
using json::Json;

struct Dated {
    CalendarDate on;
    std::optional<CalendarDate> until;
    friend bool operator==(const Dated&, const Dated&) = default;
};
// The order given here is also the order of the array form, so `until` has to stay second.
BOOST_DESCRIBE_STRUCT(Dated, (), (on, until))

std::string reparsed(std::string_view text) {
    std::string reason;
    auto parsed = CalendarDate::parse(text, &reason);
    return parsed ? parsed->text() : "refused: " + reason;
}

TEST(CalendarDate, TakesARealDayAsYyyyMmDdAndNothingElse) {
    // 2100 is refused a 29 February because a century is a leap year only when 400 divides it,
    // while 2024 passes.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2025-02-28", "2025-02-28"},
        {"2024-02-29", "2024-02-29"},
        {"0001-12-31", "0001-12-31"},
        {"2025-02-30", "refused: the day does not exist in that month"},
        {"2100-02-29", "refused: the day does not exist in that month"},
        {"2025-1-05", "refused: the month must be two digits"},
        {"2025-01-5", "refused: the day must be two digits"},
        {"25-01-05", "refused: the year must be four digits"},
        {"2025-13-01", "refused: the month is out of range"},
        {"2025-01-00", "refused: the day is out of range"},
        {"2025/01/05", "refused: expected `-` after the year"},
        {"2025-01-05T00:00:00Z", "refused: unexpected text after the day"},
        {"2025-01-05 ", "refused: unexpected text after the day"},
        {"", "refused: the year must be four digits"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(reparsed(text), expected) << text;
}

TEST(CalendarDate, IsAMemberKindOfRecords) {
    auto read = json::parse_json_body<Dated>(R"({"on":"2025-03-01","until":null})");
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(read->on, (CalendarDate{2025, 3, 1}));
    // A request leaves the empty `until` out, but an answer value shows it as null.
    EXPECT_EQ(json::write_request_json(*read), R"({"on":"2025-03-01"})");
    EXPECT_EQ(json::to_json_value(*read).dump(), R"({"on":"2025-03-01","until":null})");

    EXPECT_EQ(record_checks::read_outcome<Dated>(R"({"on":"2025-02-30"})"),
              "invalid date: the day does not exist in that month");
    EXPECT_EQ(record_checks::read_outcome<Dated>(R"({"on":20250301})"),
              "invalid type: integer `20250301`, expected a YYYY-MM-DD date");

    // A converted value has no source text, so its failure ends without a line and column.
    auto converted = json::convert_json_value<Dated>(Json::parse(R"({"on":"2025-3-01"})"));
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.failure().message, "invalid date: the month must be two digits");
    auto from_value = json::convert_json_value<Dated>(Json::parse(R"(["2025-03-01","2025-03-31"])"));
    ASSERT_TRUE(from_value) << from_value.failure().message;
    EXPECT_EQ(from_value->until, (CalendarDate{2025, 3, 31}));
}

}  // namespace
}  // namespace calendar_date_test
}  // namespace harbrix
