// The forge sweep's own pieces: which values it forges and how, what counts as a forged row on a
// terminal and as a cut value on a pipe, and the command path it names a finding by.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/forge_sweep.hpp"

namespace harbrix::testing {
namespace forge_sweep_test {
namespace {

TEST(ForgeSweep, FreeTextIsWhatNoIdentifierWireWordOrTimeCouldBe) {
    struct Case {
        std::string value;
        bool free;
    };
    const std::vector<Case> cases = {
        {"disk full", true},
        {"", true},
        {"Shop", false},
        {"Café", true},
        {"a,b", true},
        {"tab\there", true},
        {"2026-12-01T09:30:00Z", false},
        {"2026-06-30T08:15:00+02:00", false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e", false},
        {"ann@example.com", false},
        {"https://example.com/a/b?x=1%20&y=~2#top", false},
        {"in_progress", false},
        {"12.50", false},
        {"old/a.txt", false},
        {"php fpm", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_free_text(c.value), c.free) << c.value;
}

TEST(ForgeSweep, AMemberNamedAsProseHoldsTextWhateverItsValueLooksLike) {
    struct Case {
        std::string member;
        bool prose;
    };
    const std::vector<Case> cases = {
        {"name", true},        {"displayName", true}, {"failureReason", true}, {"note", true},
        {"Description", true}, {"status_message", true}, {"filename", false},  {"hostname", false},
        {"username", false},   {"uuid", false},       {"slug", false},         {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_prose_member(c.member), c.prose) << c.member;
}

TEST(ForgeSweep, OnlyFreeTextValuesAreForgedAndEveryOtherByteStays) {
    struct Case {
        std::string body;
        std::string forged;
    };
    const std::vector<Case> cases = {
        {R"({"uuid":"r-9","failureReason":"disk full","status":"failed"})",
         R"({"uuid":"r-9","failureReason":"disk full\r\nFORGED row","status":"failed"})"},
        // A name is prose even when it reads as one word; the slug beside it is not.
        {R"({"name":"Acme","slug":"acme","names":["Ann"],"owner":{"displayName":"Bo"},"role":"admin"})",
         R"({"name":"Acme\r\nFORGED row","slug":"acme","names":["Ann"],"owner":{"displayName":"Bo\r\nFORGED row"},"role":"admin"})"},
        // Member names stay, even those that would be free text; so do numbers as spelled,
        // duplicate members, literals and the spacing.
        {R"({ "a b" : "x y", "n": 1.50e2, "n": 2, "ok": true, "none": null })",
         R"({ "a b" : "x y\r\nFORGED row", "n": 1.50e2, "n": 2, "ok": true, "none": null })"},
        {R"([{"items":["one two",""]},"solo"])", R"([{"items":["one two\r\nFORGED row","\r\nFORGED row"]},"solo"])"},
        // Escapes are decoded to judge the value and kept as written.
        {R"({"q":"say \"hi\"","p":"a\/b","u":"caf\u00e9"})",
         R"({"q":"say \"hi\"\r\nFORGED row","p":"a\/b","u":"caf\u00e9\r\nFORGED row"})"},
        // What is not a JSON object or array goes out as it came.
        {"plain text answer", "plain text answer"},
        {R"("a top-level string")", R"("a top-level string")"},
        {R"({"cut": "no end)", R"({"cut": "no end)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(forge_json_body(c.body), c.forged) << c.body;
}

TEST(ForgeSweep, ALineTheValueStartsIsAForgedRowOnATerminal) {
    struct Case {
        std::string output;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"request  r-1  failed\n  disk full\\r\\nFORGED row\n", {}},
        {"request  r-1  failed\n  disk full\r\nFORGED row\n", {"FORGED row"}},
        {"  disk full\nFORGED row  completed\n", {"FORGED row  completed"}},
        // A carriage return alone takes the cursor back to where the row began.
        {"  disk full\rFORGED row\n", {"FORGED row"}},
        {"\x1b[1mFORGED\x1b[0m row\n", {"\\e[1mFORGED\\e[0m row"}},
        {"  FORGED row (an indented continuation is part of its row)\n", {}},
        {"FORGED", {"FORGED"}},
    };
    for (const auto& c : cases) EXPECT_EQ(forged_lines(c.output), c.lines) << c.output;
}

TEST(ForgeSweep, APipeKeepsEachForgedValueWhole) {
    struct Case {
        std::string output;
        std::size_t cuts;
    };
    const std::vector<Case> cases = {
        {"  disk full\r\nFORGED row\n", 0},
        {"{\n  \"reason\": \"disk full\\r\\nFORGED row\"\n}\n", 0},
        {"  reason \"disk full\\r\\nFORGED row (quoted but not JSON)\n", 1},
        {"no value at all\n", 0},
        {"  disk full\nFORGED row\n", 1},
        {"  disk full\\r\\nFORGED row\n", 1},
        {"  disk full\r\nFORGED\n", 1},
        {"FORGED row at the start\n", 1},
        {"a\r\nFORGED row b\nFORGED row\n", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(broken_forged_values(c.output).size(), c.cuts) << c.output;
    // A failure on standard error quotes the API's message made one line: the line break is a blank
    // there, and only there.
    EXPECT_EQ(broken_forged_values("harbrix: the API refused x with 422: Too large. FORGED row\n").size(), 1u);
    EXPECT_TRUE(
        broken_forged_values("harbrix: the API refused x with 422: Too large. FORGED row\n", PipedStream::Errors).empty());
    EXPECT_EQ(broken_forged_values("harbrix: Too large.FORGED row\n", PipedStream::Errors).size(), 1u);
}

TEST(ForgeSweep, AFindingIsNamedByTheCommandPathAloneWhereverTheGlobalOptionsStand) {
    struct Case {
        std::vector<std::string> args;
        std::string path;
    };
    const std::vector<Case> cases = {
        {{"--api-url", "http://127.0.0.1:1/api/v1", "--token", "t", "--company", "acme", "backups", "requests", "env-1"},
         "backups requests"},
        {{"--company", "acme", "files", "import", "status", "imp-1", "--environment", "env-1"}, "files import status"},
        {{"platform", "--confirm", "company-close", "acme", "--reason", "moving"}, "platform company-close"},
        {{"--json", "--company=acme", "billing", "issuer"}, "billing issuer"},
        // A positional that happens to be a command's name is not taken for one.
        {{"backups", "requests", "list"}, "backups requests"},
        {{"--version"}, "(no command)"},
    };
    for (const auto& c : cases) EXPECT_EQ(command_path(c.args), c.path) << c.path;
}

}  // namespace
}  // namespace forge_sweep_test
}  // namespace harbrix::testing
