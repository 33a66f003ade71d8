#pragma once
// What an API record declaration needs, and nothing heavier: the presence wrappers, UUIDs,
// RFC 3339 date-times, calendar dates, word sets of enumerations, the field-error map and
// record names.
//
// A record is a plain struct whose members carry the API's JSON names (a C++ keyword with a
// trailing underscore: `new_`), declared in the API's order, followed by one describe line:
//
//   struct PageMetaData {
//       std::int64_t currentPage = 0;
//       ...
//   };
//   BOOST_DESCRIBE_STRUCT(PageMetaData, (), (currentPage, lastPage, perPage, total))
//
// The member's type says its presence: `T` required, `std::optional<T>` optional (absent or
// null is none), `Tristate<T>` absent / null / value kept apart, `Defaulted<T>` absent keeps the
// member's initializer (`Defaulted<std::optional<T>>` is an optional member that may also be
// missing at the end of the array form), `Nullable<T>` optional that request bodies write as
// null when empty, `Omittable<T>` optional that the answer value builder leaves out when empty
// instead of writing it as null.
// The reader, the JSON value builder and the request-body writer all follow from that.
//
// A record that holds a secret says so in its body, `static constexpr bool json_secret = true;`:
// a body read or a value converted as it fails naming a wrongly typed value, an unknown word or a
// bad UUID character by its kind alone, never by its text, and no answer value is ever built
// from it. A record whose secret the program itself writes out on purpose (the answer of the one
// command that shows it once, a private file) says `static constexpr bool json_quiet = true;`
// instead: its failures are as quiet, but it may become a JSON value. So does a record that only
// ever stands inside a secret record, since the holder's writer gives every member a value form.
// Either mark holds wherever the record stands: held by an ordinary record, its place is read as
// quietly, its members' records, lists and maps included.

#include <array>
#include <boost/describe/class.hpp>
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/uuid.hpp"

namespace harbrix::json {

using Json = nlohmann::ordered_json;

// A member the API tells apart in three states: left out, sent as null, sent with a value.
template <class T>
class Tristate {
public:
    Tristate() = default;
    Tristate(T value) : present_(true), value_(std::move(value)) {}  // NOLINT: implicit
    static Tristate null() {
        Tristate state;
        state.present_ = true;
        return state;
    }

    [[nodiscard]] bool absent() const { return !present_; }
    [[nodiscard]] bool is_null() const { return present_ && !value_; }
    [[nodiscard]] bool has_value() const { return value_.has_value(); }
    [[nodiscard]] const T& value() const { return *value_; }
    [[nodiscard]] T& value() { return *value_; }

    void set_null() {
        present_ = true;
        value_.reset();
    }
    T& emplace() {
        present_ = true;
        return value_.emplace();
    }

    friend bool operator==(const Tristate&, const Tristate&) = default;

private:
    bool present_ = false;
    std::optional<T> value_;
};

// A member that takes the record's stated default when it is left out (also past the end of
// the array form). The default is the member's initializer: `Defaulted<bool> reset{false};`.
template <class T>
struct Defaulted {
    T value{};

    Defaulted() = default;
    Defaulted(T initial) : value(std::move(initial)) {}  // NOLINT: implicit
    operator const T&() const { return value; }          // NOLINT: implicit
    friend bool operator==(const Defaulted&, const Defaulted&) = default;
};

// Reads like std::optional; a request body writes it as null when empty instead of leaving
// it out.
template <class T>
struct Nullable : std::optional<T> {
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
    friend bool operator==(const Nullable& a, const Nullable& b) {
        return static_cast<const std::optional<T>&>(a) == static_cast<const std::optional<T>&>(b);
    }
};

// Reads like std::optional; the answer value builder leaves it out when empty instead of
// writing null. Request bodies leave out every empty optional anyway.
template <class T>
struct Omittable : std::optional<T> {
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
    friend bool operator==(const Omittable& a, const Omittable& b) {
        return static_cast<const std::optional<T>&>(a) == static_cast<const std::optional<T>&>(b);
    }
};

// A credential a record holds only to hand on (a bearer token to store): read like any text,
// but neither the answer value builder nor the request-body writer has a form for it, so no
// answer or body can ever carry it: writing one is a compile error.
struct SecretText {
    std::string text;
    friend bool operator==(const SecretText&, const SecretText&) = default;
};

// A record that carries a secret (see the header comment).
template <class T>
concept SecretRecord = requires { requires T::json_secret; };

// A record whose reading and conversion failures never quote what they found.
template <class T>
concept QuietRecord = SecretRecord<T> || requires { requires T::json_quiet; };

// The one UUID (core/uuid.hpp): members hold it as the command line does.
using harbrix::Uuid;

// An instant as RFC 3339 text with its offset: the date and time of day as written and the
// offset east of UTC, which is kept (10:00+02:00 stays 10:00+02:00, not 08:00Z).
struct DateTime {
    std::int16_t year = 1970;
    std::uint8_t month = 1;
    std::uint8_t day = 1;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::uint32_t nanosecond = 0;
    std::int16_t offset_minutes = 0;

    // "YYYY-MM-DD", "T" (or "t" or a blank), "hh:mm:ss", an optional fraction of a second
    // (digits past the ninth dropped), then "Z", "z" or a signed "hh:mm". A leap second is
    // refused. Sets `reason` to what is wrong when the text is no such date-time.
    static std::optional<DateTime> parse(std::string_view text, std::string* reason = nullptr);
    // "YYYY-MM-DDThh:mm:ss", the fraction without trailing zeros when there is one, then "Z"
    // at offset zero and the signed "hh:mm" otherwise.
    [[nodiscard]] std::string text() const;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A calendar day written "YYYY-MM-DD" and nothing else: a day its month has, no time of day.
struct CalendarDate {
    std::int16_t year = 1970;
    std::uint8_t month = 1;
    std::uint8_t day = 1;

    // Sets `reason` to what is wrong, naming the year, month or day at fault.
    static std::optional<CalendarDate> parse(std::string_view text, std::string* reason = nullptr);
    [[nodiscard]] std::string text() const;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The wire words of an enumeration, in variant order, found through ADL:
//
//   enum class ProgressStatus : std::uint8_t { pending, applying, ready, failed, cancelled };
//   constexpr auto wire_words(ProgressStatus) {
//       return json::words("pending", "applying", "ready", "failed", "cancelled");
//   }
//
// `.catch_all(E::other)` makes every unknown word read as that variant.
template <std::size_t N>
struct Words {
    std::array<std::string_view, N> list;
    int fallback = -1;

    template <class E>
    constexpr Words catch_all(E variant) const {
        Words copy = *this;
        copy.fallback = static_cast<int>(variant);
        return copy;
    }
};

template <class... Word>
constexpr Words<sizeof...(Word)> words(const Word&... word) {
    return Words<sizeof...(Word)>{{std::string_view(word)...}};
}

// A word set seen without its size, as the non-template reader wants it.
struct WordSet {
    const std::string_view* words = nullptr;
    std::size_t count = 0;
    int fallback = -1;
};

template <class E>
concept WireEnum = std::is_enum_v<E> && requires(E e) { wire_words(e); };

template <WireEnum E>
constexpr std::string_view wire_word(E value) {
    constexpr auto table = wire_words(E{});
    return table.list[static_cast<std::size_t>(value)];
}

// The variant whose wire word is exactly `word`; nothing for any other word, whatever the
// catch-all (a typed word is the user's to correct, not the reader's to absorb).
template <WireEnum E>
constexpr std::optional<E> enum_of_wire_word(std::string_view word) {
    constexpr auto table = wire_words(E{});
    for (std::size_t i = 0; i < table.list.size(); ++i) {
        if (table.list[i] == word) return static_cast<E>(i);
    }
    return std::nullopt;
}

// A record that declares no member of its own and keeps every member of its object as an
// entry, name to value, in byte order of the names (the later of two equal names wins). It is
// read from an object only, and a failure names it as the struct it is ("struct R"). A named
// map is one line:
//   struct PortableSiteBindingsDataApplications : json::NamedMap<json::Json> {};
template <class V>
struct NamedMap : std::map<std::string, V> {
    using entry_map = std::map<std::string, V>;
};

template <class T>
concept NamedMapRecord = requires { typename T::entry_map; } &&
                         std::is_base_of_v<NamedMap<typename T::mapped_type>, T>;

// The field-error map of a validation failure: field name to its messages.
//   struct ValidationErrorDataErrors : json::FieldErrorMap {};
struct FieldErrorMap : NamedMap<std::vector<std::string>> {};

// A name usable as a template argument, for records named after the record that holds them;
// the operation frame also spells its error record names with it.
template <std::size_t N>
struct FixedName {
    char text[N]{};
    constexpr FixedName(const char (&source)[N]) {  // NOLINT: implicit
        for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
    }
    constexpr FixedName() = default;
    [[nodiscard]] constexpr std::string_view view() const { return {text, N - 1}; }
};

// One name followed by another, for records named after the record that holds them
// (`join_names(Request, FixedName("Budget"))`).
template <std::size_t N, std::size_t M>
constexpr FixedName<N + M - 1> join_names(FixedName<N> head, FixedName<M> tail) {
    FixedName<N + M - 1> joined;
    for (std::size_t i = 0; i + 1 < N; ++i) joined.text[i] = head.text[i];
    for (std::size_t i = 0; i < M; ++i) joined.text[N - 1 + i] = tail.text[i];
    return joined;
}

namespace detail {
template <class T>
constexpr std::string_view raw_type_name() {
    return __PRETTY_FUNCTION__;
}
template <class T>
constexpr std::string_view unqualified_type_name() {
    std::string_view raw = raw_type_name<T>();
    std::size_t begin = raw.find("T = ") + 4;
    std::size_t end = raw.find_first_of(";]", begin);
    std::string_view full = raw.substr(begin, end - begin);
    std::size_t colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}
}  // namespace detail

// The JSON name of a described member. A JSON name that C++ keeps for itself is declared with
// one trailing underscore: `std::optional<std::string> new_;` reads and writes "new".
constexpr std::string_view member_json_name(std::string_view declared) {
    if (declared.size() > 1 && declared.back() == '_') declared.remove_suffix(1);
    return declared;
}

// The API's type name of a record, used in the reading failures ("struct MessageData"): the
// struct's own name, or `json_record_name` where a generic shape names its instances.
template <class T>
constexpr std::string_view record_name() {
    if constexpr (requires { T::json_record_name; }) {
        return T::json_record_name;
    } else {
        return detail::unqualified_type_name<T>();
    }
}

// A record read under the name its reader is given rather than one of its own: the generic
// error shapes below. The API names each operation's error body after the operation
// ("CompanyShowResponse401"), so the frame gives that name when it reads the body
// (parse_named_json_body) and every operation with the same error statuses shares one type.
template <class T>
concept NamedWhenRead = requires { requires T::json_named_when_read; };

// The shape of an error body that carries only a message (operations declare it as
// `Message<401>`).
struct MessageBody {
    static constexpr bool json_named_when_read = true;
    std::string message;
    friend bool operator==(const MessageBody&, const MessageBody&) = default;
    BOOST_DESCRIBE_CLASS(MessageBody, (), (message), (), ())
};

// The field map of a validation body, read under the body's name with "Errors" after it
// ("CompanyInvitationStoreResponse422Errors").
struct BodyFieldErrors : FieldErrorMap {};

// The shape of an error body that carries a message and its field map (operations declare it
// as `Validation<422>`).
struct ValidationBody {
    static constexpr bool json_named_when_read = true;
    BodyFieldErrors errors;
    std::string message;
    friend bool operator==(const ValidationBody&, const ValidationBody&) = default;
    BOOST_DESCRIBE_CLASS(ValidationBody, (), (errors, message), (), ())
};

}  // namespace harbrix::json
