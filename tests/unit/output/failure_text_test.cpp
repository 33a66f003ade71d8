#include "output/failure_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "commands/failure_output.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace failure_text_test {
namespace {

using testing::kEscaped;
using testing::kForged;

CommandFailure with_request(CommandFailure failure, std::string id) {
    failure.request_id = std::move(id);
    return failure;
}

// A failure's own words keep their line breaks, a value stays inside its row on a terminal, a
// block keeps its lines; a pipe gets the bytes the message always had, which is what --json and
// every reader of `message` see too.
TEST(FailureText, ShownWhereItGoes) {
    CommandFailure appended = make_refused_failure(text::format("Build {} failed.", kForged));
    appended.message += "\nThe download could not be removed.";
    const CommandFailure nested = make_unusable_failure(text::format("the staged import {}", kForged));
    struct Case {
        const char* what;
        CommandFailure failure;
        std::string terminal;
        std::string pipe;
    };
    const Case cases[] = {
        {"own words", make_unusable_failure("No alert rule r1.\nAcme has no alert rules."),
         "No alert rule r1.\nAcme has no alert rules.", "No alert rule r1.\nAcme has no alert rules."},
        {"a value", make_refused_failure(text::format("Environment {} holds no application a1.", kForged)),
         "Environment " + kEscaped + " holds no application a1.",
         "Environment " + kForged + " holds no application a1."},
        {"a value at the start", make_refused_failure(Text::value(kForged)), kEscaped, kForged},
        {"a block keeps its lines", make_refused_failure(text::format("Task output:\n{}", Text::block("a\nb\x1b[2J"))),
         "Task output:\na\nb[2J", "Task output:\na\nb\x1b[2J"},
        {"the request id", with_request(make_refused_failure(Text::value(kForged)), "req-1"),
         kEscaped + "\nRequest req-1", kForged + "\nRequest req-1"},
        {"words added at the end", appended,
         "Build " + kEscaped + " failed.\nThe download could not be removed.",
         "Build " + kForged + " failed.\nThe download could not be removed."},
        {"a failure inside another", make_unusable_failure(text::format("Setup stopped: {}", failure_message_text(nested))),
         "Setup stopped: the staged import " + kEscaped, "Setup stopped: the staged import " + kForged},
        {"a padded value", make_unusable_failure(text::format("[{:<6}] {}", "ab", kForged)),
         "[ab    ] " + kEscaped, "[ab    ] " + kForged},
    };
    for (const Case& c : cases) {
        const Text shown = failure_display_text(c.failure);
        EXPECT_EQ(testing::on_terminal(shown), c.terminal) << c.what;
        EXPECT_EQ(testing::piped(shown), c.pipe) << c.what;
        EXPECT_EQ(c.failure.display(), c.pipe) << c.what;
    }
}

// The one printer of failures: on a terminal no value of a message starts a row; on a pipe the
// line is what it always was.
TEST(FailureText, RenderedOnStandardError) {
    const CommandFailure failure = make_refused_failure(text::format("Alert rules {} has:\n  {}  r1", "acme", kForged));
    for (const bool terminal : {true, false}) {
        testing::TestContext test({}, terminal);
        EXPECT_EQ(render_failure(test.context(), failure, false), 1);
        EXPECT_EQ(test.err(), "harbrix: Alert rules acme has:\n  " + (terminal ? kEscaped : kForged) + "  r1\n")
            << terminal;
        EXPECT_EQ(test.out(), "");
    }
}

// A run-time string names no failure: it must say whether it is the program's words or a value.
template <typename M>
concept MakesFailures = requires(M message) {
    make_unusable_failure(message);
    make_refused_failure(message);
    make_reported_failure(ExitKind::Refused, message);
};
static_assert(MakesFailures<const char (&)[6]>);
static_assert(MakesFailures<FailureMessage>);
static_assert(MakesFailures<Text>);
static_assert(!MakesFailures<std::string>);
static_assert(!MakesFailures<const std::string&>);
static_assert(!MakesFailures<std::string_view>);
static_assert(!MakesFailures<const char*>);

// failure_format gives the bytes fmt::format gives, with each argument a value and a typed
// argument keeping its own words and values.
TEST(FailureText, FormatMarksItsArguments) {
    const FailureMessage nested = "the import " + FailureMessage::value(kForged);
    const FailureMessage message = failure_format("{} of {{{}}} is {}: {}", 3, "acme", std::string("late"), nested);
    EXPECT_EQ(message.text(), fmt::format("3 of {{acme}} is late: the import {}", kForged));
    const std::size_t nested_value = message.text().size() - kForged.size();
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {
        {0, 1}, {6, 4}, {15, 4}, {nested_value, kForged.size()}};
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const MessageSpan& span : message.spans()) {
        EXPECT_EQ(span.kind, MessageSpan::Kind::Value);
        spans.emplace_back(span.offset, span.length);
    }
    EXPECT_EQ(spans, expected);
    EXPECT_EQ(failure_format("{1}-{0}", "b", "a").text(), "a-b");
    EXPECT_EQ(failure_format("{:>4}|", 7).text(), "   7|");
}

}  // namespace
}  // namespace failure_text_test
}  // namespace harbrix
