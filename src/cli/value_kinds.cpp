/*
 * Turns the text of a command-line argument into a typed value or a refusal. Closed sets take
 * their words from the tables in the header; the other kinds wrap a parse function or a lambda
 * that holds its own copy of the bounds or words. Integers share one path: read_number checks the
 * digits in 128 bits, the value is then fitted to its type, and the bounds come last, so syntax,
 * overflow and range faults are told apart.
 */
#include "cli/value_kinds.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <limits>

#include "clock/timestamp.hpp"
#include "core/rfc3339.hpp"

namespace harbrix::cli {

ValueKind completion_shell_kind() {
    // The element type is spelled out because a std::array is not deduced as a span. value_set's
    // reader keeps only that span, so the table must outlive the kind; the header's inline
    // constexpr arrays do. The same holds for the seven kinds below.
    return value_set<CompletionShell>(kCompletionShellWords);
}
ValueKind old_host_limits_preset_kind() {
    return value_set<OldHostLimitsPreset>(kOldHostLimitsPresetWords);
}
ValueKind storage_content_format_kind() {
    return value_set<StorageContentFormatChoice>(kStorageContentFormatWords);
}
ValueKind storage_encryption_action_kind() {
    return value_set<StorageEncryptionAction>(kStorageEncryptionActionWords);
}
ValueKind storage_funding_mode_kind() {
    return value_set<StorageFundingMode>(kStorageFundingModeWords);
}
ValueKind search_provider_kind() {
    return value_set<SearchProviderChoice>(kSearchProviderWords);
}
ValueKind site_report_template_kind() {
    return value_set<SiteReportTemplate>(kSiteReportTemplateWords);
}
ValueKind credential_rotation_action_kind() {
    return value_set<CredentialRotationAction>(kCredentialRotationActionWords);
}

namespace cli_value_kinds {
namespace {

// The result is the member's number, not its name: the first word must belong to enumerator 0 and
// the second to 1. With "branch" and "tag", the text tag gives GitRefKind{1}, which is Tag.
// Reordering such an enum would swap the meanings with no compile error.
template <typename E>
ValueReading two_words(std::string_view text, std::string_view first, std::string_view second,
                       std::string_view reason) {
    if (text == first) {
        return ValueReading::accept(E{0});
    }
    if (text == second) {
        return ValueReading::accept(E{1});
    }
    return ValueReading::refuse(std::string(reason));
}

// Sets only the reader, so the words offered to help, the input form and the number mark keep
// their defaults; a caller that needs another value sets it afterwards, as timeout_seconds_kind
// does.
ValueKind kind_of(ValueReading (*read)(std::string_view)) {
    ValueKind kind;
    kind.read = read;
    return kind;
}

// Decimal digits with an optional sign, as a wide value; the reason when it is not a number.
struct Number {
    bool negative = false;
    unsigned __int128 magnitude = 0;
    std::optional<std::string> fault;
};

// A sign is consumed only at the front, and '-' only with allow_minus; otherwise it reaches the
// digit loop and is refused there. So -5 read for an unsigned kind is an invalid digit, not a
// range fault.
Number read_number(std::string_view text, bool allow_minus) {
    Number number;
    if (text.empty()) {
        number.fault = "cannot parse integer from empty string";
        return number;
    }
    std::string_view digits = text;
    if (digits[0] == '+' || (allow_minus && digits[0] == '-')) {
        number.negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // A lone sign gets here with nothing left to read.
    if (digits.empty()) {
        number.fault = "invalid digit found in string";
        return number;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            number.fault = "invalid digit found in string";
            return number;
        }
        number.magnitude = number.magnitude * 10 + static_cast<unsigned>(c - '0');
        // Checked after every digit, so the value entering the next step is at most 2^64, and
        // times ten plus nine cannot overflow 128 bits however long the text is. 2^64 itself
        // passes, so callers still compare with their own type's limit.
        if (number.magnitude > (static_cast<unsigned __int128>(1) << 64)) {
            number.fault = number.negative ? "number too small to fit in target type"
                                           : "number too large to fit in target type";
            return number;
        }
    }
    return number;
}

std::optional<std::int64_t> to_signed(const Number& number, std::string& fault) {
    constexpr auto kMaxPositive =
        static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max());
    if (number.negative) {
        // The signed type has one more negative value than positive, so 9223372036854775808 is
        // allowed here but refused without the minus.
        if (number.magnitude > kMaxPositive + 1) {
            fault = "number too small to fit in target type";
            return std::nullopt;
        }
        // Negated in 128 bits first: the magnitude 2^63 does not fit an int64 until the minus is
        // applied.
        return static_cast<std::int64_t>(-static_cast<__int128>(number.magnitude));
    }
    if (number.magnitude > kMaxPositive) {
        fault = "number too large to fit in target type";
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number.magnitude);
}

// A missing bound is printed as the type's own limit: 0 against a minimum of 1 alone reads "0 is
// not in 1..=9223372036854775807".
template <typename T>
std::string range_fault(T value, std::optional<T> min, std::optional<T> max) {
    return fmt::format("{} is not in {}..={}", value, min.value_or(std::numeric_limits<T>::min()),
                       max.value_or(std::numeric_limits<T>::max()));
}

ValueReading read_signed(std::string_view text, std::optional<std::int64_t> min,
                         std::optional<std::int64_t> max) {
    Number number = read_number(text, true);
    if (number.fault) {
        return ValueReading::refuse(*number.fault);
    }
    std::string fault;
    std::optional<std::int64_t> value = to_signed(number, fault);
    if (!value) {
        return ValueReading::refuse(fault);
    }
    if ((min && *value < *min) || (max && *value > *max)) {
        return ValueReading::refuse(range_fault(*value, min, max));
    }
    return ValueReading::accept(*value);
}

}  // namespace
}  // namespace cli_value_kinds

std::optional<Uuid> parse_uuid(std::string_view text) { return Uuid::parse(text); }

// Not built on two_words: each state has two spellings, and a refusal quotes the text. Matching is
// case-sensitive, so ON is refused.
ValueReading parse_on_off_argument(std::string_view text) {
    if (text == "on" || text == "true") {
        return ValueReading::accept(OnOffSwitch::On);
    }
    if (text == "off" || text == "false") {
        return ValueReading::accept(OnOffSwitch::Off);
    }
    return ValueReading::refuse(fmt::format("expected on or off, not {}", text));
}

ValueReading parse_target_encryption_argument(std::string_view text) {
    using namespace cli_value_kinds;
    return two_words<TargetEncryption>(text, "none", "sse_c",
                                       "target encryption must be none or sse_c");
}

ValueReading parse_ref_kind_argument(std::string_view text) {
    using namespace cli_value_kinds;
    return two_words<GitRefKind>(text, "branch", "tag", "--ref-kind must be branch or tag");
}

ValueReading parse_data_disposition_argument(std::string_view text) {
    using namespace cli_value_kinds;
    return two_words<DataDisposition>(text, "copy-taken", "accepted-loss",
                                      "data disposition must be copy-taken or accepted-loss");
}

ValueReading parse_iso_date_argument(std::string_view text) {
    const auto date = read_rfc3339_date(text);
    if (!date) {
        return ValueReading::refuse(fmt::format("expected an ISO date, not {}", text));
    }
    return ValueReading::accept(IsoDateArgument{date->year, static_cast<unsigned>(date->month),
                                                static_cast<unsigned>(date->day)});
}

ValueKind on_off_kind() {
    using namespace cli_value_kinds;
    return kind_of(parse_on_off_argument);
}
ValueKind target_encryption_kind() {
    using namespace cli_value_kinds;
    return kind_of(parse_target_encryption_argument);
}
ValueKind ref_kind_kind() {
    using namespace cli_value_kinds;
    return kind_of(parse_ref_kind_argument);
}
ValueKind data_disposition_kind() {
    using namespace cli_value_kinds;
    return kind_of(parse_data_disposition_argument);
}
ValueKind iso_date_kind() {
    using namespace cli_value_kinds;
    return kind_of(parse_iso_date_argument);
}

ValueKind text_kind() {
    ValueKind kind;
    kind.read = [](std::string_view text) { return ValueReading::accept(std::string(text)); };
    return kind;
}

ValueKind path_kind() {
    ValueKind kind;
    // File names need not be valid UTF-8, so the argument is taken as bytes.
    kind.input = ValueInput::Bytes;
    kind.read = [](std::string_view text) {
        return ValueReading::accept(std::filesystem::path(std::string(text)));
    };
    return kind;
}

ValueKind word_list_kind(std::vector<std::string> words) {
    ValueKind kind;
    for (const auto& word : words) {
        kind.possible_values.push_back({word, ""});
    }
    // The reader captures its own copy of the words, since the parameter is gone by the time an
    // argument is read.
    kind.read = [words](std::string_view text) {
        for (const auto& word : words) {
            if (word == text) {
                return ValueReading::accept(word);
            }
        }
        return ValueReading::refuse("");
    };
    return kind;
}

ValueKind make_uuid_value_parser() {
    ValueKind kind;
    kind.read = [](std::string_view text) {
        if (auto uuid = parse_uuid(text)) {
            return ValueReading::accept(*uuid);
        }
        return ValueReading::refuse(
            "not a UUID: expected 32 hexadecimal digits, optionally as 8-4-4-4-12 with hyphens, "
            "in braces or after urn:uuid:");
    };
    return kind;
}

ValueKind instant_value_parser() {
    ValueKind kind;
    kind.read = [](std::string_view text) {
        auto instant = parse_rfc3339_timestamp(text);
        if (!instant) {
            return ValueReading::refuse(instant.failure().message);
        }
        return ValueReading::accept(*instant);
    };
    return kind;
}

ValueKind signed_integer_kind(std::optional<std::int64_t> min, std::optional<std::int64_t> max) {
    using namespace cli_value_kinds;
    ValueKind kind;
    kind.read = [min, max](std::string_view text) { return read_signed(text, min, max); };
    kind.number = true;
    return kind;
}

ValueKind unsigned_integer_kind(std::optional<std::uint64_t> min,
                                std::optional<std::uint64_t> max) {
    using namespace cli_value_kinds;
    ValueKind kind;
    kind.read = [min, max](std::string_view text) {
        Number number = read_number(text, false);
        if (number.fault) {
            return ValueReading::refuse(*number.fault);
        }
        // read_number lets 2^64 through and this is where it is refused; without the test the cast
        // would wrap it to 0.
        if (number.magnitude > std::numeric_limits<std::uint64_t>::max()) {
            return ValueReading::refuse("number too large to fit in target type");
        }
        auto value = static_cast<std::uint64_t>(number.magnitude);
        if ((min && value < *min) || (max && value > *max)) {
            return ValueReading::refuse(range_fault(value, min, max));
        }
        return ValueReading::accept(value);
    };
    kind.number = true;
    return kind;
}

ValueKind small_unsigned_integer_kind(std::optional<std::int64_t> min,
                                      std::optional<std::int64_t> max) {
    using namespace cli_value_kinds;
    ValueKind kind;
    kind.read = [min, max](std::string_view text) {
        // The caller's bounds come first, and a refusal from them is returned unchanged. With no
        // bounds, 70000 and -1 both pass read_signed and are stopped by the 16-bit test below,
        // which names 0..=65535.
        ValueReading reading = read_signed(text, min, max);
        if (reading.refusal) {
            return reading;
        }
        // any_cast must name the exact stored type, and read_signed stores an int64; another
        // integer type would throw.
        std::int64_t value = std::any_cast<std::int64_t>(reading.value);
        if (value < 0 || value > 65535) {
            return ValueReading::refuse(fmt::format("{} is not in 0..=65535", value));
        }
        return ValueReading::accept(static_cast<std::uint16_t>(value));
    };
    kind.number = true;
    return kind;
}

ValueKind make_at_least_one_parser() {
    return signed_integer_kind(1, std::nullopt);
}

ValueKind open_ended_integer_kind(std::int64_t min) {
    using namespace cli_value_kinds;
    ValueKind kind;
    kind.read = [min](std::string_view text) {
        // Read without bounds so that a value below min is refused in this reader's own wording,
        // with `..` where range_fault prints `..=`. Syntax and overflow refusals pass through as
        // they are.
        ValueReading reading = read_signed(text, std::nullopt, std::nullopt);
        if (!reading.refusal && std::any_cast<std::int64_t>(reading.value) < min) {
            return ValueReading::refuse(fmt::format("{} is not in {}..{}",
                                                    std::any_cast<std::int64_t>(reading.value),
                                                    min, std::numeric_limits<std::int64_t>::max()));
        }
        return reading;
    };
    kind.number = true;
    return kind;
}

// No minus is allowed, so -60 is refused as an invalid digit while 59 is a range fault.
ValueReading parse_timeout_seconds_argument(std::string_view text) {
    using namespace cli_value_kinds;
    constexpr std::uint64_t kMinimum = 60;
    Number number = read_number(text, false);
    if (number.fault) {
        return ValueReading::refuse(*number.fault);
    }
    if (number.magnitude > std::numeric_limits<std::uint64_t>::max()) {
        return ValueReading::refuse("number too large to fit in target type");
    }
    auto seconds = static_cast<std::uint64_t>(number.magnitude);
    if (seconds < kMinimum) {
        return ValueReading::refuse(fmt::format("{} is not in {}..{}", seconds, kMinimum,
                                                std::numeric_limits<std::uint64_t>::max()));
    }
    return ValueReading::accept(seconds);
}

ValueKind timeout_seconds_kind() {
    using namespace cli_value_kinds;
    ValueKind kind = kind_of(parse_timeout_seconds_argument);
    kind.number = true;
    return kind;
}

ValueKind nonempty_path_kind() {
    // Starting from path_kind keeps the byte input; only the reader is replaced.
    ValueKind kind = path_kind();
    kind.read = [](std::string_view text) {
        if (text.empty()) {
            return ValueReading::refuse("an empty path names no file");
        }
        return ValueReading::accept(std::filesystem::path(std::string(text)));
    };
    return kind;
}

ValueKind make_whole_gb_capacity_parser() {
    // Both ends are accepted: 10 and 100000 pass, and 9 is refused as "9 is not in 10..=100000".
    return signed_integer_kind(10, 100000);
}

}  // namespace harbrix::cli
