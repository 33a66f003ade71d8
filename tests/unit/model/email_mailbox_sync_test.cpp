// The answers of mailbox synchronisation: accounts with their latest attempt, and the API's
// reading of an accounts CSV.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/shared/mailbox_sync.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_mailbox_sync_test {

using namespace api;
using golden::expect_golden;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;
using record_checks::required_members;

// An account that recurs until an end, with a failed latest run: a status word in its object
// form and a member of the attempt the client does not know.
TEST(MailboxSyncRecords, AnAccountWithItsLatestAttemptPrintsTheGoldenDocument) {
    // The reader is passed as a template argument and the account it read is handed back, so the
    // checks below can settle what the text alone does not, such as which enum value a word
    // became.
    auto account = expect_golden<record_checks::read_body<api::EmailMailboxSyncAccountData>>("email_mailbox_sync_account");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->recurrence, MailboxSyncRecurrence::until);
    EXPECT_EQ(account->sourceStatus, MailboxSyncRunStatus::succeeded);
    EXPECT_EQ(account->destinationStatus, MailboxSyncRunStatus::failed);
    ASSERT_TRUE(account->latestAttempt);
    EXPECT_EQ(account->latestAttempt->kind, MailboxSyncAttemptKind::sync);
    EXPECT_EQ(account->latestAttempt->copiedBytes, 8388608);
    // `copiedBytes` exists on the account and on its attempt. The account's own stays empty here
    // although the attempt has 8388608, so one is not filled from the other.
    EXPECT_FALSE(account->copiedBytes);
}

TEST(MailboxSyncRecords, RequireWhatTheAnswersAlwaysCarry) {
    // The result lists, in the order of the text, the members that may not be left out. Of the
    // five here, `error`, `mailboxAddress` and `mailboxUuid` may be missing.
    EXPECT_EQ(required_members<EmailMailboxSyncCsvRowData>(
                  R"({"error":"e","line":2,"mailboxAddress":"a","mailboxUuid":"m","username":"u"})"),
              "line username");
    EXPECT_EQ(required_members<EmailMailboxSyncAccountData>(
                  R"({"generation":1,"hasSourceCredential":true,"mailboxAddress":"a","mailboxUuid":"m","recurrence":"once","sourceUsername":"s","uuid":"u","latestAttempt":null,"endsAt":null})"),
              "generation hasSourceCredential mailboxAddress mailboxUuid recurrence sourceUsername uuid");
}

constexpr auto account = read_outcome<api::EmailMailboxSyncAccountData>;
constexpr auto attempt = read_outcome<api::EmailMailboxSyncAttemptData>;
constexpr auto preview = parsed_outcome<parse_email_mailbox_sync_csv_preview_data>;

// `more` is pasted behind the last required member, so it must be empty or start with a comma. An
// empty one gives an account with the required members alone, which still reads.
std::string account_with(std::string_view more) {
    return std::string(R"({"generation":1,"hasSourceCredential":false,"mailboxAddress":"a","mailboxUuid":"m","recurrence":"once","sourceUsername":"s","uuid":"u")") +
           std::string(more) + "}";
}

const std::string bare = account_with("");
const std::string null_attempt = account_with(R"(,"latestAttempt":null)");
const std::string statuses = account_with(R"(,"sourceStatus":"succeeded","destinationStatus":"failed")");
const std::string odd_status = account_with(R"(,"sourceStatus":"queued")");
// The attempt lacks `queuedAt`, and a fault in the nested record fails the whole account.
const std::string bad_attempt = account_with(R"(,"latestAttempt":{"kind":"sync","status":"running","uuid":"t"})");

const FailureCase failures[] = {
    {bare, account, "ok"},
    {null_attempt, account, "ok"},
    {statuses, account, "ok"},
    {odd_status, account, "unknown variant `queued`, expected one of `requested`, `running`, `succeeded`, `failed`"},
    {bad_attempt, account, "missing field `queuedAt`"},
    {R"({"kind":"sync","queuedAt":"q","startedAt":"s","status":"running","uuid":"t"})", attempt, "ok"},
    {R"({"rows":[{"error":"no such mailbox","line":2,"username":"bob"}]})", preview, "ok"},
    {R"({"rows":[[null,2,"a@shop.example","m"]]})", preview, "invalid length 4, expected struct EmailMailboxSyncCsvRowData with 5 elements"},
    {R"({"rows":[]} [])", preview, "trailing characters"},
};

TEST(MailboxSyncRecords, RefuseWhatTheReadingRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace email_mailbox_sync_test
}  // namespace
}  // namespace harbrix
