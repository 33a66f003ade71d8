#pragma once
// Reading records from body bytes and from in-memory JSON values. Only the code that reads a
// body or a value includes this header; record declarations need only record.hpp.
//
//   auto message = json::parse_json_body<MessageData>(body);
//
// Each record's members become one table (name, offset, presence, reader) built once from its
// describe line, and one non-template routine reads every record through its table. The
// templates here only pick the reader of a member's type, so a record costs one table.

#include <array>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "json/reader.hpp"
#include "json/member_layout.hpp"
#include "json/record.hpp"
#include "core/result.hpp"

namespace harbrix::json {

enum class Presence : std::uint8_t { Required, Optional, Defaulted, Tristate };

using ReadSlot = bool (*)(JsonReader&, void*);
using ConvertSlot = bool (*)(const Json&, void*, std::string&);

struct ReadMember {
    std::string_view name;
    std::size_t offset;
    Presence presence;
    ReadSlot read;
};

// Conversion has a table of its own, so the many answer records that are only ever read from
// bodies never instantiate it.
struct ConvertMember {
    std::string_view name;
    std::size_t offset;
    Presence presence;
    ConvertSlot convert;
};

// Built once from the describe line; the expecting texts ("struct R", "struct R
// with N elements") are made from the name only when a failure needs them.
struct ReadTable {
    std::string_view name;
    const ReadMember* members;
    std::size_t count;
};

struct ConvertTable {
    std::string_view name;
    const ConvertMember* members;
    std::size_t count;
};

struct IntRange {
    std::int64_t min;
    std::uint64_t max;
    std::string_view word;
};

// Takes one map entry, converted from the value held for it; the later of two equal names wins.
using EntrySink = bool (*)(void* map, std::string&& key, const Json& value, std::string& error);

// The non-template readers (record_reader.cpp).
bool read_record(JsonReader& in, void* record, const ReadTable& table);
// A record read under the reader's body name (its own name when the reader was given none).
bool read_named_record(JsonReader& in, void* record, const ReadTable& table);
bool read_body_field_errors(JsonReader& in, BodyFieldErrors& out);
bool read_string(JsonReader& in, std::string& out);
bool read_bool(JsonReader& in, bool& out);
bool read_integer(JsonReader& in, const IntRange& range, std::uint64_t& bits);
bool read_double(JsonReader& in, double& out);
bool read_uuid(JsonReader& in, Uuid& out);
bool read_date_time(JsonReader& in, DateTime& out);
bool read_calendar_date(JsonReader& in, CalendarDate& out);
bool read_json(JsonReader& in, Json& out);
bool read_enum(JsonReader& in, int& variant, const WordSet& words);
bool read_map(JsonReader& in, void* map, EntrySink sink, std::string_view wanted);
// Consumes a null and says so; anything else is left for the value's own reader.
bool read_null(JsonReader& in, bool& is_null);
// Before each list element: 1 an element follows, 0 the list closes, -1 a failure.
int next_element(JsonReader& in, bool& first);

// Reads a list whose '[' is the next byte: each element through `element`, then the closing
// bracket. A rule failure inside an element is placed where the list ends, as far as it goes.
template <class Element>
bool read_elements(JsonReader& in, Element&& element) {
    if (!in.enter()) return false;
    in.eat();
    bool ok = true;
    bool first = true;
    for (;;) {
        int next = next_element(in, first);
        if (next <= 0) {
            ok = next == 0;
            break;
        }
        if (!element()) {
            ok = false;
            break;
        }
    }
    in.leave();
    if (!ok) return in.settle_in_seq();
    return in.end_seq();
}

// The non-template conversions from in-memory values; their failures carry no position.
bool convert_record(const Json& value, void* record, const ConvertTable& table, std::string& error);
bool convert_string(const Json& value, std::string& out, std::string& error);
bool convert_bool(const Json& value, bool& out, std::string& error);
bool convert_integer(const Json& value, const IntRange& range, std::uint64_t& bits, std::string& error);
bool convert_double(const Json& value, double& out, std::string& error);
bool convert_uuid(const Json& value, Uuid& out, std::string& error);
bool convert_date_time(const Json& value, DateTime& out, std::string& error);
bool convert_calendar_date(const Json& value, CalendarDate& out, std::string& error);
bool convert_enum(const Json& value, int& variant, const WordSet& words, std::string& error);
bool convert_map(const Json& value, void* map, EntrySink sink, std::string_view wanted,
                 std::string& error);
std::string describe_json(const Json& value);

// While one lives, conversions on this thread fail as quietly as the body read of a record that
// holds a secret: no failure text quotes a value, a word or a character it found.
class QuietConversion {
public:
    QuietConversion();
    ~QuietConversion();
    QuietConversion(const QuietConversion&) = delete;
    QuietConversion& operator=(const QuietConversion&) = delete;
    // Whether one lives on this thread.
    static bool active();

private:
    bool previous_;
};

CommandFailure read_failure(const JsonReader& in);

namespace detail {

template <class T> struct is_optional : std::false_type {};
template <class T> struct is_optional<std::optional<T>> : std::true_type {};
template <class T> struct is_optional<Nullable<T>> : std::true_type {};
template <class T> struct is_optional<Omittable<T>> : std::true_type {};
using layout::is_tristate;
using layout::is_defaulted;
using layout::is_list;
using layout::is_text_map;
using layout::unsupported;

template <class T>
constexpr IntRange int_range() {
    constexpr bool is_signed = std::is_signed_v<T>;
    constexpr std::size_t bits = sizeof(T) * 8;
    constexpr std::string_view word = is_signed ? (bits == 8    ? "i8"
                                                   : bits == 16 ? "i16"
                                                   : bits == 32 ? "i32"
                                                                : "i64")
                                                : (bits == 8    ? "u8"
                                                   : bits == 16 ? "u16"
                                                   : bits == 32 ? "u32"
                                                                : "u64");
    return {static_cast<std::int64_t>(std::numeric_limits<T>::min()),
            static_cast<std::uint64_t>(std::numeric_limits<T>::max()), word};
}

template <class T>
constexpr Presence presence_of() {
    if constexpr (is_optional<T>::value) return Presence::Optional;
    else if constexpr (is_tristate<T>::value) return Presence::Tristate;
    else if constexpr (is_defaulted<T>::value) return Presence::Defaulted;
    else return Presence::Required;
}

template <WireEnum E>
const WordSet& word_set() {
    static constexpr auto table = wire_words(E{});
    static const WordSet set{table.list.data(), table.list.size(), table.fallback};
    return set;
}

template <class T>
const std::string& expecting_struct() {
    static const std::string text = fmt::format("struct {}", record_name<T>());
    return text;
}

}  // namespace detail

template <class T> bool read_value(JsonReader& in, T& out);
template <class T> bool convert_value(const Json& value, T& out, std::string& error);

template <class T>
bool read_slot(JsonReader& in, void* member) {
    return read_value(in, *static_cast<T*>(member));
}

template <class T>
bool convert_slot(const Json& value, void* member, std::string& error) {
    return convert_value(value, *static_cast<T*>(member), error);
}

template <class Map>
bool map_sink(void* map, std::string&& key, const Json& value, std::string& error) {
    typename Map::mapped_type entry{};
    if (!convert_value(value, entry, error)) return false;
    (*static_cast<Map*>(map))[std::move(key)] = std::move(entry);
    return true;
}

namespace detail {

template <template <class...> class List, class... D>
auto read_members(List<D...>) {
    return std::array<ReadMember, sizeof...(D)>{
        {ReadMember{member_json_name(D::name), layout::member_offset(D::pointer),
                    presence_of<layout::member_type<D>>(),
                    &read_slot<layout::member_type<D>>}...}};
}

template <template <class...> class List, class... D>
auto convert_members(List<D...>) {
    return std::array<ConvertMember, sizeof...(D)>{
        {ConvertMember{member_json_name(D::name), layout::member_offset(D::pointer),
                       presence_of<layout::member_type<D>>(),
                       &convert_slot<layout::member_type<D>>}...}};
}

}  // namespace detail

template <class R>
using described_members =
    boost::describe::describe_members<R, boost::describe::mod_public | boost::describe::mod_inherited>;

// One table per record, built on first use from its describe line.
template <class R>
const ReadTable& read_table() {
    static const auto members = detail::read_members(described_members<R>{});
    static const ReadTable table{record_name<R>(), members.data(), members.size()};
    return table;
}

template <class R>
const ConvertTable& convert_table() {
    static const auto members = detail::convert_members(described_members<R>{});
    static const ConvertTable table{record_name<R>(), members.data(), members.size()};
    return table;
}

// A record that holds a secret reads its whole place quietly, at any depth and whatever holds
// it: its own kind, its members, their records and lists are named by their kinds alone.
template <class T>
bool read_value(JsonReader& in, T& out) {
    if constexpr (QuietRecord<T>) {
        if (in.quotes_found_values()) {
            in.quote_found_values(false);
            const bool ok = read_value(in, out);
            in.quote_found_values(true);
            return ok;
        }
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return read_string(in, out);
    } else if constexpr (std::is_same_v<T, SecretText>) {
        return read_string(in, out.text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return read_bool(in, out);
    } else if constexpr (std::is_integral_v<T>) {
        std::uint64_t bits = 0;
        if (!read_integer(in, detail::int_range<T>(), bits)) return false;
        out = static_cast<T>(bits);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        return read_double(in, out);
    } else if constexpr (std::is_same_v<T, Uuid>) {
        return read_uuid(in, out);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return read_date_time(in, out);
    } else if constexpr (std::is_same_v<T, CalendarDate>) {
        return read_calendar_date(in, out);
    } else if constexpr (std::is_same_v<T, Json>) {
        return read_json(in, out);
    } else if constexpr (WireEnum<T>) {
        int variant = 0;
        if (!read_enum(in, variant, detail::word_set<T>())) return false;
        out = static_cast<T>(variant);
        return true;
    } else if constexpr (std::is_same_v<T, BodyFieldErrors>) {
        return read_body_field_errors(in, out);
    } else if constexpr (NamedMapRecord<T>) {
        using Map = typename T::entry_map;
        return read_map(in, static_cast<Map*>(&out), &map_sink<Map>, detail::expecting_struct<T>());
    } else if constexpr (detail::is_optional<T>::value) {
        bool is_null = false;
        if (!read_null(in, is_null)) return false;
        if (is_null) {
            out.reset();
            return true;
        }
        return read_value(in, out.emplace());
    } else if constexpr (detail::is_tristate<T>::value) {
        bool is_null = false;
        if (!read_null(in, is_null)) return false;
        if (is_null) {
            out.set_null();
            return true;
        }
        return read_value(in, out.emplace());
    } else if constexpr (detail::is_defaulted<T>::value) {
        return read_value(in, out.value);
    } else if constexpr (detail::is_list<T>::value) {
        int c = in.peek_ws();
        if (c < 0) return in.fail_peek(Fault::EofValue);
        if (c != '[') return in.invalid_type_here("a sequence");
        return read_elements(in, [&] { return read_value(in, out.emplace_back()); });
    } else if constexpr (detail::is_text_map<T>::value) {
        return read_map(in, &out, &map_sink<T>, "a map");
    } else if constexpr (NamedWhenRead<T>) {
        return read_named_record(in, &out, read_table<T>());
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        return read_record(in, &out, read_table<T>());
    } else {
        static_assert(detail::unsupported<T>, "this member type has no JSON reading");
        return false;
    }
}

template <class T>
bool convert_value(const Json& value, T& out, std::string& error) {
    if constexpr (QuietRecord<T>) {
        if (!QuietConversion::active()) {
            QuietConversion quiet;
            return convert_value(value, out, error);
        }
    }
    if constexpr (std::is_same_v<T, std::string>) {
        return convert_string(value, out, error);
    } else if constexpr (std::is_same_v<T, SecretText>) {
        return convert_string(value, out.text, error);
    } else if constexpr (std::is_same_v<T, bool>) {
        return convert_bool(value, out, error);
    } else if constexpr (std::is_integral_v<T>) {
        std::uint64_t bits = 0;
        if (!convert_integer(value, detail::int_range<T>(), bits, error)) return false;
        out = static_cast<T>(bits);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        return convert_double(value, out, error);
    } else if constexpr (std::is_same_v<T, Uuid>) {
        return convert_uuid(value, out, error);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return convert_date_time(value, out, error);
    } else if constexpr (std::is_same_v<T, CalendarDate>) {
        return convert_calendar_date(value, out, error);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = value;
        return true;
    } else if constexpr (WireEnum<T>) {
        int variant = 0;
        if (!convert_enum(value, variant, detail::word_set<T>(), error)) return false;
        out = static_cast<T>(variant);
        return true;
    } else if constexpr (NamedMapRecord<T>) {
        using Map = typename T::entry_map;
        return convert_map(value, static_cast<Map*>(&out), &map_sink<Map>,
                           detail::expecting_struct<T>(), error);
    } else if constexpr (detail::is_optional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return true;
        }
        return convert_value(value, out.emplace(), error);
    } else if constexpr (detail::is_tristate<T>::value) {
        if (value.is_null()) {
            out.set_null();
            return true;
        }
        return convert_value(value, out.emplace(), error);
    } else if constexpr (detail::is_defaulted<T>::value) {
        return convert_value(value, out.value, error);
    } else if constexpr (detail::is_list<T>::value) {
        if (!value.is_array()) {
            error = fmt::format("invalid type: {}, expected a sequence", describe_json(value));
            return false;
        }
        out.reserve(value.size());
        for (const Json& element : value) {
            if (!convert_value(element, out.emplace_back(), error)) return false;
        }
        return true;
    } else if constexpr (detail::is_text_map<T>::value) {
        return convert_map(value, &out, &map_sink<T>, "a map", error);
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        return convert_record(value, &out, convert_table<T>(), error);
    } else {
        static_assert(detail::unsupported<T>, "this member type has no JSON conversion");
        return false;
    }
}

// Reads a whole body as one T: the nesting budget from `options`, nothing but whitespace
// after the value. The failure's message is "{message} at line {line} column {column}".
template <class T>
Result<T> parse_json_body(std::string_view body, ReadOptions options = {}) {
    static_assert(!NamedWhenRead<T>, "a generic error shape is read under its name: parse_named_json_body");
    JsonReader in(body, options);
    T value{};
    if (read_value(in, value) && in.end_of_body()) return value;
    return read_failure(in);
}

// The same under the API's name of the body, for a record that takes its name when read (the
// generic error shapes); any other record keeps its own name.
template <class T>
Result<T> parse_named_json_body(std::string_view body, std::string_view name, ReadOptions options = {}) {
    JsonReader in(body, options);
    in.name_body(name);
    T value{};
    if (read_value(in, value) && in.end_of_body()) return value;
    return read_failure(in);
}

// Converts an in-memory JSON value (a request a command built or loaded) into T. Failures
// carry no position.
template <class T>
Result<T> convert_json_value(const Json& value) {
    T out{};
    std::string error;
    if (convert_value(value, out, error)) return out;
    return make_unusable_failure(FailureMessage::value(error));
}

}  // namespace harbrix::json
