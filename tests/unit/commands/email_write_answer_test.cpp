// The summary of an email write's answer, chosen by the members the answer carries, and the
// email answers' texts.

#include <gtest/gtest.h>

#include <string>

#include "commands/email/texts.hpp"
#include "support/shown_text.hpp"
#include "commands/email/write_answer.hpp"
#include "support/test_context.hpp"

namespace harbrix {
namespace email_write_answer_test {
namespace {

using email::MonitoringSwitch;
using email::render_email_write_answer;

// One row of the table below: the answer as JSON text, and the whole summary expected for it,
// spaces included.
struct Case {
    const char* answer;
    const char* summary;
};

// Rows often carry members that more than one rule could use, so they fix the order of the rules
// as well as their texts. Moving a rule in the renderer can change the summary of an answer that
// still holds all the same members.
TEST(EmailWriteAnswer, TheFirstRuleThatFitsDecides) {
    // Anything that is not an object, and an object no rule fits, gives "Done.". Member types
    // matter: "enabled" must be a boolean, so "yes" falls through to the uuid and statusName line,
    // and a mailboxLimit of 5.0 or "5" is not taken as a whole number. In a destinations list,
    // strings and objects with a text address count, so 3 and {"address":4} are passed over. An
    // empty list leaves the arrow bare, while a missing one reads "nobody". A null secret is not
    // shown, and a label that is not text becomes "application password".
    const Case cases[] = {
        {R"([1])", "Done."},
        {R"("text")", "Done."},
        {R"(null)", "Done."},
        {R"({})", "Done."},
        // A secret is shown once, with its warning; a password wins over a secret.
        {R"({"address":"a@x","password":"pw","secret":"s","label":"l"})",
         "  a@x: pw\n  This is the only time it is shown."},
        {R"({"password":"pw"})", "  : pw\n  This is the only time it is shown."},
        {R"({"appTokenUuid":"t","label":"Phone","revealed":true,"secret":"s3"})",
         "  Phone: s3\n  This is the only time it is shown."},
        {R"({"label":7,"secret":"s3"})", "  application password: s3\n  This is the only time it is shown."},
        {R"({"appTokenUuid":"t","label":"Phone","revealed":false,"secret":null})", "Done."},
        {R"({"message":"Queued.","hostname":"h","address":"a"})", "Queued."},
        {R"({"hostname":"mail.example","status":"active","statusName":"Active"})", "  mail.example  Active"},
        {R"({"hostname":"mail.example","status":"active"})", "  mail.example  active"},
        {R"({"hostname":"mail.example","dmarcEnabled":true,"blocklistEnabled":false})", "  mail.example  "},
        {R"({"enabled":true})", "  the catch-all forwards to "},
        {R"({"enabled":true,"destinations":["a@x",{"address":"b@x"},3,{"address":4}]})",
         "  the catch-all forwards to a@x, b@x"},
        {R"({"enabled":false,"destinations":["a@x"]})", "  the catch-all is off"},
        {R"({"enabled":"yes","statusName":"On","uuid":"u"})", "  u  On"},
        {R"({"address":"a","destinations":[]})", "  a    \u2192 "},
        {R"({"address":"a"})", "  a    \u2192 nobody"},
        {R"({"address":"a","statusName":"Active","destinations":[{"address":"b@x","mailboxUuid":null}]})",
         "  a  Active  \u2192 b@x"},
        {R"({"uuid":"s-1","statusName":"Suspended","status":"suspended"})", "  s-1  Suspended"},
        {R"({"status":"pending","endsAt":"e","emailServiceUuid":"s"})", "  pending  ends e  requested "},
        {R"({"uuid":"h","reason":"abuse","status":"active","heldAt":"t","mailboxUuid":null})",
         "  h  service  abuse  active  held t"},
        {R"({"uuid":"h","reason":"abuse","status":"active","heldAt":"t","mailboxUuid":"m"})",
         "  h  m  abuse  active  held t"},
        {R"({"uuid":"a","mailboxLimit":-3,"effectiveAt":"e"})", "  agreement a  -3 mailboxes  effective e"},
        {R"({"uuid":"a","mailboxLimit":5.0})", "Done."},
        {R"({"uuid":"a","mailboxLimit":"5"})", "Done."},
        {R"({"mailboxLimit":18446744073709551615})", "Done."},
        {R"({"uuid":"t","label":"Phone","status":"pending"})", "  t  Phone  pending"},
        {R"({"status":"running","startedAt":"s"})", "  running  started s  no detail"},
        {R"({"created":[1,2],"matching":3})", "  accepted 2 new mailbox(es); kept 0 matching"},
        {R"({"rows":[{},{}]})", "  2 declaration row(s) reviewed"},
        {R"({"host":null,"port":"993"})", "  :0  "},
        {R"({"host":"imap.old","port":993,"encryption":"tls"})", "  imap.old:993  tls"},
        {R"({"uuid":"g","grantedAddressUuid":"a"})", "  grant g  may send as a"},
        {R"({"sentTo":"f@x"})", "  the reset link was sent to f@x"},
        {R"({"expiresAt":null,"token":null})", "  \n  expires "},
    };
    for (const Case& c : cases) {
        // The answer is printed on a mismatch, since several rows expect the same summary and
        // "Done." alone would not tell which one failed.
        EXPECT_EQ(render_email_write_answer(Json::parse(c.answer)), c.summary) << c.answer;
    }
}

TEST(EmailWriteAnswer, AMonitoringAnswerNamesTheSwitchTheCommandChanged) {
    // The two switches hold opposite values on purpose: a renderer that read the wrong one would
    // print "on" where "off" is expected, or the reverse. Without the second argument, an answer
    // like this gives only the hostname and its empty status, as in the table above.
    const Json settings = Json::parse(
        R"({"blocklistEnabled":false,"dmarcEnabled":true,"domainUuid":"d","hostname":"mail.example"})");
    EXPECT_EQ(render_email_write_answer(settings, MonitoringSwitch::Dmarc),
              "  mail.example  DMARC reporting on");
    // The answer is unchanged; only the argument picks the switch to name. The answer cannot do so
    // itself, as it carries both.
    EXPECT_EQ(render_email_write_answer(settings, MonitoringSwitch::Blocklist),
              "  mail.example  blocklist monitoring off");
    // A message still wins over every later rule.
    EXPECT_EQ(render_email_write_answer(Json::parse(R"({"message":"m","hostname":"h","dmarcEnabled":true})"),
                                        MonitoringSwitch::Dmarc),
              "m");
}

TEST(EmailTexts, ServiceSenderSuppressionAndPreferences) {
    api::EmailServiceSummaryData summary;
    // Only the view right is set. The manage right stays absent and must read "unknown", since a
    // "no" would claim something the answer did not say.
    summary.canViewEmail.emplace(true);
    EXPECT_EQ(email::render_email_service(summary),
              "Email service: not provisioned\nNames attached: 0\nThis account may: view=yes manage=unknown");

    // One sender is moved through its stages, so the order of the assignments matters. With
    // nothing provisioned it waits for the relay; with relay and identity in place it waits for
    // the grant.
    api::EmailSendingDomainData sender;
    sender.hostname = "send.example";
    sender.stream = api::EmailSendingStream::bulk;
    EXPECT_EQ(email::render_email_sending_domain(sender), "  send.example [bulk]  awaiting relay provisioning");
    // Once a from address is set it is shown in place of the hostname.
    sender.fromAddress = "news@send.example";
    sender.stream = api::EmailSendingStream::transactional;
    sender.relayProvisionedAt = "r";
    sender.smtpIdentityProvisionedAt = "i";
    EXPECT_EQ(email::render_email_sending_domain(sender),
              "  news@send.example  awaiting relay grant activation");
    sender.smtpGrantActivatedAt = "g";
    // The grant is now active as well, yet the line speaks only of the removal: a requested
    // removal comes before the provisioning stages.
    sender.removalRequestedAt = "x";
    EXPECT_EQ(email::render_email_sending_domain(sender), "  news@send.example  removal requested at x");

    api::EmailRecipientSuppressionData suppression;
    suppression.uuid = "u";
    suppression.address = "a@x";
    suppression.reason.name = "Hard bounce";
    suppression.suppressedAt = "s";
    EXPECT_EQ(email::render_email_recipient_suppression(suppression), "  u  a@x  Hard bounce  suppressed s  active");
    // The release instant alone turns "active" into "released r"; the rest of the line stays the
    // same.
    suppression.releasedAt = "r";
    // A sent write prints its action line and then the record from the answer. A dry run has no
    // record, so it prints the action after "Would:" and says that nothing was sent.
    EXPECT_EQ(email::render_email_suppression_outcome(
                  WriteOutcome<api::EmailRecipientSuppressionData>::sent(
                      testing::laid_out_context(), "Release it.", suppression)),
              "Release it.\n  u  a@x  Hard bounce  suppressed s  released r");
    EXPECT_EQ(email::render_email_suppression_outcome(
                  WriteOutcome<api::EmailRecipientSuppressionData>::dry_run("Release it.")),
              "Would: Release it.\nNothing was sent (--dry-run).");

    // The mailbox id is left empty, which explains the double space after "mailbox:". No applied
    // generation is set either, so the last line reads "not applied yet" beside the desired 2.
    api::EmailMailboxPreferencesData preferences;
    preferences.desiredGeneration = 2;
    preferences.spamThreshold = 5;
    EXPECT_EQ(email::render_mailbox_preferences(preferences),
              "Preferences for mailbox:  configured false  can manage false\n"
              "  vacation        off  any time\n"
              "  spam threshold  5\n"
              "  spam as read    no\n"
              "  not applied yet  desired generation 2");
    // Only an end date is given, so the range starts at "now"; with neither end set, as above, it
    // reads "any time". Applied 1 against desired 2 shows both numbers, so a change still on its
    // way can be seen.
    preferences.vacationEnabled = true;
    preferences.vacationSubject = "Away";
    preferences.vacationEndDate = "2026-01-10";
    preferences.appliedGeneration = 1;
    const std::string text = testing::piped(email::render_mailbox_preferences(preferences));
    // The search text has a newline at both ends, so it matches only a whole line, with nothing
    // before or after it.
    EXPECT_NE(text.find("\n  vacation        on (Away)  now to 2026-01-10\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n  applied at generation 1  desired generation 2")) << text;
}

TEST(EmailTexts, BlocklistSubjects) {
    EXPECT_EQ(email::render_blocklist_subjects({}), "No blocklist subjects.");
    api::BlocklistStatusData listed;
    listed.subject = "192.0.2.1";
    listed.category = "ip";
    listed.status = "listed";
    listed.active = true;
    // Copied before its flags are changed, so the two entries share subject, category and status
    // and differ only in what follows. The flags that are set are printed in the order active,
    // stale, pending, and the incident only when there is one.
    api::BlocklistStatusData stale = listed;
    stale.active = false;
    stale.stale = true;
    stale.pending = true;
    stale.incidentUuid = "i-1";
    EXPECT_EQ(email::render_blocklist_subjects({listed}),
              "Blocklist subjects (1):\n  192.0.2.1  ip  listed active");
    // The same address listed twice gives two lines and a count of 2: entries are not merged by
    // subject.
    EXPECT_EQ(email::render_blocklist_subjects({listed, stale}),
              "Blocklist subjects (2):\n  192.0.2.1  ip  listed active\n"
              "  192.0.2.1  ip  listed stale pending  incident i-1");
}

}  // namespace
}  // namespace email_write_answer_test
}  // namespace harbrix
