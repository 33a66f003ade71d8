/*
 * Checks the helpers that turn values into the text a user reads, mostly through tables of inputs
 * and exact expected results. The first group covers plain formatting: lists, absent values,
 * sizes, messages from the API and rejected field names. The later ones cover control characters,
 * where the result depends on whether the stream is a terminal or a pipe. For those, a
 * StringOutputStream built with true stands for a terminal and one built with false for a pipe,
 * and its data() holds exactly the bytes that arrived.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "output/api_message.hpp"
#include "output/byte_sizes.hpp"
#include "output/database_backup_text.hpp"
#include "output/missing_values.hpp"
#include "output/saved_file.hpp"
#include "output/schema_notice.hpp"
#include "output/terminal_text.hpp"
#include "output/text.hpp"
#include "platform/io.hpp"
#include "support/shown_text.hpp"

namespace harbrix {
namespace text_test {
namespace {

TEST(TextHelpers, JoinWithCommasOrNone) {
    std::vector<std::string> none;
    std::vector<std::string> one = {"a"};
    std::vector<std::string> three = {"a", "b", "c"};
    EXPECT_EQ(join_with_commas_or_none(none), "none");
    EXPECT_EQ(join_with_commas_or_none(one), "a");
    EXPECT_EQ(join_with_commas_or_none(three), "a, b, c");
}

TEST(TextHelpers, OptionalValuesOrDash) {
    // Only an absent value becomes the dash; a present but empty string stays empty, so the two
    // can be told apart.
    EXPECT_EQ(format_optional_text_or_dash(std::nullopt), "\u2014");
    EXPECT_EQ(format_optional_text_or_dash(std::string()), "");
    EXPECT_EQ(format_optional_text_or_dash(std::string("x")), "x");
    EXPECT_EQ(format_optional_integer_or_dash(-3), "-3");
    // The smallest 64-bit integer has no positive counterpart, so a formatter that negated its
    // input first would overflow here.
    EXPECT_EQ(format_optional_integer_or_dash(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(format_optional_integer_or_dash(std::nullopt), "\u2014");
}

TEST(TextHelpers, SchemaNoticeAndWroteBytes) {
    EXPECT_EQ(format_schema_version_notice("Mail policy", "3"),
              "Mail policy schema at version 3. Use --json for the document body.");
    EXPECT_EQ(format_wrote_bytes_message(42, "out/x.pdf"), "Wrote 42 bytes to out/x.pdf.");
}

TEST(TextHelpers, CleanApiMessage) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string letters250(250, 'x');
    // The ellipsis tells that something was lost, not only that the text was long: 250 letters
    // keep 200 and gain it as an extra character, and one dropped bell adds it to an eight-letter
    // text. Trimming and collapsing white space lose nothing and add no ellipsis.
    const Case cases[] = {
        {"  a\n\tb  ", "a b"},
        {letters250, std::string(200, 'x') + "\u2026"},
        {"bell\x07here", "bellhere\u2026"},
        {"", ""},
        {"   ", ""},
        // Unicode white space (no-break space, ideographic space) collapses too.
        {"a\u00a0\u00a0b\u3000c", "a b c"},
        // Characters, not bytes, are counted: 200 two-byte letters stay whole.
        {[] { std::string s; for (int i = 0; i < 201; ++i) s += "\u00e9"; return s; }(),
         [] { std::string s; for (int i = 0; i < 200; ++i) s += "\u00e9"; return s + "\u2026"; }()},
        // A C1 control is dropped; NEL is white space and collapses.
        {"a\u0080b", "ab\u2026"},
        {"a\u0085b", "a b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clean_api_message(c.input), c.expected) << c.input;
    }
}

// Both arguments carry state between calls: the span moves past the names already looked at, and
// the count falls for each name returned. The first call skips four names (too long, empty, with a
// blank, with a slash) without using up the count of 2. The third call therefore finds the count
// spent and gives nothing, though "third" is still in the list.
TEST(TextHelpers, NextRejectedFieldNameSkipsUnacceptableNamesAndStopsAtTheCount) {
    std::vector<std::string> names = {std::string(121, 'a'), "", "has blank", "a/b",
                                      "items.0.name_x-y", "ok", "third"};
    std::span<const std::string> rest(names);
    std::size_t remaining = 2;
    EXPECT_EQ(next_rejected_field_name(rest, remaining), "items.0.name_x-y");
    EXPECT_EQ(next_rejected_field_name(rest, remaining), "ok");
    EXPECT_EQ(next_rejected_field_name(rest, remaining), std::nullopt);

    // Running out of names ends the search as well, even with count to spare.
    std::vector<std::string> only_bad = {"a b"};
    std::span<const std::string> bad(only_bad);
    std::size_t plenty = 8;
    EXPECT_EQ(next_rejected_field_name(bad, plenty), std::nullopt);
    // 120 characters is the longest name accepted; the 121 letters above were skipped.
    std::vector<std::string> longest = {std::string(120, 'z')};
    std::span<const std::string> edge(longest);
    EXPECT_EQ(next_rejected_field_name(edge, plenty), std::string(120, 'z'));
}

TEST(TextHelpers, SavedFileAnswerKeepsMemberOrderAndANumericByteCount) {
    // The text is compared whole because the default nlohmann::json object sorts its keys, which
    // would put bytes first. The byte count must stay a number, without quotes.
    EXPECT_EQ(make_saved_file_answer("a.pdf", 12).dump(),
              R"({"kind":"saved","path":"a.pdf","bytes":12})");
}

TEST(TextHelpers, ByteSizesInBinaryUnits) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } mib_or_gib[] = {
        {0, "0 MiB"},          {524288, "0 MiB"},          {1572864, "2 MiB"},
        {536870912, "512 MiB"}, {1073741823, "1024 MiB"},  {1073741824, "1.0 GiB"},
        {1342177280, "1.2 GiB"}, {10000000000, "9.3 GiB"},
    };
    // The unit is chosen from the exact byte count before rounding, so one byte under a GiB reads
    // "1024 MiB", not "1.0 GiB". Halves go to the even digit: 524288 is 0.5 MiB and gives 0,
    // 1572864 is 1.5 MiB and gives 2, and 1342177280 is 1.25 GiB and gives 1.2.
    for (const auto& c : mib_or_gib) EXPECT_EQ(format_bytes_as_mib_or_gib(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(format_measured_size(std::nullopt), "not measured");
    EXPECT_EQ(format_measured_size(1073741824), "1.0 GiB");

    const struct {
        std::uint64_t bytes;
        const char* text;
    } byte_sizes[] = {
        {0, "0 B"},         {1023, "1023 B"},        {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},  {1048575, "1024.0 KiB"}, {1048576, "1.0 MiB"},
        {1153433, "1.1 MiB"}, {18446744073709551615u, "17592186044416.0 MiB"},
    };
    // Here too the unit comes before the rounding: 1048575 bytes are just under 1024 KiB and read
    // "1024.0 KiB". MiB is the largest unit, so the greatest 64-bit count, just under 2^64, shows
    // as 2^44 MiB.
    for (const auto& c : byte_sizes) EXPECT_EQ(format_byte_size(c.bytes), c.text) << c.bytes;
}

TEST(TextHelpers, DatabaseBackupDescriptionNamesTimingAndDelivery) {
    // The last argument picks the delivery sentence: true says download only, false says the
    // backup is also copied. The timing words go in as given, right before the full stop.
    EXPECT_EQ(describe_database_backup("c-1", "now", true),
              "Back up the database behind database connection c-1 now. It is a download only, downloadable until "
              "its expiry.");
    EXPECT_EQ(describe_database_backup("c-1", "on 2 cron pattern(s)", false),
              "Back up the database behind database connection c-1 on 2 cron pattern(s). It is also copied to the "
              "company's backup destination when one is set, downloadable until its expiry.");
}

TEST(TerminalText, StripsC0AndC1ControlsButKeepsLineFeedTabAndText) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // Only the control character itself goes, so the rest of an escape sequence stays as
    // harmless-looking text: "\x1b[31m" leaves "[31m". A C1 control goes both as its two-byte
    // UTF-8 form and as a lone byte. Some literals are split in two because a hex escape takes
    // every hex digit that follows it, so "\x9b31" would be read as one number.
    const Case cases[] = {
        {"plain\ttext\n", "plain\ttext\n"},
        {"\x1b[31mred\x1b[0m", "[31mred[0m"},
        {"cr\rdel\x7f", "crdel"},
        {"c1\xc2\x9b" "31m", "c131m"},
        {"stray\x9b" "byte", "straybyte"},
        {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x99\x82", "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x99\x82"},
        {"nbsp\xc2\xa0kept", "nbsp\xc2\xa0kept"},
        // An overlong form of CSI (U+009B) is no character: its C1-range bytes go.
        {"over\xe0\x82\x9b" "31m", "over\xe0" "31m"},
        // The bidirectional controls go; their neighbours (U+061B, U+200D, U+202F, U+2065,
        // U+206A) stay.
        {"a\xd8\x9c" "b\xe2\x80\x8e" "c\xe2\x80\x8f" "d", "abcd"},
        {"\xe2\x80\xaa" "1\xe2\x80\xab" "2\xe2\x80\xac" "3\xe2\x80\xad" "4\xe2\x80\xae" "5", "12345"},
        {"\xe2\x81\xa6" "1\xe2\x81\xa7" "2\xe2\x81\xa8" "3\xe2\x81\xa9" "4", "1234"},
        {"\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xd8\x9b\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strip_terminal_controls(c.input), c.expected);
    }
}

// A value set into a row shows its control characters as escapes on a terminal, so it cannot
// start a row of its own, while a pipe gets every byte of it and the row's own line feed stays.
TEST(TerminalText, AValueInARowShowsItsControlsAsEscapesOnATerminalOnly) {
    struct Case {
        std::string value;
        std::string on_terminal;
    };
    const Case cases[] = {
        {"k1", "k1"},
        {"", ""},
        {"real\nfake line0 ssh-ed25519", "real\\nfake line0 ssh-ed25519"},
        {"cr\rover", "cr\\rover"},
        {"tab\tbed", "tab\\tbed"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"c1\xc2\x9b" "1", "c1\\u009b1"},
        // Bidirectional controls and stray C1-range bytes go as they do anywhere.
        {"ab\xe2\x80\xae" "cd\x9b\n", "abcd\\n"},
        // Bytes that are no UTF-8 stay whole.
        {"\xff\xff" "3:abc\n", "\xff\xff" "3:abc\\n"},
        {"\xff\xff" "99:x", "\xff\xff" "99:x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The second value is a lone line feed and the layout ends with one of its own. On a
        // terminal the first must come out as a backslash and an n and the second as a real line
        // end; a pipe gets two real ones.
        const Text row = text::format("  {}  ssh-ed25519  {}\n", c.value, std::string("\n"));
        platform::StringOutputStream terminal(true);
        show_text(terminal, row);
        EXPECT_EQ(terminal.data(), "  " + c.on_terminal + "  ssh-ed25519  \\n\n");
        // Escaping the value alone must give the same text as showing it inside a row.
        EXPECT_EQ(escape_terminal_value(c.value), c.on_terminal);
        platform::StringOutputStream pipe(false);
        show_text(pipe, row);
        EXPECT_EQ(pipe.data(), "  " + c.value + "  ssh-ed25519  \n\n");
    }
    // The program's own text goes as it is.
    for (const std::string layout : {"\xff\xff" "x\n", "\xff\xff" "5:ab", "\xff\xff"}) {
        // These layouts begin with the same two bytes as some values above, but no value is set
        // into them, so they must pass unchanged.
        platform::StringOutputStream pipe(false);
        write_text(pipe, layout);
        EXPECT_EQ(pipe.data(), layout);
    }
}

// Another program's output arrives in pieces cut anywhere, a character's bytes included: cut at
// every place, a terminal gets what the whole text stripped would be, a pipe every byte.
TEST(TerminalText, ARelayGivesTheWholeTextsResultWhereverThePiecesAreCut) {
    // The text mixes characters of two, three and four bytes with an escape, a C1 control and a
    // carriage return, and ends in the first two bytes of a three-byte character that never
    // completes.
    const std::string text = "caf\xc3\xa9 \xe2\x80\x94 \x1b[31m\xf0\x9f\x99\x82\xc2\x9b" "1\r\n\xe2\x80";
    for (const bool terminal : {true, false}) {
        const std::string expected = terminal ? strip_terminal_controls(text) : text;
        // Both cuts run from 0 to the full length, so empty pieces are tried too. The 26 bytes
        // give 378 pairs of cuts for each kind of stream.
        for (std::size_t first = 0; first <= text.size(); ++first) {
            for (std::size_t second = first; second <= text.size(); ++second) {
                platform::StringOutputStream stream(terminal);
                {
                    // The relay must end before the stream is read: only then is it certain that
                    // the unfinished last character gets no more bytes, and what was held back for
                    // it can be settled.
                    TerminalTextRelay relay(stream);
                    relay.pass(std::string_view(text).substr(0, first));
                    relay.pass(std::string_view(text).substr(first, second - first));
                    relay.pass(std::string_view(text).substr(second));
                }
                ASSERT_EQ(stream.data(), expected) << terminal << " cut at " << first << " and " << second;
            }
        }
    }

    // What came before a cut character is not held back with it.
    platform::StringOutputStream stream(true);
    TerminalTextRelay relay(stream);
    // The first two bytes of the dash wait in the relay while "added " goes out at once; the next
    // piece brings the third byte, and the dash comes out whole.
    relay.pass("added \xe2\x80");
    EXPECT_EQ(stream.data(), "added ");
    relay.pass("\x94 1\n");
    EXPECT_EQ(stream.data(), "added \xe2\x80\x94 1\n");
}

}  // namespace
}  // namespace text_test
}  // namespace harbrix
