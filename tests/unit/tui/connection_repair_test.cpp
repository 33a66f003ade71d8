// The connection repair screen: paragraphs wrapped at spaces with leading spaces kept, the
// scroll offset held inside the text, and the key line on the last row.

#include "tui/wizard/repair.hpp"

#include "tui/wizard/public_key.hpp"
#include "support/cell_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix::tui {
namespace connection_repair_test {
namespace {

using testing::frame_row;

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

TEST(PublicKeyInstructions, KeyBetweenTheTitleAndTheSteps) {
    CellBuffer frame(60, 20);
    draw_public_key_instructions(frame, "ssh-ed25519 AAAAC3Nz shop@hosting");
    EXPECT_EQ(frame_row(frame, 0), "Add this PUBLIC key to your old host");
    EXPECT_TRUE(frame.at(0, 0).style.bold);
    EXPECT_EQ(frame_row(frame, 2), "ssh-ed25519 AAAAC3Nz shop@hosting");
    EXPECT_EQ(frame_row(frame, 4), "Open the old host's SSH-key settings and import/authorize it");
}

}  // namespace
}  // namespace connection_repair_test
}  // namespace harbrix::tui
