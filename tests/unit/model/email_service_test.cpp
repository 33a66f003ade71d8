// The mail service, its offers and agreement, and the email names attached to it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/email/domains.hpp"
#include "model/email/service.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_service_test {

using namespace api;
using golden::expect_golden;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::PresenceCase;
using record_checks::read_outcome;
using record_checks::required_members;

// Two names, one of them released: the API's own order, a route word in its object form, an
// expected and a client record in array form, an observation that is only a result, an unknown
// member holding nested arrays, and `canViewEmail` left out (and so left out of the print).
TEST(EmailServiceRecords, ASummaryWithTwoNamesPrintsTheGoldenDocument) {
    auto summary = expect_golden<record_checks::read_body<api::EmailServiceSummaryData>>("email_service_summary");
    ASSERT_TRUE(summary);
    // `has_value()` asks whether the answer carried the permission at all, not whether it was
    // granted. An absent permission has to stay distinct from a false one.
    EXPECT_TRUE(summary->canManageEmail.has_value());
    EXPECT_FALSE(summary->canViewEmail.has_value());
    // The service is tested before its entitlement, because the second test reaches through the
    // first.
    ASSERT_TRUE(summary->service && summary->service->entitlement);
    // 134217728000 is 125 times 1073741824, or 125 GiB, far beyond 32 bits, so a narrower quota
    // field would fail here.
    EXPECT_EQ(summary->service->entitlement->totalQuotaBytes, 134217728000);
    ASSERT_EQ(summary->domains.size(), 2U);
    // A reference into the summary's own vector, valid as long as `summary` is neither changed nor
    // destroyed.
    const EmailDomainSummaryData& shop = summary->domains[0];
    ASSERT_TRUE(shop.recipientRoute);
    EXPECT_EQ(shop.recipientRoute->state, EmailRecipientRouteState::adopted);
    // The second record is looked up by position, which holds only while the list keeps the order
    // of the answer.
    EXPECT_EQ(shop.expectedDnsRecords[1].check, EmailDnsCheck::spf);
    EXPECT_FALSE(shop.expectedDnsRecords[1].zoneHostname);
    // This observation carries no more than its result, so the generation must be empty and not
    // zero, which would read as a real generation.
    EXPECT_EQ(shop.checks[1].result, EmailCheckResult::not_applicable);
    EXPECT_FALSE(shop.checks[1].observedGeneration);
    EXPECT_FALSE(summary->domains[1].recipientRoute);
    // Two separate facts: the answer says something about enrollment, and what it says is that
    // enrollment is not available.
    ASSERT_TRUE(summary->enrollmentAvailability);
    EXPECT_FALSE(summary->enrollmentAvailability->available);
}

TEST(EmailServiceRecords, AnEmptySummaryKnowsNothingMore) {
    auto summary = json::parse_json_body<api::EmailServiceSummaryData>(R"({"domains":[],"service":null})");
    ASSERT_TRUE(summary) << summary.failure().message;
    // Comparing with a default-constructed summary covers all the members that take part in
    // equality at once, so nothing may be filled in for what the body left out.
    EXPECT_TRUE(*summary == EmailServiceSummaryData{});
    // The print treats two kinds of emptiness differently: a missing service is written as null,
    // while the permissions and the enrollment availability are left out entirely.
    EXPECT_EQ(golden::pretty(json::to_json_value(*summary)),
              "{\n  \"domains\": [],\n  \"service\": null\n}");
}

// A member missing from the third column may be absent from an answer. `appliedAt` and
// `appliedGeneration` are optional where `desiredGeneration` is required, so a catch-all that was
// never applied still reads. An observed check needs just `check` and `result`. The three lists of
// a domain summary are required even when they are empty.
const PresenceCase presence[] = {
    {required_members<EmailServiceData>,
     R"({"desiredGeneration":1,"entitlement":null,"status":"s","statusName":"S","uuid":"u"})",
     "desiredGeneration status statusName uuid"},
    {required_members<EmailEntitlementData>,
     R"({"allocatedMailboxCount":1,"allocatedQuotaBytes":2,"mailboxLimit":3,"totalQuotaBytes":4})",
     "allocatedMailboxCount allocatedQuotaBytes mailboxLimit totalQuotaBytes"},
    {required_members<EmailServiceAgreementData>,
     R"({"activatedAt":"a","effectiveAt":"e","mailboxLimit":5,"totalQuotaBytes":6,"uuid":"u"})",
     "effectiveAt mailboxLimit totalQuotaBytes uuid"},
    {required_members<EmailPackageOfferData>,
     R"({"includedRetentionDays":1,"mailboxLimit":2,"packageName":"n","packageSlug":"s","packageTermUuid":"t","totalQuotaBytes":3,"version":4})",
     "includedRetentionDays mailboxLimit packageName packageSlug packageTermUuid totalQuotaBytes version"},
    {required_members<EmailSendingPackageOfferData>,
     R"({"emailsPerMonth":1,"includedSendingIpPairs":1,"monthlyPrice":null,"packageKey":"k","stackable":true})",
     "emailsPerMonth includedSendingIpPairs packageKey stackable"},
    {required_members<EmailServiceCancellationData>,
     R"({"emailServiceUuid":"s","endsAt":"e","requestedAt":"r","status":"s","uuid":"u"})",
     "emailServiceUuid endsAt requestedAt status uuid"},
    {required_members<EmailDomainSummaryData>,
     R"({"backend":"b","checks":[],"clientSetupDnsRecords":[],"desiredGeneration":1,"domainUuid":"d","expectedDnsRecords":[],"hostname":"h","recipientRoute":null,"releasedAt":null,"status":"s","statusName":"S","uuid":"u"})",
     "backend checks clientSetupDnsRecords desiredGeneration domainUuid expectedDnsRecords hostname status statusName uuid"},
    {required_members<EmailDomainData>,
     R"({"backend":"b","desiredGeneration":1,"hostname":"h","releasedAt":"r","status":"s","statusName":"S","uuid":"u"})",
     "backend desiredGeneration hostname status statusName uuid"},
    {required_members<EmailDomainCatchAllData>,
     R"({"appliedAt":"a","appliedGeneration":1,"canManage":true,"desiredGeneration":2,"destinations":[],"emailDomainUuid":"d","enabled":false})",
     "canManage desiredGeneration destinations emailDomainUuid enabled"},
    {required_members<EmailExpectedDnsRecordData>,
     R"({"check":"mx","recordType":"MX","relativeName":"@","ttlSeconds":60,"values":[],"zoneHostname":null})",
     "check recordType relativeName ttlSeconds values"},
    {required_members<EmailDomainObservedCheckData>,
     R"({"check":"dkim","observedAt":null,"observedConfigDigest":null,"observedGeneration":null,"result":"fail"})",
     "check result"},
    {required_members<EmailRecipientRouteStateData>,
     R"({"observedAt":"o","state":"local","target":null})", "observedAt state"},
};

TEST(EmailServiceRecords, RequireWhatTheAnswersAlwaysCarry) {
    record_checks::expect_required_members(presence);
}

// The array form follows the order `desiredGeneration`, `entitlement`, `status`, `statusName`,
// `uuid`, so `[7,null,"active","Active","u"]` reads as generation 7 with no entitlement. The null
// has to hold its place there, although the object form may drop the member. Four values give a
// length failure; a sixth is reported as trailing characters.
constexpr auto service = read_outcome<api::EmailServiceData>;
// Failures surface in reading order. The domain whose only member is `checks` lacks nearly
// everything, yet the reported failure is the word `Pass`, because absent members are noticed only
// once the object has ended.
constexpr auto summary = read_outcome<api::EmailServiceSummaryData>;
// `destinations` is required even with `enabled` false; an empty list is the way to say there are
// none.
constexpr auto catch_all = read_outcome<api::EmailDomainCatchAllData>;
// Offers come as a bare array with no enclosing object, so `[]` is a valid answer and `{}` is a
// type failure.
constexpr auto offers = read_outcome<std::vector<api::EmailPackageOfferData>>;
// `monthlyPrice` may be absent or null, but once given it must be complete: leaving out
// `amountCents` fails the whole offer. Its `amountBasis` also reads in object form, as
// `{"once_off":null}`.
constexpr auto sending_offers = read_outcome<std::vector<api::EmailSendingPackageOfferData>>;

// Integers are read strictly: `3.0` and `"3"` are refused, and so is 9223372036854775808, one more
// than the largest signed 64-bit value. A repeated member fails instead of letting the last one
// win, and text after the closing brace is refused. Members may come in any order. Words differ by
// field: a check result outside its fixed set is refused, but a cancellation's `status` is free
// text, so `never-seen-before` reads.
const FailureCase failures[] = {
    {R"({"uuid":"u","statusName":"S","status":"s","desiredGeneration":1,"entitlement":null,"x":{"y":[1]}})", service, "ok"},
    {R"([7,null,"active","Active","u"])", service, "ok"},
    {R"([7,null,"active","Active"])", service, "invalid length 4, expected struct EmailServiceData with 5 elements"},
    {R"([7,null,"active","Active","u","v"])", service, "trailing characters"},
    {R"({"desiredGeneration":3.0,"status":"s","statusName":"S","uuid":"u"})", service, "invalid type: floating point `3.0`, expected i64"},
    {R"({"desiredGeneration":"3","status":"s","statusName":"S","uuid":"u"})", service, "invalid type: string \"3\", expected i64"},
    {R"({"desiredGeneration":9223372036854775808,"status":"s","statusName":"S","uuid":"u"})", service, "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"desiredGeneration":1,"status":"s","status":"t","statusName":"S","uuid":"u"})", service, "duplicate field `status`"},
    {R"({"status":"s","statusName":"S"})", service, "missing field `desiredGeneration`"},
    {R"({"desiredGeneration":1,"entitlement":{"allocatedMailboxCount":1,"allocatedQuotaBytes":2,"totalQuotaBytes":4},"status":"s","statusName":"S","uuid":"u"})", service, "missing field `mailboxLimit`"},
    {R"({"desiredGeneration":1,"status":null,"statusName":"S","uuid":"u"})", service, "invalid type: null, expected a string"},
    {R"({"desiredGeneration":1,"status":"s","statusName":"S","uuid":"u"} x)", service, "trailing characters"},
    {R"({})", summary, "missing field `domains`"},
    {R"({"domains":null})", summary, "invalid type: null, expected a sequence"},
    {R"({"domains":[],"service":{"desiredGeneration":1,"status":"s","statusName":"S"}})", summary, "missing field `uuid`"},
    {R"({"domains":[{"backend":"b","checks":[{"check":"spf","result":"pass"}],"clientSetupDnsRecords":[],"desiredGeneration":1,"domainUuid":"d","expectedDnsRecords":[],"hostname":"h","recipientRoute":{"observedAt":"o","state":"proxied"},"status":"s","statusName":"S","uuid":"u"}]})", summary,
     "unknown variant `proxied`, expected one of `configured`, `adopted`, `external`, `local`, `foreign`, `unobserved`"},
    {R"({"domains":[{"backend":"b","checks":[{"check":"ptr","result":"pass"}],"clientSetupDnsRecords":[],"desiredGeneration":1,"domainUuid":"d","expectedDnsRecords":[],"hostname":"h","status":"s","statusName":"S","uuid":"u"}]})", summary,
     "unknown variant `ptr`, expected one of `mx`, `spf`, `dkim`, `dmarc`"},
    {R"({"domains":[{"checks":[{"check":"mx","result":"Pass"}]}]})", summary,
     "unknown variant `Pass`, expected one of `pass`, `fail`, `unknown`, `not-applicable`"},
    {R"({"domains":[],"canManageEmail":"yes"})", summary, "invalid type: string \"yes\", expected a boolean"},
    {R"({"canManage":true,"desiredGeneration":2,"destinations":[],"emailDomainUuid":"d","enabled":false})", catch_all, "ok"},
    {R"({"canManage":true,"desiredGeneration":2,"emailDomainUuid":"d","enabled":false})", catch_all, "missing field `destinations`"},
    {"[]", offers, "ok"},
    {"{}", offers, "invalid type: map, expected a sequence"},
    {R"([{"emailsPerMonth":50000,"includedSendingIpPairs":1,"packageKey":"k","stackable":true,"monthlyPrice":{"amountBasis":{"once_off":null},"amountCents":150000,"currency":"ZAR"}}])", sending_offers, "ok"},
    {R"([{"emailsPerMonth":1,"includedSendingIpPairs":1,"packageKey":"k","stackable":true,"monthlyPrice":{"amountBasis":"monthly","amountCents":1,"currency":"ZAR"}}])", sending_offers,
     "unknown variant `monthly`, expected one of `per_month`, `once_off`, `per_month_including_vat`"},
    {R"([{"emailsPerMonth":1,"includedSendingIpPairs":1,"packageKey":"k","stackable":true,"monthlyPrice":{"amountBasis":"per_month","currency":"ZAR"}}])", sending_offers, "missing field `amountCents`"},
    {R"({"emailServiceUuid":"s","endsAt":"e","requestedAt":"r","status":"never-seen-before","uuid":"u"})", read_outcome<api::EmailServiceCancellationData>, "ok"},
};

TEST(EmailServiceRecords, RefuseWhatTheReadingRulesRefuse) {
    // Bodies expected to give `ok` share the table with refused ones, so a reader that becomes too
    // strict is caught as surely as one that becomes too lenient.
    record_checks::expect_outcomes(failures);
}

}  // namespace email_service_test
}  // namespace
}  // namespace harbrix
