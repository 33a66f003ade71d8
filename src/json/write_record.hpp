/*
 * Turns typed values into JSON by choosing a branch at compile time from the value's type, in two
 * parallel forms: build_value fills a Json and write_compact appends text. A described record goes
 * through write_table, whose rows hold a name, an offset and function pointers for each member, so
 * that the non-template writers can handle records through void pointers. The slots lead back into
 * the two templates, and nesting recurses this way until a plain value is reached. Leaving a
 * member out is decided by the omit slots alone, since the templates write an empty value as null.
 */
#pragma once
// Writing records: the JSON value builder of answers (every member in declared order, an
// empty optional as null, a three-state member left out only when it was absent, an empty
// Omittable left out) and the compact request-body writer (no whitespace, empty optionals left
// out, three-state members left out when absent and null when null, Nullable members null when
// empty). Both follow from the record's describe line; only the .cpp files that write records
// include this header.

#include <array>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/member_layout.hpp"
#include "json/record.hpp"
#include "json/reader.hpp"

namespace harbrix::json {

using ValueSlot = void (*)(const void*, Json&);
using CompactSlot = void (*)(std::string&, const void*);
using OmitSlot = bool (*)(const void*);

// The pointers of a row are instantiated for that member's exact type, so they may only be given
// the record's address plus this row's offset; any other address would be cast to the wrong type.
struct WriteMember {
    std::string_view name;
    std::size_t offset;
    ValueSlot value;
    CompactSlot compact;
    OmitSlot omitted_from_answer;
    OmitSlot omitted_from_request;
};

// A view that does not own its rows: they must outlive it, which write_table ensures with static
// storage.
struct WriteTable {
    const WriteMember* members;
    std::size_t count;
};

// The non-template writers (record_writer.cpp).
void build_record_value(const void* record, const WriteTable& table, Json& out);
void write_record_compact(std::string& out, const void* record, const WriteTable& table);
// A JSON string: quotation mark, backslash and control characters escaped, everything else
// as UTF-8; bytes that are not UTF-8 become U+FFFD.
void append_json_text(std::string& out, std::string_view text);
void append_json_value(std::string& out, const Json& value);

namespace write_detail {
template <class T> struct is_optional : std::false_type {};
template <class T> struct is_optional<std::optional<T>> : std::true_type {};
template <class T> struct is_nullable : std::false_type {};
template <class T> struct is_nullable<Nullable<T>> : std::true_type {};
template <class T> struct is_omittable : std::false_type {};
template <class T> struct is_omittable<Omittable<T>> : std::true_type {};
using layout::is_tristate;
using layout::is_defaulted;
using layout::is_list;
using layout::is_text_map;
using layout::unsupported;
// Looks through nested wrappers and lists, so std::optional<std::vector<SecretText>> counts too.
// Maps and records are not unwrapped here; their entries and members meet the same check when the
// writers are instantiated for them.
template <class T> struct holds_secret_text : std::is_same<T, SecretText> {};
template <class T> struct holds_secret_text<std::optional<T>> : holds_secret_text<T> {};
template <class T> struct holds_secret_text<Tristate<T>> : holds_secret_text<T> {};
template <class T> struct holds_secret_text<Nullable<T>> : holds_secret_text<T> {};
template <class T> struct holds_secret_text<Omittable<T>> : holds_secret_text<T> {};
template <class T> struct holds_secret_text<Defaulted<T>> : holds_secret_text<T> {};
template <class T> struct holds_secret_text<std::vector<T>> : holds_secret_text<T> {};
}  // namespace write_detail

// Declared ahead because the slots below call these templates, while the definitions reach back to
// the slots through write_table.
template <class T> void build_value(const T& value, Json& out);
template <class T> void write_compact(std::string& out, const T& value);

template <class T>
void value_slot(const void* member, Json& out) {
    build_value(*static_cast<const T*>(member), out);
}

template <class T>
void compact_slot(std::string& out, const void* member) {
    write_compact(out, *static_cast<const T*>(member));
}

template <class T>
bool omitted_from_answer(const void* member) {
    if constexpr (write_detail::is_tristate<T>::value) {
        return static_cast<const T*>(member)->absent();
    } else if constexpr (write_detail::is_omittable<T>::value) {
        return !static_cast<const T*>(member)->has_value();
    } else {
        (void)member;
        return false;
    }
}

// A Defaulted<std::optional<Uuid>> recurses once into its optional, so an empty one returns true,
// while a Defaulted<bool> ends in the last branch and stays. The answer form does not look inside
// Defaulted, so there the same empty member is kept and becomes null.
template <class T>
bool omitted_from_request(const void* member) {
    if constexpr (write_detail::is_tristate<T>::value) {
        return static_cast<const T*>(member)->absent();
    } else if constexpr (write_detail::is_optional<T>::value || write_detail::is_omittable<T>::value) {
        return !static_cast<const T*>(member)->has_value();
    } else if constexpr (write_detail::is_defaulted<T>::value) {
        // A defaulted optional is still an optional: left out when empty.
        return omitted_from_request<decltype(T::value)>(&static_cast<const T*>(member)->value);
    } else {
        (void)member;
        return false;
    }
}

namespace write_detail {

// The parameter serves only to deduce the descriptors D. Taking the address of both slots
// instantiates both writers, so a member's type must be supported by each of them, even in a
// record used in one direction only.
template <template <class...> class List, class... D>
auto write_members(List<D...>) {
    return std::array<WriteMember, sizeof...(D)>{
        {WriteMember{member_json_name(D::name), layout::member_offset(D::pointer),
                     &value_slot<layout::member_type<D>>,
                     &compact_slot<layout::member_type<D>>,
                     &omitted_from_answer<layout::member_type<D>>,
                     &omitted_from_request<layout::member_type<D>>}...}};
}

}  // namespace write_detail

// Built once for each R, on first use, and then shared. `members` has to come before `table`,
// which keeps a pointer into it. Only public members are listed, those of described bases
// included.
template <class R>
const WriteTable& write_table() {
    using Members = boost::describe::describe_members<
        R, boost::describe::mod_public | boost::describe::mod_inherited>;
    static const auto members = write_detail::write_members(Members{});
    static const WriteTable table{members.data(), members.size()};
    return table;
}

template <class T>
void build_value(const T& value, Json& out) {
    using namespace write_detail;
    static_assert(!holds_secret_text<T>::value, "a credential is never written into an answer");
    // bool is tested before the integers because std::is_integral_v<bool> is true: further down,
    // true would become the number 1.
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, Json>) {
        out = value;
    } else if constexpr (std::is_integral_v<T>) {
        // The signs are kept apart because a std::uint64_t of 18446744073709551615 would turn into
        // -1 if cast to std::int64_t.
        if constexpr (std::is_signed_v<T>) {
            out = static_cast<std::int64_t>(value);
        } else {
            out = static_cast<std::uint64_t>(value);
        }
    } else if constexpr (std::is_same_v<T, double>) {
        // JSON has no notation for NaN or infinity, so both become null.
        if (std::isfinite(value)) {
            out = value;
        } else {
            out = nullptr;
        }
    } else if constexpr (std::is_same_v<T, Uuid>) {
        out = value.to_string();
    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, CalendarDate>) {
        out = value.text();
    } else if constexpr (WireEnum<T>) {
        out = std::string(wire_word(value));
    } else if constexpr (NamedMapRecord<T> || is_text_map<T>::value) {
        // Set before the loop, so that an empty map gives {} and not null.
        out = Json::object();
        for (const auto& [key, entry] : value) build_value(entry, out[key]);
    } else if constexpr (is_optional<T>::value || is_nullable<T>::value || is_omittable<T>::value ||
                         is_tristate<T>::value) {
        // An empty value that gets here, such as a list element, is written as null, so the list
        // keeps its length and positions.
        if (value.has_value()) {
            build_value(value.value(), out);
        } else {
            out = nullptr;
        }
    } else if constexpr (is_defaulted<T>::value) {
        build_value(value.value, out);
    } else if constexpr (is_list<T>::value) {
        out = Json::array();
        out.get_ref<Json::array_t&>().reserve(value.size());
        for (const auto& element : value) {
            // The element is added as null and then built in place; the reference from back() is
            // not used after the next push_back, which could move the elements.
            out.push_back(Json());
            build_value(element, out.back());
        }
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        // Needed besides the check at the top, which does not look inside a record.
        static_assert(!SecretRecord<T>, "a record that holds a secret never becomes an answer value");
        build_record_value(&value, write_table<T>(), out);
    } else {
        static_assert(unsupported<T>, "this member type has no JSON writing");
    }
}

// Only appends and never clears `out`, so one buffer serves the whole recursion and text already
// in it stays.
template <class T>
void write_compact(std::string& out, const T& value) {
    using namespace write_detail;
    static_assert(!holds_secret_text<T>::value, "a credential is never written into a body");
    if constexpr (std::is_same_v<T, std::string>) {
        append_json_text(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        // Integers are written exactly, never through a double.
        out += std::to_string(value);
    } else if constexpr (std::is_same_v<T, double>) {
        // Tested before append_double, so that a non-finite number gives null, as in build_value.
        if (std::isfinite(value)) {
            append_double(out, value);
        } else {
            out += "null";
        }
    } else if constexpr (std::is_same_v<T, Json>) {
        append_json_value(out, value);
    } else if constexpr (std::is_same_v<T, Uuid>) {
        append_json_text(out, value.to_string());
    } else if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, CalendarDate>) {
        append_json_text(out, value.text());
    } else if constexpr (WireEnum<T>) {
        append_json_text(out, wire_word(value));
    } else if constexpr (NamedMapRecord<T> || is_text_map<T>::value) {
        out += '{';
        // With a = 1 and b an empty optional, the first pass writes "a":1 without a comma and the
        // second ,"b":null, which gives {"a":1,"b":null}. Entries are not left out as record
        // members are.
        bool first = true;
        for (const auto& [key, entry] : value) {
            if (!first) out += ',';
            first = false;
            append_json_text(out, key);
            out += ':';
            write_compact(out, entry);
        }
        out += '}';
    } else if constexpr (is_optional<T>::value || is_nullable<T>::value || is_omittable<T>::value ||
                         is_tristate<T>::value) {
        if (value.has_value()) {
            write_compact(out, value.value());
        } else {
            out += "null";
        }
    } else if constexpr (is_defaulted<T>::value) {
        write_compact(out, value.value);
    } else if constexpr (is_list<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            write_compact(out, element);
        }
        out += ']';
    } else if constexpr (boost::describe::has_describe_members<T>::value) {
        write_record_compact(out, &value, write_table<T>());
    } else {
        // Depends on T, so it stops compilation only when a type that matched no branch is
        // actually used.
        static_assert(unsupported<T>, "this member type has no JSON writing");
    }
}

// The JSON value of an answer record, for the answer printer.
template <class T>
Json to_json_value(const T& value) {
    Json out;
    build_value(value, out);
    return out;
}

// The compact JSON bytes of a request body.
template <class T>
std::string write_request_json(const T& value) {
    std::string out;
    write_compact(out, value);
    return out;
}

}  // namespace harbrix::json
