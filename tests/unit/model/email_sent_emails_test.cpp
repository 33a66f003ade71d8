// The archive of emails the platform sent.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/email/sent_emails.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_sent_emails_test {

using namespace api;
using golden::expect_golden;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;
using record_checks::required_members;

// A row carrying a body it does not declare, a row in array form with its kind in object form.
TEST(SentEmailRecords, APagePrintsTheGoldenDocument) {
    auto page = expect_golden<record_checks::read_body<api::SentEmailPageData>>("email_sent_email_page");
    ASSERT_TRUE(page);
    // The size is asserted before the rows are indexed, since reading past the end of a vector is
    // undefined.
    ASSERT_EQ(page->items.size(), 2U);
    EXPECT_EQ(page->items[0].kind, SentEmailKind::billing_document_issued);
    // This row arrives as an array with its kind as an object, so the check covers both position
    // and word form.
    EXPECT_EQ(page->items[1].kind, SentEmailKind::mailbox_recovery);
    // Vector equality compares order as well as content, so the tags must stay in the order in
    // which they arrived.
    EXPECT_EQ(page->items[1].tags,
              (std::vector<SentEmailTag>{SentEmailTag::mail_setup, SentEmailTag::sensitive}));
    EXPECT_EQ(page->retentionDays, 90);
}

TEST(SentEmailRecords, RequireWhatTheAnswersAlwaysCarry) {
    // Of eleven members, the two context ones may be left out. Both bodies are required, and so is
    // `tags`, even when the list is empty.
    EXPECT_EQ(required_members<SentEmailData>(
                  R"({"bodyHtml":"h","bodyText":"t","contentRedacted":false,"contextType":"alert-message","contextUuid":"c","kind":"client-alert","recipientAddress":"r","sentAt":"s","subject":"j","tags":[],"uuid":"u"})"),
              "bodyHtml bodyText contentRedacted kind recipientAddress sentAt subject tags uuid");
    EXPECT_EQ(required_members<SentEmailPageData>(
                  R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":25,"total":0},"retentionDays":30})"),
              "items meta retentionDays");
}

constexpr auto email = read_outcome<api::SentEmailData>;
// A page row in array form has seven values: `contentRedacted`, `kind`, `recipientAddress`,
// `sentAt`, `subject`, `tags` and `uuid`. `meta` takes the same form, `[1,1,25,0]` being the
// current page, last page, page size and total.
constexpr auto page = read_outcome<api::SentEmailPageData>;

// Builds an email body from seven fixed members, leaving out `bodyHtml` and `tags` so that a case
// can supply, spoil or omit them. `more` must begin with a comma and must not close the object:
// `,"bodyHtml":"h"` gives a body ending in `"uuid":"u","bodyHtml":"h"}`. It must not repeat a
// fixed member, which would then occur twice.
std::string email_with(std::string_view more) {
    return std::string(R"({"bodyText":"t","contentRedacted":false,"kind":"verify-email","recipientAddress":"r","sentAt":"s","subject":"j","uuid":"u")") +
           std::string(more) + "}";
}

// These strings are built at start-up in the order they are written, so they have to stay above
// the table that takes them.
const std::string no_context = email_with(R"(,"bodyHtml":"h","tags":[])");
const std::string null_context = email_with(R"(,"bodyHtml":"h","contextType":null,"contextUuid":null,"tags":[])");
const std::string billing_context = email_with(R"(,"bodyHtml":"h","contextType":"billing-document","contextUuid":"b","tags":["billing"])");
// No `contextUuid` is given, yet the expected failure concerns the word `invoice` alone, as the
// identifier is optional.
const std::string unknown_context = email_with(R"(,"bodyHtml":"h","contextType":"invoice","tags":[])");
const std::string unknown_tag = email_with(R"(,"bodyHtml":"h","tags":["alert","urgent"])");
// Written out in full because it changes `contentRedacted` and `kind`, which the helper fixes.
// Redaction does not excuse the HTML body: it is still a required member.
const std::string redacted_without_body = R"({"bodyText":"[removed]","contentRedacted":true,"kind":"security-compromise","recipientAddress":"r","sentAt":"s","subject":"j","tags":[],"uuid":"u"})";
// Null is a different failure from absence: this one reports a wrong type, while leaving
// `bodyHtml` out reports a missing field.
const std::string null_body = email_with(R"(,"bodyHtml":null,"tags":[])");
// An absent list is not read as an empty one.
const std::string tags_absent = email_with(R"(,"bodyHtml":"h")");
const std::string unknown_kind = R"({"bodyHtml":"h","bodyText":"t","contentRedacted":false,"kind":"newsletter","recipientAddress":"r","sentAt":"s","subject":"j","tags":[],"uuid":"u"})";

// The long messages spell out every accepted word in order, so a new kind, tag or context type
// must be added here as well.
const FailureCase failures[] = {
    {no_context, email, "ok"},
    {null_context, email, "ok"},
    {billing_context, email, "ok"},
    {unknown_context, email, "unknown variant `invoice`, expected one of `billing-document`, `alert-message`, `billing-price-change-notice`"},
    {unknown_tag, email, "unknown variant `urgent`, expected one of `alert`, `incident`, `billing`, `domain`, `account`, `account-security`, `company`, `mail-setup`, `sensitive`"},
    {redacted_without_body, email, "missing field `bodyHtml`"},
    {null_body, email, "invalid type: null, expected a string"},
    {tags_absent, email, "missing field `tags`"},
    {unknown_kind, email,
     "unknown variant `newsletter`, expected one of `client-alert`, `service-incident`, `registrar-lifecycle`, "
     "`billing-document-issued`, `company-invitation`, `account-closed`, `mailbox-setup-instructions`, "
     "`mailbox-recovery`, `mailbox-fallback-verification`, `password-recovery`, `verify-email`, "
     "`platform-alert`, `billing-price-increase-notice`, `billing-price-increase-cancelled`, "
     "`contact-message`, `security-compromise`, `compliance-reminder`, `file-import-schedule-paused`"},
    {R"({"items":[],"meta":[1,1,25,0],"retentionDays":30})", page, "ok"},
    {R"({"items":[],"meta":[1,1,25,0]})", page, "missing field `retentionDays`"},
    {R"({"items":[[false,"client-alert","r","s","j",["company","news"],"u"]],"meta":[1,1,25,1],"retentionDays":30})", page,
     "unknown variant `news`, expected one of `alert`, `incident`, `billing`, `domain`, `account`, `account-security`, `company`, `mail-setup`, `sensitive`"},
};

TEST(SentEmailRecords, RefuseWhatTheReadingRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

TEST(SentEmailRecords, AContextReadsWithItsIdentifier) {
    // The table shows only that this body reads; here the values it yields are checked.
    auto read = json::parse_json_body<api::SentEmailData>(billing_context);
    ASSERT_TRUE(read) << read.failure().message;
    // An optional compared with a plain value is unequal when empty, so this also proves that the
    // context is present.
    EXPECT_EQ(read->contextType, SentEmailContextType::billing_document);
    EXPECT_EQ(read->contextUuid, "b");
    auto none = json::parse_json_body<api::SentEmailData>(null_context);
    ASSERT_TRUE(none);
    // Explicit nulls must leave both optionals empty, just as if the members had been absent.
    EXPECT_FALSE(none->contextType);
    EXPECT_FALSE(none->contextUuid);
}

}  // namespace email_sent_emails_test
}  // namespace
}  // namespace harbrix
