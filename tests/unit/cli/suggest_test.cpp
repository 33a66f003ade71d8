// The word a mistyped subcommand, option or value most likely meant.

#include "cli/suggest.hpp"

#include <gtest/gtest.h>

namespace harbrix::cli {
namespace suggest_test {
namespace {

TEST(Suggest, EditDistanceCountsEachEditOnce) {
    struct Case {
        const char* from;
        const char* to;
        std::size_t distance;
    };
    for (const Case& c : std::vector<Case>{
             {"", "", 0},
             {"", "abc", 3},
             {"domain", "domain", 0},
             {"domains", "domain", 1},             // a deletion
             {"backup", "backups", 1},             // an insertion
             {"wordpres", "wordpress", 1},
             {"enviroments", "environments", 1},
             {"compnay", "company", 1},            // two neighbours swapped
             {"kitten", "sitting", 3},
             {"ca", "abc", 3},                     // a swap is not followed by a further edit
         }) {
        EXPECT_EQ(edit_distance(c.from, c.to), c.distance) << c.from << " -> " << c.to;
        EXPECT_EQ(edit_distance(c.to, c.from), c.distance) << c.to << " -> " << c.from;
    }
}

TEST(Suggest, OffersOnlyAWordCloseForItsLength) {
    const std::vector<std::string> commands = {"environments", "environment", "domain",
                                               "backups", "backup-destination", "dns"};
    struct Case {
        const char* typed;
        std::optional<std::string> suggestion;
    };
    for (const Case& c : std::vector<Case>{
             {"enviroments", "environments"},
             {"domains", "domain"},
             {"backup", "backups"},
             {"dsn", "dns"},             // one edit is always allowed
             {"enviro", std::nullopt},   // five edits from the nearest: too far for six letters
             {"xyz", std::nullopt},
             {"", std::nullopt},
             {"domain", std::nullopt},   // a word that is known needs no suggestion
         }) {
        EXPECT_EQ(closest_word(c.typed, commands), c.suggestion) << c.typed;
    }
    // Two edits are allowed from six letters on, one below.
    EXPECT_EQ(closest_word("abcxyz", {"abcdef", "abcxzz"}), "abcxzz");
    EXPECT_EQ(closest_word("abcxy", {"abcde"}), std::nullopt);
    EXPECT_EQ(closest_word("abcdxy", {"abcdef"}), "abcdef");
    // Equally close words: the first listed wins.
    EXPECT_EQ(closest_word("cat", {"bat", "hat"}), "bat");
    EXPECT_EQ(closest_word("cat", {"hat", "bat"}), "hat");
    // A very long word costs no more than its length difference to skip.
    EXPECT_EQ(closest_word(std::string(1 << 20, 'x'), commands), std::nullopt);
}

}  // namespace
}  // namespace suggest_test
}  // namespace harbrix::cli
