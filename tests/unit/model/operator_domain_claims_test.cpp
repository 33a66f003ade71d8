// Domain claims with their routing observations and the domain records they carry.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/domains/read_options.hpp"
#include "model/operator/domain_claims.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_domain_claims_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// Two claims cover both sides of the optional members: the first has neither attestation nor
// transfer, the second has both. Each optional record is asserted before its own members are read,
// since following an empty one would be invalid.
TEST(OperatorDomainClaims, ClaimsReadAndPrintInDeclaredOrder) {
    auto plain = golden::expect_golden<record_checks::read_body<api::PlatformDomainClaimData>>("domain_claim");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->attestation);
    EXPECT_FALSE(plain->transfer);
    EXPECT_FALSE(plain->transferredFromCompanySlug);
    // An observation without a check time stays in the routing list with the time empty.
    EXPECT_FALSE(plain->routing.at(1).checkedAt);
    auto moving = golden::expect_golden<record_checks::read_body<api::PlatformDomainClaimData>>("domain_claim_attested");
    ASSERT_TRUE(moving);
    ASSERT_TRUE(moving->attestation);
    EXPECT_FALSE(moving->attestation->attestedByUserUuid);
    ASSERT_TRUE(moving->transfer);
    EXPECT_FALSE(moving->transfer->resultDomainUuid);
    EXPECT_EQ(moving->summary.releaseRefusal, "A website is attached.");
}

// The object is left open and lacks `routing` on purpose, so a row must add it to get a readable
// claim. The status text shows that `claimStatus` is not held to a fixed set of words.
const std::string claim =
    R"({"claimActive":true,"claimStatus":"anything at all","companyName":"Acme","companySlug":"acme","hostname":"h","summary":{"managedDns":false,"placement":"p","releaseRefused":false,"websiteAttached":false},"uuid":"u")";
// Adds the given members and closes the object. An empty argument therefore gives "missing field
// `routing`", the one required member the text above leaves out.
std::string read_claim(std::string_view more) {
    return read_outcome<PlatformDomainClaimData>(claim + std::string(more) + "}");
}

// A wrong kind is reported when its member is read, missing members only once the object has
// ended: `{"claimActive":"true"}` lacks nearly everything, yet the refusal is about the string.
// The repeated `claimActive` is refused as a duplicate before its kind matters. The array row has
// ten values, nulls counted, where eleven are needed.
const FailureCase cases[] = {
    {R"(,"routing":[],"attestation":null,"transfer":null,"transferredFromCompanySlug":null)", read_claim, "ok"},
    {R"(,"routing":null)", read_claim, "invalid type: null, expected a sequence"},
    {"", read_claim, "missing field `routing`"},
    {R"(,"routing":[{"ready":true}])", read_claim, "missing field `scope`"},
    {R"(,"routing":[],"claimActive":"true")", read_claim, "duplicate field `claimActive`"},
    {R"(,"routing":[]} )", read_claim, "trailing characters"},
    {R"(,"routing":[],"transfer":{"domainUuid":"d","fromCompanySlug":"a","hostname":"h","requestedAt":"r","status":"s","toCompanySlug":"b","uuid":"t"})", read_claim, "missing field `reason`"},
    {R"(,"routing":[],"attestation":{"attestedAt":"a","basis":"b"})", read_claim, "missing field `reason`"},
    {R"({"claimActive":"true"})", read_outcome<PlatformDomainClaimData>, R"(invalid type: string "true", expected a boolean)"},
    {R"([null,true,"s","n","slug","h",[],{"managedDns":false,"placement":"p","releaseRefused":false,"websiteAttached":false},null,null])", read_outcome<PlatformDomainClaimData>,
     "invalid length 10, expected struct PlatformDomainClaimData with 11 elements"},
    {R"({"managedDns":false,"placement":"p","releaseRefused":false})", read_outcome<DomainServiceSummaryData>, "missing field `websiteAttached`"},
};

TEST(OperatorDomainClaims, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(cases);
}

// Here the transfer is the whole body rather than a member of a claim, and it is read with
// `kDomainsNesting` as the second template argument.
TEST(OperatorDomainClaims, ATransferAnswerReadsOnItsOwn) {
    auto transfer = record_checks::read_body<api::DomainTransferData, api::kDomainsNesting>(
        R"({"completedAt":null,"domainUuid":"d","fromCompanySlug":"a","hostname":"h","reason":"r","refusalReason":null,"requestedAt":"q","resultDomainUuid":null,"status":"pending","toCompanySlug":"b","uuid":"t"})");
    // The streamed message is evaluated only when the assertion fails, so `failure()` is not
    // called on a record that was read.
    ASSERT_TRUE(transfer) << transfer.failure().message;
    EXPECT_FALSE(transfer->completedAt);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((record_checks::read_outcome<api::DomainTransferData, api::kDomainsNesting>(R"(["c","d"])")),
              "invalid length 2, expected struct DomainTransferData with 11 elements");
}

}  // namespace operator_domain_claims_test
}  // namespace
}  // namespace harbrix
