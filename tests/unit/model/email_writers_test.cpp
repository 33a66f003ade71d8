// The email answers' JSON writers: members in declared order, every member written (absent ones
// as null) except the service summary's rights and enrolment availability, which are left out.

#include <gtest/gtest.h>

#include <string>

#include "json/write_record.hpp"
#include "model/email/aliases_and_grants.hpp"
#include "model/email/domains.hpp"
#include "model/email/mailboxes.hpp"
#include "model/email/monitoring.hpp"
#include "model/email/sending_domains.hpp"
#include "model/email/service.hpp"
#include "model/email/suppressions.hpp"

namespace harbrix {
namespace email_writers_test {
namespace {

using namespace api;
using json::Json;

// Records built by position fix the order of the struct's members too: a reordered struct shows up
// as a value under the wrong name.
TEST(EmailWriters, ServiceRecords) {
    EmailServiceSummaryData summary;
    // Nothing is set, so the two members that can be left out are missing from the text, while the
    // empty list and the absent service are still written.
    EXPECT_EQ(json::to_json_value(summary).dump(), R"({"domains":[],"service":null})");
    // A false that has been set must be written: what counts is whether the optional holds a
    // value, not the value itself.
    summary.canViewEmail.emplace(false);
    summary.enrollmentAvailability.emplace(EmailEnrollmentAvailabilityData{true, "Open"});
    summary.service = EmailServiceData{4, std::nullopt, "active", "Active", "s"};
    EXPECT_EQ(json::to_json_value(summary).dump(),
              R"({"canViewEmail":false,"domains":[],"enrollmentAvailability":{"available":true,"message":"Open"},)"
              R"("service":{"desiredGeneration":4,"entitlement":null,"status":"active","statusName":"Active","uuid":"s"}})");
    // The four numbers differ, so two counts written under each other's names would change the
    // text: 1 and 2 are the allocated mailboxes and bytes, 3 and 4 the limit and the total.
    EXPECT_EQ(json::to_json_value(EmailServiceData{1, EmailEntitlementData{1, 2, 3, 4}, "a", "A", "u"}).dump(),
              R"({"desiredGeneration":1,"entitlement":{"allocatedMailboxCount":1,"allocatedQuotaBytes":2,)"
              R"("mailboxLimit":3,"totalQuotaBytes":4},"status":"a","statusName":"A","uuid":"u"})");
    EXPECT_EQ(json::to_json_value(EmailServiceAgreementData{std::nullopt, "e", 5, 6, "u"}).dump(),
              R"({"activatedAt":null,"effectiveAt":"e","mailboxLimit":5,"totalQuotaBytes":6,"uuid":"u"})");
    EXPECT_EQ(json::to_json_value(EmailServiceCancellationData{"s", "e", "r", "pending", "c"}).dump(),
              R"({"emailServiceUuid":"s","endsAt":"e","requestedAt":"r","status":"pending","uuid":"c"})");

    EmailDomainSummaryData name;
    // The check gets only its word and its result, so its three optional observations must come
    // out as null.
    name.checks.push_back(EmailDomainObservedCheckData{});
    name.checks.back().check = EmailDnsCheck::dmarc;
    name.checks.back().result = EmailCheckResult::not_applicable;
    const std::string written = json::to_json_value(std::vector<EmailDomainSummaryData>{name}).dump();
    // Only parts of the record are searched for, so members outside them can change without
    // failing these lines. The underscore of not_applicable becomes a hyphen in the written word.
    EXPECT_NE(written.find(R"("checks":[{"check":"dmarc","observedAt":null,"observedConfigDigest":null,)"
                           R"("observedGeneration":null,"result":"not-applicable"}])"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find(R"("recipientRoute":null,"releasedAt":null)"), std::string::npos) << written;
    EXPECT_EQ(json::to_json_value(std::vector<EmailDomainSummaryData>{}).dump(), "[]");

    // These two writers each add one member to an object the caller already has, so the second
    // call must leave the member of the first in place.
    Json object = Json::object();
    write_email_check_kind_json(object, EmailDnsCheck::mx);
    write_email_check_result_json(object, EmailCheckResult::fail);
    EXPECT_EQ(object.dump(), R"({"check":"mx","result":"fail"})");
    EXPECT_EQ(json::to_json_value(EmailExpectedDnsRecordData{EmailDnsCheck::spf, "TXT", "@", 300, {"v=spf1"}, std::nullopt}).dump(),
              R"({"check":"spf","recordType":"TXT","relativeName":"@","ttlSeconds":300,"values":["v=spf1"],"zoneHostname":null})");
}

// The members left unset here show the defaults: a plain string is written as an empty string, an
// optional one as null, and the reader of the answer can tell the two apart.
TEST(EmailWriters, RoutingRecords) {
    EmailAliasData alias;
    alias.address = "sales@x";
    // The destination has an address but no mailbox, so its mailboxUuid must be written as null
    // and not dropped.
    alias.destinations = {EmailAliasDestinationData{"partner@y", std::nullopt}};
    EXPECT_EQ(json::to_json_value(alias).dump(),
              R"({"address":"sales@x","destinations":[{"address":"partner@y","mailboxUuid":null}],)"
              R"("emailDomainUuid":"","localPart":"","status":"","statusName":"","uuid":""})");
    // Unlike an alias, whose destinations are objects, the catch-all writes plain address strings.
    // Unset, desiredGeneration is 0 but appliedGeneration is null, so having no applied generation
    // differs from generation 0.
    EmailDomainCatchAllData catch_all;
    catch_all.destinations = {"a@x"};
    EXPECT_EQ(json::to_json_value(catch_all).dump(),
              R"({"appliedAt":null,"appliedGeneration":null,"canManage":false,"desiredGeneration":0,)"
              R"("destinations":["a@x"],"emailDomainUuid":"","enabled":false})");
    // Six different letters, one for each member, so that a swap of two shows in the text.
    EXPECT_EQ(json::to_json_value(EmailSendAsGrantData{"a", "b", "c", "d", "e", "f"}).dump(),
              R"({"grantedAddress":"a","grantedAddressUuid":"b","grantedAt":"c","login":"d","mailboxUuid":"e","uuid":"f"})");
    EmailAppTokenData token;
    // revokedAt and status are set by hand and revocationObservedAt is not: the writer gives what
    // the record holds and derives none of the three from another.
    token.revokedAt = "r";
    token.status = EmailAppTokenStatus::revoked;
    EXPECT_EQ(json::to_json_value(token).dump(),
              R"({"backendTokenId":null,"createdAt":"","label":"","mailboxUuid":"","revocationObservedAt":null,)"
              R"("revokedAt":"r","status":"revoked","uuid":""})");
    EmailAppTokenRevealData reveal;
    reveal.label = "Phone";
    EXPECT_EQ(json::to_json_value(reveal).dump(),
              R"({"appTokenUuid":"","label":"Phone","revealed":false,"secret":null})");
    EmailDomainData domain;
    domain.hostname = "mail.example";
    EXPECT_EQ(json::to_json_value(domain).dump(),
              R"({"backend":"","desiredGeneration":0,"hostname":"mail.example","releasedAt":null,"status":"","statusName":"","uuid":""})");
}

TEST(EmailWriters, MailboxRecords) {
    EmailMailboxData mailbox;
    mailbox.quota = MailboxQuota::gb_20;
    // Kept in a constant because the import result below must hold the very same text for the
    // mailbox nested in it. The enumerator gb_20 is spelled gb-20.
    const std::string one =
        R"({"address":"","capacityBytes":0,"credentialVersion":0,"emailDomainUuid":"","fallbackAddress":null,)"
        R"("fallbackVerifiedAt":null,"forwardingAddresses":[],"forwardingConfiguredAt":null,"localPart":"",)"
        R"("quota":"gb-20","releasedAt":null,"status":"","statusName":"","uuid":""})";
    EXPECT_EQ(json::to_json_value(mailbox).dump(), one);
    EXPECT_EQ(json::to_json_value(std::vector<EmailMailboxData>{}).dump(), "[]");
    // The empty created list is still written; the mailbox goes into the second list, matching.
    EXPECT_EQ(json::to_json_value(EmailMailboxImportResultData{{}, {mailbox}}).dump(),
              R"({"created":[],"matching":[)" + one + "]}");
    Json quota = Json::object();
    // This writer adds the quota to an object it is given, with the same hyphenated spelling as in
    // the whole mailbox.
    write_mailbox_quota_field_json(quota, MailboxQuota::gb_5);
    EXPECT_EQ(quota.dump(), R"({"quota":"gb-5"})");

    // Plain numbers default to 0 and switches to false, while appliedGeneration and the vacation
    // texts and dates hold nothing and become null.
    EXPECT_EQ(json::to_json_value(EmailMailboxPreferencesData{}).dump(),
              R"({"appliedGeneration":null,"canManage":false,"configured":false,"desiredGeneration":0,)"
              R"("spamMarkAsRead":false,"spamThreshold":0,"vacationBody":null,"vacationEnabled":false,)"
              R"("vacationEndDate":null,"vacationStartDate":null,"vacationSubject":null})");
    EXPECT_EQ(json::to_json_value(EmailCredentialRevealData{}).dump(),
              R"({"address":"","credentialVersion":0,"mailboxUuid":"","password":null,"revealed":false})");
}

TEST(EmailWriters, HoldsMonitoringSuppressionsAndSenders) {
    EmailSendingHoldData hold;
    // operator is a keyword in C++, so the enumerator carries a trailing underscore that the
    // written word must not have.
    hold.reason = EmailSendingHoldReason::operator_;
    // The status is not set here, so active is the record's own default.
    EXPECT_EQ(json::to_json_value(hold).dump(),
              R"({"heldAt":"","mailboxUuid":null,"reason":"operator","releasedAt":null,"scope":"","status":"active","uuid":""})");
    // A reason written on its own gives a bare JSON string, hence the quotes inside the expected
    // text.
    EXPECT_EQ(json::to_json_value(EmailSendingHoldReason::abuse).dump(), R"("abuse")");
    EXPECT_EQ(json::to_json_value(EmailDomainMonitoringSettingsData{false, true, "d", "h"}).dump(),
              R"({"blocklistEnabled":false,"dmarcEnabled":true,"domainUuid":"d","hostname":"h"})");
    EmailRecipientSuppressionData suppression;
    suppression.reason = EmailRecipientSuppressionReasonData{"By hand", EmailRecipientSuppressionReasonSlug::manual};
    EXPECT_EQ(json::to_json_value(suppression).dump(),
              R"({"address":"","reason":{"name":"By hand","slug":"manual"},"releasedAt":null,)"
              R"("sourceMessageUuid":null,"suppressedAt":"","uuid":""})");
    EmailSendingDomainData sender;
    // With only the hostname set, transactional is the default stream and the unset instants are
    // null.
    sender.hostname = "send.example";
    const std::string record =
        R"({"domainUuid":"","fromAddress":null,"hostname":"send.example","relayProvisionedAt":null,)"
        R"("removalRequestedAt":null,"smtpGrantActivatedAt":null,"smtpIdentityProvisionedAt":null,"stream":"transactional"})";
    EXPECT_EQ(json::to_json_value(sender).dump(), record);
    // The answer writer takes either a sending domain or a plain message and adds no wrapper: a
    // domain gives exactly the text of its own writer.
    EXPECT_EQ(write_email_sending_domain_answer_json(sender).dump(), record);
    EXPECT_EQ(write_email_sending_domain_answer_json(MessageData{"Queued."}).dump(), R"({"message":"Queued."})");
}

}  // namespace
}  // namespace email_writers_test
}  // namespace harbrix
