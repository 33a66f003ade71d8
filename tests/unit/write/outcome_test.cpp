#include "write/outcome.hpp"

#include <gtest/gtest.h>

#include "output/failure_text.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"
#include "write/gate.hpp"
#include "write/gated_write.hpp"
#include "write/typed_output.hpp"

namespace harbrix {
namespace outcome_test {
namespace {

using testing::TestContext;

constexpr const char* kNothingSent =
    "Nothing was sent. Pass --confirm to make this change, or --dry-run to see it without "
    "making it.";

TEST(WriteGate, Decisions) {
    struct Case {
        bool dry_run;
        bool confirm;
        std::optional<WriteGate> expected;
    };
    const Case cases[] = {
        {true, false, WriteGate::DryRun},
        {true, true, WriteGate::DryRun},  // --dry-run wins
        {false, true, WriteGate::Send},
        {false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        auto gate = decide_write_gate(c.dry_run, c.confirm);
        if (c.expected) {
            ASSERT_TRUE(gate);
            EXPECT_EQ(*gate, *c.expected);
        } else {
            ASSERT_FALSE(gate);
            EXPECT_EQ(gate.failure().message, kNothingSent);
            EXPECT_EQ(gate.failure().exit_kind, ExitKind::Unusable);
        }
    }
}

TEST(WriteGate, UnconfirmedWriteFailureCarriesTheDescription) {
    CommandFailure failure = make_unconfirmed_write_failure("Rotate cache purge tokens for environment e1");
    EXPECT_EQ(failure.message,
              std::string("Rotate cache purge tokens for environment e1\n\n") + kNothingSent);
    EXPECT_EQ(failure.exit_kind, ExitKind::Unusable);
    EXPECT_EQ(failure.status, 0);
    EXPECT_FALSE(failure.reported);
    EXPECT_FALSE(failure.request_id);
    EXPECT_TRUE(failure.field_errors.empty());
}

struct Answer {
    std::string name;
};
Json answer_json(const Answer& answer) { return write_message_data_json(answer.name); }
Text answer_text(const Answer& answer) { return text::format("Name: {}", answer.name); }

TEST(WriteOutcome, PlainShapes) {
    auto dry = WriteOutcome<Answer>::dry_run("Rename x");
    auto sent = WriteOutcome<Answer>::sent(testing::laid_out_context(), "Rename x", Answer{"y"});
    EXPECT_EQ(write_outcome_json(dry, answer_json).dump(),
              R"({"sent":false,"description":"Rename x"})");
    EXPECT_EQ(write_outcome_json(sent, answer_json).dump(),
              R"({"sent":true,"description":"Rename x","result":{"message":"y"}})");
    EXPECT_EQ(write_outcome_text(dry, answer_text), "Would: Rename x\nNothing was sent (--dry-run).");
    EXPECT_EQ(write_outcome_text(sent, answer_text), "Rename x\nName: y");
}

TEST(WriteOutcome, KindTaggedShapes) {
    auto dry = WriteOutcome<Answer>::dry_run("Retry");
    auto sent = WriteOutcome<Answer>::sent(testing::laid_out_context(), "Retry", Answer{"y"});
    EXPECT_EQ(kind_tagged_write_json("build-write", dry, answer_json).dump(),
              R"({"kind":"build-write","outcome":{"sent":false,"description":"Retry"}})");
    EXPECT_EQ(kind_tagged_write_json("costBasisWrite", sent, answer_json).dump(),
              R"({"kind":"costBasisWrite","outcome":{"sent":true,"description":"Retry","result":{"message":"y"}}})");
    RenderedAnswer built = kind_tagged_write_answer("write", sent, answer_json, answer_text);
    EXPECT_EQ(built.text.shown(TextTarget::Bytes), "Retry\nName: y");
    EXPECT_EQ(built.value["kind"], "write");
}

// Whether a write's result rendered by `Render` makes the outcome's text.
template <class Render>
concept RendersAWriteResult = requires(const WriteOutcome<Answer>& outcome, Render render) {
    write_outcome_text(outcome, render);
};

// A result is rendered as Text, never as a string a value was joined into.
TEST(WriteOutcome, AResultIsRenderedAsText) {
    static_assert(RendersAWriteResult<Text (*)(const Answer&)>);
    static_assert(!RendersAWriteResult<std::string (*)(const Answer&)>);
}

// Whether `Description` can describe a write.
template <class Description>
concept DescribesAWrite = requires(Description description) { WriteOutcome<Answer>::dry_run(description); };

// A description is typed text, never a string a value was joined into.
TEST(WriteOutcome, ADescriptionIsText) {
    static_assert(DescribesAWrite<Text>);
    static_assert(!DescribesAWrite<std::string>);
    static_assert(!DescribesAWrite<std::string_view>);
}

// Whether a sent write's outcome can be made without the run's Context, or with it.
template <class T>
concept SentWithoutTheRun = requires(Text description, T result) {
    WriteOutcome<T>::sent(description, result);
};
template <class T>
concept SentWithTheRun = requires(platform::Context& context, Text description, T result) {
    WriteOutcome<T>::sent(context, description, result);
};

// A sent write's outcome is made only with the run's Context, and keeps there what the write
// carried out as it is made, before any printer sees it: a printer of any shape (named by an
// alias, a generic lambda, one made before its gate) that prints with a form keeping nothing
// still leaves the run knowing what was done, for the line that says a lost answer. A dry run's
// keeps nothing, and an API's review of a change keeps what it did: nothing.
TEST(WriteOutcome, ASentOutcomeKeepsWhatItsWriteCarriedOut) {
    static_assert(SentWithTheRun<Answer>);
    static_assert(!SentWithoutTheRun<Answer>);
    static_assert(
        !std::is_constructible_v<WriteOutcome<Answer>, Text, std::optional<Answer>, CarriedOut>);

    TestContext test;
    (void)WriteOutcome<Answer>::dry_run("Rename x");
    (void)WriteOutcome<Answer>::sent(test.context(), "review: Rename x", Answer{"y"},
                                     CarriedOut::Nothing);
    EXPECT_EQ(test.context().carried_out, CarriedOut::Nothing);

    using Outcome = WriteOutcome<Answer>;
    const auto careless = [&](const auto& outcome) {
        return print_read_answer(test.context(), OutputMode::Text, Json(),
                                 write_outcome_text(outcome, answer_text));
    };
    const Outcome sent = Outcome::sent(test.context(), "Rename x", Answer{"y"});
    EXPECT_EQ(test.context().carried_out, CarriedOut::Change);
    EXPECT_TRUE(careless(sent));

    TestContext gated;
    GlobalOptions globals;
    globals.confirm = true;
    const Status printed = run_gated_write(
        gated.context(), globals, "Rename x", [] { return Result<Answer>(Answer{"y"}); },
        [&](const auto& outcome) {
            return print_read_answer(gated.context(), OutputMode::Text, Json(),
                                     write_outcome_text(outcome, answer_text));
        });
    EXPECT_TRUE(printed);
    EXPECT_EQ(gated.out(), "Rename x\nName: y\n");
    EXPECT_EQ(gated.context().carried_out, CarriedOut::Change);
}

// The description's own line breaks are layout; a value in it stays inside its row on a terminal,
// in the dry run and in the gate's refusal alike, and passes whole to a pipe and to --json.
TEST(WriteOutcome, AValueInADescriptionStaysInItsRow) {
    const Text description = text::format("Rename {}.\n  Its files stay.", testing::kForged);
    const std::string bytes = "Rename " + testing::kForged + ".\n  Its files stay.";
    const auto dry = WriteOutcome<Answer>::dry_run(description);
    const Text text = write_outcome_text(dry, answer_text);
    EXPECT_EQ(testing::on_terminal(text),
              "Would: Rename " + testing::kEscaped + ".\n  Its files stay.\nNothing was sent (--dry-run).");
    EXPECT_EQ(testing::piped(text), "Would: " + bytes + "\nNothing was sent (--dry-run).");
    EXPECT_EQ(write_outcome_json(dry, answer_json)["description"], bytes);
    const auto refused = gate_write(false, false, description);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().message, bytes + "\n\n" + kNothingSent);
    EXPECT_EQ(testing::on_terminal(failure_display_text(refused.failure())),
              "Rename " + testing::kEscaped + ".\n  Its files stay.\n\n" + kNothingSent);
}

TEST(WriteOutcome, RenderersAreNotCalledForADryRun) {
    auto dry = WriteOutcome<Answer>::dry_run("Delete");
    auto fail_json = [](const Answer&) -> Json { throw std::logic_error("called"); };
    auto fail_text = [](const Answer&) -> Text { throw std::logic_error("called"); };
    TestContext test;
    ASSERT_TRUE(print_write_outcome(test.context(), OutputMode::Text, dry, fail_json, fail_text));
    EXPECT_EQ(test.out(), "Would: Delete\nNothing was sent (--dry-run).\n");
}

TEST(WriteOutcome, PrintedDryRunUnderJsonHasNoResult) {
    TestContext test;
    ASSERT_TRUE(print_kind_tagged_write_outcome(test.context(), OutputMode::Json, "app-write",
                                                WriteOutcome<Answer>::dry_run("Stop app"),
                                                answer_json, answer_text));
    EXPECT_EQ(test.out(),
              "{\n  \"kind\": \"app-write\",\n  \"outcome\": {\n    \"sent\": false,\n"
              "    \"description\": \"Stop app\"\n  }\n}\n");
}

TEST(TypedOutput, SentAnswerTextIsTheDescriptionAndPrettyJson) {
    Json answer = Json::object();
    answer["uuid"] = "u1";
    answer["ready"] = true;
    TestContext text;
    ASSERT_TRUE(print_typed_write_outcome(
        text.context(), OutputMode::Text,
        WriteOutcome<Json>::sent(testing::laid_out_context(), "Create thing", answer)));
    EXPECT_EQ(text.out(), "Create thing\n{\n  \"uuid\": \"u1\",\n  \"ready\": true\n}\n");

    TestContext json;
    ASSERT_TRUE(print_typed_write_outcome(
        json.context(), OutputMode::Json,
        WriteOutcome<Json>::sent(testing::laid_out_context(), "Create thing", answer)));
    EXPECT_EQ(json.out(),
              "{\n  \"sent\": true,\n  \"description\": \"Create thing\",\n  \"result\": {\n"
              "    \"uuid\": \"u1\",\n    \"ready\": true\n  }\n}\n");
}

TEST(TypedOutput, AnswerWithoutBodyIsNull) {
    TestContext text;
    ASSERT_TRUE(print_typed_write_outcome(
        text.context(), OutputMode::Text,
        WriteOutcome<Json>::sent(testing::laid_out_context(), "Purge", nullptr)));
    EXPECT_EQ(text.out(), "Purge\nnull\n");
    TestContext json;
    ASSERT_TRUE(print_typed_write_outcome(
        json.context(), OutputMode::Json,
        WriteOutcome<Json>::sent(testing::laid_out_context(), "Purge", nullptr)));
    EXPECT_EQ(json.out(), "{\n  \"sent\": true,\n  \"description\": \"Purge\",\n  \"result\": null\n}\n");
}

TEST(TypedOutput, TypedAnswerConvertsThroughItsWriter) {
    TestContext test;
    ASSERT_TRUE(print_typed_write_outcome(
        test.context(), OutputMode::Text,
        WriteOutcome<Answer>::sent(testing::laid_out_context(), "Name it", Answer{"n"}),
        answer_json));
    EXPECT_EQ(test.out(), "Name it\n{\n  \"message\": \"n\"\n}\n");
}

// The gate keeps what a sent write carried out before its printer runs, so that a printer that
// lays the answer out as a read's would still has its loss said with the change; a dry run, a
// refusal and a failed send keep nothing.
TEST(GatedWrite, KeepsWhatASentWriteCarriedOutBeforeItsPrinterRuns) {
    struct Case {
        bool dry_run;
        bool confirm;
        bool sent_well;
        CarriedOut kept;
    };
    const Case cases[] = {
        {false, true, true, CarriedOut::Change},
        {false, true, false, CarriedOut::Nothing},
        {true, true, true, CarriedOut::Nothing},
        {false, false, true, CarriedOut::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dry_run << c.confirm << c.sent_well);
        TestContext test;
        platform::Context& context = test.context();
        GlobalOptions globals;
        globals.dry_run = c.dry_run;
        globals.confirm = c.confirm;
        std::optional<CarriedOut> at_print;
        const Status done = run_gated_write(
            context, globals, "Rename x",
            [&]() -> Result<Answer> {
                if (!c.sent_well) return make_refused_failure("refused");
                return Answer{"y"};
            },
            [&](const WriteOutcome<Answer>& outcome) {
                at_print = context.carried_out;
                return print_read_answer(context, OutputMode::Text, Json(),
                                         write_outcome_text(outcome, answer_text));
            });
        EXPECT_EQ(static_cast<bool>(done), c.sent_well && (c.dry_run || c.confirm));
        EXPECT_EQ(context.carried_out, c.kept);
        if (at_print) {
            EXPECT_EQ(*at_print, c.kept);
        }
    }
}

}  // namespace
}  // namespace outcome_test
}  // namespace harbrix
