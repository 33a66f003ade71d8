// The texts and JSON shapes of the access answers and write outcomes.

#include "commands/access/outcomes.hpp"

#include <gtest/gtest.h>

#include "support/shown_text.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace access_outcomes_test {
namespace {

// The generation 9 set here differs from the desired generation 12 used in the tests below, so a
// text that printed the wrong one of the two would fail.
api::HostingEnvironmentStatusData status() {
    api::HostingEnvironmentStatusData status;
    status.status = "ready";
    status.generation = 9;
    return status;
}

api::HostingAccessUserData login() {
    api::HostingAccessUserData user;
    user.name = "Deploy";
    user.username = "deploy";
    user.enabled = true;
    user.keyCount = 5;  // the API's count; the text counts the list
    return user;
}

// Columns are set apart by two spaces, but the read-only suffix follows the password word after
// one. The line names the user by username only; the name and uuid hold a marker text that would
// break the comparison if either were printed.
TEST(AccessUserLine, WordsAndTheReadOnlySuffix) {
    struct Case {
        bool enabled;
        bool password;
        bool read_only;
        std::int64_t keys;
        std::string line;
    };
    const Case cases[] = {
        {true, true, false, 2, "  ann  enabled  password  2 key(s)"},
        {false, false, true, 0, "  ann  disabled  no password read-only  0 key(s)"},
        {true, true, true, 1, "  ann  enabled  password read-only  1 key(s)"},
    };
    for (const auto& c : cases) {
        api::HostingAccessUserSummaryData user;
        user.username = "ann";
        user.name = "not shown";
        user.uuid = "not shown";
        user.enabled = c.enabled;
        user.passwordSet = c.password;
        user.readOnly = c.read_only;
        user.keyCount = c.keys;
        EXPECT_EQ(testing::piped(access_user_line(user)), c.line);
    }
}

// The count comes from the list itself: with keyCount at 5 and no keys the text says 0, and after
// the resize it says 2 and puts each key's name on a line of its own.
TEST(AccessUserText, CountsTheKeysListed) {
    api::HostingAccessUserData user = login();
    EXPECT_EQ(testing::piped(render_access_user_text(user)),
              "deploy (Deploy)\n  enabled true  read-only false  password false\n  keys    0");
    user.keys.resize(2);
    user.keys[0].name = "laptop";
    user.keys[1].name = "ci";
    user.readOnly = true;
    EXPECT_EQ(testing::piped(render_access_user_text(user)),
              "deploy (Deploy)\n  enabled true  read-only true  password false\n  keys    2\n    laptop\n    ci");
}

// An answer has a text and a JSON value. Without a kind the value is the outcome itself; with one,
// the same outcome is wrapped beside the kind.
TEST(AccessWriteOutcomes, PlainOrKindTagged) {
    api::HostingAccessMutationData settings;
    settings.desiredGeneration = 12;
    settings.revision = 3;
    settings.status = status();
    auto dry = WriteOutcome<api::HostingAccessMutationData>::dry_run("Do it.");
    auto sent = WriteOutcome<api::HostingAccessMutationData>::sent(testing::laid_out_context(),
                                                                   "Do it.", settings);

    auto plain = access_write_answer(std::nullopt, sent);
    EXPECT_EQ(plain.text.shown(TextTarget::Bytes), "Do it.\n  status ready  generation 12  revision 3");
    // A sent outcome has three members, the third being the result. A dry run has only the sent
    // flag and the description, as its dump further down shows.
    EXPECT_EQ(plain.value.size(), 3u);
    EXPECT_EQ(plain.value["result"]["desiredGeneration"], 12);
    auto tagged = access_write_answer("write", sent);
    EXPECT_EQ(tagged.value.size(), 2u);
    EXPECT_EQ(tagged.value["kind"], "write");
    EXPECT_EQ(tagged.value["outcome"], plain.value);

    auto dry_answer = access_write_answer("write", dry);
    EXPECT_EQ(dry_answer.text.shown(TextTarget::Bytes), "Would: Do it.\nNothing was sent (--dry-run).");
    EXPECT_EQ(dry_answer.value["outcome"].dump(), R"({"sent":false,"description":"Do it."})");

    // This user has no keys in the list but a keyCount of 5. The JSON passes both on as they are,
    // an empty array and 5, whereas the text for a single user counts the list.
    api::HostingAccessUserMutationData user_answer{status(), login()};
    auto user_sent = WriteOutcome<api::HostingAccessUserMutationData>::sent(
        testing::laid_out_context(), "Change.", user_answer);
    EXPECT_EQ(access_user_write_answer(std::nullopt, user_sent).text.shown(TextTarget::Bytes), "Change.\n  status ready  user Deploy (deploy)");
    auto user_json = access_user_write_answer(std::nullopt, user_sent).value;
    EXPECT_EQ(user_json["result"]["user"]["keys"], Json::array());
    EXPECT_EQ(user_json["result"]["user"]["keyCount"], 5);
    // A field that was never set is written as null and not left out, so readers of the JSON find
    // the same members each time.
    EXPECT_TRUE(user_json["result"]["user"]["createdAt"].is_null());
}

// The end of the line is picked by what the answer holds: a grant first, then a withdrawn uuid,
// and "recorded" when there is neither.
TEST(AccessGrantOutcome, TheGrantWinsThenTheWithdrawal) {
    api::HostingAccessGrantData grant;
    grant.username = "deploy";
    grant.userEmail = "ann@example.com";
    api::HostingAccessGrantMutationData answer;
    answer.desiredGeneration = 12;
    answer.revision = 4;
    answer.status = status();
    // The lambda captures the answer by reference, so each call renders it as changed since the
    // last one.
    auto line = [&] {
        return access_grant_write_answer(WriteOutcome<api::HostingAccessGrantMutationData>::sent(
                                             testing::laid_out_context(), "G.", answer))
            .text.shown(TextTarget::Bytes);
    };
    EXPECT_EQ(line(), "G.\n  status ready  generation 12  revision 4  recorded");
    answer.revokedGrantUuid = "g-1";
    EXPECT_EQ(line(), "G.\n  status ready  generation 12  revision 4  withdrawn g-1");
    // The withdrawn uuid from the previous step is still set here, which is what shows that the
    // grant takes precedence over it.
    answer.grant = grant;
    EXPECT_EQ(line(), "G.\n  status ready  generation 12  revision 4  granted deploy (ann@example.com)");
    auto value = access_grant_write_answer(WriteOutcome<api::HostingAccessGrantMutationData>::sent(
                                               testing::laid_out_context(), "G.", answer))
                     .value;
    EXPECT_EQ(value["kind"], "write");
    EXPECT_TRUE(value["outcome"]["result"]["revokedUserEmail"].is_null());
}

}  // namespace
}  // namespace access_outcomes_test
}  // namespace harbrix
