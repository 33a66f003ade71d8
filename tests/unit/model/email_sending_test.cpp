// Managed sending: dedicated sending addresses and their pool, sender domains and their DNS,
// sending credentials, and the activity of submitted messages.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/email/sending_activity.hpp"
#include "model/email/sending_domains.hpp"
#include "model/email/sending_ips.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_sending_test {

using namespace api;
using golden::expect_golden;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::PresenceCase;
using record_checks::read_outcome;
using record_checks::required_members;

// An assignment that is only requested: no pair, no readiness, no instant but `requestedAt`,
// its stream word in object form and a member the client does not know.
TEST(EmailSendingRecords, ARequestedAssignmentPrintsTheGoldenDocument) {
    auto assignment =
        expect_golden<record_checks::read_body<api::HostingEmailSendingIpAssignmentData>>("email_sending_ip_assignment");
    // ASSERT leaves the test at once, where EXPECT would go on and dereference a result that holds
    // no record.
    ASSERT_TRUE(assignment);
    EXPECT_EQ(assignment->state, EmailSendingIpClaimState::requested);
    // The object form of the word, such as `{"transactional": null}`, has to land on the same
    // enumerator as the plain string.
    EXPECT_EQ(assignment->stream, EmailSendingStream::transactional);
    // Both nested records must stay empty optionals; a default-filled pair or readiness would pass
    // for something already reserved or observed.
    EXPECT_FALSE(assignment->pair);
    EXPECT_FALSE(assignment->readiness);
}

TEST(EmailSendingRecords, PoolsSendersAndActivityReadAndWriteBack) {
    // The two pairs cover both shapes of `holdingClaim`: a nested claim on the assigned pair, an
    // explicit null on the available one. `availablePairs` is 1, matching the one pair whose
    // status is `available`, but it travels as a number of its own beside the list.
    expect_reads_and_writes_back<HostingEmailSendingIpPoolData>(R"({"availablePairs": 1, "pairs": [
        {"allocatedOn": "2026-11-02", "holdingClaim": {"companySlug": "shop", "state": "reserving",
         "stateLabel": "Reserving", "stream": "bulk", "uuid": "c"}, "ipv4Address": "192.0.2.10",
         "ipv6Address": "2001:db8::10", "ptrName": "out-10.mail.harbrix.example", "retiredAt": null,
         "smtpName": "out-10.mail.harbrix.example", "status": "assigned", "statusLabel": "Assigned", "uuid": "p"},
        {"allocatedOn": "2026-11-02", "holdingClaim": null, "ipv4Address": "192.0.2.11",
         "ipv6Address": "2001:db8::11", "ptrName": "out-11.mail.harbrix.example", "retiredAt": null,
         "smtpName": "out-11.mail.harbrix.example", "status": "available", "statusLabel": "Available", "uuid": "q"}]})");
    // The members must survive as they came, without being checked against each other: the state
    // is `active` and `activeAt` is set while `readyAt` is null. Inside `readiness`, one false
    // member, `ptr6Verified`, goes with a false `verified`, and the IPv6 source is null.
    expect_reads_and_writes_back<HostingEmailSendingIpAssignmentData>(R"({
        "activeAt": "2026-12-01T00:00:00Z", "canOrder": false, "endReason": null, "identityMode": "client",
        "orderUnavailableReason": null,
        "pair": {"ipv4Address": "192.0.2.10", "ipv6Address": "2001:db8::10", "ptrName": "mail.shop.example",
                 "smtpName": "mail.shop.example", "uuid": "p"},
        "readiness": {"forwardAVerified": true, "forwardAaaaVerified": true, "identityMode": "client",
                      "observedAt": "2026-12-01T00:00:00Z", "observedIpv4Source": "192.0.2.10",
                      "observedIpv6Source": null, "ptr4Verified": true, "ptr6Verified": false, "verified": false},
        "readyAt": null, "releaseRequestedAt": null, "releasedAt": null, "requestedAt": "2026-11-30T10:00:00Z",
        "reservedAt": "2026-11-30T10:05:00Z", "sendingHostname": "mail.shop.example", "state": "active",
        "stateLabel": "Active", "stream": "bulk", "uuid": "a"})");
    // The sparsest ownership answer: five members are null, which leaves `at`, the pair's
    // identifier and its two addresses, the same four that the presence table lists as required.
    expect_reads_and_writes_back<HostingEmailSendingIpOwnershipData>(R"({
        "assignmentUuid": null, "at": "2026-12-01T00:00:00Z", "companySlug": null, "ipv4Address": "192.0.2.10",
        "ipv6Address": "2001:db8::10", "pairUuid": "p", "releasedAt": null, "reservedAt": null, "sendingHostname": null})");
    // The two checks keep apart what a plain list would merge: `values` null goes with the result
    // `unknown`, and an empty list with `fail`. Writing one as the other would change the meaning
    // of the answer.
    expect_reads_and_writes_back<EmailSendingDnsVerificationData>(R"({"checks": [
        {"expected": {"check": "dkim", "recordType": "TXT", "relativeName": "hx1._domainkey", "ttlSeconds": 3600,
                      "values": ["v=DKIM1; k=rsa; p=MIIB"], "zoneHostname": "shop.example"},
         "published": {"values": null}, "result": "unknown"},
        {"expected": {"check": "spf", "recordType": "TXT", "relativeName": "@", "ttlSeconds": 3600,
                      "values": ["v=spf1 ip4:192.0.2.10 -all"], "zoneHostname": null},
         "published": {"values": []}, "result": "fail"}]})");
    // `recipientCount` is 3 although one recipient is listed, so the count must be carried as
    // given and not derived from the list.
    expect_reads_and_writes_back<EmailSendingMessageActivityData>(R"({"acceptedAt": "2026-12-17T09:00:00Z",
        "messageId": "m", "recipientCount": 3, "recipients": [
        {"observedAt": "2026-12-17T09:00:04Z", "recipientId": "r", "status": "deferred-by-greylisting"}]})");
}

// A row holds a checker for one record type, a body with every member filled in, and the names
// that may not be left out, in the body's own order. A name found in the body but not in the list
// is optional: the first row has five members and lists four, without `orderUnavailableReason`.
// One-letter values are enough for instants and addresses because they are read as plain strings.
// In the DNS check row, `expected` is in array form, its six values standing for `check`,
// `recordType`, `relativeName`, `ttlSeconds`, `values` and `zoneHostname`.
const PresenceCase presence[] = {
    {required_members<HostingEmailSendingIpAssignmentListData>,
     R"({"canOrder":true,"items":[],"orderUnavailableReason":"r","orderableStreams":["bulk"],"poolHasCapacity":true})",
     "canOrder items orderableStreams poolHasCapacity"},
    {required_members<HostingEmailSendingIpAssignmentData>,
     R"({"activeAt":"a","canOrder":true,"endReason":"e","identityMode":"pool","orderUnavailableReason":"o","pair":null,"readiness":null,"readyAt":"r","releaseRequestedAt":"q","releasedAt":"l","requestedAt":"t","reservedAt":"v","sendingHostname":"h","state":"ready","stateLabel":"Ready","stream":"bulk","uuid":"u"})",
     "canOrder identityMode requestedAt state stateLabel stream uuid"},
    {required_members<HostingEmailSendingIpReadinessData>,
     R"({"forwardAVerified":true,"forwardAaaaVerified":true,"identityMode":"pool","observedAt":"o","observedIpv4Source":"4","observedIpv6Source":"6","ptr4Verified":true,"ptr6Verified":true,"verified":true})",
     "forwardAVerified forwardAaaaVerified identityMode observedAt ptr4Verified ptr6Verified verified"},
    {required_members<HostingEmailSendingIpPoolPairData>,
     R"({"allocatedOn":"d","holdingClaim":null,"ipv4Address":"4","ipv6Address":"6","ptrName":"p","retiredAt":"r","smtpName":"s","status":"retired","statusLabel":"Retired","uuid":"u"})",
     "allocatedOn ipv4Address ipv6Address ptrName smtpName status statusLabel uuid"},
    {required_members<HostingEmailSendingIpOwnershipData>,
     R"({"assignmentUuid":"a","at":"t","companySlug":"c","ipv4Address":"4","ipv6Address":"6","pairUuid":"p","releasedAt":"r","reservedAt":"v","sendingHostname":"h"})",
     "at ipv4Address ipv6Address pairUuid"},
    {required_members<EmailSendingDomainData>,
     R"({"domainUuid":"d","fromAddress":"f","hostname":"h","relayProvisionedAt":"r","removalRequestedAt":"q","smtpGrantActivatedAt":"g","smtpIdentityProvisionedAt":"i","stream":"bulk"})",
     "domainUuid hostname stream"},
    {required_members<EmailSendingDnsCheckData>,
     R"({"expected":["mx","MX","@",60,[],null],"published":{},"result":"pass"})", "expected published result"},
    {required_members<EmailSendingCredentialData>,
     R"({"createdAt":"c","name":"n","rotatedAt":"r","uuid":"u"})", "createdAt name uuid"},
    {required_members<EmailSendingActivityPageData>, R"({"items":[],"nextCursor":"c"})", "items"},
    {required_members<EmailSendingMessageReceiptData>,
     R"({"acceptedAt":"a","messageId":"m","recipientIds":[]})", "acceptedAt messageId recipientIds"},
};

TEST(EmailSendingRecords, RequireWhatTheAnswersAlwaysCarry) {
    // Making a member optional, or an optional one required, changes what a row yields, so its
    // list of names has to change with the record.
    record_checks::expect_required_members(presence);
}

// Short names for the reader of each record type, so that a table row fits its body, reader and
// expected text. Being constexpr, they are ready before the table that uses them is built. The
// `assignment` rows show that `pair` and `readiness` may be null, and that `requestedAt` is not
// parsed as a date.
constexpr auto assignment = read_outcome<api::HostingEmailSendingIpAssignmentData>;
constexpr auto assignments = read_outcome<api::HostingEmailSendingIpAssignmentListData>;
// Two sender bodies differ in one letter's case: `Bulk` is refused and `bulk` is read, so stream
// words are case-sensitive. Both carry a `status` the record does not have, and the second still
// reads, so an unknown member is skipped.
constexpr auto sender = read_outcome<api::EmailSendingDomainData>;
// A DNS check needs `published` even when its result is `not-applicable`; an empty object
// satisfies that, since `values` inside it may be absent. A single string in place of the list is
// refused, not wrapped into a list of one.
constexpr auto verification = read_outcome<api::EmailSendingDnsVerificationData>;
constexpr auto activity = read_outcome<api::EmailSendingActivityPageData>;
// The count is held to its type but not to a range: `2.0` is refused although it is a whole
// number, while `-4` reads.
constexpr auto message = read_outcome<api::EmailSendingMessageActivityData>;
constexpr auto receipt = read_outcome<api::EmailSendingMessageReceiptData>;

// The third column is the whole outcome, either `ok` or the exact failure text, so rewording a
// message or adding an enum word changes rows here. One bad element fails the whole record:
// `marketing` is refused although `transactional` before it is valid.
const FailureCase failures[] = {
    {R"({"canOrder":true,"identityMode":"shared","requestedAt":"t","state":"requested","stateLabel":"R","stream":"bulk","uuid":"u"})", assignment, "unknown variant `shared`, expected `pool` or `client`"},
    {R"({"canOrder":true,"identityMode":"pool","requestedAt":"t","state":"requested","stateLabel":"R","stream":"bulk","uuid":"u","pair":null,"readiness":null})", assignment, "ok"},
    {R"({"canOrder":true,"items":[],"orderableStreams":[],"poolHasCapacity":false})", assignments, "ok"},
    {R"({"canOrder":true,"items":[],"orderableStreams":["transactional","marketing"],"poolHasCapacity":false})", assignments, "unknown variant `marketing`, expected `transactional` or `bulk`"},
    {R"({"availablePairs":0,"pairs":[]})", read_outcome<api::HostingEmailSendingIpPoolData>, "ok"},
    {R"({"domainUuid":"d","hostname":"h"})", sender, "missing field `stream`"},
    {R"({"domainUuid":"d","hostname":"h","stream":"Bulk","status":"x"})", sender, "unknown variant `Bulk`, expected `transactional` or `bulk`"},
    {R"({"domainUuid":"d","hostname":"h","stream":"bulk","status":"x"})", sender, "ok"},
    {R"({"checks":[]})", verification, "ok"},
    {R"({"checks":[{"expected":["mx","MX","@",60,[],null],"result":"not-applicable"}]})", verification, "missing field `published`"},
    {R"({"checks":[{"expected":["mx","MX","@",60,[],null],"published":{"values":"mx1"},"result":"pass"}]})", verification, "invalid type: string \"mx1\", expected a sequence"},
    {R"({"credentials":[{"createdAt":"c","name":"n","rotatedAt":null,"uuid":"u"}]})", read_outcome<api::EmailSendingCredentialListData>, "ok"},
    {R"({"items":[]})", activity, "ok"},
    {R"({"items":[],"nextCursor":null})", activity, "ok"},
    {R"({"items":{}})", activity, "invalid type: map, expected a sequence"},
    {R"({"acceptedAt":"a","messageId":"m","recipientCount":3,"recipients":[]})", message, "ok"},
    {R"({"acceptedAt":"a","messageId":"m","recipientCount":2.0,"recipients":[]})", message, "invalid type: floating point `2.0`, expected i64"},
    {R"({"acceptedAt":"a","messageId":"m","recipientCount":-4,"recipients":[]})", message, "ok"},
    {R"({"acceptedAt":"a","messageId":"m"})", receipt, "missing field `recipientIds`"},
    {R"({"acceptedAt":"a","messageId":"m","recipientIds":[7]})", receipt, "invalid type: integer `7`, expected a string"},
};

TEST(EmailSendingRecords, RefuseWhatTheReadingRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

TEST(EmailSendingRecords, PublishedValuesTellUnknownFromNone) {
    // An absent member and an explicit null both mean that the published values are not known. The
    // body is streamed into each check so a failure tells which of the two broke.
    for (std::string_view body : {R"({})", R"({"values":null})"}) {
        auto unknown = json::parse_json_body<EmailPublishedDnsValuesData>(body);
        ASSERT_TRUE(unknown) << body;
        EXPECT_FALSE(unknown->values) << body;
    }
    auto none = json::parse_json_body<EmailPublishedDnsValuesData>(R"({"values":[]})");
    // Two layers are tested in order, first that the read succeeded and then that the optional
    // holds a list, before the next check looks inside that list.
    ASSERT_TRUE(none && none->values);
    EXPECT_TRUE(none->values->empty());
}

TEST(EmailSendingRecords, ASendingSecretIsNeverQuotedByAFailure) {
    // The well-formed body comes first, to show that the token does reach the record when it
    // stands in its own place.
    auto issued = json::parse_json_body<api::EmailSendingCredentialSecretData>(
        R"({"credential":{"createdAt":"c","name":"relay","uuid":"u"},"token":"smtp-9f8e7d"})");
    ASSERT_TRUE(issued) << issued.failure().message;
    EXPECT_EQ(issued->token, "smtp-9f8e7d");
    // In array form the credential comes first and the token second. Here the token stands first,
    // where an object is expected, so the failure is raised on the secret string itself.
    auto shifted = json::parse_json_body<api::EmailSendingCredentialSecretData>(R"(["smtp-9f8e7d",{"createdAt":"c"}])");
    ASSERT_FALSE(shifted);
    // Other type failures quote the string they met, as in `invalid type: string "mx1"`. For this
    // record the text stops at `string`, so the token cannot travel into a log or a message along
    // with the failure.
    EXPECT_EQ(record_checks::outcome_text(shifted),
              "invalid type: string, expected struct EmailSendingCredentialData");
}

}  // namespace email_sending_test
}  // namespace
}  // namespace harbrix
