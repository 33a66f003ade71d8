// The environment chooser: a framed list with the current row marked, labels cleaned of control
// characters, Up/Down stopping at the ends, and a held arrow key costing one frame per read.

#include "tui/wizard/environment.hpp"
#include "support/cell_rows.hpp"
#include "support/scripted_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix::tui {
namespace environment_chooser_test {
namespace {

using testing::DiscardedScreen;
using testing::frame_row;
using testing::ScriptedEvents;

TEST(EnvironmentChooser, FramedListWithTheCurrentRowMarked) {
    CellBuffer frame(30, 5);
    draw_environment_chooser(frame, {"Shop (shop)", "Bad\x1b[31m (x)"}, 1);
    EXPECT_EQ(frame_row(frame, 0), "┌Choose an environment · ↑/↓ ┐");
    EXPECT_EQ(frame_row(frame, 1), "│  Shop (shop)               │");
    EXPECT_EQ(frame_row(frame, 2), "│▸ Bad[31m (x)               │");
    EXPECT_EQ(frame_row(frame, 4), "└────────────────────────────┘");
    EXPECT_TRUE(frame.at(1, 2).style.reverse);
}

TEST(EnvironmentChooser, KeysStopAtTheEnds) {
    std::size_t current = 0;
    EXPECT_EQ(handle_environment_chooser_key(make_key(KeyCode::Up), 3, current), ChooserStep::Stay);
    EXPECT_EQ(current, 0u);
    handle_environment_chooser_key(make_key(KeyCode::Down), 3, current);
    handle_environment_chooser_key(make_key(KeyCode::Down), 3, current);
    handle_environment_chooser_key(make_key(KeyCode::Down), 3, current);
    EXPECT_EQ(current, 2u);
    EXPECT_EQ(handle_environment_chooser_key(make_char_key(U'c'), 3, current), ChooserStep::Stay);
    EXPECT_EQ(handle_environment_chooser_key(make_char_key(U'C', kControl | kShift), 3, current), ChooserStep::Stay);
    EXPECT_EQ(handle_environment_chooser_key(make_char_key(U'c', kControl), 3, current), ChooserStep::Left);
    EXPECT_EQ(handle_environment_chooser_key(make_key(KeyCode::Esc), 3, current), ChooserStep::Left);
    EXPECT_EQ(handle_environment_chooser_key(make_key(KeyCode::Enter), 3, current), ChooserStep::Chosen);
}

// Down held past the end of a long list, as a terminal repeats it: the keys of each read are
// taken before the next frame, and the chooser lands where one frame per key would have.
TEST(EnvironmentChooser, AHeldArrowKeyCostsOneFramePerRead) {
    std::vector<std::string> labels;
    for (int i = 0; i < 120; ++i) labels.push_back("Env " + std::to_string(i) + " (env-\x1b" + std::to_string(i) + ")");
    std::string held;
    for (int i = 0; i < 150; ++i) held += "\x1b[B";
    ScriptedEvents events;
    // Reads of 64 bytes cut some sequences in two.
    events.add_reads(held, 64);
    const std::size_t reads = (held.size() + 63) / 64;
    events.add_reads("\x1b[A\x1b[A\r", 16);
    DiscardedScreen screen;
    auto chosen = drive_environment_chooser(labels, screen.screen(), events);
    ASSERT_TRUE(chosen.ok()) << chosen.failure().message;
    EXPECT_EQ(*chosen, std::optional<std::size_t>(117));
    EXPECT_EQ(screen.screen().frames_presented(), 1 + reads);
    // The last frame, after the held key: the list scrolled to its end, control characters gone.
    EXPECT_EQ(frame_row(screen.screen().shown(), 22), "│▸ Env 119 (env-119)" + std::string(78 - 19, ' ') + "│");

    ScriptedEvents leaving;
    leaving.add_batch({make_key(KeyCode::Down), make_key(KeyCode::Esc), make_key(KeyCode::Enter)});
    DiscardedScreen again;
    auto left = drive_environment_chooser(labels, again.screen(), leaving);
    ASSERT_TRUE(left.ok());
    EXPECT_FALSE(left->has_value());
    EXPECT_EQ(leaving.events_left(), 1u);
}

TEST(EnvironmentChooser, FailuresNameTheChooser) {
    ScriptedEvents none;
    DiscardedScreen screen;
    auto unread = drive_environment_chooser({"a (a)"}, screen.screen(), none);
    ASSERT_FALSE(unread.ok());
    EXPECT_EQ(unread.failure().message,
              "the environment chooser could not read the terminal: the terminal closed its input");
    DiscardedScreen unwritable(/*writable=*/false);
    auto undrawn = drive_environment_chooser({"a (a)"}, unwritable.screen(), none);
    ASSERT_FALSE(undrawn.ok());
    EXPECT_TRUE(undrawn.failure().message.starts_with("the environment chooser could not draw: "))
        << undrawn.failure().message;
}

}  // namespace
}  // namespace environment_chooser_test
}  // namespace harbrix::tui
