/*
 * Checks how answers reach standard output and what printing one records in the context. An answer
 * carries both a text and a JSON value, and the output mode picks which is written, followed by
 * one line feed; API documents are JSON in both modes. The target matters too: a terminal loses
 * control characters that a pipe receives unchanged. Writes must also state what they carried out,
 * which the printer keeps in the context's carried_out. The rules about which argument types are
 * accepted are static_asserts, so breaking one stops the build instead of failing a test.
 */
#include "output/answer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>

#include "support/test_context.hpp"

namespace harbrix {
namespace answer_test {
namespace {

using testing::TestContext;

// The keys are not in alphabetical order, so a printer that sorted them would put alpha first and
// fail. The null, the empty object and the empty array each cover a separate layout: the empty
// ones stay on one line, as {} and [].
Json ordered_answer() {
    Json value = Json::object();
    value["zeta"] = 1;
    value["alpha"] = Json::array({"a", nullptr});
    value["empty"] = Json::object();
    value["none"] = Json::array();
    return value;
}

TEST(PrintAnswer, JsonModePrintsPrettyJsonInInsertionOrderWithOneLineFeed) {
    TestContext test;
    ASSERT_TRUE(print_read_answer(test.context(), OutputMode::Json, ordered_answer(), "ignored"));
    EXPECT_EQ(test.out(),
              "{\n"
              "  \"zeta\": 1,\n"
              "  \"alpha\": [\n"
              "    \"a\",\n"
              "    null\n"
              "  ],\n"
              "  \"empty\": {},\n"
              "  \"none\": []\n"
              "}\n");
    EXPECT_EQ(test.err(), "");
}

TEST(PrintAnswer, TextModePrintsTheTextAndOneLineFeed) {
    struct Case {
        Text text;
        std::string expected;
    };
    // The line feed is added even to an empty text, and a line break inside the text is left
    // alone.
    for (const Case& c : {Case{"", "\n"}, Case{"two\nlines", "two\nlines\n"}}) {
        TestContext test;
        ASSERT_TRUE(print_read_answer(test.context(), OutputMode::Text, Json::object(), c.text));
        EXPECT_EQ(test.out(), c.expected);
    }
}

TEST(PrintAnswer, EmptyObjectAnswer) {
    TestContext test;
    ASSERT_TRUE(print_read_answer(test.context(), OutputMode::Json, Json::object(), ""));
    EXPECT_EQ(test.out(), "{}\n");
}

TEST(PrintAnswer, TextForATerminalLosesControlCharactersButPipesStayByteExact) {
    const std::string text = "name\x1b]0;owned\x07 end\r";
    // The second argument makes the output a terminal. ESC, BEL and the carriage return are
    // removed there, but the printable rest of the sequence, ]0;owned, stays as harmless text.
    TestContext terminal({}, true);
    ASSERT_TRUE(print_read_answer(terminal.context(), OutputMode::Text, nullptr, Text::block(text)));
    EXPECT_EQ(terminal.out(), "name]0;owned end\n");

    TestContext pipe;
    ASSERT_TRUE(print_read_answer(pipe.context(), OutputMode::Text, nullptr, Text::block(text)));
    EXPECT_EQ(pipe.out(), text + "\n");
}

TEST(PrintAnswer, JsonForATerminalLosesTheControlsEscapingLeavesButPipesStayByteExact) {
    Json value = Json::object();
    value["name"] = "csi\xc2\x9b" "31m del\x7f esc\x1b";
    TestContext terminal({}, true);
    ASSERT_TRUE(print_read_answer(terminal.context(), OutputMode::Json, value, ""));
    EXPECT_EQ(terminal.out(), "{\n  \"name\": \"csi31m del esc\\u001b\"\n}\n");

    TestContext pipe;
    ASSERT_TRUE(print_read_answer(pipe.context(), OutputMode::Json, value, ""));
    EXPECT_EQ(pipe.out(), "{\n  \"name\": \"csi\xc2\x9b" "31m del\x7f esc\\u001b\"\n}\n");
}

TEST(PrintAnswer, InvalidUtf8IsReplacedRatherThanFailing) {
    TestContext test;
    Json value = Json::object();
    // The byte ff can never occur in UTF-8. It comes out as U+FFFD, the bytes ef bf bd, and the
    // letters around it survive. The literal is split because b is a hex digit.
    value["name"] = std::string("a\xff" "b");
    ASSERT_TRUE(print_read_answer(test.context(), OutputMode::Json, value, ""));
    EXPECT_EQ(test.out(), "{\n  \"name\": \"a\xEF\xBF\xBD" "b\"\n}\n");
}

TEST(PrintReadApiDocument, BothModesPrintTheSamePrettyJson) {
    TestContext text;
    TestContext json;
    ASSERT_TRUE(print_read_api_document(text.context(), OutputMode::Text, ordered_answer()));
    ASSERT_TRUE(print_read_api_document(json.context(), OutputMode::Json, ordered_answer()));
    EXPECT_EQ(text.out(), json.out());
    // Two equal outputs could both be empty or compact, so the first 14 characters are checked as
    // well.
    EXPECT_EQ(text.out().substr(0, 14), "{\n  \"zeta\": 1,");
}

TEST(PrintAnswerRecord, PrintsTheRecordsTextOrValue) {
    TestContext text;
    // The record holds both forms, and the mode decides which is printed: the text Done. here, the
    // message object in JSON mode below.
    ASSERT_TRUE(print_answer_record(text.context(), OutputMode::Text,
                                    RenderedAnswer::read("Done.", write_message_data_json("ok"))));
    EXPECT_EQ(text.out(), "Done.\n");
    TestContext json;
    ASSERT_TRUE(print_answer_record(json.context(), OutputMode::Json,
                                    RenderedAnswer::read("Done.", write_message_data_json("ok"))));
    EXPECT_EQ(json.out(), "{\n  \"message\": \"ok\"\n}\n");
}

// A write's answer keeps what it carried out before it prints, whichever form carries it; a
// read's keeps nothing, and nothing lowers what an earlier write of the run kept.
TEST(PrintAnswer, AWritesAnswerKeepsWhatItCarriedOutAndAReadsKeepsNothing) {
    using Print = Status (*)(platform::Context&);
    // Each form of printing is wrapped in a lambda without captures, which converts to the plain
    // function pointer Print, so one loop can drive them all. A new way of printing an answer
    // needs a row here with what it should keep.
    struct Case {
        const char* form;
        Print print;
        CarriedOut kept;
    };
    const Case cases[] = {
        {"read", [](platform::Context& c) { return print_read_answer(c, OutputMode::Text, Json(), "r"); },
         CarriedOut::Nothing},
        {"read document",
         [](platform::Context& c) { return print_read_api_document(c, OutputMode::Json, Json::object()); },
         CarriedOut::Nothing},
        {"read record",
         [](platform::Context& c) {
             return print_read_record_answer(c, OutputMode::Text, 0, [](int) { return Json(); }, "r");
         },
         CarriedOut::Nothing},
        {"read prepared",
         [](platform::Context& c) {
             // RenderedAnswer::read takes no CarriedOut, unlike the constructor used for the
             // prepared write below, where the caller has to name one.
             return print_answer_record(c, OutputMode::Text, RenderedAnswer::read("r", Json()));
         },
         CarriedOut::Nothing},
        {"write",
         [](platform::Context& c) {
             return print_answer(c, OutputMode::Json, Json(), "w", CarriedOut::Change);
         },
         CarriedOut::Change},
        {"write prepared",
         [](platform::Context& c) {
             return print_answer_record(c, OutputMode::Text,
                                        RenderedAnswer("w", Json(), CarriedOut::SecretIssued));
         },
         CarriedOut::SecretIssued},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TestContext alone;
        ASSERT_TRUE(c.print(alone.context()));
        EXPECT_EQ(alone.context().carried_out, c.kept);
        TestContext after_a_change;
        // The second run starts from a context that already holds Change. A read must leave that
        // in place, and a write may only raise it. std::max compares the enumerators by value, so
        // this expectation depends on their order.
        keep_carried_out(after_a_change.context(), CarriedOut::Change);
        ASSERT_TRUE(c.print(after_a_change.context()));
        EXPECT_EQ(after_a_change.context().carried_out, std::max(c.kept, CarriedOut::Change));
    }
}

// The form that keeps nothing is not reached by leaving what was carried out unsaid.
template <class... A>
concept AnswerPrinter = requires(platform::Context& context, A... a) {
    // With an empty pack this is a call without a CarriedOut. The concept is then false if no
    // overload or default argument accepts such a call.
    print_answer(context, OutputMode::Text, Json(), Text(), a...);
};

TEST(PrintAnswer, AWritesAnswerAlwaysSaysWhatItCarriedOut) {
    // The positive checks matter as much as the negative ones: without them, a misspelt or changed
    // call would make the concept false for every type and the negations would pass for the wrong
    // reason.
    static_assert(AnswerPrinter<CarriedOut>);
    static_assert(!AnswerPrinter<>);
    static_assert(std::is_constructible_v<RenderedAnswer, Text, Json, CarriedOut>);
    static_assert(!std::is_constructible_v<RenderedAnswer, Text, Json>);
}

// Whether `S` can be handed to the printer as an answer's text, alone or beside a record.
template <class S>
concept AnswerText = requires(platform::Context& context, S text) {
    print_read_answer(context, OutputMode::Text, Json(), std::move(text));
};
template <class S>
concept RecordAnswerText = requires(platform::Context& context, S text, Json (*write_json)(const int&)) {
    print_read_record_answer(context, OutputMode::Text, 0, write_json, std::move(text));
};

// A string is no answer: text of any kind reaches one only as a value or a block of a Text, so no
// value joined into a string can lay out a row of its own.
TEST(PrintAnswer, OnlyTextIsAnAnswer) {
    static_assert(AnswerText<Text>);
    static_assert(!AnswerText<std::string>);
    static_assert(!AnswerText<std::string_view>);
    static_assert(RecordAnswerText<Text>);
    static_assert(!RecordAnswerText<std::string>);
    static_assert(std::is_constructible_v<RenderedAnswer, Text, Json, CarriedOut>);
    // Only the first argument differs from the accepted form above, so it is the string that is
    // refused. Literals still convert to Text, as the "w" and "r" answers in this file show.
    static_assert(!std::is_constructible_v<RenderedAnswer, std::string, Json, CarriedOut>);
}

}  // namespace
}  // namespace answer_test
}  // namespace harbrix
