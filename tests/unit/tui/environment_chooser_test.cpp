// The environment chooser: a framed list with the current row marked, labels cleaned of control
// characters, and Up/Down stopping at the ends.

#include "tui/wizard/environment.hpp"
#include "support/cell_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix::tui {
namespace environment_chooser_test {
namespace {

using testing::frame_row;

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

}  // namespace
}  // namespace environment_chooser_test
}  // namespace harbrix::tui
