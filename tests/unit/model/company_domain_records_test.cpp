// A company's domain names, an ownership check, a purge attestation, and the error bodies of the
// DNS, domain and registrar operations under the names the operation ids give them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "api/client/frame_operation.hpp"
#include "golden.hpp"
#include "model/domains/domains.hpp"
#include "model/domains/read_options.hpp"
#include "unit/model/error_bodies.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace company_domain_records_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

TEST(CompanyDomainRecords, APageReadsItsNamesWithProofsOverridesAndSummaries) {
    // The page is read with kDomainsNesting as a second argument, and the refusal rows for this
    // record pass the same one; a lone DomainData is read without it.
    auto page = golden::expect_golden<record_checks::read_body<api::DomainPageData, api::kDomainsNesting>>("domain_page");
    ASSERT_TRUE(page);
    // Both entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(page->domains.size(), 2U);
    const DomainData& shop = page->domains[0];
    EXPECT_EQ(shop.canManageDns, true);
    // The permission flags have three states. This line expects the flag to be absent, because an
    // optional holding false would still count as true here; the next line expects a flag that is
    // present and false.
    EXPECT_FALSE(shop.canViewDns);
    EXPECT_EQ(shop.canManageDomain, false);
    ASSERT_TRUE(shop.ownershipRecord);
    EXPECT_EQ(shop.ownershipRecord->value, "hb-verify=abc");
    EXPECT_FALSE(shop.validationOverride);
    const DomainData& old = page->domains[1];
    EXPECT_FALSE(old.ownershipRecord);
    ASSERT_TRUE(old.validationOverride);
    // An override can stand without the user who attested it, so code that shows one can't assume
    // that the uuid is there.
    EXPECT_FALSE(old.validationOverride->attestedByUserUuid);
    EXPECT_FALSE(old.summary.dnsStatus);
}

// Must stay above `domain`, which copies it while being initialised; variables at namespace scope
// in one source file are initialised in the order they are written.
const std::string summary = R"({"managedDns":false,"placement":"p","releaseRefused":false,"websiteAttached":false})";
// Holds every required member but no closing brace, so that a case can append more members.
const std::string domain = R"({"hostname":"h","proofCurrent":true,"status":"s","statusName":"S","summary":)" + summary +
                           R"(,"uuid":"u")";
// `more` must be empty or begin with a comma, as it follows straight after the `uuid` member; the
// brace is added here.
std::string domain_with(std::string_view more) { return read_outcome<DomainData>(domain + std::string(more) + "}"); }

// Errors come in reading order. A second `proofCurrent` is reported as a duplicate before its null
// is looked at, and a null in the first one is reported before the absent `status`. In array form
// optional members still need their place, so 16 values fail and a 17th null makes the body read.
// `desiredGeneration` may be negative but not 3.0 or "4", and 9223372036854775808 is one above the
// largest signed 64-bit value.
const FailureCase reading[] = {
    {R"(,"canManageDns":null,"ownershipRecord":null,"validationOverride":null,"registrar":{"a":[]})", domain_with, "ok"},
    {R"(,"proofCurrent":null)", domain_with, "duplicate field `proofCurrent`"},
    {R"(,"ownershipRecord":{"instructions":"i","name":"n","purpose":"p","type":"TXT"})", domain_with,
     "missing field `value`"},
    {R"({"hostname":"h","proofCurrent":null})", read_outcome<DomainData>, "invalid type: null, expected a boolean"},
    {R"({"hostname":"h","proofCurrent":true,"status":"s","statusName":"S","uuid":"u"})", read_outcome<DomainData>,
     "missing field `summary`"},
    {R"([null,null,null,null,null,"h",null,null,null,true,"s","S",{"managedDns":false,"placement":"p","releaseRefused":false,"websiteAttached":false},"u",null,null])",
     read_outcome<DomainData>, "invalid length 16, expected struct DomainData with 17 elements"},
    {R"([null,null,null,null,null,"h",null,null,null,true,"s","S",{"managedDns":false,"placement":"p","releaseRefused":false,"websiteAttached":false},"u",null,null,null])",
     read_outcome<DomainData>, "ok"},
    {R"({"canManage":true,"companySlug":"acme","domains":null})", read_outcome<api::DomainPageData, api::kDomainsNesting>,
     "invalid type: null, expected a sequence"},
    {R"({"canManage":true,"companySlug":"acme","domains":[]})", read_outcome<api::DomainPageData, api::kDomainsNesting>,
     "missing field `meta`"},
    {R"({"checkedAt":"c","detail":"d","domainUuid":"u","hostname":"h","matched":null})",
     read_outcome<api::DomainOwnershipCheckData, api::kDomainsNesting>, "invalid type: null, expected a boolean"},
    {R"({"checkedAt":"c","detail":"d","domainUuid":"u","hostname":"h","matched":true,"result":"ok","resultName":"OK","verifiedAt":null} )",
     read_outcome<api::DomainOwnershipCheckData, api::kDomainsNesting>, "ok"},
    {R"({"current":true,"desiredGeneration":-1,"hostname":"h","zoneUuid":"z"})",
     parsed_outcome<parse_dns_physical_purge_attestation_view_data>, "ok"},
    {R"({"current":true,"desiredGeneration":3.0})", parsed_outcome<parse_dns_physical_purge_attestation_view_data>,
     "invalid type: floating point `3.0`, expected i64"},
    {R"({"current":true,"desiredGeneration":"4"})", parsed_outcome<parse_dns_physical_purge_attestation_view_data>,
     R"(invalid type: string "4", expected i64)"},
    {R"({"current":true,"desiredGeneration":9223372036854775808})",
     parsed_outcome<parse_dns_physical_purge_attestation_view_data>,
     "invalid value: integer `9223372036854775808`, expected i64"},
};

TEST(CompanyDomainRecords, ReadingRefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(reading);
}

using record_checks::MessageOf;
using record_checks::ValidationOf;

// The record name in a message is built from the operation id: its parts, split at dots and
// hyphens, each get a capital, then come Response and the status. `dns-templates.from-zone` with
// 403 gives DnsTemplatesFromZoneResponse403. Capitals inside a part are kept, and the map of a
// validation body adds Errors at the end.
TEST(DomainErrorBodies, OwnRecordsTakeTheirNamesFromTheOperationIds) {
    // An empty array is refused for `errors`, which must be an object. In the last row `{}` fills
    // the first position and reads as an empty `errors` map, because that member comes before
    // `message`; the body then fails for its length of 1 and not for a wrong type.
    const FailureCase cases[] = {
        {R"({"message":"Sign in.","hint":{"a":1}})", read_outcome<MessageOf<"domains.show", 401>>, "ok"},
        {"[]", read_outcome<MessageOf<"domains.show", 401>>,
         "invalid length 0, expected struct DomainsShowResponse401 with 1 element"},
        {"{}", read_outcome<MessageOf<"domains.dns.import.preview", 403>>, "missing field `message`"},
        {"7", read_outcome<MessageOf<"dns-templates.from-zone", 403>>,
         "invalid type: integer `7`, expected struct DnsTemplatesFromZoneResponse403"},
        {"null", read_outcome<MessageOf<"platformDnsPurgeAttestation.revocation", 404>>,
         "invalid type: null, expected struct PlatformDnsPurgeAttestationRevocationResponse404"},
        {R"({"message":"Invalid.","errors":null})", read_outcome<ValidationOf<"platformDomainOwnership.attest", 422>>,
         "invalid type: null, expected struct PlatformDomainOwnershipAttestResponse422Errors"},
        {R"({"message":"Invalid.","errors":[]})", read_outcome<ValidationOf<"domains.index", 422>>,
         "invalid type: sequence, expected struct DomainsIndexResponse422Errors"},
        {R"({"message":"Invalid.","errors":{"page":[1]}})", read_outcome<ValidationOf<"domains.index", 422>>,
         "invalid type: integer `1`, expected a string"},
        {R"([{}])", read_outcome<ValidationOf<"domains.index", 422>>,
         "invalid length 1, expected struct DomainsIndexResponse422 with 2 elements"},
    };
    record_checks::expect_outcomes(cases);
}

// The body sends page, hostname, Zone and hostname again, so neither the order of arrival nor a
// merge of the two hostname lists could pass.
TEST(DomainErrorBodies, AValidationMapKeepsNamesInByteOrderAndTheLastListOfARepeat) {
    auto refusal = record_checks::read_body<ValidationOf<"domains.index", 422>>(
        R"({"message":"Invalid.","errors":{"page":[],"hostname":["is taken"],"Zone":["upper first"],"hostname":["too long","has a space"]}})");
    // The message is only evaluated when the assertion fails, so failure() isn't called on a body
    // that was read.
    ASSERT_TRUE(refusal) << refusal.failure().message;
    std::vector<std::string> names;
    for (const auto& [name, messages] : refusal->errors) names.push_back(name);
    // Zone comes first because capital letters have lower byte values than small ones. The
    // repeated hostname gives one entry, not two.
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "hostname", "page"}));
    // The later list replaces the earlier one whole: "is taken" is gone.
    EXPECT_EQ(refusal->errors.at("hostname"), (std::vector<std::string>{"too long", "has a space"}));
    // A field with an empty list keeps its entry, so being in the map doesn't prove that there is
    // a message to show.
    EXPECT_TRUE(refusal->errors.at("page").empty());
}

}  // namespace company_domain_records_test
}  // namespace
}  // namespace harbrix
