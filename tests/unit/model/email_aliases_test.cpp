// Aliases, application passwords, send-as grants and sending holds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/email/aliases_and_grants.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace email_aliases_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::PresenceCase;
using record_checks::read_outcome;
using record_checks::required_members;

// Optional members are spelled out as null in these bodies, because that is how an empty one is
// written back. The aliases, application passwords and grants come in pages with a meta block; the
// list of holds has none.
TEST(EmailAliasRecords, PagesReadAndWriteBack) {
    // The second destination lies outside the domain and has a null mailboxUuid, so an alias can
    // mix local mailboxes and foreign addresses.
    expect_reads_and_writes_back<EmailAliasPageData>(R"({
        "aliases": [{"address": "sales@shop.example",
                     "destinations": [{"address": "ada@shop.example", "mailboxUuid": "4e5f6a7b-8c9d-4e0f-9a1b-3c4d5e6f7a8b"},
                                      {"address": "partner@elsewhere.example", "mailboxUuid": null}],
                     "emailDomainUuid": "2c3d4e5f-6a7b-4c8d-9e0f-1a2b3c4d5e6f", "localPart": "sales",
                     "status": "active", "statusName": "Active", "uuid": "a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"}],
        "canManage": true, "emailDomainUuid": "2c3d4e5f-6a7b-4c8d-9e0f-1a2b3c4d5e6f",
        "meta": {"currentPage": 1, "lastPage": 1, "perPage": 100, "total": 1}})");
    // backendTokenId is a number while the other identifiers are text; the two revocation instants
    // stay null for a password that was delivered and not revoked.
    expect_reads_and_writes_back<EmailAppTokenPageData>(R"({
        "appTokens": [{"backendTokenId": 12, "createdAt": "2026-12-01T10:00:00Z", "label": "Phone",
                       "mailboxUuid": "m", "revocationObservedAt": null, "revokedAt": null,
                       "status": "delivered", "uuid": "t"}],
        "canManage": false, "mailboxUuid": "m",
        "meta": {"currentPage": 1, "lastPage": 1, "perPage": 100, "total": 1}})");
    // The null mailboxUuid belongs to the page, while the grant inside it still names its own
    // mailbox.
    expect_reads_and_writes_back<EmailSendAsGrantPageData>(R"({
        "canManage": true,
        "grants": [{"grantedAddress": "sales@shop.example", "grantedAddressUuid": "a", "grantedAt": "2026-12-02T08:00:00Z",
                    "login": "ada@shop.example", "mailboxUuid": "m", "uuid": "g"}],
        "mailboxUuid": null, "meta": {"currentPage": 1, "lastPage": 1, "perPage": 100, "total": 1},
        "serviceUuid": "s"})");
    expect_reads_and_writes_back<EmailSendingHoldListData>(R"({
        "canManage": true,
        "holds": [{"heldAt": "2026-12-03T12:00:00Z", "mailboxUuid": "m", "reason": "operator",
                   "releasedAt": null, "scope": "mailbox", "status": "active", "uuid": "h"}],
        "serviceUuid": "s"})");
}

// Values matter where a member is an enum: a token needs a status such as "revoked", a hold a
// status such as "released" and a reason such as "abuse", or the full body would not read. An
// alias status and a hold scope are plain text, so "s" will do. The meta array stands for
// currentPage 1, lastPage 1, perPage 100 and total 0. The secret of a revealed password is
// optional, but revealed itself is not.
const PresenceCase presence[] = {
    {required_members<EmailAliasData>,
     R"({"address":"a","destinations":[],"emailDomainUuid":"d","localPart":"l","status":"s","statusName":"S","uuid":"u"})",
     "address destinations emailDomainUuid localPart status statusName uuid"},
    {required_members<EmailAliasDestinationData>, R"({"address":"a","mailboxUuid":"m"})", "address"},
    {required_members<EmailAppTokenData>,
     R"({"backendTokenId":1,"createdAt":"c","label":"l","mailboxUuid":"m","revocationObservedAt":"o","revokedAt":"r","status":"revoked","uuid":"u"})",
     "createdAt label mailboxUuid status uuid"},
    {required_members<EmailAppTokenRevealData>,
     R"({"appTokenUuid":"t","label":"l","revealed":true,"secret":"s"})", "appTokenUuid label revealed"},
    {required_members<EmailSendAsGrantPageData>,
     R"({"canManage":true,"grants":[],"mailboxUuid":"m","meta":[1,1,100,0],"serviceUuid":"s"})",
     "canManage grants meta serviceUuid"},
    {required_members<EmailSendingHoldData>,
     R"({"heldAt":"h","mailboxUuid":"m","reason":"abuse","releasedAt":"r","scope":"s","status":"released","uuid":"u"})",
     "heldAt reason scope status uuid"},
    {required_members<EmailSendingHoldListData>, R"({"canManage":true,"holds":[],"serviceUuid":"s"})",
     "canManage holds serviceUuid"},
};

TEST(EmailAliasRecords, RequireWhatTheAnswersAlwaysCarry) {
    record_checks::expect_required_members(presence);
}

// These are function pointers fixed at compile time; the short names keep the rows below readable.
constexpr auto alias = read_outcome<api::EmailAliasData>;
constexpr auto token = read_outcome<api::EmailAppTokenData>;
constexpr auto hold = read_outcome<api::EmailSendingHoldData>;

// Pairs of rows mark the border between optional and required: a destination reads without its
// mailboxUuid but not without its address, and a null backendTokenId reads while 12.5 does not.
// The status words belong to their record, so "active" is right for a hold and unknown for a
// token. A reason may also be written as an object with one null member, as in {"operator":null}.
const FailureCase failures[] = {
    {R"({"address":"a","destinations":[{"address":"b"}],"emailDomainUuid":"d","localPart":"l","status":"s","statusName":"S","uuid":"u"})", alias, "ok"},
    {R"({"address":"a","destinations":[{"mailboxUuid":"m"}],"emailDomainUuid":"d","localPart":"l","status":"s","statusName":"S","uuid":"u"})", alias, "missing field `address`"},
    {R"({"createdAt":"c","label":"l","mailboxUuid":"m","status":"active","uuid":"u"})", token, "unknown variant `active`, expected one of `pending`, `delivered`, `revoked`"},
    {R"({"backendTokenId":12.5,"createdAt":"c","label":"l","mailboxUuid":"m","status":"pending","uuid":"u"})", token, "invalid type: floating point `12.5`, expected i64"},
    {R"({"backendTokenId":null,"createdAt":"c","label":"l","mailboxUuid":"m","status":"pending","uuid":"u"})", token, "ok"},
    {R"({"appTokenUuid":"t","label":"l","revealed":false})", read_outcome<api::EmailAppTokenRevealData>, "ok"},
    {R"({"appTokenUuid":"t","label":"l","secret":null})", read_outcome<api::EmailAppTokenRevealData>, "missing field `revealed`"},
    {R"({"canManage":true,"grants":[],"meta":[1,1,100,0]})", read_outcome<api::EmailSendAsGrantPageData>, "missing field `serviceUuid`"},
    {R"({"heldAt":"h","reason":"abuse","scope":"company","status":"held","uuid":"u"})", hold, "unknown variant `held`, expected `active` or `released`"},
    {R"({"heldAt":"h","reason":"spam","scope":"company","status":"active","uuid":"u"})", hold, "unknown variant `spam`, expected one of `compromise`, `abuse`, `operator`"},
    {R"({"heldAt":"h","reason":{"operator":null},"scope":"company","status":"active","uuid":"u"})", hold, "ok"},
    {R"({"canManage":false,"holds":[],"serviceUuid":"s"})", read_outcome<api::EmailSendingHoldListData>, "ok"},
};

// The rows expecting "ok" are checked by the same comparison, so a reader that became too strict
// fails here as well.
TEST(EmailAliasRecords, RefuseWhatTheReadingRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

// Failure messages elsewhere do quote what they met, such as an unknown variant or a wrong number.
// A string in the place of a boolean must be named by its type alone, since here that string is
// the password.
TEST(EmailAliasRecords, AnApplicationPasswordIsNeverQuotedByAFailure) {
    // By position the elements are appTokenUuid, label, revealed and secret; this first body
    // proves that order before the next one disturbs it.
    auto delivered = json::parse_json_body<api::EmailAppTokenRevealData>(R"(["t","Phone",true,"abcd-efgh-ijkl"])");
    ASSERT_TRUE(delivered) << delivered.failure().message;
    EXPECT_EQ(delivered->secret, "abcd-efgh-ijkl");
    // The last two elements are swapped, so the password arrives where the reader wants the
    // boolean revealed.
    auto shifted = json::parse_json_body<api::EmailAppTokenRevealData>(R"(["t","Phone","abcd-efgh-ijkl",true])");
    // Reading must fail before the message can be examined; a success would leave nothing to
    // compare.
    ASSERT_FALSE(shifted);
    // The comparison covers the whole message, so adding the value that was met, even in part,
    // would break it.
    EXPECT_EQ(record_checks::outcome_text(shifted), "invalid type: string, expected a boolean");
}

}  // namespace email_aliases_test
}  // namespace
}  // namespace harbrix
