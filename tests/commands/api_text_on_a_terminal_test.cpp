// What the API names reaches a terminal without acting on it, whichever stream carries it: a hint
// on standard error and the answer show its controls as escapes, a JSON answer loses the C1
// characters its escaping leaves as they are. Sent to a pipe, the same text stays byte for byte.
// A value typed on the command line is a value as well: a failure that names it keeps it inside
// its row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"
#include "support/terminal_run.hpp"

namespace harbrix::testing {
namespace api_text_on_a_terminal_test {
namespace {

const std::string kConnections = "/api/v1/c/acme/hosting/provider/connections";

// An escape that would retitle the window, then a C1 control sequence introducer.
const std::string kHostile = "\x1b]0;owned\x07\xc2\x9b";
const std::string kHostileJson = R"(\u001b]0;owned\u0007\u009b)";

TEST(ApiTextOnATerminal, AHintAndTheAnswerShowControlCharactersAsEscapesWhileAPipeKeepsThem) {
    FakeApi api;
    api.expect("GET", kConnections + "/checks/k-1")
        .times(2)
        .respond_json(200, R"({"connectionUuid":"c-)" + kHostileJson +
                               R"(1","createdAt":"t0","environmentUuid":"e-1","failureReason":"connection-limited",)"
                               R"("finished":true,"stages":[],"uuid":"k-1"})");
    const auto command = args(api, {"provider-connections", "check-show", "k-1"});
    const auto hint = [](const std::string& connection) {
        return "Your old host is limiting connections. Switch to Gentle and retry: `harbrix provider-connections "
               "update " + connection + " --preset gentle --confirm`, then check it again.\n";
    };
    const auto answer = [](const std::string& connection) {
        return "Check k-1 of connection " + connection + ": failed (connection-limited).\n";
    };

    auto piped = run_harbrix(command);
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.out, answer("c-" + kHostile + "1"));
    EXPECT_EQ(piped.err, hint("c-" + kHostile + "1") + "harbrix: Check k-1 failed.\n");

    auto shown = run_on_terminal(command);
    EXPECT_EQ(shown.status, 1);
    // In the hint on standard error as in the answer the name is a value, which shows its controls
    // as escapes inside its row.
    const std::string escaped = "c-\\x1b]0;owned\\x07\\u009b1";
    EXPECT_EQ(shown.out, hint(escaped) + answer(escaped) + "harbrix: Check k-1 failed.\n");
    api.verify();
}

TEST(ApiTextOnATerminal, AJsonAnswerLosesTheC1AndDeleteCharactersItsEscapingLeaves) {
    FakeApi api;
    api.expect("GET", kConnections + "/c-2")
        .times(2)
        .respond_json(
            200, R"({"connections":1,"createdAt":"t0","credentialType":"password","credentialVersion":3,)"
                 R"("encrypted":true,"hasCredential":true,"host":"files.example","hostImports":2,"kind":"ftps",)"
                 R"("name":"Old\u009bshop\u007f\u001b","port":990,"retention":"saved","startPath":"/",)"
                 R"("status":"verified","updatedAt":"t1","username":"www","uuid":"c-2"})");
    const auto command = args(api, {"--json", "provider-connections", "show", "c-2"});

    auto piped = run_harbrix(command);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_NE(piped.out.find("  \"name\": \"Old\xc2\x9bshop\x7f\\u001b\",\n"), std::string::npos) << piped.out;

    auto shown = run_on_terminal(command);
    EXPECT_EQ(shown.status, 0) << shown.out;
    EXPECT_NE(shown.out.find("  \"name\": \"Oldshop\\u001b\",\n"), std::string::npos) << shown.out;
    // Nothing else differs.
    std::string expected = piped.out;
    expected.replace(expected.find("\xc2\x9b"), 2, "");
    expected.replace(expected.find('\x7f'), 1, "");
    EXPECT_EQ(shown.out, expected);
    api.verify();
}

TEST(ApiTextOnATerminal, AValueTypedOnTheCommandLineStaysInsideItsRowInAFailure) {
    const std::string typed = "x\r\nFORGED arg\x1b[31m\t";
    const std::string escaped = "x\\r\\nFORGED arg\\x1b[31m\\t";
    const std::string bucket = "/api/v1/c/acme/hosting/storage/x%0D%0AFORGED%20arg%1B%5B31m%09";
    struct Case {
        std::string name;
        int status;  // of the API's answer; 0: none
        std::string body;
        std::vector<std::string> tail;
        int exit_status;
        std::string (*sentence)(const std::string& value);
    };
    const Case cases[] = {
        {"a refusal with a rejected field", 422, R"({"message":"No.","errors":{"name":["taken"]}})",
         {"storage", "show", typed}, 1,
         [](const std::string& value) { return "harbrix: the API refused bucket " + value + " with 422 in name\n"; }},
        {"an answer this client cannot read", 200, "{}", {"storage", "show", typed}, 2,
         [](const std::string& value) {
             return "harbrix: the API answered bucket " + value +
                    " with 200 and a body this client could not read: the body carried no `billingMode` field\n";
         }},
        {"a usage failure", 0, "", {"storage", "show", "u-1", typed}, 2,
         [](const std::string& value) {
             return "error: unexpected argument '" + value +
                    "' found\n\nUsage: harbrix storage show [OPTIONS] <BUCKET>\n\nFor more information, try "
                    "'--help'.\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeApi api;
        if (c.status != 0) api.expect("GET", bucket).times(2).respond_json(c.status, c.body);
        std::vector<std::string> command{"--api-url", api.api_url(), "--token", "t", "--company", "acme"};
        command.insert(command.end(), c.tail.begin(), c.tail.end());

        auto piped = run_harbrix(command);
        EXPECT_EQ(piped.status, c.exit_status);
        EXPECT_EQ(piped.out, "");
        EXPECT_EQ(piped.err, c.sentence(typed));

        auto shown = run_on_terminal(command);
        EXPECT_EQ(shown.status, c.exit_status);
        EXPECT_EQ(shown.out, c.sentence(escaped));
        api.verify();
    }
}

}  // namespace
}  // namespace api_text_on_a_terminal_test
}  // namespace harbrix::testing
