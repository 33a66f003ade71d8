// The alert and compliance answers as the platform sends them: realistic bodies read and
// printed against their golden documents, and the shapes the readers refuse.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/compliance/checklist.hpp"
#include "model/compliance/records.hpp"
#include "model/compliance/upcoming.hpp"
#include "model/hosting/alerts.hpp"
#include "model/operator/operator_terms.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace compliance_records_test {
namespace {

using namespace api;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// Each block stops the test if its document can't be read, because the checks after it index into
// the result. A failure in an early block therefore hides the later ones.
TEST(ComplianceRecords, RealisticAnswersReadAndPrintTheirGoldenDocuments) {
    auto checklist = golden::expect_golden<record_checks::read_body<api::ComplianceChecklistData>>("compliance_checklist");
    ASSERT_TRUE(checklist);
    EXPECT_EQ(checklist->defaultFramework, ComplianceFramework::popia);
    EXPECT_EQ(checklist->items[1].state, ComplianceChecklistItemState::not_met);
    // A location without a cluster is valid, so the member has to be tested before use.
    EXPECT_FALSE(checklist->locations[1].cluster);
    // Compared with a default-built record, this says that none of the operator terms members
    // carries a value other than its default.
    EXPECT_EQ(checklist->operatorTerms, ComplianceOperatorTermsData{});

    auto scans = golden::expect_golden<record_checks::read_body<api::ComplianceScanListData>>("compliance_scans");
    ASSERT_TRUE(scans);
    EXPECT_EQ(scans->latest[0].findings[1].code, "csp");
    EXPECT_EQ(scans->latest[1].kind, ComplianceScanKind::email_domain);

    auto notices = golden::expect_golden<record_checks::read_body<api::ComplianceCompromiseListData>>("compliance_notices");
    ASSERT_TRUE(notices);
    EXPECT_FALSE(notices->notices[0].resolvedAt);

    auto upcoming = golden::expect_golden<record_checks::read_body<api::ComplianceUpcomingData>>("compliance_upcoming");
    ASSERT_TRUE(upcoming);
    EXPECT_EQ(upcoming->entries[1].section, ComplianceUpcomingSection::next_30_days);
    EXPECT_EQ(upcoming->entries[2].action, ComplianceUpcomingAction::pay);

    auto rules = golden::expect_golden<record_checks::read_body<api::HostingAlertRulesData>>("alert_rules");
    ASSERT_TRUE(rules);
    // Recipients are records with their own uuid here, while in the alerts answer further down
    // they are plain address strings.
    EXPECT_EQ(rules->rules[0].recipients[0].uuid, "u-1");
    EXPECT_FALSE(rules->rules[1].environmentName);
}

// These bodies list their members in the order the records declare them, and give optional members
// as explicit nulls instead of leaving them out.
TEST(ComplianceRecords, SmallerAnswersWriteBackInDeclaredOrder) {
    record_checks::expect_reads_and_writes_back<ComplianceCalendarFeedStateData>(
        R"({"feed":{"createdAt":"c","lastReadAt":null,"uuid":"f-1"},"reminderEmails":false})");
    // Adjacent literals are joined by the compiler, so the breaks inside these bodies add no
    // characters to the JSON.
    record_checks::expect_reads_and_writes_back<ComplianceCalendarFeedIssuedData>(
        R"({"feed":{"createdAt":"c","lastReadAt":"r","uuid":"f-1"},"googleCalendarUrl":"g","httpsUrl":"h",)"
        R"("webcalUrl":"w"})");
    record_checks::expect_reads_and_writes_back<OperatorTermsDocumentData>(
        R"({"position":{"acceptedAt":"a","acceptedBy":"Ann","acceptedVersion":"1","offeredVersion":null},"text":null})");
    // `freePercent` is a fractional number, and the watched disk's 9.0 agrees with its 9 free
    // bytes out of 100. `thresholdPercent` is a whole number in the active alert and null in the
    // watched disk, and `availableBytes` may be null even where the capacity is known.
    record_checks::expect_reads_and_writes_back<HostingAlertsData>(
        R"({"active":[{"availableBytes":null,"breachedAt":"b","capacityBytes":100,"closedAt":null,)"
        R"("closedReason":null,"delivery":"accepted","disk":"data","environmentName":"shop","environmentUuid":"e",)"
        R"("freePercent":9.5,"observedAt":"o","recipients":["a@x"],"sentEmailUuid":null,"state":"active",)"
        R"("thresholdPercent":10,"uuid":"o-1"}],"history":[],"monitoring":true,"unmonitoredReason":null,)"
        R"("watched":[{"availableBytes":9,"capacityBytes":100,"disk":"data","environmentName":"shop",)"
        R"("environmentUuid":"e","freePercent":9.0,"fresh":true,"observedAt":"o","thresholdPercent":null}]})");
    // A failed delivery keeps its attempt count and last error while `acceptedAt` is null. The
    // error is text, so a code such as 550 is quoted.
    record_checks::expect_reads_and_writes_back<PlatformAlertRecipientsData>(
        R"({"deliveries":[{"acceptedAt":null,"attempts":2,"email":"ops@x","lastAttemptedAt":"l","lastError":"550",)"
        R"("status":"failed","uuid":"d-1"}],"maxRecipients":5,"monitoringEnabled":true,"recipients":[)"
        R"({"createdAt":"c","email":"ops@x","enabled":true,"uuid":"r-1"}],"transportConfigured":false})");
    record_checks::expect_reads_and_writes_back<PlatformAlertDispatchData>(R"({"deliveries":[],"messageKey":"k"})");
}

// These short names let each row below say which record it reads. They all take a body and return
// "ok" or the error message, the signature that FailureCase expects of a reader.
std::string checklist(std::string_view body) { return read_outcome<api::ComplianceChecklistData>(body); }
std::string document(std::string_view body) { return read_outcome<api::ComplianceDocumentData>(body); }
std::string scans(std::string_view body) { return read_outcome<api::ComplianceScanListData>(body); }
std::string notices(std::string_view body) { return read_outcome<api::ComplianceCompromiseListData>(body); }
std::string state(std::string_view body) { return read_outcome<api::ComplianceCalendarFeedStateData>(body); }
std::string issued(std::string_view body) { return read_outcome<api::ComplianceCalendarFeedIssuedData>(body); }
std::string upcoming(std::string_view body) { return read_outcome<api::ComplianceUpcomingData>(body); }
std::string alerts(std::string_view body) { return read_outcome<api::HostingAlertsData>(body); }
std::string delivery(std::string_view body) { return read_outcome<PlatformAlertDeliveryData>(body); }
// This one goes through parsed_outcome, as it is given a reader function and not a record type.
std::string settings(std::string_view body) { return parsed_outcome<read_update_platform_alert_settings_request>(body); }

// An empty object is enough for the operator terms, although the member itself must be present and
// not null.
constexpr std::string_view kTerms = R"("operatorTerms":{})";
// A complete entry in which the word "later" occurs once, as the section, so that it can be found
// and replaced below.
constexpr std::string_view kEntry = R"({"action":"open","actionPath":"/p","appliesTo":"a","category":"soc2","date":"d","id":"i","section":"later","title":"t"})";

TEST(ComplianceRecords, RefuseWhatTheRulesRefuse) {
    // Left open after a comma: each use has to add the operator terms and the closing brace.
    const std::string base = R"({"asOf":"a","companyName":"n","companySlug":"s","defaultFramework":"soc2","items":[],)"
                             R"("locations":[],"members":[],"openCount":3,)";
    // Left open inside the entries list, so each use closes with a bracket and a brace. The suffix
    // in the name keeps it from hiding the upcoming() reader that the rows need.
    const std::string upcoming_base = R"({"asOf":"a","next30DaysCount":0,"overdueCount":0,"summary":"s","entries":[)";
    // Bodies pieced together at run time are kept in a named array that lives until the rows have
    // been checked. The fourth is written out in full, because adding a second `defaultFramework`
    // to `base` would be refused as a duplicate before "gdpr" was looked at. The last swaps the
    // five letters of "later" for "soon".
    const std::string items[] = {base + std::string(kTerms) + "}",
                                 base + R"("operatorTerms":null})",
                                 base + R"("openCount":3.0,)" + std::string(kTerms) + "}",
                                 R"({"asOf":"a","companyName":"n","companySlug":"s","defaultFramework":"gdpr","items":[],"locations":[],"members":[],"openCount":1,)" + std::string(kTerms) + "}",
                                 upcoming_base + std::string(kEntry) + "]}",
                                 upcoming_base + std::string(kEntry).replace(std::string(kEntry).find("later"), 5, "soon") + "]}"};
    // The same name can follow different rules in different records. `feed` may be null or absent
    // in the feed state but not in the issued feed, and a delivery's `status` may be null although
    // an unknown word is refused. A repeated `openCount` is reported before its 3.0 is checked.
    // `approximateRecords` is text, so the number 120 is refused. A fault in a nested record, such
    // as a finding with only its code, is reported ahead of members absent from the outer one.
    const FailureCase cases[] = {
        {items[0], checklist, "ok"},
        {items[1], checklist, "invalid type: null, expected struct ComplianceOperatorTermsData"},
        {items[2], checklist, "duplicate field `openCount`"},
        {items[3], checklist, "unknown variant `gdpr`, expected `soc2` or `popia`"},
        {R"({"content":"","contentType":"t","encoding":"","filename":"f","size":3})", document, "ok"},
        {R"({"content":"","contentType":"t","encoding":null,"filename":"f"})", document,
         "invalid type: null, expected a string"},
        {R"({"lastScannedAt":null,"latest":[]})", scans, "ok"},
        {R"({"lastScannedAt":null})", scans, "missing field `latest`"},
        {R"({"latest":[{"findings":[],"kind":"dns","outcome":"passed","scannedAt":"s","summary":"s","target":"t","uuid":"u"}]})",
         scans,
         "unknown variant `dns`, expected one of `tls_certificate`, `http_security_headers`, `email_domain`, "
         "`image_vulnerabilities`, `exposed_ports`"},
        {R"({"latest":[{"findings":[["only code"]],"kind":"dns"}]})", scans,
         "invalid length 1, expected struct ComplianceScanFindingData with 2 elements"},
        {R"({"notices":null})", notices, "invalid type: null, expected a sequence"},
        {R"({"notices":[{"details":{"approximateDataSubjects":"a","approximateRecords":120}}]})", notices,
         "invalid type: integer `120`, expected a string"},
        {R"({"feed":null,"reminderEmails":"on"})", state, "invalid type: string \"on\", expected a boolean"},
        {R"({"feed":null})", state, "missing field `reminderEmails`"},
        {R"({"reminderEmails":true})", state, "ok"},
        {R"({"feed":null,"googleCalendarUrl":"g","httpsUrl":"h","webcalUrl":"w"})", issued,
         "invalid type: null, expected struct ComplianceCalendarFeedData"},
        {items[4], upcoming, "ok"},
        {items[5], upcoming, "unknown variant `soon`, expected one of `overdue`, `next_30_days`, `later`"},
        {R"({"active":[],"history":[],"monitoring":null,"watched":[]})", alerts, "invalid type: null, expected a boolean"},
        {R"({"active":[],"history":[],"monitoring":false})", alerts, "missing field `watched`"},
        {R"({"attempts":1,"email":"e","status":"discarded","uuid":"u"})", delivery,
         "unknown variant `discarded`, expected one of `pending`, `accepted`, `failed`"},
        {R"({"attempts":1,"email":"e","status":null,"uuid":"u"})", delivery, "ok"},
        {R"({"enabled":true})", settings, "missing field `monitoringEnabled`"},
    };
    // Every row runs the reader it names on its own body, so rows can be added or reordered
    // freely.
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace compliance_records_test
}  // namespace harbrix
