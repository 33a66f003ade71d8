/*
 * Checks that hosting domain, redirect and web delivery records read from JSON, write back and
 * refuse malformed bodies with exact messages. Page tests read a golden body and look at chosen
 * members, while smaller records go through a read and write-back helper. Two tables then cover
 * the rest: one pins which members a record requires, the other pairs a faulty body with its
 * reader and failure text. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/domains.hpp"
#include "model/hosting/redirects.hpp"
#include "model/shared/web_delivery.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace domain_records_test {
namespace {

using namespace api;
using golden::expect_golden;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;
using record_checks::required_members;

// The two domains differ on purpose: the first has a publication and DNS records, the second has
// no publication, so both states of that optional are read from one page.
TEST(DomainRecords, ReadsADomainPageWithAPublication) {
    auto page = expect_golden<record_checks::read_body<api::HostingDomainPageData>>("hosting_domain_page");
    ASSERT_TRUE(page);
    // Guards the indexing below; ASSERT stops the test before an element that is not there is
    // touched.
    ASSERT_EQ(page->domains.size(), 2U);
    // Refers into page, which therefore has to outlive the checks that use it.
    const HostingDomainData& primary = page->domains[0];
    // Must hold before the two checks that follow, since they read through the optional.
    ASSERT_TRUE(primary.publication);
    EXPECT_TRUE(primary.publication->certificateReady);
    // A ready certificate comes with no pending reason here, and that absence must read as an
    // empty optional instead of an empty text.
    EXPECT_FALSE(primary.publication->pendingReason);
    // Records keep the order of the body: the ownership record comes first and the one with the
    // address second.
    ASSERT_EQ(primary.records.size(), 2U);
    EXPECT_EQ(primary.records[0].purpose, "ownership");
    EXPECT_EQ(primary.records[1].value, "203.0.113.10");
    // A domain can be intended and still have no publication, so the two members must be read
    // independently.
    EXPECT_FALSE(page->domains[1].publication);
    EXPECT_TRUE(page->domains[1].isIntended);
}

TEST(DomainRecords, ARoutingCheckReadsAndWritesBack) {
    expect_reads_and_writes_back<HostingDomainRoutingCheckData>(R"({
        "aRecords": ["203.0.113.10", "198.51.100.20"], "aaaaRecords": [],
        "checkedAt": "2026-03-02T06:00:00Z", "detail": "One address does not answer.",
        "domainUuid": "4e5f6a7b-8c9d-4e0f-9a1b-2c3d4e5f6a7b",
        "expectedAddresses": ["203.0.113.10"], "hostname": "shop.example.com", "lookupError": false,
        "observedAddresses": ["203.0.113.10", "198.51.100.20"], "ready": false,
        "routingVerifiedAt": null, "targetHostname": "fra-1.apps.example.net",
        "unreachableAddresses": ["198.51.100.20"]
    })");
}

// The two redirects show the two kinds of target: the first has a destination URL and no
// application, the second names "application" as its target. That is why destinationUrl and
// applicationUuid are both optional in the record.
TEST(RedirectRecords, ReadsARedirectPage) {
    auto page = expect_golden<record_checks::read_body<api::HostingDomainRedirectPageData>>("hosting_domain_redirect_page");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->redirects.size(), 2U);
    EXPECT_EQ(page->redirects[0].destinationUrl, "https://shop.example.com/");
    EXPECT_FALSE(page->redirects[0].applicationUuid);
    // The target is plain text in this record, unlike the match, mode and scope of a delivery
    // rule, which are enums.
    EXPECT_EQ(page->redirects[1].target, "application");
    EXPECT_TRUE(page->redirects[1].removalPending);
}

// Between them the two rules cover both match modes, so a swapped pair of words in the enum's
// table would be noticed.
TEST(WebDeliveryRecords, ReadsARulesPage) {
    auto page = expect_golden<record_checks::read_body<api::HostingWebDeliveryRulesPageData>>("hosting_web_delivery_rules_page");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rules.size(), 2U);
    EXPECT_EQ(page->rules[0].match, PathMatchMode::prefix);
    EXPECT_EQ(page->rules[1].match, PathMatchMode::exact);
    EXPECT_EQ(page->rules[1].mode, WebDeliveryRedirectMode::temporary);
    EXPECT_EQ(page->rules[1].scope, WebDeliveryRuleScope::selected);
    // A rule may come without a uuid. The draft record in the presence test below leaves uuid out
    // of its required members for the same reason.
    EXPECT_FALSE(page->rules[1].uuid);
    // An empty optional compares unequal to a value, so this fails cleanly when the status is
    // missing and needs no check beforehand.
    EXPECT_EQ(page->environments[0].currentStatus, ProgressStatus::applying);
    EXPECT_FALSE(page->environments[1].currentStatus);
}

// No member of the preview is required, so both a filled body and an empty object must read.
TEST(WebDeliveryRecords, APreviewReadsWhateverItFound) {
    expect_reads_and_writes_back<HostingWebDeliveryRedirectPreviewData>(
        R"({"destinationUrl":"https://blog.example.com/2026/spring?ref=x","mode":"permanent",)"
        R"("ruleUuid":"ab1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e"})");
    // The empty object must give exactly a default-constructed record, which shows that reading
    // fills in nothing of its own.
    auto none = json::parse_json_body<api::HostingWebDeliveryRedirectPreviewData>("{}");
    ASSERT_TRUE(none) << none.failure().message;
    EXPECT_TRUE(*none == HostingWebDeliveryRedirectPreviewData{});
}

// Each case gives a body with the optional members filled in too, and lists the names that may not
// be left out, parted by spaces. A name in the body but not in the list is optional: of the five
// publication members just active and certificateReady are required. Making a member optional, or
// the reverse, means changing its list here.
TEST(DomainRecordPresence, RequiredMembersAreTheDeclaredOnes) {
    // Used twice: nested in the records of the domain case and as the body of its own case.
    const std::string record = R"({"instructions":"i","name":"n","purpose":"p","type":"t","value":"v"})";
    // The publication in the first case is written as an array, so its values go by position:
    // active true, activeAt null, certificateReady true, then two nulls for checkedAt and
    // pendingReason. That domain body has eighteen members, ten of them required.
    const record_checks::PresenceCase cases[] = {
        {required_members<HostingDomainData>,
         R"({"expiresAt":"x","hostname":"h","isIntended":false,"isPrimary":true,"lastCheckDetail":"d",)"
         R"("lastCheckedAt":"c","ownershipCheckDetail":"o","publication":[true,null,true,null,null],)"
         R"("records":[)" + record + R"(],"releasedAt":"r","routingVerifiedAt":"v","status":"s",)"
         R"("statusName":"S","uuid":"u","verifiedAt":"f","workloadName":"w","workloadType":"t",)"
         R"("workloadUuid":"wu"})",
         "hostname isIntended isPrimary records status statusName uuid workloadName workloadType "
         "workloadUuid"},
        {required_members<HostingHostPublicationData>,
         R"({"active":true,"activeAt":"a","certificateReady":true,"checkedAt":"c","pendingReason":"p"})",
         "active certificateReady"},
        {required_members<HostingDomainRecordData>, record, "instructions name purpose type value"},
        {required_members<HostingDomainPageData>, R"({"canManage":true,"domains":[],"environmentUuid":"e"})",
         "canManage domains environmentUuid"},
        {required_members<HostingDomainRoutingCheckData>,
         R"({"aRecords":[],"aaaaRecords":[],"checkedAt":"c","detail":"d","domainUuid":"u",)"
         R"("expectedAddresses":[],"hostname":"h","lookupError":true,"observedAddresses":[],)"
         R"("ready":false,"routingVerifiedAt":"r","targetHostname":"t","unreachableAddresses":[]})",
         "aRecords aaaaRecords checkedAt detail domainUuid expectedAddresses hostname lookupError "
         "observedAddresses ready targetHostname unreachableAddresses"},
        {required_members<HostingDomainRedirectData>,
         R"({"active":true,"activeAt":"a","applicationLabel":"l","applicationUuid":"u","checkedAt":"c",)"
         R"("destinationUrl":"d","dnsReady":true,"lastCheckDetail":"k","mode":"m","modeName":"M",)"
         R"("pendingReason":"p","records":[],"removalPending":false,"removalRequestedAt":"r",)"
         R"("sourceHostname":"s","sourceUuid":"su","target":"t","uuid":"x"})",
         "active dnsReady mode modeName records removalPending sourceHostname sourceUuid target uuid"},
        {required_members<HostingDomainRedirectPageData>,
         R"({"canManage":true,"environmentUuid":"e","redirects":[]})",
         "canManage environmentUuid redirects"},
        {required_members<HostingWebDeliveryRulesPageData>,
         R"({"applications":[],"canManage":true,"environments":[],"revision":"r","rules":[]})",
         "applications canManage environments revision rules"},
        {required_members<HostingWebDeliveryRuleDraftData>,
         R"({"destinationUrl":"d","domainUuids":[],"enabled":true,"keepQuery":true,"keepSuffix":true,)"
         R"("match":"exact","mode":"permanent","path":"/","scope":"all","uuid":"u","workloadUuid":"w"})",
         "destinationUrl domainUuids enabled keepQuery keepSuffix match mode path scope workloadUuid"},
        {required_members<HostingWebDeliveryApplyStatusData>,
         R"({"appliedGeneration":1,"currentStatus":"ready","desiredGeneration":1,)"
         R"("environmentName":"n","environmentUuid":"e"})",
         "appliedGeneration desiredGeneration environmentName environmentUuid"},
        {required_members<HostingWebDeliveryApplicationChoiceData>,
         R"({"domains":[],"environmentName":"e","name":"n","uuid":"u"})", "domains environmentName name uuid"},
        {required_members<HostingWebDeliveryDomainChoiceData>, R"({"hostname":"h","uuid":"u"})", "hostname uuid"},
    };
    record_checks::expect_required_members(cases);
}

// The messages are compared as exact text, so rewording one in the reader breaks the matching row
// here.
TEST(DomainRecordReading, RefusesWhatTheRecordsCannotHold) {
    // The domain given as an array has 17 elements, ending at workloadType, and fails because the
    // record has 18; leaving out the optional workloadUuid is no excuse by position. Enum words
    // are matched by case, so "Prefix" is unknown. The message joins two choices with "or" and
    // introduces longer lists with "one of". A generation written as 2.0 is refused although it is
    // a whole number, and a list may be empty but not null.
    const FailureCase cases[] = {
        {R"({"canManage":true,"domains":null,"environmentUuid":"e"})",
         read_outcome<api::HostingDomainPageData>, "invalid type: null, expected a sequence"},
        {R"({"canManage":true,"domains":[[null,"h",false,false,null,null,null,null,[],null,null,"s","S",)"
         R"("u",null,"w","t"]],"environmentUuid":"e"})",
         read_outcome<api::HostingDomainPageData>,
         "invalid length 17, expected struct HostingDomainData with 18 elements"},
        {R"({"active":true})", read_outcome<HostingHostPublicationData>, "missing field `certificateReady`"},
        {R"({"aRecords":[],"aaaaRecords":[],"checkedAt":"c","detail":"d","domainUuid":"u",)"
         R"("expectedAddresses":[],"hostname":"h","lookupError":true,"observedAddresses":[7],)"
         R"("ready":false,"targetHostname":"t","unreachableAddresses":[]})",
         read_outcome<api::HostingDomainRoutingCheckData>,
         "invalid type: integer `7`, expected a string"},
        {R"({"canManage":true,"environmentUuid":"e","redirects":null})",
         read_outcome<api::HostingDomainRedirectPageData>, "invalid type: null, expected a sequence"},
        {R"({"applications":[],"canManage":true,"environments":[],"revision":"r","rules":null})",
         read_outcome<api::HostingWebDeliveryRulesPageData>,
         "invalid type: null, expected a sequence"},
        {R"({"destinationUrl":"d","domainUuids":[],"enabled":true,"keepQuery":true,"keepSuffix":true,)"
         R"("match":"Prefix","mode":"permanent","path":"/","scope":"all","workloadUuid":"w"})",
         read_outcome<HostingWebDeliveryRuleDraftData>,
         "unknown variant `Prefix`, expected `exact` or `prefix`"},
        {R"({"appliedGeneration":1,"currentStatus":"done","desiredGeneration":2,"environmentName":"n","environmentUuid":"e"})",
         read_outcome<HostingWebDeliveryApplyStatusData>,
         "unknown variant `done`, expected one of `pending`, `applying`, `ready`, `failed`, `cancelled`"},
        {R"({"appliedGeneration":1,"desiredGeneration":2.0,"environmentName":"n","environmentUuid":"e"})",
         read_outcome<HostingWebDeliveryApplyStatusData>,
         "invalid type: floating point `2.0`, expected i64"},
        {R"({"mode":"moved"})", read_outcome<api::HostingWebDeliveryRedirectPreviewData>,
         "unknown variant `moved`, expected `temporary` or `permanent`"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace domain_records_test
}  // namespace harbrix
