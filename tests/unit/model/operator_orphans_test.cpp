// Orphaned storage, an environment's claim disposal journal, log history windows and the
// operator terms document.

#include <gtest/gtest.h>

#include <string>

#include "golden.hpp"
#include "model/operator/log_history.hpp"
#include "model/operator/operator_terms.hpp"
#include "model/operator/orphans.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace operator_orphans_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(OperatorOrphans, ReportsReadAndPrintInDeclaredOrder) {
    auto orphans = golden::expect_golden<record_checks::read_body<api::SystemOrphansData>>("system_orphans");
    ASSERT_TRUE(orphans);
    ASSERT_TRUE(orphans->holder);
    EXPECT_FALSE(orphans->holder->run);
    EXPECT_TRUE(orphans->namespaces.at(0).protected_);
    EXPECT_FALSE(orphans->namespaces.at(1).slug);
    auto journal = golden::expect_golden<record_checks::read_body<api::DiagnosticsClaimDisposalsData>>("claim_disposals");
    ASSERT_TRUE(journal);
    EXPECT_FALSE(journal->claims.at(0).reclaimRequestedAt);
    auto window = golden::expect_golden<record_checks::read_body<api::ClientLogHistoryData>>("log_history");
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->entries.at(1).status);
    auto terms = golden::expect_golden<record_checks::read_body<api::OperatorTermsDocumentData>>("operator_terms");
    ASSERT_TRUE(terms);
    EXPECT_FALSE(terms->position.acceptedAt);
    EXPECT_EQ(terms->position.offeredVersion, "2026-01");
}

const std::string entry = R"("kind":"app","message":"m","observedAt":"o","resource":"r")";
std::string read_entry(std::string_view more) {
    return read_outcome<ClientLogHistoryEntryData>("{" + entry + std::string(more) + "}");
}
const std::string window_head = R"({"detail":"d","end":"e","entries":[],"source":"s","start":"t","truncated":false)";
std::string read_window(std::string_view more) {
    return read_outcome<ClientLogHistoryData>(window_head + std::string(more) + "}");
}

const FailureCase cases[] = {
    {R"({"cleanup":false,"cluster":"c","namespaces":[],"state":"s","tenantSecretFolders":[]})", read_outcome<SystemOrphansData>, "ok"},
    {R"({"cleanup":false,"cluster":"c","holder":{"name":"n","stale":true},"namespaces":[],"state":"s","tenantSecretFolders":[]})", read_outcome<SystemOrphansData>, "missing field `ageSeconds`"},
    {R"({"claimed":false,"clusterKey":"k","name":"n"})", read_outcome<TenantSecretFolderData>, "missing field `path`"},
    {R"({"claims":[],"evidence":"e","open":0,"truncated":true})", read_outcome<DiagnosticsClaimDisposalsData>, "missing field `verifiedDeleted`"},
    {R"({"capturedAt":"c","claim":"k","disposal":"d","stage":"s","stateChangedAt":"t","blockedReason":null})", read_outcome<DiagnosticsClaimDisposalData>, "ok"},
    {R"(,"excludedEntries":0)", read_window, "ok"},
    {"", read_window, "missing field `excludedEntries`"},
    {R"(,"excludedEntries":2.0)", read_window, "invalid type: floating point `2.0`, expected i64"},
    {"", read_entry, "ok"},
    {R"(,"status":null)", read_entry, "ok"},
    {R"(,"message":null)", read_entry, "duplicate field `message`"},
    {R"({"kind":"app","message":null,"observedAt":"o","resource":"r"})", read_outcome<ClientLogHistoryEntryData>, "invalid type: null, expected a string"},
    {R"({"kind":"app","message":"m","observedAt":"o"})", read_outcome<ClientLogHistoryEntryData>, "missing field `resource`"},
    {R"([null,"app","m","o",null,"r"])", read_outcome<ClientLogHistoryEntryData>, "invalid length 6, expected struct ClientLogHistoryEntryData with 7 elements"},
    {R"({"text":null,"position":{}})", read_outcome<OperatorTermsDocumentData>, "ok"},
    {R"({"text":"t"})", read_outcome<OperatorTermsDocumentData>, "missing field `position`"},
    {R"({"position":[null,null,null]})", read_outcome<OperatorTermsDocumentData>, "invalid length 3, expected struct ComplianceOperatorTermsData with 4 elements"},
    {R"({"position":{"acceptedBy":"a","acceptedBy":"b"}})", read_outcome<OperatorTermsDocumentData>, "duplicate field `acceptedBy`"},
};

TEST(OperatorOrphans, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(cases);
}

}  // namespace operator_orphans_test
}  // namespace
}  // namespace harbrix
