// A line break or carriage return inside a value the API gave stays inside its row on a
// terminal, shown as an escape, across the list commands of several groups; a pipe and the JSON
// answer still get the value byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace values_in_rows_test {
namespace {

struct ListCase {
    std::string name;
    std::vector<std::string> words;
    std::string path;
    std::string answer;
    std::string shown;  // what the terminal shows
};

std::vector<std::string> command_line(const FakeApi& api, const std::vector<std::string>& words) {
    std::vector<std::string> line = args(api, {});
    line.insert(line.end(), words.begin(), words.end());
    return line;
}

const std::string kOnePage = R"("meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1})";

// An environment of the company's list; the slug and name are JSON string contents.
std::string environment_item(const std::string& uuid, const std::string& slug, const std::string& name) {
    return R"({"budget":{"cpuLimitMillicores":1000,"cpuRequestMillicores":500,"memoryLimitMib":1024,)"
           R"("memoryRequestMib":512,"storageLimitMib":10240},"cluster":{"baseDomain":"c1.example.test",)"
           R"("name":"c1","uuid":"cl-1"},"createdAt":"2026-01-02T03:04:05Z","desiredGeneration":3,"mode":"live",)"
           R"("name":")" + name + R"(","slug":")" + slug + R"(","uuid":")" + uuid + R"("})";
}

const std::vector<ListCase> kCases = {
    {"access grants",
     {"access", "grants", "env-1"},
     kAccess + "/grants",
     R"({"items":[{"accessUserUuid":"u-1","createdAt":null,"keyCount":1,"status":"active",)"
     R"("userEmail":"ann@example.com\n  g-9  eve@example.com -> root  active\r","userName":"Ann",)"
     R"("userUuid":"p-1","username":"deploy","uuid":"g-1"}],)" + kOnePage + "}",
     "Login grants (1):\n"
     "  g-1  ann@example.com\\n  g-9  eve@example.com -> root  active\\r -> deploy  active\n"},
    {"environments, whose slugs are padded to one width",
     {"environments"},
     "/api/v1/c/acme/hosting/environments",
     R"({"items":[)" + environment_item("u-1", "shop", R"(Shop\r\n  u-9  evil  Evil)") + "]," + kOnePage + "}",
     "  u-1  shop  Shop\\r\\n  u-9  evil  Evil  c1\n"},
    {"alert rules",
     {"alerts", "rules"},
     "/api/v1/c/acme/hosting/alerts/rules",
     R"({"defaultThresholds":[10,5],"eligibleRecipients":[],"maxRecipientsPerRule":5,"maxRules":3,"rules":[)"
     R"({"action":"email","condition":"disk_free_percentage","createdAt":"c2","enabled":false,)"
     R"("name":"Any\n  r-9  Forged  enabled","recipients":[],"thresholdPercent":5,"updatedAt":"u2","uuid":"r-2"}]})",
     "  r-2  Any\\n  r-9  Forged  enabled  disabled\n"
     "    When free disk space on every environment falls to or below 5%, email nobody (no member is selected).\n"
     "1 of at most 3 rules; each rule may email up to 5 members.\n"},
    {"company list",
     {"company", "list"},
     "/api/v1/me/companies",
     R"([{"name":"Beta\r\n  acme  Acme","permissions":[],"slug":"beta"}])",
     "Companies:\n  beta  Beta\\r\\n  acme  Acme\n"},
};

TEST(ValuesInRows, ALineBreakInAValueStaysInItsRowOnATerminal) {
    for (const auto& c : kCases) {
        FakeApi api;
        api.expect("GET", c.path).respond_json(200, c.answer);
        auto shown = run_on_terminal(command_line(api, c.words), 200);
        EXPECT_EQ(shown.status, 0) << c.name << "\n" << shown.out;
        EXPECT_EQ(shown.out, c.shown) << c.name;
        api.verify();
    }
}

TEST(ValuesInRows, APipeAndTheJsonAnswerGetTheValueAsTheApiGaveIt) {
    const auto& c = kCases.back();
    FakeApi api;
    api.expect("GET", c.path).times(2).respond_json(200, c.answer);
    auto piped = run_harbrix(command_line(api, c.words));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, "Companies:\n  beta  Beta\r\n  acme  Acme\n");
    std::vector<std::string> json_words{"--json"};
    json_words.insert(json_words.end(), c.words.begin(), c.words.end());
    auto document = nlohmann::json::parse(run_harbrix(command_line(api, json_words)).out);
    EXPECT_EQ(document["companies"][0]["name"], "Beta\r\n  acme  Acme");
    api.verify();
}

// The slugs of `environments` are padded to the widest as it is shown: on a terminal the escapes,
// on a pipe the bytes' characters, so each row's name starts where the others' does.
TEST(ValuesInRows, APaddedColumnKeepsTheNextOneInPlaceOnATerminalAndOnAPipe) {
    struct Slug {
        std::string json;
        std::string on_terminal;
        std::string on_pipe;
    };
    const Slug slugs[] = {
        {"shop", "shop    ", "shop "},
        {"\\u65e5\\u672c", "\u65e5\u672c    ", "\u65e5\u672c "},
        {"\\ud83c\\udde9\\ud83c\\uddea", "\U0001F1E9\U0001F1EA      ", "\U0001F1E9\U0001F1EA   "},
        {"a\\tb", "a\\tb    ", "a\tb  "},
        {"c\\u009bd", "c\\u009bd", "c\u009bd  "},
        {"ab\\u202ecd", "abcd    ", "ab\u202Ecd "},
        {"e\\u0301tage", "e\u0301tage   ", "e\u0301tage"},
    };
    std::string items;
    std::string on_terminal;
    std::string on_pipe;
    for (std::size_t i = 0; i < std::size(slugs); ++i) {
        const std::string uuid = "u-" + std::to_string(i);
        if (!items.empty()) items += ",";
        items += environment_item(uuid, slugs[i].json, "Shop");
        on_terminal += "  " + uuid + "  " + slugs[i].on_terminal + "  Shop  c1\n";
        on_pipe += "  " + uuid + "  " + slugs[i].on_pipe + "  Shop  c1\n";
    }
    const std::string answer = R"({"items":[)" + items + R"(],"meta":{"currentPage":1,"lastPage":1,"perPage":100,)"
                               R"("total":)" + std::to_string(std::size(slugs)) + "}}";
    FakeApi api;
    api.expect("GET", "/api/v1/c/acme/hosting/environments").times(2).respond_json(200, answer);
    auto shown = run_on_terminal(command_line(api, {"environments"}), 200);
    EXPECT_EQ(shown.status, 0) << shown.out;
    EXPECT_EQ(shown.out, on_terminal);
    auto piped = run_harbrix(command_line(api, {"environments"}));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, on_pipe);
    api.verify();
}

}  // namespace
}  // namespace values_in_rows_test
}  // namespace harbrix::testing
