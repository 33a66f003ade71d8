// The record rules, once for every record: object and array forms, presence, duplicates,
// word sets, maps and JSON values, both from body bytes and from in-memory values.

#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <unordered_map>

#include "json/read_record.hpp"

namespace harbrix::json {

namespace json_record_reader {
namespace {

// A value written as a string and checked by its type's own parser: what an "invalid type"
// failure says was expected, and what leads the parser's reason when the text is refused.
struct ParsedText {
    // Completes "invalid type: ..., expected {wanted}" when the value is not a JSON string at all.
    std::string_view wanted;
    // Ends in a colon and a blank because the parser's reason is appended to it directly.
    std::string_view fault;
};
constexpr ParsedText kUuidText{"a formatted UUID string", "UUID parsing failed: "};
constexpr ParsedText kDateTimeText{"an RFC 3339 date-time", "invalid RFC 3339 date-time: "};
constexpr ParsedText kDateText{"a YYYY-MM-DD date", "invalid date: "};

// A UUID's parser also needs to know whether its reason may quote the character it refused.
template <class T>
std::optional<T> parse_text(std::string_view text, std::string& reason, bool quote_found) {
    // The quoting flag goes to the UUID parser alone; the date parsers have no parameter for it.
    if constexpr (std::is_same_v<T, Uuid>) {
        return Uuid::parse(text, &reason, quote_found);
    } else {
        return T::parse(text, &reason);
    }
}

// Tells two failures apart: a value that is no string is an invalid type, and a string its parser
// refuses gets the kind's fault text plus the parser's reason. `out` is assigned on success only.
// convert_parsed_text applies the same rule to in-memory values.
template <class T>
bool read_parsed_text(JsonReader& in, const ParsedText& kind, T& out) {
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    // The byte is left uneaten, since invalid_type_here describes the value at the reading
    // position.
    if (c != '"') return in.invalid_type_here(kind.wanted);
    in.eat();
    std::string_view text;
    // The view holds until the next string is read, so it is parsed at once and not kept.
    if (!in.parse_string(text)) return false;
    std::string reason;
    if (auto parsed = parse_text<T>(text, reason, in.quotes_found_values())) {
        out = *parsed;
        return true;
    }
    // The string has been read by now, so fixing the position here places the failure after the
    // text and not at its opening quote.
    in.fail_rule(std::string(kind.fault) + reason);
    return in.fix_position();
}

// Gives "struct PageMetaData with 4 elements", or "with 1 element" for a single member. It is a
// template because the read table and the convert table are separate types that both carry a name
// and a count.
template <class Table>
std::string expecting_elements(const Table& table) {
    return fmt::format("struct {} with {} element{}", table.name, table.count, table.count == 1 ? "" : "s");
}

// Returns the member's index in the table, or -1 for a name the record does not declare, which
// both callers pass over. `expected` is a hint that affects speed, not the result.
template <class Table>
int find_member(const Table& table, std::string_view key, std::size_t expected = 0) {
    auto matches = [&](std::size_t i) {
        const std::string_view name = table.members[i].name;
        // The lengths are compared first so that memcmp stays within both names.
        return name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0;
    };
    // Bodies mostly list members in the record's own order, so the member after the last one
    // found is tried before the search from the top.
    if (expected < table.count && matches(expected)) return static_cast<int>(expected);
    // The hint may equal the count after the last member was found; the bound check above then
    // sends the search here, from the top.
    for (std::size_t i = 0; i < table.count; ++i) {
        if (matches(i)) return static_cast<int>(i);
    }
    return -1;
}

// Close leaves the closing bracket uneaten for end_map or end_seq; Item may still carry a
// character that starts no item, which the caller must check.
enum class Step { Close, Item, Failed };

// Before each member of an object or element of a list: the container closes, or the comma
// before an item is stepped over and `c` is the item's first character, or a failure.
Step step_to_item(JsonReader& in, bool& first, char close, Fault eof, Fault no_separator, int& c) {
    c = in.peek_ws();
    // Tested before `first`, so both an empty container and one that ends after an item close
    // here.
    if (c == close) return Step::Close;
    // A comma before the first item is not stepped over. For `{,` it is handed on as the item's
    // first character, and next_key refuses it as no key.
    if (c == ',' && !first) {
        in.eat();
        // What follows the comma may be the closing bracket or the end of the body. Both are
        // returned as an Item, so the callers can report a trailing comma: in `{"a":1,}` the
        // character is '}' when next_key looks at it.
        c = in.peek_ws();
        return Step::Item;
    }
    if (c < 0) {
        in.fail_peek(eof);
        return Step::Failed;
    }
    // An item was read before and neither a comma nor the closing bracket follows, as at the 2 in
    // `[1 2]`.
    if (!first) {
        in.fail_peek(no_separator);
        return Step::Failed;
    }
    first = false;
    return Step::Item;
}

// Before each object member: 1 a key was read, 0 the object closes, -1 a failure.
int next_key(JsonReader& in, bool& first, std::string_view& key) {
    int c = 0;
    Step step = step_to_item(in, first, '}', Fault::EofObject, Fault::ExpectedObjectCommaOrEnd, c);
    if (step != Step::Item) return step == Step::Close ? 0 : -1;
    if (c != '"') {
        // A '}' can reach this line only after a comma, since one without it has already closed
        // the object. The end of the body likewise arrives here only after a comma; before one it
        // was reported as EofObject.
        in.fail_peek(c == '}' ? Fault::TrailingComma : c < 0 ? Fault::EofValue : Fault::KeyMustBeAString);
        return -1;
    }
    in.eat();
    // The key is a view that holds until the next string is read, so a caller that needs it after
    // reading the value must copy it.
    return in.parse_string(key) ? 1 : -1;
}

// Steps through the members of an object whose '{' was eaten, up to its closing brace (left for
// the caller): `member` gets each name and reads the colon and the value. False on a failure.
template <class Member>
bool each_member(JsonReader& in, Member&& member) {
    bool first = true;
    std::string_view key;
    for (;;) {
        // The callback has to consume the colon and the whole value, because the next call expects
        // a comma or the closing brace.
        int next = next_key(in, first, key);
        if (next <= 0) return next == 0;
        if (!member(key)) return false;
    }
}

// Conversions of a record that holds a secret run with this set (QuietConversion), so their
// failures name what they found by its kind alone, as a quiet body read does.
thread_local bool quiet_conversion = false;

// Three words give "unknown variant `x`, expected one of `a`, `b`, `c`"; two give "`a` or `b`".
// The permitted words are listed even when `quote` is off, as they come from the declaration and
// not from the input.
std::string unknown_variant(std::string_view word, const WordSet& words, bool quote) {
    // The leading blank belongs to the quoted word, so leaving the word out leaves no gap before
    // the comma.
    const std::string found = quote ? fmt::format(" `{}`", word) : std::string();
    if (words.count == 0) return fmt::format("unknown variant{}, there are no variants", found);
    std::string choices;
    if (words.count == 1) {
        choices = fmt::format("`{}`", words.words[0]);
    } else if (words.count == 2) {
        choices = fmt::format("`{}` or `{}`", words.words[0], words.words[1]);
    } else {
        choices = "one of ";
        for (std::size_t i = 0; i < words.count; ++i) {
            if (i > 0) choices += ", ";
            choices += fmt::format("`{}`", words.words[i]);
        }
    }
    return fmt::format("unknown variant{}, expected {}", found, choices);
}

// The index of the word is the variant's number, so the words must stand in variant order: with
// pending, applying, ready, the text "ready" gives 2. The comparison is exact, including case.
bool match_word(std::string_view word, const WordSet& words, int& variant) {
    for (std::size_t i = 0; i < words.count; ++i) {
        if (words.words[i] == word) {
            variant = static_cast<int>(i);
            return true;
        }
    }
    // With a catch-all an unknown word is a success, and the word itself is not kept. Without one
    // the fallback is -1 and the word is refused.
    if (words.fallback >= 0) {
        variant = words.fallback;
        return true;
    }
    return false;
}

// Checks a number against the target's range for both the body reader and the converter. The
// result travels as 64 raw bits whatever the target's sign: -1 is handed on with all 64 bits set.
// `bits` is written on success only, `error` on failure only.
bool fit_integer(const Number& number, const IntRange& range, std::uint64_t& bits,
                 std::string& error, bool quote) {
    switch (number.kind) {
        case Number::Kind::Unsigned:
            if (number.u <= range.max) {
                bits = number.u;
                return true;
            }
            error = quote ? fmt::format("invalid value: integer `{}`, expected {}", number.u, range.word)
                          : fmt::format("invalid value: integer, expected {}", range.word);
            return false;
        case Number::Kind::Signed:
            // The sign is tested before the cast, since a negative number cast to unsigned would
            // become huge and fail the upper bound. With a range of -128 to 127, -5 passes on the
            // first two tests and -200 fails on the lower bound.
            if (number.i >= range.min &&
                (number.i < 0 || static_cast<std::uint64_t>(number.i) <= range.max)) {
                bits = static_cast<std::uint64_t>(number.i);
                return true;
            }
            error = quote ? fmt::format("invalid value: integer `{}`, expected {}", number.i, range.word)
                          : fmt::format("invalid value: integer, expected {}", range.word);
            return false;
        // A double is refused by its kind without looking at the range, so 1.0 and 1e2 do not fit
        // an integer member even though their values are whole.
        case Number::Kind::Float:
            error = fmt::format("invalid type: {}, expected {}",
                                quote ? describe_number(number) : "floating point", range.word);
            return false;
    }
    return false;
}

// The number at the reading position, or the invalid-type failure naming what stands there.
bool read_number_token(JsonReader& in, Number& number, std::string_view wanted) {
    // `wanted` matters only when no number starts here; a malformed number gets the tokenizer's
    // own failure.
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c == '-') {
        // parse_number starts at the first digit, so the sign is eaten here and passed on as the
        // flag.
        in.eat();
        return in.parse_number(false, number);
    }
    if (is_digit(c)) return in.parse_number(true, number);
    return in.invalid_type_here(wanted);
}

// Keeps the tokenizer's classification, so a value held as JSON and converted later meets the same
// integer or double rule as one read directly.
Json json_of(const Number& number) {
    switch (number.kind) {
        case Number::Kind::Unsigned: return Json(number.u);
        case Number::Kind::Signed: return Json(number.i);
        case Number::Kind::Float: return Json(number.f);
    }
    return Json();
}

bool number_of(const Json& value, Number& number) {
    // Tested first because the library's is_number_integer is also true for unsigned values.
    if (value.is_number_unsigned()) {
        number.kind = Number::Kind::Unsigned;
        number.u = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        // A value built in memory from a signed integer is stored as signed even when it is
        // positive. It is turned into the unsigned kind here, so 5 is treated the same whether it
        // came from code or from a body.
        if (v >= 0) {
            number.kind = Number::Kind::Unsigned;
            number.u = static_cast<std::uint64_t>(v);
        } else {
            number.kind = Number::Kind::Signed;
            number.i = v;
        }
    } else if (value.is_number_float()) {
        number.kind = Number::Kind::Float;
        number.f = value.get<double>();
    } else {
        return false;
    }
    return true;
}

// Runs after the '{' was eaten and stops at the '}', which read_record steps over. Duplicate and
// missing fields are reported without a position; read_record settles them past the object.
bool read_record_object(JsonReader& in, void* record, const ReadTable& table) {
    const std::size_t count = table.count;
    // One flag for each member, on the stack for up to 64 members and on the heap beyond that.
    // Both start zeroed, which the missing-field check relies on.
    unsigned char local[64] = {};
    std::unique_ptr<unsigned char[]> heap;
    unsigned char* seen = local;
    if (count > sizeof local) {
        heap = std::make_unique<unsigned char[]>(count);
        seen = heap.get();
    }
    bool first = true;
    std::string_view key;
    std::size_t expected = 0;
    for (;;) {
        int next = next_key(in, first, key);
        if (next < 0) return false;
        if (next == 0) break;
        int index = find_member(table, key, expected);
        if (index < 0) {
            // An unknown member is skipped whole and leaves the hint alone, so the next declared
            // member is still found at the first try. Unknown names are not checked for
            // duplicates.
            if (!in.parse_object_colon() || !in.skip_value()) return false;
            continue;
        }
        expected = static_cast<std::size_t>(index) + 1;
        const ReadMember& member = table.members[static_cast<std::size_t>(index)];
        // Refused before the second value is read, so the member keeps what the first one gave it.
        if (seen[index]) return in.fail_rule(fmt::format("duplicate field `{}`", member.name));
        // Set whatever the value turns out to be: a member sent as null counts as present here,
        // and its own reader decides whether null is acceptable.
        seen[index] = 1;
        if (!in.parse_object_colon()) return false;
        // The table works on an untyped record: the offset leads to the member and its reader
        // writes there. The table must therefore belong to the record's actual type.
        if (!member.read(in, static_cast<char*>(record) + member.offset)) return false;
    }
    // Goes in declared order, so the first missing member of the record is named. Absent members
    // of any other presence are left as the caller initialized them.
    for (std::size_t i = 0; i < count; ++i) {
        if (!seen[i] && table.members[i].presence == Presence::Required) {
            return in.fail_rule(fmt::format("missing field `{}`", table.members[i].name));
        }
    }
    return true;
}

// Elements are matched to members by position alone, so the declared order of the members is part
// of the wire format.
bool read_record_array(JsonReader& in, void* record, const ReadTable& table) {
    bool first = true;
    const std::size_t count = table.count;
    for (std::size_t i = 0; i < count; ++i) {
        const ReadMember& member = table.members[i];
        int next = next_element(in, first);
        if (next < 0) return false;
        if (next == 0) {
            // The ']' stays uneaten, so next_element returns 0 again for each remaining member and
            // all of them are checked. A plain optional member is not excused here, though it may
            // be left out of the object form.
            if (member.presence == Presence::Defaulted || member.presence == Presence::Tristate) {
                continue;
            }
            // The length is the number of elements read: `[1,2]` for a record of four members
            // whose third is required gives "invalid length 2, expected struct ... with 4
            // elements".
            return in.fail_rule(fmt::format("invalid length {}, expected {}", i, expecting_elements(table)));
        }
        if (!member.read(in, static_cast<char*>(record) + member.offset)) return false;
    }
    // Returns once each member has its element; whatever follows the last one is left for the
    // caller's end_seq.
    return true;
}

// Reads the word in both forms of an enumeration, the bare string and the key of `{"ready":null}`.
// It fixes the position itself, so its caller need not settle the failure.
bool read_variant_identifier(JsonReader& in, int& variant, const WordSet& words) {
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c != '"') return in.invalid_type_here("variant identifier");
    in.eat();
    std::string_view word;
    if (!in.parse_string(word)) return false;
    if (match_word(word, words, variant)) return true;
    in.fail_rule(unknown_variant(word, words, in.quotes_found_values()));
    return in.fix_position();
}

// The value in an enumeration's object form must be null, as its variants carry no data.
bool read_unit(JsonReader& in) {
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c != 'n') return in.invalid_type_here("unit");
    in.eat();
    return in.parse_ident("ull");
}

}  // namespace
}  // namespace json_record_reader

int next_element(JsonReader& in, bool& first) {
    using namespace json_record_reader;
    // Returns 1 with the reading position at an element, 0 at the closing bracket, which is left
    // uneaten, and -1 on a failure. The caller keeps `first` for the whole list and starts it as
    // true.
    int c = 0;
    Step step = step_to_item(in, first, ']', Fault::EofList, Fault::ExpectedListCommaOrEnd, c);
    if (step != Step::Item) return step == Step::Close ? 0 : -1;
    // Reached only after a comma, since a bracket without one has already returned 0.
    if (c == ']') {
        in.fail_peek(Fault::TrailingComma);
        return -1;
    }
    if (c < 0) {
        in.fail_peek(Fault::EofValue);
        return -1;
    }
    return 1;
}

bool read_record(JsonReader& in, void* record, const ReadTable& table) {
    using namespace json_record_reader;
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c == '{') {
        // The budget is spent before the bracket is eaten, so a failure points at the bracket
        // itself. With the default of 128, 127 containers may be open at once and the next one
        // brings the count to 0 and fails.
        if (!in.enter()) return false;
        in.eat();
        bool ok = read_record_object(in, record, table);
        // Given back on both outcomes, before the object is closed or settled, so a sibling value
        // starts from the same depth.
        in.leave();
        // A rule failure from the members has no position yet; settling closes the object as far
        // as it goes and fixes it there. A failure that has a position keeps it.
        if (!ok) return in.settle_in_map();
        return in.end_map();
    }
    if (c == '[') {
        if (!in.enter()) return false;
        in.eat();
        bool ok = read_record_array(in, record, table);
        in.leave();
        if (!ok) return in.settle_in_seq();
        return in.end_seq();
    }
    return in.invalid_type_here(fmt::format("struct {}", table.name));
}

bool read_named_record(JsonReader& in, void* record, const ReadTable& table) {
    if (in.body_name().empty()) return read_record(in, record, table);
    // Only the name differs; the members are shared with the original table. The name is a view,
    // so its text must outlive the read.
    const ReadTable named{in.body_name(), table.members, table.count};
    return read_record(in, record, named);
}

bool read_body_field_errors(JsonReader& in, BodyFieldErrors& out) {
    using Map = FieldErrorMap::entry_map;
    // For a body named CompanyInvitationStoreResponse422 the failures say "struct
    // CompanyInvitationStoreResponse422Errors"; without a name they say "struct
    // ValidationBodyErrors".
    const std::string_view body = in.body_name().empty() ? record_name<ValidationBody>() : in.body_name();
    const std::string wanted = fmt::format("struct {}Errors", body);
    // The cast to the exact map base comes first because read_map passes the address on as an
    // untyped pointer, and the sink made for Map has to get back a pointer to just that type.
    return read_map(in, static_cast<Map*>(&out), &map_sink<Map>, wanted);
}

bool read_string(JsonReader& in, std::string& out) {
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c != '"') return in.invalid_type_here("a string");
    in.eat();
    std::string_view text;
    if (!in.parse_string(text)) return false;
    // Copied, because the view ends with the next string the reader takes.
    out.assign(text);
    return true;
}

bool read_bool(JsonReader& in, bool& out) {
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c == 't') {
        in.eat();
        // Set before the rest of the word is checked, so `out` means something only when the call
        // returns true.
        out = true;
        return in.parse_ident("rue");
    }
    if (c == 'f') {
        in.eat();
        out = false;
        return in.parse_ident("alse");
    }
    return in.invalid_type_here("a boolean");
}

bool read_integer(JsonReader& in, const IntRange& range, std::uint64_t& bits) {
    using namespace json_record_reader;
    Number number;
    if (!read_number_token(in, number, range.word)) return false;
    std::string error;
    // The token is already consumed, so a number out of range is reported at the position after
    // it.
    if (fit_integer(number, range, bits, error, in.quotes_found_values())) return true;
    in.fail_rule(std::move(error));
    return in.fix_position();
}

bool read_double(JsonReader& in, double& out) {
    using namespace json_record_reader;
    Number number;
    if (!read_number_token(in, number, "f64")) return false;
    // Integers are accepted for a double member: 5 becomes 5.0. Beyond 2^53 the conversion may
    // round, so 9007199254740993 becomes 9007199254740992.
    out = number.kind == Number::Kind::Unsigned ? static_cast<double>(number.u)
          : number.kind == Number::Kind::Signed ? static_cast<double>(number.i)
                                                : number.f;
    return true;
}

bool read_uuid(JsonReader& in, Uuid& out) {
    using namespace json_record_reader;
    return read_parsed_text(in, kUuidText, out);
}

bool read_date_time(JsonReader& in, DateTime& out) {
    using namespace json_record_reader;
    return read_parsed_text(in, kDateTimeText, out);
}

bool read_calendar_date(JsonReader& in, CalendarDate& out) {
    using namespace json_record_reader;
    return read_parsed_text(in, kDateText, out);
}

// Probes for null and consumes it only when it is there. Anything else, the end of the body
// included, returns true with `is_null` false, and the reader called next deals with it. A false
// return means a word that starts with 'n' and is not null.
bool read_null(JsonReader& in, bool& is_null) {
    is_null = false;
    if (in.peek_ws() != 'n') return true;
    in.eat();
    is_null = true;
    return in.parse_ident("ull");
}

bool read_json(JsonReader& in, Json& out) {
    using namespace json_record_reader;
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    switch (c) {
        case 'n':
            in.eat();
            out = nullptr;
            return in.parse_ident("ull");
        case 't':
            in.eat();
            out = true;
            return in.parse_ident("rue");
        case 'f':
            in.eat();
            out = false;
            return in.parse_ident("alse");
        case '"': {
            in.eat();
            std::string_view text;
            if (!in.parse_string(text)) return false;
            out = std::string(text);
            return true;
        }
        case '[': {
            // Every failure inside a JSON value already has its position, so settling the list
            // leaves it where it was found.
            out = Json::array();
            return read_elements(in, [&] {
                // The element is added first and then filled in place. The nested call writes only
                // inside that element, so the reference stays valid while it runs.
                out.push_back(Json());
                return read_json(in, out.back());
            });
        }
        case '{': {
            // Nested objects recurse into this function, and the budget is what bounds that
            // recursion.
            if (!in.enter()) return false;
            in.eat();
            out = Json::object();
            // The object's members are appended straight to its vector; the ordered map's own
            // insert searches linearly, which a body with many members would make quadratic.
            auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(
                out.get_ref<Json::object_t&>());
            // Room for a small object's members at once, instead of three growths to reach four.
            members.reserve(4);
            // Maps a name to its place in the vector. It holds positions and not pointers, since
            // the vector moves its members as it grows.
            std::unordered_map<std::string, std::size_t> index;
            bool ok = each_member(in, [&](std::string_view key) {
                // The key view would not survive reading a value that contains strings, so the
                // name is copied first.
                std::string name(key);
                Json value;
                if (!in.parse_object_colon() || !read_json(in, value)) return false;
                // A name given twice keeps its first place and its last value.
                // Small objects are searched in place; larger ones get an index.
                constexpr std::size_t indexed_from = 16;
                // The first sixteen distinct members are added through this branch. The next name
                // finds sixteen present and goes to the index below.
                if (members.size() < indexed_from) {
                    auto same = std::find_if(members.begin(), members.end(),
                                             [&](const auto& member) { return member.first == name; });
                    if (same != members.end()) {
                        same->second = std::move(value);
                    } else {
                        members.emplace_back(std::move(name), std::move(value));
                    }
                    return true;
                }
                // Filled once, at the first name past the threshold, with the members added so
                // far; from then on it is not empty and each new name is added as it comes.
                if (index.empty()) {
                    for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
                }
                // Records the current size as the new member's position, which is where
                // emplace_back puts it in the branch below.
                auto [found, added] = index.try_emplace(std::move(name), members.size());
                if (added) {
                    // The name was moved into the index, so the member's copy is taken from there.
                    members.emplace_back(found->first, std::move(value));
                } else {
                    members[found->second].second = std::move(value);
                }
                return true;
            });
            in.leave();
            // Returned without settling, since a failure inside a JSON value already has its
            // position.
            if (!ok) return false;
            return in.end_map();
        }
        default: break;
    }
    if (c == '-' || is_digit(c)) {
        Number number;
        // `c` keeps the sign after it is eaten, and the next line derives the flag from it.
        if (c == '-') in.eat();
        if (!in.parse_number(c != '-', number)) return false;
        out = json_of(number);
        return true;
    }
    return in.fail_peek(Fault::ExpectedValue);
}

bool read_enum(JsonReader& in, int& variant, const WordSet& words) {
    using namespace json_record_reader;
    int c = in.peek_ws();
    // Two forms are accepted: the bare word and an object with the word as its single key and null
    // as its value.
    if (c == '{') {
        if (!in.enter()) return false;
        in.eat();
        bool ok = read_variant_identifier(in, variant, words) && in.parse_object_colon() &&
                  read_unit(in);
        in.leave();
        if (!ok) return false;
        c = in.peek_ws();
        // Closed by hand because exactly one member is allowed: in `{"ready":null,"failed":null}`
        // the comma is refused as ExpectedValue.
        if (c == '}') {
            in.eat();
            return true;
        }
        return in.fail(c < 0 ? Fault::EofObject : Fault::ExpectedValue);
    }
    if (c == '"') return read_variant_identifier(in, variant, words);
    // A number or another literal is a syntax fault here, whereas convert_enum reports the same
    // value as an invalid type.
    return in.fail_peek(c < 0 ? Fault::EofValue : Fault::ExpectedValue);
}

// Map values are held aside as JSON values until the object closes and only then converted,
// so a syntax fault anywhere in the object wins over a wrongly typed value before it.
bool read_map(JsonReader& in, void* map, EntrySink sink, std::string_view wanted) {
    using namespace json_record_reader;
    int c = in.peek_ws();
    if (c < 0) return in.fail_peek(Fault::EofValue);
    if (c != '{') return in.invalid_type_here(wanted);
    if (!in.enter()) return false;
    in.eat();
    // A list and not a map, so equal names are all kept and reach the sink in body order.
    std::vector<std::pair<std::string, Json>> held;
    bool ok = each_member(in, [&](std::string_view key) {
        auto& entry = held.emplace_back(std::string(key), Json());
        return in.parse_object_colon() && read_json(in, entry.second);
    });
    if (ok) {
        // The held values are converted as quietly as the body is read.
        std::optional<QuietConversion> quiet;
        // Carries the reader's quoting setting over to the conversions, which look at the thread's
        // flag instead. The optional ends with this block, so the flag is back to its former state
        // before the object is settled.
        if (!in.quotes_found_values()) quiet.emplace();
        std::string error;
        for (auto& [name, value] : held) {
            // The first refused value ends the loop; the entries before it are already in the map,
            // so a failed read can leave it partly filled.
            if (!sink(map, std::move(name), value, error)) {
                in.fail_rule(std::move(error));
                ok = false;
                break;
            }
        }
    }
    in.leave();
    if (!ok) return in.settle_in_map();
    return in.end_map();
}

// Meant for a reader that has failed: the text is its message, with line and column when it has a
// position.
CommandFailure read_failure(const JsonReader& in) { return make_unusable_failure(FailureMessage::value(in.failure_text())); }

// Remembers the former state instead of assuming it was off, so scopes can nest: when an inner one
// ends inside an outer one, the flag stays set. It belongs to the thread, so conversions on other
// threads are unaffected.
QuietConversion::QuietConversion() : previous_(json::json_record_reader::quiet_conversion) {
    using namespace json_record_reader;
    quiet_conversion = true;
}
QuietConversion::~QuietConversion() {
    using namespace json_record_reader;
    quiet_conversion = previous_;
}
bool QuietConversion::active() {
    using namespace json_record_reader;
    return quiet_conversion;
}

std::string describe_json(const Json& value) {
    using namespace json_record_reader;
    // Covers the kinds whose full description would include the value. Null, arrays and objects
    // are described by kind in either mode and fall through to the switch below.
    if (quiet_conversion) {
        switch (value.type()) {
            case Json::value_t::boolean: return "boolean";
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned: return "integer";
            case Json::value_t::number_float: return "floating point";
            case Json::value_t::string: return "string";
            default: break;
        }
    }
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "boolean `true`" : "boolean `false`";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: {
            Number number;
            // The result needs no check, as these three cases are exactly the kinds number_of
            // accepts.
            number_of(value, number);
            return describe_number(number);
        }
        case Json::value_t::string: return describe_string(value.get_ref<const std::string&>());
        case Json::value_t::array: return "sequence";
        case Json::value_t::object: return "map";
        case Json::value_t::binary: return "byte array";
        case Json::value_t::discarded: return "null";
    }
    return "null";
}

namespace json_record_reader {
namespace {
// Returns false so that a converter can set the error and fail in one statement.
bool invalid_type(const Json& value, std::string_view wanted, std::string& error) {
    error = fmt::format("invalid type: {}, expected {}", describe_json(value), wanted);
    return false;
}

template <class T>
bool convert_parsed_text(const Json& value, const ParsedText& kind, T& out, std::string& error) {
    if (!value.is_string()) return invalid_type(value, kind.wanted, error);
    std::string reason;
    // The thread's flag plays the part that quotes_found_values has when a body is read.
    if (auto parsed = parse_text<T>(value.get_ref<const std::string&>(), reason, !quiet_conversion)) {
        out = *parsed;
        return true;
    }
    error = std::string(kind.fault) + reason;
    return false;
}
}  // namespace
}  // namespace json_record_reader

bool convert_record(const Json& value, void* record, const ConvertTable& table, std::string& error) {
    using namespace json_record_reader;
    // Applies the object and array rules of read_record to an in-memory value. Errors carry no
    // position, and a failure may leave the record partly filled.
    const std::size_t count = table.count;
    if (value.is_object()) {
        std::vector<unsigned char> seen(count);
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Called without a hint, so each lookup tries the first member and then searches from
            // the top.
            int index = find_member(table, it.key());
            if (index < 0) continue;
            const ConvertMember& member = table.members[static_cast<std::size_t>(index)];
            // There is no duplicate check as in read_record_object. read_json has already merged
            // equal names, so `{"a":1,"a":2}` held as a map value converts with a = 2, while the
            // same record read straight from the body fails with "duplicate field".
            seen[static_cast<std::size_t>(index)] = 1;
            if (!member.convert(it.value(), static_cast<char*>(record) + member.offset, error)) {
                return false;
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!seen[i] && table.members[i].presence == Presence::Required) {
                error = fmt::format("missing field `{}`", table.members[i].name);
                return false;
            }
        }
        return true;
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < count; ++i) {
            const ConvertMember& member = table.members[i];
            // The loop runs on past the last element so that each remaining member is checked:
            // defaulted and tristate members may be missing, and the first of any other presence
            // fails with the count of elements given.
            if (i >= value.size()) {
                if (member.presence == Presence::Defaulted || member.presence == Presence::Tristate) {
                    continue;
                }
                error = fmt::format("invalid length {}, expected {}", i, expecting_elements(table));
                return false;
            }
            if (!member.convert(value[i], static_cast<char*>(record) + member.offset, error)) {
                return false;
            }
        }
        // Checked after the members are converted, so a wrongly typed element is reported before a
        // surplus one. Five elements for four members give "invalid length 5, expected fewer
        // elements in array".
        if (value.size() > count) {
            error = fmt::format("invalid length {}, expected fewer elements in array", value.size());
            return false;
        }
        return true;
    }
    return invalid_type(value, fmt::format("struct {}", table.name), error);
}

bool convert_string(const Json& value, std::string& out, std::string& error) {
    using namespace json_record_reader;
    if (!value.is_string()) return invalid_type(value, "a string", error);
    out = value.get_ref<const std::string&>();
    return true;
}

bool convert_bool(const Json& value, bool& out, std::string& error) {
    using namespace json_record_reader;
    if (!value.is_boolean()) return invalid_type(value, "a boolean", error);
    out = value.get<bool>();
    return true;
}

bool convert_integer(const Json& value, const IntRange& range, std::uint64_t& bits, std::string& error) {
    using namespace json_record_reader;
    Number number;
    // Strings, booleans and null stop here as an invalid type; a double goes on and is refused by
    // fit_integer.
    if (!number_of(value, number)) return invalid_type(value, range.word, error);
    return fit_integer(number, range, bits, error, !quiet_conversion);
}

bool convert_double(const Json& value, double& out, std::string& error) {
    using namespace json_record_reader;
    // Any number is accepted, integers included, as in read_double.
    if (!value.is_number()) return invalid_type(value, "f64", error);
    out = value.get<double>();
    return true;
}

bool convert_uuid(const Json& value, Uuid& out, std::string& error) {
    using namespace json_record_reader;
    return convert_parsed_text(value, kUuidText, out, error);
}

bool convert_date_time(const Json& value, DateTime& out, std::string& error) {
    using namespace json_record_reader;
    return convert_parsed_text(value, kDateTimeText, out, error);
}

bool convert_calendar_date(const Json& value, CalendarDate& out, std::string& error) {
    using namespace json_record_reader;
    return convert_parsed_text(value, kDateText, out, error);
}

bool convert_enum(const Json& value, int& variant, const WordSet& words, std::string& error) {
    using namespace json_record_reader;
    // Accepts the same two forms as read_enum: the bare word, or an object with one key and a null
    // value.
    if (value.is_string()) {
        const auto& word = value.get_ref<const std::string&>();
        if (match_word(word, words, variant)) return true;
        error = unknown_variant(word, words, !quiet_conversion);
        return false;
    }
    if (value.is_object()) {
        // The size is checked first, so an empty object is refused before begin() is dereferenced.
        if (value.size() != 1) {
            error = "invalid value: map, expected map with a single key";
            return false;
        }
        auto it = value.begin();
        if (!match_word(it.key(), words, variant)) {
            error = unknown_variant(it.key(), words, !quiet_conversion);
            return false;
        }
        // The variant has been set by now, so it counts only when the call returns true.
        if (!it.value().is_null()) return invalid_type(it.value(), "unit", error);
        return true;
    }
    return invalid_type(value, "string or map", error);
}

bool convert_map(const Json& value, void* map, EntrySink sink, std::string_view wanted,
                 std::string& error) {
    using namespace json_record_reader;
    if (!value.is_object()) return invalid_type(value, wanted, error);
    // Entries go to the sink one by one and the first refusal stops the loop, leaving the earlier
    // ones in the map. The value is const, so each name is copied for the sink to take.
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!sink(map, std::string(it.key()), it.value(), error)) return false;
    }
    return true;
}

}  // namespace harbrix::json
