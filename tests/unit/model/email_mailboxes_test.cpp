// Mailboxes and what hangs on them: pages, details, credential reveals, recovery grants,
// preferences, client settings and bulk imports.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/email/mailboxes.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_mailboxes_test {

using namespace api;
using golden::expect_golden;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::PresenceCase;
using record_checks::read_outcome;
using record_checks::required_members;

// One mailbox in the API's order with a member the client does not know, one in array form
// with its quota word in object form, and the page metadata in array form.
TEST(EmailMailboxRecords, APagePrintsTheGoldenDocument) {
    auto page = expect_golden<record_checks::read_body<api::EmailMailboxPageData>>("email_mailbox_page");
    ASSERT_TRUE(page);
    // Must stop the test on a wrong count, since both elements are indexed below.
    ASSERT_EQ(page->mailboxes.size(), 2U);
    EXPECT_EQ(page->mailboxes[0].quota, MailboxQuota::gb_10);
    EXPECT_FALSE(page->mailboxes[0].fallbackVerifiedAt);
    // A quota in object form, with the word as the key, ends as the same enum value that the plain
    // string would give.
    EXPECT_EQ(page->mailboxes[1].quota, MailboxQuota::gb_5);
    EXPECT_TRUE(page->mailboxes[1].forwardingAddresses.empty());
    EXPECT_EQ(page->meta.total, 2);
}

// Each row gives a reader, a document and the names expected back. Names that occur in the
// document but not in the last string may be absent: a mailbox has fourteen members and ten are
// required, the other four being `fallbackAddress`, `fallbackVerifiedAt`, `forwardingConfiguredAt`
// and `releasedAt`. When a member changes between optional and required, the last string has to
// change with it, and a new member must be added to the document to be covered.
const PresenceCase presence[] = {
    {required_members<EmailMailboxData>,
     R"({"address":"a","capacityBytes":1,"credentialVersion":1,"emailDomainUuid":"d","fallbackAddress":"f","fallbackVerifiedAt":"v","forwardingAddresses":[],"forwardingConfiguredAt":"c","localPart":"l","quota":"gb-5","releasedAt":"r","status":"s","statusName":"S","uuid":"u"})",
     "address capacityBytes credentialVersion emailDomainUuid forwardingAddresses localPart quota status statusName uuid"},
    {required_members<EmailMailboxPageData>,
     R"({"canManage":true,"emailDomainUuid":"d","mailboxes":[],"meta":[1,1,100,0]})",
     "canManage emailDomainUuid mailboxes meta"},
    {required_members<EmailCredentialRevealData>,
     R"({"address":"a","credentialVersion":1,"mailboxUuid":"m","password":"p","revealed":true})",
     "address credentialVersion mailboxUuid revealed"},
    {required_members<MailboxRecoveryGrantData>,
     R"({"expiresAt":"e","mailboxUuid":"m","sentTo":"s","url":"u"})", "expiresAt mailboxUuid"},
    {required_members<EmailMailboxPreferencesData>,
     R"({"appliedGeneration":1,"canManage":true,"configured":true,"desiredGeneration":2,"spamMarkAsRead":false,"spamThreshold":-1,"vacationBody":"b","vacationEnabled":false,"vacationEndDate":"e","vacationStartDate":"s","vacationSubject":"j"})",
     "canManage configured desiredGeneration spamMarkAsRead spamThreshold vacationEnabled"},
    {required_members<EmailMailboxSetupSettingsData>,
     R"({"address":"a","appleProfileUrl":"p","authenticationRequired":true,"copyText":"c","incomingHost":"h","incomingPort":993,"incomingSecurity":"tls","mailboxUuid":"m","outgoingHost":"o","outgoingPort":465,"outgoingSecurity":"tls","username":"n","webmailUrl":"w"})",
     "address authenticationRequired copyText mailboxUuid username"},
    {required_members<EmailMailboxImportRowData>,
     R"({"address":"a","error":null,"line":2,"localPart":"l","quota":"gb-20","status":"matching"})",
     "address line localPart quota status"},
    {required_members<EmailMailboxImportPreviewData>,
     R"({"additionalQuotaBytes":0,"canConfirm":true,"createCount":0,"matchingCount":0,"refusedCount":0,"reviewToken":"t","rows":[]})",
     "additionalQuotaBytes canConfirm createCount matchingCount refusedCount reviewToken rows"},
};

TEST(EmailMailboxRecords, RequireWhatTheAnswersAlwaysCarry) {
    record_checks::expect_required_members(presence);
}

// These four readers fill the second column of the table below; each turns a body into `ok` or the
// text of its failure.
constexpr auto mailbox = read_outcome<api::EmailMailboxData>;
constexpr auto page = read_outcome<api::EmailMailboxPageData>;
constexpr auto preferences = read_outcome<api::EmailMailboxPreferencesData>;
constexpr auto preview = read_outcome<api::EmailMailboxImportPreviewData>;

// `quota` is raw JSON, so a caller brings its own quotation marks, as in `"gb-20"`.
std::string with_quota(std::string_view quota) {
    return std::string(R"({"address":"a","capacityBytes":1,"credentialVersion":1,"emailDomainUuid":"d","forwardingAddresses":[],"localPart":"l","quota":)") +
           std::string(quota) + R"(,"status":"s","statusName":"S","uuid":"u"})";
}

// The threshold goes in exactly as spelled, because the rows depend on the difference between an
// integer and a number with a decimal point.
std::string preferences_with(std::string_view threshold) {
    return std::string(R"({"canManage":true,"configured":false,"desiredGeneration":1,"spamMarkAsRead":false,"spamThreshold":)") +
           std::string(threshold) + R"(,"vacationEnabled":false})";
}

// `row` is one complete JSON value and becomes the single element of `rows`; the callers below
// pass it both as an object and as an array.
std::string preview_with(std::string_view row) {
    return std::string(R"({"additionalQuotaBytes":0,"canConfirm":false,"createCount":1,"matchingCount":0,"refusedCount":0,"reviewToken":"t","rows":[)") +
           std::string(row) + "]}";
}

// These strings are built at start-up in the order they stand, so they must stay above `failures`,
// whose rows are made from them.
const std::string gb_20 = with_quota(R"("gb-20")");
const std::string gb_50 = with_quota(R"("gb-50")");
// Variant words are matched with their case, so `GB-5` is as unknown as a size that does not
// exist.
const std::string capital_gb = with_quota(R"("GB-5")");
// Whole in value, but written with a decimal point, and that alone makes an integer member refuse
// it.
const std::string fractional_threshold = preferences_with("5.0");
// A negative threshold is accepted: reading checks the kind of number and sets no lower bound at
// zero.
const std::string negative_threshold = preferences_with("-1");
const std::string created_row = preview_with(R"({"address":"a","line":2,"localPart":"a","quota":"gb-5","status":"created"})");
const std::string capital_status = preview_with(R"({"address":"a","line":2,"localPart":"a","quota":"gb-5","status":"Created"})");
// In array form the slots are address, error, line, localPart, quota and status, so `null` is the
// absent error and `gb-1` lands on the quota.
const std::string bad_row_quota = preview_with(R"(["a",null,2,"a","gb-1","created"])");

// The fourteen slots of a mailbox in array form follow the name order of its members; leaving off
// the last, `uuid`, gives length 13 and a refusal. A mailbox holding nothing but `uuid` is
// reported as missing `address`, the first gap and not a list of them. `reviewToken` given twice
// fails as a duplicate although other required members are missing too; this differs from the
// error map of the generic bodies, where the last of two equal keys wins. `mailbox` does not take
// `null`.
const FailureCase failures[] = {
    {gb_20, mailbox, "ok"},
    {gb_50, mailbox, "unknown variant `gb-50`, expected one of `gb-5`, `gb-10`, `gb-20`"},
    {capital_gb, mailbox, "unknown variant `GB-5`, expected one of `gb-5`, `gb-10`, `gb-20`"},
    {R"(["a",5.0,1,"d",null,null,[],null,"l","gb-5",null,"s","S","u"])", mailbox, "invalid type: floating point `5.0`, expected i64"},
    {R"(["a",5368709120,1,"d",null,null,[],null,"l","gb-5",null,"s","S"])", mailbox, "invalid length 13, expected struct EmailMailboxData with 14 elements"},
    {R"({"canManage":true,"emailDomainUuid":"d","mailboxes":[]})", page, "missing field `meta`"},
    {R"({"canManage":true,"emailDomainUuid":"d","mailboxes":[{"uuid":"u"}],"meta":[1,1,100,1]})", page, "missing field `address`"},
    {fractional_threshold, preferences, "invalid type: floating point `5.0`, expected i64"},
    {negative_threshold, preferences, "ok"},
    {created_row, preview, "ok"},
    {capital_status, preview, "unknown variant `Created`, expected one of `created`, `matching`, `refused`"},
    {bad_row_quota, preview, "unknown variant `gb-1`, expected one of `gb-5`, `gb-10`, `gb-20`"},
    {R"({"reviewToken":"a","reviewToken":"b"})", preview, "duplicate field `reviewToken`"},
    {R"({"created":[],"matching":[]})", read_outcome<api::EmailMailboxImportResultData>, "ok"},
    {R"({"canManage":false,"mailbox":null})", read_outcome<api::EmailMailboxDetailData>, "invalid type: null, expected struct EmailMailboxData"},
    {R"({"expiresAt":"e","mailboxUuid":"m"})", read_outcome<api::MailboxRecoveryGrantData>, "ok"},
};

TEST(EmailMailboxRecords, RefuseWhatTheReadingRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

// A revealed password is printed as the command's answer, but a body that fails never quotes
// it, wherever it stands.
TEST(EmailMailboxRecords, ACredentialRevealNeverQuotesItsPassword) {
    // A password that is not revealed comes as `null` and is read as absent, not as an empty
    // string.
    auto hidden = json::parse_json_body<api::EmailCredentialRevealData>(
        R"({"address":"ada@shop.example","credentialVersion":3,"mailboxUuid":"m","revealed":false,"password":null})");
    ASSERT_TRUE(hidden) << hidden.failure().message;
    EXPECT_FALSE(hidden->password);

    // In array form the fourth slot is `password` and the fifth `revealed`; the cases below rely
    // on the same order.
    auto shown = json::parse_json_body<api::EmailCredentialRevealData>(
        R"(["ada@shop.example",3,"m","correct-horse-battery",true])");
    ASSERT_TRUE(shown) << shown.failure().message;
    // An array came in and an object goes out, with the password in clear. It is the failure text
    // that must hold it back.
    EXPECT_EQ(json::to_json_value(*shown).dump(),
              R"({"address":"ada@shop.example","credentialVersion":3,"mailboxUuid":"m","password":"correct-horse-battery","revealed":true})");

    // The first case puts the password behind a faulty slot, the next two put it where a boolean
    // and an integer were due, and the fourth leaves it in place and breaks the version. The
    // messages name the kind of value but not the value: `1.5` gives just `floating point`, where
    // a mailbox, which holds no secret, would quote the number.
    const struct {
        std::string_view body;
        std::string_view expected;
    } cases[] = {
        {R"(["ada@shop.example",3,"m",true,"correct-horse-battery"])", "invalid type: boolean, expected a string"},
        {R"(["ada@shop.example",3,"m",null,"correct-horse-battery"])", "invalid type: string, expected a boolean"},
        {R"(["ada@shop.example","correct-horse-battery","m",null,true])", "invalid type: string, expected i64"},
        {R"({"address":"a","credentialVersion":1.5,"mailboxUuid":"m","password":"correct-horse-battery","revealed":true})", "invalid type: floating point, expected i64"},
    };
    for (const auto& c : cases) {
        auto read = json::parse_json_body<api::EmailCredentialRevealData>(c.body);
        // Guards the look at the failure below. A body that unexpectedly reads ends the whole test
        // here, so later cases would not run.
        ASSERT_FALSE(read) << c.body;
        EXPECT_EQ(record_checks::outcome_text(read), c.expected) << c.body;
        // Searches for the first part of the password, so a message quoting a shortened form of it
        // would be caught too.
        EXPECT_EQ(read.failure().message.find("correct-horse"), std::string::npos);
    }
}

}  // namespace email_mailboxes_test
}  // namespace
}  // namespace harbrix
