// The connection repair screen: paragraphs wrapped at spaces with leading spaces kept, the
// scroll offset held inside the text, the key line on the last row, and held keys costing one
// frame per read, each frame of one width laying out only what it shows.

#include "tui/wizard/repair.hpp"

#include "tui/wizard/public_key.hpp"
#include "support/cell_rows.hpp"
#include "support/scripted_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix::tui {
namespace connection_repair_test {
namespace {

using testing::DiscardedScreen;
using testing::frame_row;
using testing::ScriptedEvents;

TEST(ConnectionRepairScreen, WrapsAtSpaces) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(wrap_paragraphs("Check the server address, then edit it.", 16),
              (Lines{"Check the server", "address, then", "edit it."}));
    EXPECT_EQ(wrap_paragraphs("  indented text\n\nnext", 20), (Lines{"  indented text", "", "next"}));
    EXPECT_EQ(wrap_paragraphs("abcdefghij", 4), (Lines{"abcd", "efgh", "ij"}));
}

TEST(ConnectionRepairScreen, OffsetStaysInsideTheText) {
    const std::string text = "one\ntwo\nthree\nfour\nfive";
    std::size_t offset = 10;
    CellBuffer frame(20, 3);
    draw_connection_repair(frame, text, kRepairForEditKeys, offset);
    EXPECT_EQ(offset, 3u);  // five lines, two visible
    EXPECT_EQ(frame_row(frame, 0), "four");
    EXPECT_EQ(frame_row(frame, 1), "five");
    EXPECT_EQ(frame_row(frame, 2), "↑/↓ read · Enter edi");

    // A short text cannot scroll at all.
    offset = 1;
    CellBuffer tall(40, 10);
    draw_connection_repair(tall, "short", kGentleRetryKeys, offset);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(frame_row(tall, 0), "short");
    EXPECT_EQ(frame_row(tall, 9), "↑/↓ read · Enter switch to Gentle and re");
}

// A long text read with Down held: the text is wrapped for the first frame only, so the later
// frames of the same width lay out the rows they show (wrapping it anew took some 20,000
// clusters a frame).
TEST(ConnectionRepairScreen, HeldKeysCostOneFramePerReadAndTheTextIsWrappedOnce) {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += "\u00dcberpr\u00fcfe die Zugangsdaten f\u00fcr den \u00e4lteren Server, Schritt " + std::to_string(i) + "\n";
    }
    std::string held;
    for (int i = 0; i < 40; ++i) held += "\x1b[B";
    ScriptedEvents events;
    events.add_reads(held, 30);
    events.add_batch({make_key(KeyCode::Enter)});
    DiscardedScreen screen;
    auto answer = drive_connection_repair(screen.screen(), events, text, kRepairForEditKeys);
    ASSERT_TRUE(answer.ok()) << answer.failure().message;
    EXPECT_TRUE(*answer);
    EXPECT_EQ(screen.screen().frames_presented(), 1 + held.size() / 30);
    EXPECT_EQ(frame_row(screen.screen().shown(), 0),
              "\u00dcberpr\u00fcfe die Zugangsdaten f\u00fcr den \u00e4lteren Server, Schritt 40");
    const std::vector<std::size_t> split = events.split_per_wait();
    ASSERT_EQ(split.size(), screen.screen().frames_presented());
    for (std::size_t frame = 1; frame < split.size(); ++frame) EXPECT_LE(split[frame], 4u * 80 * 24);
}

// The keys of one batch move from where the text stands on screen, as they would with a frame
// after each: Down stops at the last offset, so the Up after it moves back one.
TEST(ConnectionRepairScreen, KeysOfOneBatchStopAtTheEndOfTheText) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "line " + std::to_string(i) + "\n";
    text.pop_back();
    ScriptedEvents events;
    events.add_batch({make_key(KeyCode::Down), make_key(KeyCode::Down), make_key(KeyCode::Down),
                      make_key(KeyCode::Down), make_key(KeyCode::Down), make_key(KeyCode::Up)});
    events.add_batch({make_key(KeyCode::Esc)});
    DiscardedScreen screen;
    auto answer = drive_connection_repair(screen.screen(), events, text, kGentleRetryKeys);
    ASSERT_TRUE(answer.ok()) << answer.failure().message;
    EXPECT_FALSE(*answer);
    EXPECT_EQ(frame_row(screen.screen().shown(), 0), "line 1");
    EXPECT_EQ(frame_row(screen.screen().shown(), 23), kGentleRetryKeys);
}

TEST(PublicKeyInstructions, KeyBetweenTheTitleAndTheSteps) {
    CellBuffer frame(60, 20);
    std::size_t offset = 0;
    draw_public_key_instructions(frame, "ssh-ed25519 AAAAC3Nz shop@hosting", offset);
    EXPECT_EQ(frame_row(frame, 0), "Add this PUBLIC key to your old host");
    EXPECT_TRUE(frame.at(0, 0).style.bold);
    EXPECT_EQ(frame_row(frame, 2), "ssh-ed25519 AAAAC3Nz shop@hosting");
    EXPECT_FALSE(frame.continues(2));
    EXPECT_EQ(frame_row(frame, 4), "Open the old host's SSH-key settings and import/authorize it");
}

// However narrow the terminal, the key is cut into rows that run on into each other (never at
// its spaces), and the text scrolls as far as its last line and no further.
TEST(PublicKeyInstructions, TheKeyIsOneLineAndTheWholeTextScrolls) {
    const std::string key = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIKq0dNc9ZyqQ3y0xq7fL1ZbYzK8v2QmVv9eXJ3kF shop@hosting";
    for (auto [columns, rows] : std::vector<std::pair<std::uint16_t, std::uint16_t>>{{80, 24}, {60, 12}, {40, 10}}) {
        SCOPED_TRACE(columns);
        CellBuffer frame(columns, rows);
        std::size_t offset = 0;
        const std::size_t largest = draw_public_key_instructions(frame, key, offset);
        std::string joined;
        std::uint16_t row = 2;
        for (; frame.continues(row); ++row) joined += frame_row(frame, row);
        joined += frame_row(frame, row);
        EXPECT_EQ(joined, key);
        EXPECT_EQ(row - 2, (key.size() - 1) / columns);

        offset = largest + 5;
        frame.clear();
        EXPECT_EQ(draw_public_key_instructions(frame, key, offset), largest);
        EXPECT_EQ(offset, largest);
        // Scrolled to the end, the text's last line is shown.
        EXPECT_NE(frame.plain_text().find(wrap_paragraphs(public_key_instructions(key), columns).back()),
                  std::string::npos);
        EXPECT_NE(frame.plain_text().find("Press Enter after"), std::string::npos);
    }
}

}  // namespace
}  // namespace connection_repair_test
}  // namespace harbrix::tui
