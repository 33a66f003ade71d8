#pragma once
// The value kinds of the command line: closed word sets, the program's own two-word and date
// readers, UUIDs and bounded integers. A kind decides which texts an argument accepts, the
// typed value it stores and the reason it gives when it refuses a text.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/model.hpp"
#include "cli/value_types.hpp"

namespace harbrix::cli {

// One member of a value set: the member, its word and its help text (empty for none).
template <typename E>
struct SetWord {
    E member;
    std::string_view word;
    std::string_view help;
};

// A closed set: a text matches a word only when it is byte-for-byte equal; the stored value
// is the member. The words are offered to help and completion in set order.
template <typename E>
ValueKind value_set(std::span<const SetWord<E>> words) {
    ValueKind kind;
    for (const auto& word : words) {
        kind.possible_values.push_back({std::string(word.word), std::string(word.help)});
    }
    kind.read = [words](std::string_view text) {
        for (const auto& word : words) {
            if (word.word == text) {
                return ValueReading::accept(word.member);
            }
        }
        return ValueReading::refuse("");
    };
    return kind;
}

template <typename E>
std::string_view word_of(std::span<const SetWord<E>> words, E member) {
    for (const auto& word : words) {
        if (word.member == member) {
            return word.word;
        }
    }
    return {};
}

inline constexpr std::array<SetWord<CompletionShell>, 5> kCompletionShellWords{{
    {CompletionShell::Bash, "bash", ""},
    {CompletionShell::Elvish, "elvish", ""},
    {CompletionShell::Fish, "fish", ""},
    {CompletionShell::Powershell, "powershell", ""},
    {CompletionShell::Zsh, "zsh", ""},
}};
inline constexpr std::array<SetWord<OldHostLimitsPreset>, 3> kOldHostLimitsPresetWords{{
    {OldHostLimitsPreset::Normal, "normal", "Two connections, no speed or request limit"},
    {OldHostLimitsPreset::Gentle, "gentle", "One connection, two requests a second"},
    {OldHostLimitsPreset::VeryGentle, "very-gentle",
     "One connection, 1M a second, one request a second"},
}};
inline constexpr std::array<SetWord<StorageContentFormatChoice>, 2> kStorageContentFormatWords{{
    {StorageContentFormatChoice::Native, "native", ""},
    {StorageContentFormatChoice::RcloneCrypt, "rclone_crypt",
     "Encrypted bytes and names, so the bucket is read only through the platform's crypt mount"},
}};
inline constexpr std::array<SetWord<StorageEncryptionAction>, 2> kStorageEncryptionActionWords{{
    {StorageEncryptionAction::Status, "status", ""},
    {StorageEncryptionAction::Rotate, "rotate", ""},
}};
inline constexpr std::array<SetWord<StorageFundingMode>, 3> kStorageFundingModeWords{{
    {StorageFundingMode::Native, "native", ""},
    {StorageFundingMode::Allocated, "allocated", ""},
    {StorageFundingMode::Package, "package",
     "Funded by the storage the company's package already includes: nothing is priced and no "
     "capacity is bought"},
}};
inline constexpr std::array<SetWord<SearchProviderChoice>, 2> kSearchProviderWords{{
    {SearchProviderChoice::Google, "google", ""},
    {SearchProviderChoice::Bing, "bing", ""},
}};
inline constexpr std::array<SetWord<SiteReportTemplate>, 2> kSiteReportTemplateWords{{
    {SiteReportTemplate::Executive, "executive", ""},
    {SiteReportTemplate::Full, "full", ""},
}};
inline constexpr std::array<SetWord<CredentialRotationAction>, 2> kCredentialRotationActionWords{{
    {CredentialRotationAction::Status, "status", ""},
    {CredentialRotationAction::Rotate, "rotate", ""},
}};

ValueKind completion_shell_kind();
ValueKind old_host_limits_preset_kind();
ValueKind storage_content_format_kind();
ValueKind storage_encryption_action_kind();
ValueKind storage_funding_mode_kind();
ValueKind search_provider_kind();
ValueKind site_report_template_kind();
ValueKind credential_rotation_action_kind();

// The UUID text forms: 32 hexadecimal digits, the hyphenated 8-4-4-4-12 form, that form in
// braces, or behind "urn:uuid:"; digits in either case. Nothing is trimmed.
std::optional<Uuid> parse_uuid(std::string_view text);

ValueReading parse_on_off_argument(std::string_view text);
ValueReading parse_target_encryption_argument(std::string_view text);
ValueReading parse_ref_kind_argument(std::string_view text);
ValueReading parse_data_disposition_argument(std::string_view text);
ValueReading parse_iso_date_argument(std::string_view text);

ValueKind on_off_kind();
ValueKind target_encryption_kind();
ValueKind ref_kind_kind();
ValueKind data_disposition_kind();
ValueKind iso_date_kind();

// Plain text (valid UTF-8) and paths (bytes, as given).
ValueKind text_kind();
ValueKind path_kind();
// One of the listed words, stored as text.
ValueKind word_list_kind(std::vector<std::string> words);

ValueKind make_uuid_value_parser();
// An RFC 3339 date-time with its offset, stored as an OffsetDateTime (clock/timestamp.hpp); the
// refusal is the date-time reader's own description of the fault.
ValueKind instant_value_parser();
// Optional sign and decimal digits in the signed 64-bit range, then within the inclusive
// bounds (a missing bound is no limit on that side).
ValueKind signed_integer_kind(std::optional<std::int64_t> min, std::optional<std::int64_t> max);
ValueKind unsigned_integer_kind(std::optional<std::uint64_t> min, std::optional<std::uint64_t> max);
// As the signed kind, then within 0..=65535; stores a 16-bit unsigned integer.
ValueKind small_unsigned_integer_kind(std::optional<std::int64_t> min,
                                      std::optional<std::int64_t> max);
// "A whole number of at least 1".
ValueKind make_at_least_one_parser();
// A signed 64-bit integer of at least `min` with no bound above it; a smaller one is refused
// naming the range up to the type's largest value: "0 is not in 1..9223372036854775807".
ValueKind open_ended_integer_kind(std::int64_t min);
// Whole seconds, unsigned 64-bit, at least 60: "59 is not in 60..18446744073709551615".
ValueReading parse_timeout_seconds_argument(std::string_view text);
ValueKind timeout_seconds_kind();
// A path as bytes, as path_kind, that must not be empty: an empty one names no file to write.
ValueKind nonempty_path_kind();
// Storage capacities in whole GB: 10 to 100000.
ValueKind make_whole_gb_capacity_parser();

}  // namespace harbrix::cli
