// The value kinds of the command line: what each accepts, stores and refuses.

#include "cli/value_kinds.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace harbrix::cli {
namespace value_kinds_test {
namespace {

// The pointer form of any_cast yields null unless the stored type is exactly T, so this checks the
// type as well as the value. That is why callers spell out std::int64_t{10}: a plain 10 would make
// T int and fail. A failed ASSERT leaves only this helper, and the calling test goes on with its
// next line.
template <typename T>
void expect_accepts(const ValueKind& kind, std::string_view text, const T& expected) {
    ValueReading reading = kind.read(text);
    ASSERT_FALSE(reading.refusal) << text << ": " << *reading.refusal;
    const T* value = std::any_cast<T>(&reading.value);
    ASSERT_NE(value, nullptr) << text;
    EXPECT_EQ(*value, expected) << text;
}

// The ASSERT guards the dereference after it. The whole reason is compared, so an expected ""
// means a refusal that is present but has no text, which differs from no refusal at all.
void expect_refuses(const ValueKind& kind, std::string_view text, std::string_view reason) {
    ValueReading reading = kind.read(text);
    ASSERT_TRUE(reading.refusal) << text;
    EXPECT_EQ(*reading.refusal, reason) << text;
}

TEST(ValueKinds, ValueSetsMatchExactWordsInSetOrder) {
    ValueKind shell = completion_shell_kind();
    expect_accepts(shell, "bash", CompletionShell::Bash);
    expect_accepts(shell, "powershell", CompletionShell::Powershell);
    expect_refuses(shell, "Bash", "");  // the parser adds the list of words
    std::vector<std::string> words;
    for (const auto& value : shell.possible_values) {
        words.push_back(value.word);
    }
    // Vector equality covers order and count, so adding, dropping or moving a word fails here.
    EXPECT_EQ(words, (std::vector<std::string>{"bash", "elvish", "fish", "powershell", "zsh"}));

    ValueKind preset = old_host_limits_preset_kind();
    expect_accepts(preset, "very-gentle", OldHostLimitsPreset::VeryGentle);
    // The help text is tied to its position: index 2 is the third preset, and a preset inserted
    // before it breaks this line.
    EXPECT_EQ(preset.possible_values[2].help, "One connection, 1M a second, one request a second");
    // Same words, distinct sets: each is read back as its own type.
    expect_accepts(storage_encryption_action_kind(), "rotate", StorageEncryptionAction::Rotate);
    expect_accepts(credential_rotation_action_kind(), "rotate", CredentialRotationAction::Rotate);
    // Spelling differs between sets, with an underscore here and a hyphen in very-gentle, so a
    // word cannot be normalised without changing what users may type.
    expect_accepts(storage_content_format_kind(), "rclone_crypt",
                   StorageContentFormatChoice::RcloneCrypt);
    expect_accepts(storage_funding_mode_kind(), "package", StorageFundingMode::Package);
    expect_accepts(search_provider_kind(), "bing", SearchProviderChoice::Bing);
    expect_accepts(site_report_template_kind(), "executive", SiteReportTemplate::Executive);
}

// Unlike the word sets, whose refusals are empty, these readers word the whole refusal themselves.
// The on/off reader quotes the input back; the others name the two allowed words.
TEST(ValueKinds, TwoWordAndOnOffReaders) {
    expect_accepts(on_off_kind(), "on", OnOffSwitch::On);
    expect_accepts(on_off_kind(), "true", OnOffSwitch::On);
    expect_accepts(on_off_kind(), "off", OnOffSwitch::Off);
    expect_accepts(on_off_kind(), "false", OnOffSwitch::Off);
    expect_refuses(on_off_kind(), "On", "expected on or off, not On");
    // The double space is intended: one belongs to the message and one is the input's own, which
    // shows that the text is not trimmed.
    expect_refuses(on_off_kind(), " on", "expected on or off, not  on");

    expect_accepts(ref_kind_kind(), "tag", GitRefKind::Tag);
    expect_refuses(ref_kind_kind(), "Tag", "--ref-kind must be branch or tag");
    expect_accepts(target_encryption_kind(), "sse_c", TargetEncryption::SseC);
    expect_refuses(target_encryption_kind(), "sse-c", "target encryption must be none or sse_c");
    expect_accepts(data_disposition_kind(), "accepted-loss", DataDisposition::AcceptedLoss);
    expect_refuses(data_disposition_kind(), "lost",
                   "data disposition must be copy-taken or accepted-loss");
    // The two words already stand in the refusal, and the kind offers no list of its own.
    EXPECT_TRUE(ref_kind_kind().possible_values.empty());
}

TEST(ValueKinds, IsoDates) {
    // Both leap rules are covered: 2024 divides by 4, and 2000 divides by 400.
    expect_accepts(iso_date_kind(), "2024-02-29", IsoDateArgument{2024, 2, 29});
    expect_accepts(iso_date_kind(), "2000-02-29", IsoDateArgument{2000, 2, 29});
    // 1900 divides by 100 but not by 400, so it has no 29 February. The other texts break field
    // widths, month or day ranges, the separator, or add a time after the date.
    for (const char* text :
         {"2023-02-29", "1900-02-29", "2024-2-09", "2024-02-9", "2024-04-31", "2024-13-01",
          "2024-00-10", "2024-01-00", "2024-01-01T00:00:00Z", "24-01-01", "", "2024/01/01"}) {
        expect_refuses(iso_date_kind(), text, std::string("expected an ISO date, not ") + text);
    }
}

TEST(ValueKinds, UuidsInEveryTextFormAreTheSameUuid) {
    // Every accepted form below is compared with this value, so its text is checked first on the
    // next line.
    const Uuid expected = *parse_uuid("67e55044-10b1-426f-9247-bb680e5fe0c8");
    EXPECT_EQ(expected.to_string(), "67e55044-10b1-426f-9247-bb680e5fe0c8");
    ValueKind kind = make_uuid_value_parser();
    // No hyphens, upper case, braces and the urn prefix all give an equal Uuid, so the form typed
    // is not part of the value.
    for (const char* text :
         {"67e5504410b1426f9247bb680e5fe0c8", "67E55044-10B1-426F-9247-BB680E5FE0C8",
          "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
          "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8"}) {
        expect_accepts(kind, text, expected);
    }
    // In order: empty, a leading space, one digit short, a wrong separator, braces around the form
    // without hyphens, and a letter that is no hex digit. Only the presence of a refusal is
    // checked, not its wording.
    for (const char* text :
         {"", " 67e55044-10b1-426f-9247-bb680e5fe0c8", "67e55044-10b1-426f-9247-bb680e5fe0c",
          "67e55044x10b1-426f-9247-bb680e5fe0c8", "{67e5504410b1426f9247bb680e5fe0c8}",
          "67e55044-10b1-426f-9247-bb680e5fe0cg"}) {
        EXPECT_FALSE(parse_uuid(text)) << text;
        EXPECT_TRUE(kind.read(text).refusal) << text;
    }
}

TEST(ValueKinds, BoundedIntegers) {
    // Both ends belong to the range: 10 and 100000 pass, while 9 and 100001 are refused with the
    // range in the reason.
    ValueKind capacity = make_whole_gb_capacity_parser();
    expect_accepts(capacity, "10", std::int64_t{10});
    expect_accepts(capacity, "100000", std::int64_t{100000});
    expect_accepts(capacity, "+10", std::int64_t{10});
    expect_refuses(capacity, "9", "9 is not in 10..=100000");
    expect_refuses(capacity, "100001", "100001 is not in 10..=100000");
    expect_refuses(capacity, "ten", "invalid digit found in string");
    expect_refuses(capacity, "", "cannot parse integer from empty string");

    ValueKind units = make_at_least_one_parser();
    expect_accepts(units, "1", std::int64_t{1});
    expect_refuses(units, "0", "0 is not in 1..=9223372036854775807");
    expect_refuses(units, "-5", "-5 is not in 1..=9223372036854775807");
    // Twenty digits do not fit 64 bits, so the reason is the overflow one and not the range one
    // that 0 and -5 get.
    expect_refuses(units, "99999999999999999999", "number too large to fit in target type");

    // With no bounds given, only the type's own limits apply; each limit is tried together with
    // the number one past it.
    ValueKind any_signed = signed_integer_kind(std::nullopt, std::nullopt);
    expect_accepts(any_signed, "-9223372036854775808", std::numeric_limits<std::int64_t>::min());
    expect_refuses(any_signed, "-9223372036854775809", "number too small to fit in target type");
    expect_refuses(any_signed, "9223372036854775808", "number too large to fit in target type");

    ValueKind any_unsigned = unsigned_integer_kind(std::nullopt, std::nullopt);
    expect_accepts(any_unsigned, "18446744073709551615", std::numeric_limits<std::uint64_t>::max());
    expect_refuses(any_unsigned, "18446744073709551616", "number too large to fit in target type");
    // The minus sign itself is the invalid digit for an unsigned kind, so no "too small" reason
    // appears.
    expect_refuses(any_unsigned, "-1", "invalid digit found in string");

    ValueKind limit = small_unsigned_integer_kind(1, 200);
    expect_accepts(limit, "1", std::uint16_t{1});
    expect_accepts(limit, "200", std::uint16_t{200});
    expect_refuses(limit, "0", "0 is not in 1..=200");
    expect_refuses(limit, "201", "201 is not in 1..=200");
    // 65536 is one past the uint16_t that is stored, yet the reason names the range. The number
    // must therefore be read in a wider type before it is checked and narrowed.
    expect_refuses(small_unsigned_integer_kind(std::nullopt, std::nullopt), "65536",
                   "65536 is not in 0..=65535");
}

// Ranges open above name the type's largest value after two dots.
TEST(ValueKinds, OpenEndedIntegersAndTimeouts) {
    ValueKind generation = open_ended_integer_kind(1);
    expect_accepts(generation, "1", std::int64_t{1});
    // The largest value is accepted although the refusal text writes the range with two dots and
    // no equals sign.
    expect_accepts(generation, "9223372036854775807", std::numeric_limits<std::int64_t>::max());
    expect_refuses(generation, "0", "0 is not in 1..9223372036854775807");
    expect_refuses(generation, "-3", "-3 is not in 1..9223372036854775807");
    expect_refuses(generation, "9223372036854775808", "number too large to fit in target type");
    expect_refuses(generation, "1.5", "invalid digit found in string");

    ValueKind timeout = timeout_seconds_kind();
    expect_accepts(timeout, "60", std::uint64_t{60});
    expect_accepts(timeout, "18446744073709551615", std::numeric_limits<std::uint64_t>::max());
    expect_refuses(timeout, "59", "59 is not in 60..18446744073709551615");
    expect_refuses(timeout, "0", "0 is not in 60..18446744073709551615");
    // The value is unsigned, so -60 fails on its sign before the lower bound of 60 is considered.
    expect_refuses(timeout, "-60", "invalid digit found in string");
    expect_refuses(timeout, "18446744073709551616", "number too large to fit in target type");
}

TEST(ValueKinds, NonEmptyPathsAreBytes) {
    ValueKind out = nonempty_path_kind();
    EXPECT_EQ(out.input, ValueInput::Bytes);
    // The byte 0xff never occurs in valid UTF-8, so this fails if the path goes through a text
    // check or conversion. The dot also ends the hex escape.
    expect_accepts(out, "secret\xff.txt", std::filesystem::path("secret\xff.txt"));
    expect_accepts(out, " ", std::filesystem::path(" "));
    expect_refuses(out, "", "an empty path names no file");
}

TEST(ValueKinds, WordListStoresTheWordAsText) {
    // The words are given at run time with no enum behind them, so the stored type is std::string.
    // Matching is still exact, and a miss gives the same empty reason as the value sets.
    ValueKind dns = word_list_kind({"hosting-managed", "external-nameservers"});
    expect_accepts(dns, "hosting-managed", std::string("hosting-managed"));
    expect_refuses(dns, "Hosting-managed", "");
    EXPECT_EQ(dns.possible_values.size(), 2U);
}

}  // namespace
}  // namespace value_kinds_test
}  // namespace harbrix::cli
