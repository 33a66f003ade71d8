// The watch screen's state without a terminal: the read schedule, what a read and a key do to
// the state, and the lines a pass draws.

#include "commands/watch/screen_state.hpp"

#include <gtest/gtest.h>

#include "tui/cells.hpp"

namespace harbrix {
namespace watch_screen_test {
namespace {

using namespace std::chrono_literals;
using tui::KeyCode;

// The clock is fixed so ages come out the same on each run: a row observed at 08:31:18 is 42
// seconds old against this value.
const OffsetDateTime kNow = *parse_rfc3339_timestamp("2026-04-12T08:32:00Z");

// Desired is derived as generation + 1, so row("Shop", 7, 6) reports 7, has applied 6 and wants 8.
// That keeps the three numbers distinct in the drawn text. Leaving out observed makes a row that
// has no observation time.
WatchRow row(std::string name, std::int64_t generation, std::int64_t applied,
             std::optional<std::string> observed = std::nullopt) {
    return WatchRow{.uuid = "u-" + name, .name = name, .status = "ready", .message = "fine",
                    .observedAt = std::move(observed), .generation = generation,
                    .appliedGeneration = applied, .desiredGeneration = generation + 1};
}

// Joins the spans and drops their styles, so a test that compares this text says nothing about
// colour. A blank screen line shows up as a lone newline.
std::string screen_text(const WatchScreenState& state) {
    std::string text;
    for (const auto& line : render_watch_screen(state, "acme", kNow)) {
        for (const auto& span : line.spans) text += span.text;
        text += "\n";
    }
    return text;
}

// The request id is set so that the error draws a second line under its message.
CommandFailure failure_with_request() {
    CommandFailure failure = make_refused_failure("the API refused the environments with 503");
    failure.request_id = "req-3";
    return failure;
}

TEST(WatchSchedule, FiveSecondsDoubledPerFailureUpToAMinute) {
    // The interval is 5 s times 2 for each failure, capped: 4 failures would give 80 s and yield
    // 60. The large counts matter because shifting or multiplying by the raw count would overflow
    // long before UINT32_MAX.
    const std::pair<std::uint32_t, std::int64_t> table[] = {{0, 5}, {1, 10}, {2, 20}, {3, 40}, {4, 60},
                                                            {8, 60}, {9, 60}, {UINT32_MAX, 60}};
    for (auto [failures, seconds] : table) EXPECT_EQ(watch_read_interval(failures).count(), seconds) << failures;
}

TEST(WatchRead, FailuresKeepTheRowsCountAndBackOffUntilASuccessClearsThem) {
    WatchScreenState state;
    // Time is passed in, not read from the clock, so next_read can be compared exactly.
    const auto t0 = std::chrono::steady_clock::time_point{} + 100s;
    apply_watch_read(state, std::vector<WatchRow>{row("a", 1, 1), row("b", 2, 2)}, t0);
    EXPECT_EQ(state.next_read, t0 + 5s);

    // A failed read must leave the earlier rows on screen. The first failure doubles the wait from
    // 5 s to 10 s, counted from the time of that read.
    apply_watch_read(state, failure_with_request(), t0);
    EXPECT_EQ(state.rows.size(), 2u);
    EXPECT_EQ(state.failures, 1u);
    EXPECT_EQ(state.next_read, t0 + 10s);
    std::string text = screen_text(state);
    EXPECT_NE(text.find("! the API refused the environments with 503\n  Request req-3\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("reads failed"), std::string::npos) << "one failure shows only the error line";

    // These bring the count to three, so the wait is 5 * 2 * 2 * 2 = 40 s, and the retry line must
    // quote the same number.
    apply_watch_read(state, failure_with_request(), t0);
    apply_watch_read(state, failure_with_request(), t0);
    EXPECT_EQ(state.next_read, t0 + 40s);
    EXPECT_NE(screen_text(state).find("  3 reads failed; retrying every 40s\n"), std::string::npos);

    // One success resets the count and the error together. No row here holds an exclamation mark,
    // so finding none in the text means the error line is gone.
    apply_watch_read(state, std::vector<WatchRow>{row("a", 1, 1)}, t0);
    EXPECT_EQ(state.failures, 0u);
    EXPECT_FALSE(state.error);
    EXPECT_EQ(screen_text(state).find("!"), std::string::npos);

    // Wrapping to 0 would look like success and drop the wait back to 5 s.
    state.failures = UINT32_MAX;
    apply_watch_read(state, failure_with_request(), t0);
    EXPECT_EQ(state.failures, UINT32_MAX) << "the count stops instead of wrapping";
}

TEST(WatchRead, FewerRowsMoveTheSelectionToTheLastAndNoneTurnTheDetailOff) {
    WatchScreenState state;
    apply_watch_read(state, std::vector<WatchRow>{row("a", 1, 1), row("b", 1, 1), row("c", 1, 1)}, {});
    // Index 2 is the last of three rows. After the next read only 0 and 1 exist, so the selection
    // has to move to 1 or it would point past the end.
    state.selected = 2;
    state.detail = true;
    apply_watch_read(state, std::vector<WatchRow>{row("a", 1, 1), row("b", 1, 1)}, {});
    EXPECT_EQ(state.selected, 1u);
    EXPECT_TRUE(state.detail);
    // With no rows, "last index" has no value, so the selection falls back to 0 and the detail
    // closes because there is nothing for it to show.
    apply_watch_read(state, std::vector<WatchRow>{}, {});
    EXPECT_EQ(state.selected, 0u);
    EXPECT_FALSE(state.detail);
}

TEST(WatchKeys, EachKeyAsTyped) {
    struct Case {
        tui::KeyEvent key;
        WatchAction action;
    };
    // Some terminals report a key's release as well as its press; acting on both would run one
    // keystroke twice. A repeat, by contrast, counts as a press.
    auto release = tui::make_char_key(U'q');
    release.kind = tui::KeyKind::Release;
    auto repeat = tui::make_char_key(U'r');
    repeat.kind = tui::KeyKind::Repeat;
    // Letters are matched by case, and Control changes the meaning of c only: plain c copies while
    // Control-c quits.
    const Case table[] = {
        {tui::make_char_key(U'q'), WatchAction::Quit},
        {tui::make_key(KeyCode::Esc), WatchAction::Quit},
        {tui::make_char_key(U'c', tui::kControl), WatchAction::Quit},
        {tui::make_char_key(U'q', tui::kControl), WatchAction::Quit},  // Control-q reads as q
        {tui::make_char_key(U'r'), WatchAction::Refresh},
        {tui::make_char_key(U'r', tui::kControl), WatchAction::Refresh},
        {repeat, WatchAction::Refresh},
        {tui::make_char_key(U'c'), WatchAction::Copy},
        {tui::make_char_key(U'Q'), WatchAction::None},
        {tui::make_char_key(U'R'), WatchAction::None},
        {tui::make_char_key(U'C'), WatchAction::None},
        {tui::make_char_key(U'x'), WatchAction::None},
        {release, WatchAction::None},
    };
    // Each case gets a fresh state, so one key cannot affect the next, and one row, so that c has
    // something to copy.
    for (const Case& c : table) {
        WatchScreenState state;
        state.rows = {row("a", 1, 1)};
        EXPECT_EQ(handle_watch_key(state, c.key), c.action) << static_cast<int>(c.key.ch);
    }
    WatchScreenState empty;
    EXPECT_EQ(handle_watch_key(empty, tui::make_char_key(U'c')), WatchAction::None) << "nothing to copy";
}

TEST(WatchKeys, SelectionStopsAtBothEndsAndEnterTogglesTheDetail) {
    WatchScreenState state;
    state.rows = {row("a", 1, 1), row("b", 1, 1)};
    // Up on the first row stays there and does not jump to the last; the second Down below checks
    // the same at the other end.
    handle_watch_key(state, tui::make_key(KeyCode::Up));
    EXPECT_EQ(state.selected, 0u);
    handle_watch_key(state, tui::make_key(KeyCode::Down));
    handle_watch_key(state, tui::make_key(KeyCode::Down));
    EXPECT_EQ(state.selected, 1u);
    handle_watch_key(state, tui::make_key(KeyCode::Enter));
    EXPECT_TRUE(state.detail);
    handle_watch_key(state, tui::make_key(KeyCode::Enter));
    EXPECT_FALSE(state.detail);
}

TEST(WatchLines, TitleRowsDetailAndColours) {
    WatchScreenState state;
    EXPECT_EQ(screen_text(state),
              "harbrix watch  acme  0 environments  read-only\n\n"
              "  NAME                     STATUS        GEN/APPL CHANGE  OBSERVED AT (AGE)                  MESSAGE\n"
              "  No environments to watch in this company.\n\n"
              "q quit  r refresh  ↑/↓ select  enter detail  c copy\n");

    state.rows = {row("Shop", 7, 6, "2026-04-12T08:31:18Z")};
    state.rows[0].status = "degraded";
    state.detail = true;
    EXPECT_EQ(screen_text(state),
              "harbrix watch  acme  1 environment  read-only\n\n"
              "  NAME                     STATUS        GEN/APPL CHANGE  OBSERVED AT (AGE)                  MESSAGE\n"
              "> Shop                     degraded        7/6    queued  2026-04-12T08:31:18Z (42s ago)     fine\n\n"
              "  Shop (u-Shop)\n"
              "    status              degraded\n"
              "    desired generation  8\n"
              "    reported generation 7\n"
              "    applied generation  6\n"
              "    observed at         2026-04-12T08:31:18Z (42s ago)\n"
              "    message             fine\n\n"
              "q quit  r refresh  ↑/↓ select  enter detail  c copy\n");

    // Index 3 is the first row, after the title, a blank line and the heading. The span count is
    // asserted first because a shorter line would make the indexing below read out of bounds.
    auto line = render_watch_screen(state, "acme", kNow)[3];
    ASSERT_EQ(line.spans.size(), 3u);
    EXPECT_TRUE(line.spans[0].style.reverse);
    EXPECT_EQ(line.spans[1].style.color, tui::Color::Red);
    // Matching is exact, so "Ready" with a capital gets yellow, not the green of "ready".
    const std::pair<std::string, tui::Color> colours[] = {
        {"ready", tui::Color::Green}, {"healthy", tui::Color::Green}, {"error", tui::Color::Red},
        {"reconciling", tui::Color::Yellow}, {"Ready", tui::Color::Yellow}};
    for (const auto& [status, colour] : colours) {
        state.rows[0].status = status;
        EXPECT_EQ(render_watch_screen(state, "acme", kNow)[3].spans[1].style.color, colour) << status;
    }
}

// A name is padded by the columns the screen draws it in, so each row's status starts where the
// heading's does, whatever the name holds.
TEST(WatchLines, TheStatusColumnStartsInOnePlaceWhateverTheNameHolds) {
    // Bytes, code points and columns differ here: the second name is 6 bytes and 2 code points but
    // 4 columns wide, and the accent in the third adds no column. Padding by either of the first
    // two counts would shift the status.
    const std::string names[] = {"Shop", "\u65e5\u672c", "Cafe\u0301", "\U0001F1E9\U0001F1EA",
                                 "\U0001F468\u200D\U0001F469\u200D\U0001F467", "ab\u202Ecd\u2069",
                                 "tab\tand\x1b[1mesc"};
    for (const std::string& name : names) {
        SCOPED_TRACE(::testing::PrintToString(name));
        WatchScreenState state;
        state.rows = {row(name, 7, 7)};
        const auto lines = render_watch_screen(state, "acme", kNow);
        tui::CellBuffer cells(120, 1);
        // Column 27 is where STATUS starts in the heading: 2 columns for the selection marker and
        // 25 for the padded name.
        EXPECT_EQ(cells.put_text(0, 0, lines[3].spans[0].text, tui::Style{}), 27);
    }
}

TEST(WatchCopy, SummaryAndClipboardSequence) {
    WatchRow without = row("Blog", 7, 7);
    EXPECT_EQ(watch_copy_summary(without), "Blog: ready generation 7/7 applied, desired 8, observed never: fine");
    WatchRow with = row("Blog", 7, 6, "2026-04-12T08:31:18Z");
    EXPECT_EQ(watch_copy_summary(with),
              "Blog: ready generation 7/6 applied, desired 8, observed 2026-04-12T08:31:18Z: fine");
    // The API's text loses its control characters; line breaks and tabs become spaces, so the
    // summary stays one line and its words stay apart.
    WatchRow hostile = row("Bl\x1b]0;x\x07og", 7, 7);
    // The literal is split because a hex escape takes in every hex digit that follows, and the d
    // of "dy" is one.
    hostile.status = "rea\xc2\x9b""dy";
    // The carriage return and line feed together give one space, not two, and the control bytes at
    // the end leave no trailing space.
    hostile.message = "a\x1b[201~\r\nb\tc\xc2\x85\x7f\x9b";
    EXPECT_EQ(watch_copy_summary(hostile),
              "Bl]0;xog: ready generation 7/7 applied, desired 8, observed never: a[201~ b c");
    // The text travels as base64 inside the OSC 52 clipboard sequence. Three bytes fill four
    // characters exactly; two bytes need one "=" of padding, which the next case covers.
    EXPECT_EQ(watch_clipboard_sequence("hi!"), "\x1b]52;c;aGkh\x1b\\");
    EXPECT_EQ(watch_clipboard_sequence("hi"), "\x1b]52;c;aGk=\x1b\\");
}

}  // namespace
}  // namespace watch_screen_test
}  // namespace harbrix
