// The small value helpers the handlers share.

#include "commands/common/flag_values.hpp"
#include "commands/common/json_string_array.hpp"
#include "commands/common/message_outcome.hpp"
#include "commands/common/trimmed_text.hpp"
#include "commands/common/unreadable_file.hpp"
#include "core/optional_text.hpp"

#include <gtest/gtest.h>

#include "core/utf8.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace helpers_test {
namespace {

// Pins down how shared helpers treat missing, blank and malformed values. Optional helpers report
// absence as an empty optional, whereas required or badly formed values come back as a failure
// with a message and an exit kind. The tests compare those messages word for word, because they
// are what the user reads. Each test stands alone and shares no state with the others.
TEST(Helpers, Trimming) {
    EXPECT_EQ(trim_optional_owned_text(std::string("  word \t")), "word");
    // The ideographic space and the em space at the ends are trimmed as well, so trimming is not
    // limited to ASCII. The space inside "in ner" stays.
    EXPECT_EQ(trim_optional_owned_text(std::string("\u3000in ner\u2003")), "in ner");
    // Blank text becomes the same empty optional as an absent value, so callers need a single
    // check for both.
    EXPECT_EQ(trim_optional_owned_text(std::string("   ")), std::nullopt);
    EXPECT_EQ(trim_optional_owned_text(std::nullopt), std::nullopt);
    EXPECT_EQ(*require_trimmed_text(" name ", "--name"), "name");
    auto blank = require_trimmed_text("  ", "--name");
    ASSERT_FALSE(blank.ok());
    EXPECT_EQ(blank.failure().message, "--name is required.");
}

TEST(Helpers, UuidFlagValues) {
    // Two layers: the parse succeeds, and the value inside is empty. An omitted flag is therefore
    // not an error, unlike the empty string in the loop below.
    EXPECT_EQ(*parse_uuid_flag_value("environment", std::nullopt), std::nullopt);
    auto good = parse_uuid_flag_value("environment", "67e55044-10b1-426f-9247-bb680e5fe0c8");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ((*good)->to_string(), "67e55044-10b1-426f-9247-bb680e5fe0c8");
    // Nothing is trimmed here: one leading space makes an otherwise good UUID fail. The message
    // repeats the text in brackets, which makes such a space visible.
    for (const char* text : {"nope", " 67e55044-10b1-426f-9247-bb680e5fe0c8", ""}) {
        auto bad = parse_uuid_flag_value("environment", std::string(text));
        ASSERT_FALSE(bad.ok());
        EXPECT_EQ(bad.failure().message,
                  std::string("--environment [") + text + "] is not a UUID.");
        EXPECT_EQ(bad.failure().exit_kind, ExitKind::Unusable);
    }
}

TEST(Helpers, FailuresAndOutcomeTexts) {
    CommandFailure unreadable = make_unreadable_file_failure("request", "/tmp/r.json");
    EXPECT_EQ(unreadable.message, "the request file [/tmp/r.json] could not be read");
    // The exit kind is turned into the number the shell sees, 2 for a file that cannot be read.
    EXPECT_EQ(exit_status(unreadable.exit_kind), 2);
    // A dry run puts "Would: " before the action and states that nothing was sent. A sent write
    // prints the same action, then its result.
    EXPECT_EQ(render_message_write_outcome_text(WriteOutcome<std::string>::dry_run("Do it")),
              "Would: Do it\nNothing was sent (--dry-run).");
    EXPECT_EQ(render_message_write_outcome_text(
                  WriteOutcome<std::string>::sent(testing::laid_out_context(), "Do it", "Done.")),
              "Do it\nDone.");
}

TEST(Helpers, JsonStringArraysAndCharacters) {
    // Elements that are not strings are skipped without failing the whole array.
    EXPECT_EQ(collect_json_string_array(Json::parse(R"(["a", 1, "b", null])")),
              (std::vector<std::string>{"a", "b"}));
    // An object is not searched for strings, so "b" is not found. A value of the wrong shape and
    // an absent one both give an empty list.
    EXPECT_TRUE(collect_json_string_array(Json::parse(R"({"a": "b"})")).empty());
    EXPECT_TRUE(collect_json_string_array(std::nullopt).empty());
    // The text is three bytes long in UTF-8 but holds two characters, so the result counts code
    // points and not bytes.
    EXPECT_EQ(utf8::code_points("aé"), (std::vector<char32_t>{U'a', U'\u00e9'}));
    EXPECT_TRUE(utf8::code_points("").empty());
}

}  // namespace
}  // namespace helpers_test
}  // namespace harbrix
