#pragma once
// Checks shared by the record tests: a body read and written back, the reading failure of a
// body without its position (the reader's own tests hold the positions), and the members a
// record requires. The golden documents have their own checks in golden.hpp.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "json/read_record.hpp"
#include "json/write_record.hpp"

namespace harbrix::record_checks {

// A record read under a name given when it is read, as the frame reads the generic error shapes:
// `ReadUnder<json::MessageBody, client::error_record_name<"company.show", 401>()>`, or the body
// of an operation's error status, `ErrorBodyOf<Op, 422>`. Every check below reads it so.
template <class Shape, json::FixedName Name>
struct ReadUnder {
    using Record = Shape;
    static constexpr std::string_view name = Name.view();
};

template <class Op, std::uint16_t Status>
struct ErrorBodyOf {
    using Record = typename Op::template ErrorRecord<Status>;
    static constexpr std::string_view name = Op::template error_name<Status>;
};

template <class T>
concept NamedReading = requires {
    typename T::Record;
    requires std::is_same_v<std::remove_cv_t<decltype(T::name)>, std::string_view>;
};

template <class T>
struct record_of {
    using type = T;
};
template <NamedReading T>
struct record_of<T> {
    using type = typename T::Record;
};

template <class T>
Result<typename record_of<T>::type> parse_as(std::string_view body, json::ReadOptions options = {}) {
    if constexpr (NamedReading<T>) {
        return json::parse_named_json_body<typename T::Record>(body, T::name, options);
    } else {
        return json::parse_json_body<T>(body, options);
    }
}

// The body holds every member in declared order, so the answer value written back is the body
// itself in compact form.
template <class T>
void expect_reads_and_writes_back(std::string_view body) {
    auto read = parse_as<T>(body);
    ASSERT_TRUE(read) << read.failure().message;
    EXPECT_EQ(json::to_json_value(*read).dump(), json::Json::parse(body).dump());
    auto again = parse_as<T>(json::to_json_value(*read).dump());
    ASSERT_TRUE(again) << again.failure().message;
    EXPECT_TRUE(*again == *read);
}

// "ok", or the reading failure's message without " at line L column C".
template <class Read>
std::string outcome_text(const Read& read) {
    if (read)
        return "ok";
    std::string message = read.failure().message;
    return message.substr(0, message.rfind(" at line "));
}

template <class T, json::ReadOptions Options = json::ReadOptions{}>
std::string read_outcome(std::string_view body) {
    return outcome_text(parse_as<T>(body, Options));
}

// The generic whole-body reader as a function, for the checks that take one:
// `expect_golden<read_body<HostingRetentionData>>`.
template <class T, json::ReadOptions Options = json::ReadOptions{}>
Result<typename record_of<T>::type> read_body(std::string_view body) {
    return parse_as<T>(body, Options);
}

// The same through a named whole-body parser: `parsed_outcome<read_body<T, options>>`.
template <auto Parse>
std::string parsed_outcome(std::string_view body) {
    return outcome_text(Parse(body));
}

// The same for a conversion of a JSON value, given as text: `converted_outcome<convert_x>`.
// A conversion's failure has no position, so its message is whole.
template <auto Convert>
std::string converted_outcome(std::string_view value) {
    auto converted = Convert(json::Json::parse(value));
    return converted ? "ok" : converted.failure().message;
}

// The generic request-body writer as a function, for the checks below that take one.
inline constexpr auto request_body = [](const auto& record) { return json::write_request_json(record); };

// "ok " and the body that would be sent, or the conversion's failure message:
// `converted_body<convert_x_request>`, or with a writer of its own as the second argument.
template <auto Convert, auto Write = request_body>
std::string converted_body(std::string_view value) {
    auto converted = Convert(json::Json::parse(value));
    if (!converted) return converted.failure().message;
    return "ok " + Write(*converted);
}

// "ok " and the body that would be sent, or the reading failure without its position, for a
// request file's text: `parsed_body<parse_x_request>`.
template <auto Parse, auto Write = request_body>
std::string parsed_body(std::string_view text) {
    auto read = Parse(text);
    if (!read) return outcome_text(read);
    return "ok " + Write(*read);
}

// A value with `over` laid over it (its members replaced or added), for cases that change a few
// members of a whole record.
inline json::Json laid_over(json::Json base, const json::Json& over) {
    base.update(over);
    return base;
}

// The same with both given as JSON text, giving compact text.
inline std::string laid_over_text(std::string_view base, std::string_view over) {
    return laid_over(json::Json::parse(base), json::Json::parse(over)).dump();
}

inline json::Json left_out(json::Json base, std::string_view member) {
    base.erase(std::string(member));
    return base;
}

struct FailureCase {
    std::string_view body;
    std::string (*read)(std::string_view);
    std::string_view expected;
};

template <std::size_t N>
void expect_outcomes(const FailureCase (&cases)[N]) {
    for (const FailureCase& c : cases) {
        EXPECT_EQ(c.read(c.body), c.expected) << "body: " << c.body;
    }
}

// Which members of a record are required: each member of `full` (an object holding every
// member) is left out in turn, and the names whose absence is refused as a missing field are
// listed, in the object's order, separated by blanks. Any other outcome of leaving a member out
// is listed as the name followed by "?".
template <class T>
std::string required_members(std::string_view full) {
    const json::Json whole = json::Json::parse(full);
    std::string names;
    for (const auto& [name, value] : whole.items()) {
        json::Json without = whole;
        without.erase(name);
        auto read = parse_as<T>(without.dump());
        std::string listed;
        if (!read) {
            const std::string& message = read.failure().message;
            listed = message.rfind("missing field `" + name + "`", 0) == 0 ? name : name + "?";
        }
        if (listed.empty()) continue;
        if (!names.empty()) names += ' ';
        names += listed;
    }
    if (!parse_as<T>(full)) return "the full body does not read";
    return names;
}

struct PresenceCase {
    std::string (*required)(std::string_view);  // required_members<Record>
    std::string full;
    std::string_view expected;
};

template <std::size_t N>
void expect_required_members(const PresenceCase (&cases)[N]) {
    for (const PresenceCase& c : cases) EXPECT_EQ(c.required(c.full), c.expected) << c.full;
}

}  // namespace harbrix::record_checks
