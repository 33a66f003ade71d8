// An alert rule's sentence, the check of its flags, the members its recipients name and the body
// the API receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/alerts/rule_helpers.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace alert_rule_helpers_test {
namespace {

using Recipient = api::HostingAlertRuleRecipientData;

// The fields are email, name and uuid, in that order. The first and third emails contain capitals,
// so the matching tests below pass only if the member's email is lower-cased as well as the typed
// piece.
const std::vector<Recipient> kEligible{
    {"Ann@Example.com", "Ann", "u-ann"},
    {"bob@example.com", "Bob", "u-bob"},
    {"STRASSE@example.com", "Stra", "u-str"},
};

// The sentence is put together from independent choices: the scope from uuid and name, the
// comparison from the condition, the verb from the action, and "nobody" when the recipients are
// empty. An unknown condition or action is quoted as it stands, and the comparison then becomes a
// neutral "reaches".
TEST(AlertRuleSentence, ScopeComparisonActionAndRecipientForms) {
    struct Case {
        std::string_view condition;
        std::string_view action;
        std::vector<Recipient> recipients;
        std::optional<std::string_view> uuid;
        std::optional<std::string_view> name;
        std::string sentence;
    };
    const std::vector<Recipient> two{kEligible[0], kEligible[1]};
    const Case cases[] = {
        {"disk_free_percentage", "email", two, std::nullopt, std::nullopt,
         "When free disk space on every environment falls to or below 10%, email Ann <Ann@Example.com>, "
         "Bob <bob@example.com>."},
        {"disk_free_percentage", "email", {}, "e-1", "shop",
         "When free disk space on the environment \"shop\" (e-1) falls to or below 10%, email nobody (no member is "
         "selected)."},
        {"disk_free_percentage", "email", {kEligible[1]}, "e-1", std::nullopt,
         "When free disk space on the environment e-1 falls to or below 10%, email Bob <bob@example.com>."},
        // A name without a uuid cannot place a scope: the rule watches every environment.
        {"disk_free_percentage", "email", {}, std::nullopt, "shop",
         "When free disk space on every environment falls to or below 10%, email nobody (no member is selected)."},
        {"inode_free", "page", {kEligible[1]}, std::nullopt, std::nullopt,
         "When the condition \"inode_free\" on every environment reaches 10%, apply \"page\" to Bob "
         "<bob@example.com>."},
        // Words are compared exactly.
        {"Disk_Free_Percentage", "Email", {}, std::nullopt, std::nullopt,
         "When the condition \"Disk_Free_Percentage\" on every environment reaches 10%, apply \"Email\" to nobody "
         "(no member is selected)."},
    };
    for (const Case& c : cases) {
        // The fields are filled by position, and the uuid and name have the same type, so swapping
        // those two would still compile and only the expected sentences would catch it.
        AlertRuleSentence sentence{c.condition, c.action, c.recipients, c.uuid, c.name, 10};
        EXPECT_EQ(render_alert_rule_sentence(sentence), c.sentence);
    }
}

// Condition and action are left unset here, and the sentence still speaks of free disk space and
// email, so an otherwise untouched rule reads that way. The threshold of 0 is printed as a real
// value and not taken as absent.
TEST(AlertRuleSentence, StoredRuleTakesItsOwnParts) {
    api::HostingAlertRuleData rule;
    rule.environmentUuid = "e-9";
    rule.environmentName = "blog";
    rule.thresholdPercent = 0;
    EXPECT_EQ(render_alert_rule_sentence(sentence_of_alert_rule(rule)),
              "When free disk space on the environment \"blog\" (e-9) falls to or below 0%, email nobody (no member "
              "is selected).");
}

// A set of flags that passes the check, with blanks, leading zeros and empty list pieces left in
// on purpose. The tests start from a fresh copy and change only what they are about.
cli::AlertRuleArgs valid_args() {
    cli::AlertRuleArgs args;
    args.name = "  Disk low ";
    args.all_environments = true;
    args.threshold = " 007 ";
    args.recipient = " ann@example.com, ,u-bob,";
    return args;
}

TEST(AlertRuleCheck, TrimsAndKeepsNonEmptyPieces) {
    auto checked = check_alert_rule_args(valid_args());
    ASSERT_TRUE(checked.ok()) << checked.failure().message;
    EXPECT_EQ(checked->name, "Disk low");
    EXPECT_EQ(checked->threshold_percent, 7);
    EXPECT_EQ(checked->recipients, (std::vector<std::string>{"ann@example.com", "u-bob"}));
    EXPECT_FALSE(checked->environment);
    EXPECT_TRUE(checked->enabled);

    auto one = valid_args();
    // The two scope flags exclude each other, so the one for all environments has to be cleared
    // before a single environment is accepted.
    one.all_environments = false;
    one.environment = " E-1 ";
    one.disabled = true;
    checked = check_alert_rule_args(one);
    ASSERT_TRUE(checked.ok());
    // The check trims the environment but neither changes its case nor tests that it is a uuid;
    // that happens later, when the request is built.
    EXPECT_EQ(checked->environment, "E-1");
    EXPECT_FALSE(checked->enabled);

    // Blanks count as no environment, so the scope is every environment.
    auto blank = valid_args();
    blank.environment = "   ";
    EXPECT_TRUE(check_alert_rule_args(blank).ok());

    // The value counts and not the length: a long run of zeros before 42 is still 42. Both ends of
    // the range, 0 and 99, are allowed.
    for (const char* threshold : {"0", "99", "00000000000000000000000042"}) {
        auto args = valid_args();
        args.threshold = threshold;
        EXPECT_TRUE(check_alert_rule_args(args).ok()) << threshold;
    }
}

// Each case breaks the valid flags in one way and expects the exact message. The threshold takes
// digits only, so a sign, a decimal point or an inner blank is refused, and the message quotes the
// value after trimming: " 100 " is shown as 100.
TEST(AlertRuleCheck, RefusalsInOrder) {
    const std::string scope =
        "A rule watches exactly one scope: pass either --all-environments or --environment <uuid>.";
    const std::string recipient = "--recipient is required: the members to email, each by email or uuid.";
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*edit)(cli::AlertRuleArgs&);
        std::string message;
    };
    const Case cases[] = {
        {[](cli::AlertRuleArgs& a) { a.name.reset(); }, "--name is required: the rule's own name."},
        // The name is checked first, whatever else is wrong.
        {[](cli::AlertRuleArgs& a) { a.name = " "; a.threshold.reset(); }, "--name is required: the rule's own name."},
        {[](cli::AlertRuleArgs& a) { a.environment = "e-1"; }, scope},
        {[](cli::AlertRuleArgs& a) { a.all_environments = false; }, scope},
        {[](cli::AlertRuleArgs& a) { a.all_environments = false; a.environment = " "; }, scope},
        {[](cli::AlertRuleArgs& a) { a.threshold = "  "; }, "--threshold is required, as a whole percentage."},
        {[](cli::AlertRuleArgs& a) { a.threshold.reset(); }, "--threshold is required, as a whole percentage."},
        {[](cli::AlertRuleArgs& a) { a.threshold = " 100 "; },
         "--threshold must be a whole percentage from 0 to 99 (got 100)."},
        {[](cli::AlertRuleArgs& a) { a.threshold = "-5"; }, "--threshold must be a whole percentage from 0 to 99 (got -5)."},
        {[](cli::AlertRuleArgs& a) { a.threshold = "+5"; }, "--threshold must be a whole percentage from 0 to 99 (got +5)."},
        {[](cli::AlertRuleArgs& a) { a.threshold = "5.0"; },
         "--threshold must be a whole percentage from 0 to 99 (got 5.0)."},
        {[](cli::AlertRuleArgs& a) { a.threshold = "1 0"; },
         "--threshold must be a whole percentage from 0 to 99 (got 1 0)."},
        {[](cli::AlertRuleArgs& a) { a.recipient = " , ,, "; }, recipient},
        {[](cli::AlertRuleArgs& a) { a.recipient.reset(); }, recipient},
    };
    for (const Case& c : cases) {
        // Fresh flags for each case, since an edit must not carry over into the next one.
        auto args = valid_args();
        c.edit(args);
        auto checked = check_alert_rule_args(args);
        ASSERT_FALSE(checked.ok()) << c.message;
        EXPECT_EQ(checked.failure().message, c.message);
        // Bad flags share one exit kind, whichever flag is at fault.
        EXPECT_EQ(checked.failure().exit_kind, ExitKind::Unusable);
    }
}

// Pieces are matched in the order typed, and the matched members come back in that order rather
// than in that of the eligible list: "u-bob" before Ann's email gives Bob first. Repeats are
// dropped among the matched members but kept among the unmatched pieces.
TEST(AlertRuleRecipients, UuidOrLowerCasedEmailOncePerMember) {
    struct Case {
        std::vector<std::string> pieces;
        std::vector<std::string> matched;  // uuids
        std::vector<std::string> unmatched;
    };
    // Lower-casing is not case folding. Folding would turn "ß" into "ss" and let "straße" match
    // the third member; lower-casing leaves it as it is, so that piece stays unmatched.
    const Case cases[] = {
        {{"u-bob", "ANN@example.COM"}, {"u-bob", "u-ann"}, {}},
        // One member by email in another case and by uuid: once, where first named.
        {{"ann@EXAMPLE.com", "u-bob", "u-ann"}, {"u-ann", "u-bob"}, {}},
        // Full Unicode lower case: "ß" has no one-letter upper case, so "STRASSE" names nobody else.
        {{"strasse@example.com", "straße@example.com"}, {"u-str"}, {"straße@example.com"}},
        // A uuid is exact; a piece named twice is listed twice.
        {{"U-BOB", "nobody@x", "u-bob", "nobody@x"}, {"u-bob"}, {"U-BOB", "nobody@x", "nobody@x"}},
    };
    for (const Case& c : cases) {
        auto resolved = resolve_alert_rule_recipients(c.pieces, kEligible);
        std::vector<std::string> uuids;
        // Only the uuids are compared, as they identify a member however the piece named them.
        for (const auto& member : resolved.matched) uuids.push_back(member.uuid);
        EXPECT_EQ(uuids, c.matched);
        EXPECT_EQ(resolved.unmatched, c.unmatched);
    }
}

// The message names the pieces that matched nobody, joined by commas, and then who could have been
// chosen, one member a line with the uuid last. With an empty list of members the second part
// becomes a sentence of its own instead of a heading with nothing below.
TEST(AlertRuleRecipients, UnmatchedFailureListsWhoMayBeEmailed) {
    const std::vector<std::string> unmatched{"x@y", "z"};
    EXPECT_EQ(make_unmatched_recipients_failure(unmatched, std::vector<Recipient>{kEligible[0], kEligible[1]}).message,
              "--recipient names a member this company's alerts may email, by email or uuid. Nothing matches: x@y, z."
              "\n\nThis company may email:\n  Ann <Ann@Example.com>  u-ann\n  Bob <bob@example.com>  u-bob");
    EXPECT_EQ(make_unmatched_recipients_failure(unmatched, {}).message,
              "--recipient names a member this company's alerts may email, by email or uuid. Nothing matches: x@y, z."
              "\n\nThis company has no member an alert may email, so there is no one to choose yet.");
}

TEST(AlertRuleRequest, EnvironmentAsUuidInHyphenatedLowerCase) {
    // The fields are name, recipients as typed, environment, threshold and the enabled flag, in
    // that order. The uuid is in braces and upper case, a form that the request must rewrite.
    CheckedAlertRule rule{"Low", {"u-bob"}, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", 5, false};
    // These resolved members decide who goes into the request, in this order. The rule's own list
    // names only "u-bob", yet the body has both uuids.
    const std::vector<Recipient> recipients{kEligible[1], kEligible[0]};
    auto request = build_alert_rule_request(rule, recipients);
    ASSERT_TRUE(request.ok());
    // The whole text is compared, so the order of the members counts as well; they appear
    // alphabetically by name.
    EXPECT_EQ(json::write_request_json(*request),
              R"({"enabled":false,"environmentUuid":"6f9619ff-8b86-d011-b42d-00c04fc964ff","name":"Low",)"
              R"("recipientUuids":["u-bob","u-ann"],"thresholdPercent":5})");
    // The description keeps the text as typed.
    EXPECT_EQ(describe_alert_rule(rule, recipients),
              "When free disk space on the environment {6F9619FF-8B86-D011-B42D-00C04FC964FF} falls to or below 5%, "
              "email Bob <bob@example.com>, Ann <Ann@Example.com>.");

    // A rule for every environment is sent with an explicit null, and no recipients as an empty
    // array; neither member is left out.
    rule.environment.reset();
    request = build_alert_rule_request(rule, {});
    ASSERT_TRUE(request.ok());
    EXPECT_EQ(json::write_request_json(*request),
              R"({"enabled":false,"environmentUuid":null,"name":"Low","recipientUuids":[],"thresholdPercent":5})");

    rule.environment = "not-a-uuid";
    // The recipients are empty in this call too, so the failure can come only from the environment
    // text.
    request = build_alert_rule_request(rule, {});
    ASSERT_FALSE(request.ok());
    EXPECT_EQ(request.failure().message, "--environment must be an environment uuid (got not-a-uuid).");
}

}  // namespace
}  // namespace alert_rule_helpers_test
}  // namespace harbrix
