// The connection setup wizard's loop: a long value typed key by key costs one frame per read
// of the terminal and a frame lays out what the screen shows, however long the value; a long
// value shows where its cursor is.

#include "tui/wizard/connection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cell_rows.hpp"
#include "support/scripted_events.hpp"

namespace harbrix::tui {
namespace connection_wizard_loop_test {
namespace {

using testing::DiscardedScreen;
using testing::frame_row;
using testing::ScriptedEvents;

// A read of the terminal, as the wizard's input takes it.
constexpr std::size_t kReadSize = 4096;
// What a frame of the 80x24 screen may lay out: four clusters for each of its cells. Splitting
// the whole value on every frame took over a hundred thousand for the values below.
constexpr std::size_t kClustersPerFrame = 4 * 80 * 24;

// 22 columns: two wide characters among the narrow ones.
constexpr std::string_view kTypedUnit = "site-\u00e9t\u00e9.example/\u65e5\u672c/";

std::string hundred_kilobytes() {
    std::string text;
    while (text.size() < 100 * 1024) text += kTypedUnit;
    return text;
}

std::size_t reads_of(const std::string& bytes) { return (bytes.size() + kReadSize - 1) / kReadSize; }

void expect_each_frame_within_the_screen(const ScriptedEvents& events) {
    for (std::size_t split : events.split_per_wait()) EXPECT_LE(split, kClustersPerFrame);
}

// Runs the wizard through `events`, which end with Esc: the user leaves it, no answers.
void expect_left(ConnectionWizardState& state, DiscardedScreen& screen, ScriptedEvents& events) {
    auto answer = drive_connection_wizard(state, screen.screen(), events);
    ASSERT_TRUE(answer.ok()) << answer.failure().message;
    EXPECT_FALSE(answer->has_value());
}

TEST(ConnectionWizardLoop, AHundredKilobytesTypedIntoTheAddressCostOneFramePerRead) {
    const std::string typed = hundred_kilobytes();
    ScriptedEvents events;
    events.add_reads(typed, kReadSize);
    events.add_batch({make_key(KeyCode::Home)});
    events.add_batch({make_key(KeyCode::Esc)});
    ConnectionWizardState state;
    DiscardedScreen screen;
    ASSERT_NO_FATAL_FAILURE(expect_left(state, screen, events));
    EXPECT_EQ(state.form.address.text, typed);
    // The opening frame, one after each read, one after Home.
    EXPECT_EQ(screen.screen().frames_presented(), 1 + reads_of(typed) + 1);
    expect_each_frame_within_the_screen(events);
    // The start of the value: 76 columns, three units and ten columns of the fourth.
    std::string start;
    for (int i = 0; i < 3; ++i) start += kTypedUnit;
    EXPECT_EQ(frame_row(screen.screen().shown(), 4), "  > " + start + "site-\u00e9t\u00e9.e");
}

TEST(ConnectionWizardLoop, AHundredKilobytesTypedIntoThePasswordCostOneFramePerRead) {
    const std::string typed = hundred_kilobytes();
    ScriptedEvents events;
    events.add_reads(typed, kReadSize);
    events.add_batch({make_key(KeyCode::Esc)});
    ConnectionWizardState state;
    focus_field_kind(state.form.focus, kPasswordField);
    DiscardedScreen screen;
    ASSERT_NO_FATAL_FAILURE(expect_left(state, screen, events));
    // Far past the password's limit: wiped, and said so.
    EXPECT_TRUE(state.form.password.empty());
    EXPECT_EQ(state.form.password_refused, SecretRefusal::TooLong);
    EXPECT_EQ(screen.screen().frames_presented(), 1 + reads_of(typed));
    expect_each_frame_within_the_screen(events);
    CellBuffer frame(80, 24);
    draw_connection_wizard(state, frame);
    EXPECT_EQ(frame_row(frame, 15), "  > (empty)");
    EXPECT_NE(frame.plain_text().find("The password is larger than 16384 bytes."), std::string::npos);
}

// Bytes that are not UTF-8 in the password, typed or pasted, are never dropped unseen: the
// password is emptied and says why until Ctrl-U starts it afresh, and Enter stays on Step 1.
// In a text field such a byte is marked where it was typed, and the field says why it is refused.
TEST(ConnectionWizardLoop, BytesThatAreNotUtf8RefuseThePassword) {
    const std::string refused =
        "The password typed holds bytes that are not UTF-8 text; set the terminal to UTF-8 and type it again.";
    for (const std::string& typed : {std::string("p\xe4ss"), std::string("\x1b[200~p\xe4ss\x1b[201~")}) {
        SCOPED_TRACE(::testing::PrintToString(typed));
        ScriptedEvents events;
        events.add_reads("old.ex\xff" "ample\tshop\t\t" + typed + "ss\r", kReadSize);
        events.add_batch({make_key(KeyCode::Esc)});
        ConnectionWizardState state;
        DiscardedScreen screen;
        ASSERT_NO_FATAL_FAILURE(expect_left(state, screen, events));
        EXPECT_EQ(state.step, WizardStep::AddressLogin);
        EXPECT_EQ(state.form.address.text, "old.ex\uFFFDample");
        EXPECT_EQ(find_field_error(state.form.errors, kAddressField),
                  std::optional<std::string_view>("The text typed holds bytes that are not UTF-8 text, shown as "
                                                  "\uFFFD; erase them, set the terminal to UTF-8 and type them again."));
        EXPECT_TRUE(state.form.password.empty());
        EXPECT_EQ(state.form.password_refused, SecretRefusal::NotUtf8);
        EXPECT_EQ(find_field_error(state.form.errors, kPasswordField), std::optional<std::string_view>(refused));

        apply_limited_secret_key(state.form.password, state.form.password_refused, make_char_key(U'u', kControl));
        apply_limited_secret_key(state.form.password, state.form.password_refused, make_char_key(U'p'));
        EXPECT_EQ(state.form.password.view(), "p");
    }
}

// Both steps in one batch, as keys typed ahead of the screen arrive: the answers come out as
// they would with a frame between each key.
TEST(ConnectionWizardLoop, KeysTypedAheadGoThroughBothStepsBeforeAFrame) {
    std::string bytes = "sftp://shop@old.example";
    bytes += "\t\t\tpw\r";  // past the username and the sign-in method to the password, then on
    bytes += "\r";          // Step 2's Normal limits
    ScriptedEvents events;
    events.add_reads(bytes, bytes.size());
    ConnectionWizardState state{.limits = build_old_host_limits_step(OldHostLimits{})};
    DiscardedScreen screen;
    auto answer = drive_connection_wizard(state, screen.screen(), events);
    ASSERT_TRUE(answer.ok()) << answer.failure().message;
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->address_text, "sftp://shop@old.example");
    EXPECT_EQ((*answer)->username, "shop");
    EXPECT_EQ((*answer)->password.view(), "pw");
    EXPECT_EQ(screen.screen().frames_presented(), 1u);
    EXPECT_EQ(events.events_left(), 0u);
}

TEST(ConnectionWizardLoop, AFailedReadDropsThePasswordAndSaysWhy) {
    ScriptedEvents events;
    events.add_reads("secret", 3);
    ConnectionWizardState state;
    focus_field_kind(state.form.focus, kPasswordField);
    DiscardedScreen screen;
    auto answer = drive_connection_wizard(state, screen.screen(), events);
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.failure().message, "the terminal could not be read: the terminal closed its input");
    EXPECT_TRUE(state.form.password.empty());

    ScriptedEvents unused;
    DiscardedScreen unwritable(/*writable=*/false);
    ConnectionWizardState drawn;
    auto failed = drive_connection_wizard(drawn, unwritable.screen(), unused);
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.failure().message.starts_with("the setup wizard could not draw: ")) << failed.failure().message;
}

// A value longer than its row: the start while the cursor fits beside it, else the text before
// the cursor with the cursor in the last column; a wide character counts two columns, and a
// field that loses the focus keeps its view.
TEST(ConnectionWizardScreen, ALongValueShowsWhereTheCursorIs) {
    std::string digits;
    for (int i = 0; i < 30; ++i) digits += std::to_string(i % 10) + "abc";
    std::string wide;
    for (int i = 0; i < 50; ++i) wide += "\u65e5";
    struct Case {
        std::string name;
        std::string text;
        std::vector<KeyEvent> keys;
        std::string row;
        std::uint16_t column;
    };
    const std::vector<Case> cases = {
        {"short", "old.example", {}, "  > old.example", 15},
        {"long, at its end", digits, {}, "  > " + digits.substr(digits.size() - 75), 79},
        {"long, at its start", digits, {make_key(KeyCode::Home)}, "  > " + digits.substr(0, 76), 4},
        {"long, moved back from its end", digits, {make_key(KeyCode::Left), make_key(KeyCode::Left)},
         "  > " + digits.substr(digits.size() - 77, 76), 79},
        // 37 wide characters before the cursor take 74 columns; the 38th would pass the last.
        {"wide", wide, {}, "  > " + wide.substr(wide.size() - 37 * 3), 78},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ConnectionWizardState state;
        state.form.address = make_text_field(test.text);
        for (const KeyEvent& key : test.keys) handle_address_login_key(state.form, key);
        CellBuffer frame(80, 24);
        EXPECT_EQ(draw_connection_wizard(state, frame), (CursorSpot{test.column, 4}));
        EXPECT_EQ(frame_row(frame, 4), test.row);

        // On to the username: the address keeps its view.
        focus_field_kind(state.form.focus, kUsernameField);
        CellBuffer next(80, 24);
        EXPECT_EQ(draw_connection_wizard(state, next), (CursorSpot{4, 7}));
        EXPECT_EQ(frame_row(next, 4), test.row);
    }
}

}  // namespace
}  // namespace connection_wizard_loop_test
}  // namespace harbrix::tui
