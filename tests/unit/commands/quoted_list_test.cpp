// The quoted word lists that keep what the API holds apart from what a terminal would show.

#include "commands/common/quoted_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrix {
namespace quoted_list_test {
namespace {

TEST(QuotedList, EscapesWhatATerminalWouldHide) {
    struct Case {
        std::vector<std::string> values;
        std::string shown;
    };
    const Case cases[] = {
        {{}, "[]"},
        {{"database-data"}, R"(["database-data"])"},
        {{"database-data", "redis-data"}, R"(["database-data", "redis-data"])"},
        {{"say \"hi\"", "back\\slash"}, R"(["say \"hi\"", "back\\slash"])"},
        {{"a\tb\nc\rd", std::string("nul\0end", 7)}, R"(["a\tb\nc\rd", "nul\0end"])"},
        // A combining acute accent would sit on the quote before it; a bell or an escape
        // character would act on the terminal.
        {{"\u0301x", "bell\x07", "\x1b[31m"}, R"(["\u{301}x", "bell\u{7}", "\u{1b}[31m"])"},
        // Letters of any script and the plain space stay as they are; other spaces do not.
        {{"caf\u00e9 \u65e5\u672c", "no\u00a0break", "zero\u200bwidth"},
         "[\"caf\u00e9 \u65e5\u672c\", \"no\\u{a0}break\", \"zero\\u{200b}width\"]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(render_quoted_list(c.values), c.shown);
    }
}

}  // namespace
}  // namespace quoted_list_test
}  // namespace harbrix
