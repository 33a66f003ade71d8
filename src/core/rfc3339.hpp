#pragma once
// Dates and date-times as RFC 3339 writes them ("2025-06-30", "2025-06-30T10:00:00.5+02:00"),
// read field by field, and the calendar they name (the proleptic Gregorian one). The reader
// checks the form and each field's range and tells which part is wrong; the few faults that
// callers word differently are worded by the caller, and what is made of the fields (the
// offset applied, a leap second placed) is the caller's too. Nothing is trimmed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

// The days of `month` (1 to 12) in `year`.
[[nodiscard]] int days_in_month(int year, int month);

// The fields as written: the offset in minutes east of UTC, the fraction of a second as
// nanoseconds (digits past the ninth dropped).
struct Rfc3339Fields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::uint32_t nanosecond = 0;
    int offset_minutes = 0;
};

// What a reader takes beyond the strict form.
struct Rfc3339Rules {
    // Any one character between the date and the time of day, not only "T", "t" or a blank.
    bool any_time_separator = false;
    // A second of 60, for the caller to place as a leap second; else seconds end at 59.
    bool second_sixty = false;
};

enum class Rfc3339Fault : std::uint8_t {
    Digits,           // `part` is not `width` digits
    Range,            // `part` is out of its range
    Separator,        // `separator` does not follow `part`
    NoSuchDay,        // the day is past the end of its month
    TextAfterDay,     // a date alone has more after it
    TimeMissing,      // the text ends after the date
    TimeSeparator,    // neither "T", "t" nor a blank after the date
    FractionDigits,   // a "." with no digit after it
    OffsetMissing,    // the text ends before the offset
    OffsetForm,       // the offset is neither "Z", "z" nor a sign
    TextAfterOffset,  // more after the offset
};

// The words for the faults that callers word differently.
struct Rfc3339Wording {
    char quote = '`';  // around an expected separator, as in "expected `:` after the hour"
    std::string_view time_missing;
    std::string_view time_separator;
    std::string_view offset_missing;
    std::string_view offset_form;
};

struct Rfc3339Failure {
    Rfc3339Fault fault = Rfc3339Fault::Digits;
    std::string_view part;  // "year" ... "offset minute"
    std::size_t width = 0;
    char separator = 0;

    // The fault in words: "the month is out of range", "expected `-` after the year", or the
    // wording's own text for the faults it words.
    [[nodiscard]] std::string text(const Rfc3339Wording& wording) const;
};

// "YYYY-MM-DD" and nothing after it: a day its month has. Sets year, month and day; sets
// `failure` to the first fault when the text is no such date.
[[nodiscard]] std::optional<Rfc3339Fields> read_rfc3339_date(std::string_view text,
                                                             Rfc3339Failure* failure = nullptr);

// "YYYY-MM-DD", "T" (or "t" or a blank), "hh:mm:ss", an optional fraction of a second, then
// "Z", "z" or a signed "hh:mm", with what `rules` adds.
[[nodiscard]] std::optional<Rfc3339Fields> read_rfc3339_date_time(std::string_view text,
                                                                  const Rfc3339Rules& rules,
                                                                  Rfc3339Failure* failure = nullptr);

}  // namespace harbrix
