// `harbrix alerts` against the fake API: the screen, the rule listing, and the three rule writes,
// each of which reads the rules first (under --dry-run and without flags too) and makes every
// local refusal before the gate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands/command_fixtures.hpp"
#include "support/command_args.hpp"
#include "support/fake_api.hpp"
#include "support/run_harbrix.hpp"

namespace harbrix::testing {
namespace alerts_test {
namespace {

using nlohmann::ordered_json;

// Runs the alert commands against canned JSON answers and compares the output, the errors and the
// requests. Answers registered for the same method and path are used in the order of registration,
// so the runs in a test must keep the order of its expectations. The constants pair pieces of JSON
// with the sentences the program makes from them, and the two must change together. A rule write
// passes flag checks, the read of the stored rules, checks against that read, the gate and then
// the request; the tests stop it at each stage.
const std::string kAlerts = "/api/v1/c/acme/hosting/alerts";
const std::string kRules = kAlerts + "/rules";
// The same UUID in both letter cases. The create test types the upper-case form and expects the
// lower-case one in the request body, while the description keeps what was typed.
const std::string kEnvUpper = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
const std::string kEnvLower = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

// The stored address has capitals, so that matching without regard to case can be told apart from
// output, which must keep the stored spelling.
const std::string kAnn = R"({"email":"Ann@Example.com","name":"Ann","uuid":"u-ann"})";
const std::string kBob = R"({"email":"bob@example.com","name":"Bob","uuid":"u-bob"})";
// A rule bound to one environment, with one recipient and enabled. It is the counterpart of
// kRuleAny, which differs in each of these points.
const std::string kRuleShop =
    R"({"action":"email","condition":"disk_free_percentage","createdAt":"c1","enabled":true,)"
    R"("environmentName":"shop","environmentUuid":"e-1","name":"Shop low","recipients":[)" + kAnn +
    R"(],"thresholdPercent":10,"updatedAt":"u1","uuid":"r-1"})";
// It has no `environmentName` or `environmentUuid`, which the text words as "every environment"
// and the JSON output prints as null. Its empty recipient list gives the "email nobody" wording.
const std::string kRuleAny =
    R"({"action":"email","condition":"disk_free_percentage","createdAt":"c2","enabled":false,"name":"Any",)"
    R"("recipients":[],"thresholdPercent":5,"updatedAt":"u2","uuid":"r-2"})";

// Builds the answer by joining text, so `rules` must be JSON objects separated by commas, and an
// empty string gives an empty array. The limits are fixed at 3 rules and 5 recipients, and the
// expected "of at most 3 rules" sentences depend on them.
std::string rules_answer(const std::string& rules, const std::string& eligible = kAnn + "," + kBob) {
    return R"({"defaultThresholds":[10,5],"eligibleRecipients":[)" + eligible +
           R"(],"maxRecipientsPerRule":5,"maxRules":3,"rules":[)" + rules + "]}";
}

const std::string kShopSentence =
    "When free disk space on the environment \"shop\" (e-1) falls to or below 10%, email Ann <Ann@Example.com>.";
const std::string kAnySentence =
    "When free disk space on every environment falls to or below 5%, email nobody (no member is selected).";

// The `extra` member is one the client does not know; the JSON test checks that it is not passed
// on.
const std::string kOccurrence =
    R"({"breachedAt":"b","disk":"data","environmentName":"shop","environmentUuid":"e-1","observedAt":"o",)"
    R"("recipients":["ann@example.com"],"state":"active","thresholdPercent":10,"uuid":"o-1","extra":1})";
// `thresholdPercent` is left out on purpose: the JSON output must still carry the key, with null
// as its value.
const std::string kWatched =
    R"({"availableBytes":5,"capacityBytes":100,"disk":"data","environmentName":"shop","environmentUuid":"e-1",)"
    R"("freePercent":5.5,"fresh":true,"observedAt":"o"})";

// The four answers are used up by the four runs below, in order: connected, not connected without
// a reason, not connected with one, and connected again for the JSON form.
TEST(AlertsShow, MonitoringOnAndOffWithAndWithoutAReason) {
    FakeApi api;
    api.expect("GET", kAlerts)
        .query("")
        .header("accept", "application/json")
        .header("authorization", "Bearer t")
        .respond_json(200, R"({"active":[)" + kOccurrence + R"(],"history":[],"monitoring":true,)"
                               R"("unmonitoredReason":"old","watched":[)" + kWatched + "]}");
    // Without `unmonitoredReason` the text falls back to "no reason given".
    api.expect("GET", kAlerts).respond_json(200, R"({"active":[],"history":[],"monitoring":false,"watched":[]})");
    api.expect("GET", kAlerts)
        .respond_json(200, R"({"active":[],"history":[],"monitoring":false,"unmonitoredReason":"no agent",)"
                           R"("watched":[]})");
    // The reason "old" comes along although monitoring is on. The text form leaves it out in that
    // state, while the JSON form still prints it.
    api.expect("GET", kAlerts)
        .respond_json(200, R"({"active":[)" + kOccurrence + R"(],"history":[],"monitoring":true,)"
                               R"("unmonitoredReason":"old","watched":[)" + kWatched + "]}");

    auto on = run_harbrix(args(api, {"alerts", "show"}));
    EXPECT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.out, "Disk monitoring is connected.\n  breached now 1\n  recent history 0\n  watched disks 1\n");
    EXPECT_EQ(run_harbrix(args(api, {"alerts", "show"})).out,
              "Disk monitoring is not connected: no reason given\n  breached now 0\n  recent history 0\n"
              "  watched disks 0\n");
    EXPECT_EQ(run_harbrix(args(api, {"alerts", "show"})).out,
              "Disk monitoring is not connected: no agent\n  breached now 0\n  recent history 0\n  watched disks 0\n");

    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "alerts", "show"})).out);
    // ordered_json keeps the keys in the order of the document, so comparing them with a vector
    // pins their order as well as their names.
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"kind", "alerts"}));
    EXPECT_EQ(json["kind"], "screen");
    EXPECT_EQ(keys_of(json["alerts"]),
              (std::vector<std::string>{"active", "history", "monitoring", "unmonitoredReason", "watched"}));
    EXPECT_EQ(json["alerts"]["unmonitoredReason"], "old");
    EXPECT_FALSE(json["alerts"]["active"][0].contains("extra"));
    EXPECT_EQ(keys_of(json["alerts"]["watched"][0]),
              (std::vector<std::string>{"availableBytes", "capacityBytes", "disk", "environmentName",
                                        "environmentUuid", "freePercent", "fresh", "observedAt", "thresholdPercent"}));
    EXPECT_TRUE(json["alerts"]["watched"][0]["thresholdPercent"].is_null());
    EXPECT_EQ(json["alerts"]["watched"][0]["freePercent"], 5.5);
}

// Status 1 means that the API refused the call, status 2 that it answered with something the
// client cannot use. The three answers are a success status without a body, a refusal, and a body
// that lacks one required field.
TEST(AlertsShow, Failures) {
    FakeApi api;
    api.expect("GET", kAlerts).respond(204);
    api.expect("GET", kAlerts).respond_json(403, R"({"message":"no"})", {{"X-Request-Id", "req-1"}});
    // `watched` is missing here, and the error names it. Contrast `unmonitoredReason` and
    // `thresholdPercent`, whose absence is accepted.
    api.expect("GET", kAlerts).respond_json(200, R"({"active":[],"history":[],"monitoring":true})");

    auto empty = run_harbrix(args(api, {"alerts", "show"}));
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "harbrix: the API answered the alerts with 204 and a body this client could not read\n");
    auto refused = run_harbrix(args(api, {"alerts", "show"}));
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "harbrix: the API refused the alerts with 403\nRequest req-1\n");
    auto unreadable = run_harbrix(args(api, {"alerts", "show"}));
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "harbrix: the API answered the alerts with 200 and a body this client could not read: the body "
              "carried no `watched` field\n");
    EXPECT_EQ(unreadable.out, "");
}

// The first answer holds both rules, the second none, and the third only the rule without an
// environment, which is the one the JSON checks need.
TEST(AlertsRules, ListingTextJsonAndNoRules) {
    FakeApi api;
    api.expect("GET", kRules).query("").header("accept", "application/json").respond_json(
        200, rules_answer(kRuleShop + "," + kRuleAny));
    api.expect("GET", kRules).respond_json(200, rules_answer(""));
    api.expect("GET", kRules).respond_json(200, rules_answer(kRuleAny));

    // Each rule takes two lines, its identity and state and then its sentence, and the last line
    // counts the rules: 2 stored against the limit of 3.
    EXPECT_EQ(run_harbrix(args(api, {"alerts", "rules"})).out,
              "  r-1  Shop low  enabled\n    " + kShopSentence + "\n  r-2  Any  disabled\n    " + kAnySentence +
                  "\n2 of at most 3 rules; each rule may email up to 5 members.\n");
    EXPECT_EQ(run_harbrix(args(api, {"alerts", "rules"})).out,
              "This company has no alert rules.\n0 of at most 3 rules; each rule may email up to 5 members.\n");

    auto json = ordered_json::parse(run_harbrix(args(api, {"--json", "alerts", "rules"})).out);
    EXPECT_EQ(json["kind"], "rules");
    EXPECT_EQ(keys_of(json["rules"]), (std::vector<std::string>{"defaultThresholds", "eligibleRecipients",
                                                                "maxRecipientsPerRule", "maxRules", "rules"}));
    EXPECT_EQ(keys_of(json["rules"]["eligibleRecipients"][0]), (std::vector<std::string>{"email", "name", "uuid"}));
    const auto& rule = json["rules"]["rules"][0];
    EXPECT_EQ(keys_of(rule), (std::vector<std::string>{"action", "condition", "createdAt", "enabled", "environmentName",
                                                       "environmentUuid", "name", "recipients", "thresholdPercent",
                                                       "updatedAt", "uuid"}));
    EXPECT_TRUE(rule["environmentUuid"].is_null());
}

// The input is untidy on purpose. The name is trimmed to "Disk low" and "015" is read as 15. In
// the recipient list Ann appears once by email in other capitals and once by uuid, and the list
// ends in a comma; the result is still only u-ann and u-bob, in the order they were first named.
const std::vector<std::string> kCreateFlags{"alerts", "rules", "create", "--name", " Disk low ", "--environment",
                                            kEnvUpper, "--threshold", "015", "--recipient",
                                            "ANN@example.com, u-bob ,u-ann,"};
// The count includes the rule about to be made: two are stored, so this one makes 3 of at most 3.
// The recipients are shown with their stored names and addresses, not as typed.
const std::string kCreateDescription =
    "Create alert rule \"Disk low\" for acme.\n  When free disk space on the environment " + kEnvUpper +
    " falls to or below 15%, email Ann <Ann@Example.com>, Bob <bob@example.com>.\n"
    "This company would have 3 of at most 3 rules; each rule may email up to 5 members.\n"
    "It emails the members named here as soon as it is saved.";
// The body is compared with the trimmed name, the lower-case UUID, the number 15 and the
// recipients as uuids without the repeat.
const std::string kCreateBody = R"({"enabled":true,"environmentUuid":")" + kEnvLower +
                                R"(","name":"Disk low","recipientUuids":["u-ann","u-bob"],"thresholdPercent":15})";

// The options that args() supplies for this fake API come first, then the command, then the flags
// that vary between runs. One command can so be run as a dry run, unconfirmed or confirmed.
std::vector<std::string> alert_line(const FakeApi& api, std::vector<std::string> command, std::vector<std::string> extra) {
    std::vector<std::string> all = args(api, {});
    all.insert(all.end(), command.begin(), command.end());
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// Four runs read the rules once each, which accounts for times(4). Only the two confirmed runs
// reach a POST.
TEST(AlertRuleCreate, ReadsTheRulesBeforeTheGateAndSendsTheWholeRule) {
    FakeApi api;
    api.expect("GET", kRules).times(4).respond_json(200, rules_answer(kRuleShop + "," + kRuleAny));
    // The API stores with 201 here and 200 there: both are the rule.
    api.expect("POST", kRules)
        .header("content-type", "application/json")
        .body(kCreateBody)
        .respond_json(201, kRuleShop);
    // This answer is the other rule, so that the last run can be recognised by r-2 where the one
    // before it gave r-1.
    api.expect("POST", kRules).body(kCreateBody).respond_json(200, kRuleAny);

    auto dry = run_harbrix(alert_line(api, kCreateFlags, {"--dry-run"}));
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, "Would: " + kCreateDescription + "\nNothing was sent (--dry-run).\n");

    // With neither flag the rules are still read, because the refusal prints the full description
    // with the recipients' names in it.
    auto unconfirmed = run_harbrix(alert_line(api, kCreateFlags, {}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + kCreateDescription + kNothingSent);

    auto sent = run_harbrix(alert_line(api, kCreateFlags, {"--confirm"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    const std::string prefix = kCreateDescription + "\n";
    // An ASSERT, because the substr() below only makes sense when the output really begins with
    // the description.
    ASSERT_TRUE(sent.out.starts_with(prefix)) << sent.out;
    auto result = ordered_json::parse(sent.out.substr(prefix.size()));
    // The first line break after the description must be the last character of the output, so the
    // result cannot be spread over several lines.
    EXPECT_EQ(sent.out.find('\n', prefix.size()), sent.out.size() - 1) << "one compact line";
    EXPECT_EQ(result["kind"], "rule");
    EXPECT_EQ(result["rule"]["uuid"], "r-1");

    auto json = ordered_json::parse(run_harbrix(alert_line(api, kCreateFlags, {"--confirm", "--json"})).out);
    EXPECT_EQ(keys_of(json), (std::vector<std::string>{"sent", "description", "result"}));
    EXPECT_EQ(json["description"], kCreateDescription);
    EXPECT_EQ(keys_of(json["result"]), (std::vector<std::string>{"kind", "rule"}));
    EXPECT_EQ(json["result"]["rule"]["uuid"], "r-2");
}

// One fake API serves all the cases, and each queued read belongs to the run right after it. The
// first run has no expectation at all.
TEST(AlertRuleCreate, LocalRefusalsBeforeAndAfterTheRead) {
    FakeApi api;
    // A bad flag is refused before the rules are read.
    auto bad = run_harbrix(alert_line(api, {"alerts", "rules", "create", "--name", "x", "--all-environments",
                                      "--threshold", "100", "--recipient", "u-ann"},
                                {"--confirm"}));
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "harbrix: --threshold must be a whole percentage from 0 to 99 (got 100).\n");

    api.expect("GET", kRules).respond_json(200, rules_answer(""));
    // Ann's uuid matches as written, but U-BOB does not match u-bob: uuids are compared with
    // regard to case, unlike email addresses. Both failed entries are reported together, in the
    // order typed.
    auto unmatched = run_harbrix(alert_line(api, {"alerts", "rules", "create", "--name", "x", "--all-environments",
                                            "--threshold", "5", "--recipient", "nobody@x, u-ann, U-BOB"},
                                      {"--dry-run"}));
    EXPECT_EQ(unmatched.status, 2);
    EXPECT_EQ(unmatched.err,
              "harbrix: --recipient names a member this company's alerts may email, by email or uuid. Nothing "
              "matches: nobody@x, U-BOB.\n\nThis company may email:\n  Ann <Ann@Example.com>  u-ann\n"
              "  Bob <bob@example.com>  u-bob\n");

    // The rules are read before the environment is checked. Were this answer left unused, the
    // later run that expects a 403 would receive it instead.
    api.expect("GET", kRules).respond_json(200, rules_answer(""));
    // The spaces around env-1 are trimmed before the check, as the message shows.
    auto not_uuid = run_harbrix(alert_line(api, {"alerts", "rules", "create", "--name", "x", "--environment", " env-1 ",
                                           "--threshold", "5", "--recipient", "u-ann"},
                                     {"--dry-run"}));
    EXPECT_EQ(not_uuid.status, 2);
    EXPECT_EQ(not_uuid.err, "harbrix: --environment must be an environment uuid (got env-1).\n");

    // A dry run whose read fails fails with the read's subject.
    api.expect("GET", kRules).respond_json(403, R"({"message":"no"})");
    auto unread = run_harbrix(alert_line(api, {"alerts", "rules", "create", "--name", "x", "--all-environments",
                                         "--threshold", "5", "--recipient", "u-ann"},
                                   {"--dry-run"}));
    EXPECT_EQ(unread.status, 1);
    EXPECT_EQ(unread.err, "harbrix: the API refused the alert rules with 403\n");

    // The limit is the API's to enforce.
    api.expect("GET", kRules).respond_json(200, rules_answer(kRuleShop + "," + kRuleAny + "," + kRuleAny));
    api.expect("POST", kRules).respond_json(422, R"({"message":"too many","errors":{"name":["x"]}})");
    auto over = run_harbrix(alert_line(api, {"alerts", "rules", "create", "--name", "x", "--all-environments",
                                       "--threshold", "5", "--recipient", "u-ann", "--disabled"},
                                 {"--confirm"}));
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.err, "harbrix: the API refused the alert rule with 422 in name\n");
}

// The two reads belong to the dry run and the confirmed run.
TEST(AlertRuleUpdate, ReplacesWholeAndNamesTheStoredRule) {
    FakeApi api;
    api.expect("GET", kRules).times(2).respond_json(200, rules_answer(kRuleShop + "," + kRuleAny));
    const std::vector<std::string> flags{"alerts", "rules", "update", "r-2", "--name", "Any", "--all-environments",
                                         "--threshold", "7", "--recipient", "bob@EXAMPLE.com", "--disabled"};
    // The "now" line comes from the stored rule and the "next" line from the flags, so a reader
    // can compare 5% and nobody with 7% and Bob.
    const std::string description =
        "Replace alert rule \"Any\" (r-2) in acme.\n  now:  " + kAnySentence +
        "\n  next: When free disk space on every environment falls to or below 7%, email Bob <bob@example.com>.\n"
        "It is saved disabled, so it emails nobody until it is enabled.";
    auto dry = run_harbrix(alert_line(api, flags, {"--dry-run"}));
    EXPECT_EQ(dry.out, "Would: " + description + "\nNothing was sent (--dry-run).\n");

    // Registered only after the dry run, which therefore had no PUT to meet. The environment is
    // sent as an explicit null, because the body replaces the whole rule.
    api.expect("PUT", kRules + "/r-2")
        .body(R"({"enabled":false,"environmentUuid":null,"name":"Any","recipientUuids":["u-bob"],)"
              R"("thresholdPercent":7})")
        .respond_json(200, kRuleAny);
    auto sent = run_harbrix(alert_line(api, flags, {"--confirm", "--json"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    auto json = ordered_json::parse(sent.out);
    EXPECT_EQ(json["description"], description);
    EXPECT_EQ(json["result"]["kind"], "rule");
}

TEST(AlertRuleUpdateAndDelete, UnknownRuleFailsBeforeRecipientsAndTheGate) {
    FakeApi api;
    api.expect("GET", kRules).respond_json(200, rules_answer(kRuleShop + "," + kRuleAny));
    // The rule is looked for byte for byte, and before the unmatched recipient.
    auto update = run_harbrix(alert_line(api, {"alerts", "rules", "update", "R-1", "--name", "x", "--all-environments",
                                         "--threshold", "5", "--recipient", "nobody"},
                                   {"--confirm"}));
    EXPECT_EQ(update.status, 2);
    EXPECT_EQ(update.err, "harbrix: No alert rule R-1 in acme.\nAlert rules acme has:\n  Shop low  r-1\n  Any  r-2\n");

    // With no rules stored, the list of known rules gives way to a sentence saying that there are
    // none.
    api.expect("GET", kRules).respond_json(200, rules_answer(""));
    auto none = run_harbrix(alert_line(api, {"alerts", "rules", "delete", "r-1"}, {"--confirm"}));
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "harbrix: No alert rule r-1 in acme.\nacme has no alert rules.\n");
}

// Each of the three runs reads the rules first, since the description needs the stored name and
// sentence.
TEST(AlertRuleDelete, DescribesTheStoredRuleAndAnswersItsUuid) {
    FakeApi api;
    api.expect("GET", kRules).times(3).respond_json(200, rules_answer(kRuleShop));
    const std::string description = "Delete alert rule \"Shop low\" (r-1) from acme.\n  " + kShopSentence +
                                    "\nIt stops emailing those members. Alerts the platform already recorded are kept.";
    auto unconfirmed = run_harbrix(alert_line(api, {"alerts", "rules", "delete", "r-1"}, {}));
    EXPECT_EQ(unconfirmed.status, 2);
    EXPECT_EQ(unconfirmed.err, "harbrix: " + description + kNothingSent);

    // The answer carries only a message, so the uuid printed in the result cannot come from it,
    // and the message itself is not shown.
    api.expect("DELETE", kRules + "/r-1").respond_json(200, R"({"message":"Deleted."})");
    auto sent = run_harbrix(alert_line(api, {"alerts", "rules", "delete", "r-1"}, {"--confirm"}));
    EXPECT_EQ(sent.status, 0) << sent.err;
    EXPECT_EQ(sent.out, description + "\n{\"kind\":\"rule-removed\",\"ruleUuid\":\"r-1\"}\n");

    // The read before it still lists the rule, so this 404 comes from the delete itself. It counts
    // as a refusal by the API, with status 1, unlike the unknown rule found locally, which gives
    // 2.
    api.expect("DELETE", kRules + "/r-1").respond_json(404, R"({"message":"gone"})");
    auto gone = run_harbrix(alert_line(api, {"alerts", "rules", "delete", "r-1"}, {"--confirm"}));
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.err, "harbrix: the API refused the alert rule with 404\n");
}

}  // namespace
}  // namespace alerts_test
}  // namespace harbrix::testing
