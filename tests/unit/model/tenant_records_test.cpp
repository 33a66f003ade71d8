/*
 * Checks that the tenant records (activity, members, notifications, invitations, account security
 * and closures) survive a trip from JSON to a C++ record and back, and that malformed input fails
 * with an exact message. The round-trip tests hand a full document to a shared helper, and some
 * then parse a smaller text by hand to look at absent members or the array form. Request bodies go
 * through their own parse functions and are compared as text. The failure table near the end pairs
 * an input with the reader to run and the outcome expected, and the last test runs it together
 * with reviews built from a member list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/format.h>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/tenant/account_closure.hpp"
#include "model/tenant/account_security.hpp"
#include "model/tenant/activity.hpp"
#include "model/tenant/company_closure.hpp"
#include "model/tenant/invitations.hpp"
#include "model/tenant/notifications.hpp"
#include "model/tenant/users.hpp"
#include "record_checks.hpp"

namespace harbrix {
namespace {
namespace tenant_records_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

TEST(UserAndActivityRecords, ReadAndWriteBack) {
    // The values are deliberately loose. "not-a-uuid" has to pass as a uuid, because identifiers
    // are carried as plain text, and the meta block speaks of 201 entries over 3 pages of 100
    // although the page holds one item. The reader must not compare the two. The second change has
    // null on both sides, next to one with text on both.
    expect_reads_and_writes_back<ActivityPageData>(R"({
        "items": [
            {
                "actor": {"email": "ops@example.com", "emailVerified": true,
                          "emailVerifiedAt": "2025-11-02T08:00:00Z", "name": "Ops",
                          "profilePicture": {"expiresAt": "2026-01-01T00:00:00Z",
                                             "largeUrl": "https://cdn.example/l.png",
                                             "thumbUrl": "https://cdn.example/t.png",
                                             "url": "https://cdn.example/p.png"},
                          "uuid": "not-a-uuid"},
                "changes": [{"attribute": "name", "new": "Acme Ltd", "old": "Acme"},
                            {"attribute": "logo", "new": null, "old": null}],
                "companySlug": "acme",
                "createdAt": "2026-01-05T12:00:00Z",
                "description": "Company renamed",
                "event": "updated",
                "impersonationSessionUuid": "imp-7",
                "logName": "company",
                "originalOperator": {"email": "root@example.com", "emailVerified": false,
                                     "emailVerifiedAt": null, "name": "Root",
                                     "profilePicture": null, "uuid": "u-1"},
                "uuid": "act-1"
            }
        ],
        "meta": {"currentPage": 1, "lastPage": 3, "perPage": 100, "total": 201}
    })");
    // This user is marked as verified but has a null verification time. The pair has to read,
    // since the members are taken one by one and are not checked against each other.
    expect_reads_and_writes_back<MemberPageData>(R"({
        "items": [{"joinedAt": "2025-06-01T00:00:00Z", "role": "Company Admin",
                   "strongAuthEnrolled": true,
                   "user": {"email": "a@example.com", "emailVerified": true,
                            "emailVerifiedAt": null, "name": "A", "profilePicture": null,
                            "uuid": "u-2"}}],
        "meta": {"currentPage": 1, "lastPage": 1, "perPage": 100, "total": 1}
    })");

    // These five members are the whole of what an activity entry needs. The record has ten, and
    // the other five (actor, companySlug, event, impersonationSessionUuid and originalOperator)
    // may be left out. An empty list of changes is fine, but leaving out the list itself is a
    // failure, as the table further down shows.
    auto entry = json::parse_json_body<api::ActivityData>(
        R"({"changes":[],"createdAt":"c","description":"d","logName":"l","uuid":"u"})");
    ASSERT_TRUE(entry) << entry.failure().message;
    EXPECT_FALSE(entry->actor);
    EXPECT_FALSE(entry->originalOperator);
    EXPECT_TRUE(entry->changes.empty());
    // The member whose JSON name C++ keeps for itself still reads and writes under that name.
    auto change = json::parse_json_body<ActivityChangeData>(R"({"attribute":"a","new":"n"})");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->new_, "n");
    // The input has no "old", and the request writer must leave it out as well instead of adding a
    // null. The expected text also shows that the trailing underscore of new_ stays inside C++ and
    // never becomes part of the JSON name.
    EXPECT_EQ(json::write_request_json(*change), R"({"attribute":"a","new":"n"})");
}

TEST(NotificationRecords, ReadAndWriteBack) {
    // The two items cover both states of the nullable members: actionUrl, company and
    // sentEmailUuid are filled in the first and null in the second, while readAt is the other way
    // round. unreadTotal sits beside meta and not inside it, and a page without it is refused.
    expect_reads_and_writes_back<NotificationPageData>(R"({
        "items": [
            {"actionUrl": "https://app.example.com/c/acme/invoices/42", "body": "Invoice 42 is due.",
             "company": {"name": "Acme", "slug": "acme"}, "createdAt": "2026-01-05T12:00:00Z",
             "id": "9a1b", "readAt": null, "sentEmailUuid": "mail-1", "title": "Invoice due",
             "type": "billing.invoice_due"},
            {"actionUrl": null, "body": "b", "company": null, "createdAt": "c", "id": "9a1c",
             "readAt": "2026-01-06T08:00:00Z", "sentEmailUuid": null, "title": "t", "type": "x"}
        ],
        "meta": {"currentPage": 1, "lastPage": 1, "perPage": 100, "total": 2},
        "unreadTotal": 1
    })");
}

TEST(InvitationRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<CompanyInvitationListData>(R"({"items":[
        {"companyName": "Acme", "companySlug": "acme", "email": "new@example.com",
         "expiresAt": "2026-02-01T00:00:00Z", "name": "New Person", "role": "Company Member",
         "uuid": "inv-1"}]})");
    // In the array form a value is known only by its place, and the places follow the JSON names
    // in alphabetical order: companyName, companySlug, email, expiresAt, name, role, uuid. Role is
    // therefore the sixth element. Checking it by name would expose two text members that had
    // changed places, which the type check alone cannot notice.
    auto array_form = json::parse_json_body<api::CompanyInvitationData>(
        R"(["Acme","acme","new@example.com","2026-02-01T00:00:00Z","New Person","Company Member","inv-1"])");
    ASSERT_TRUE(array_form) << array_form.failure().message;
    EXPECT_EQ(array_form->role, "Company Member");
    // An empty list is a valid answer and differs from a null or absent one: the failure table
    // expects {"items":null} to be refused by type and {} for its missing field.
    auto empty = json::parse_json_body<api::CompanyInvitationListData>(R"({"items":[]})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
}

TEST(AccountSecurityRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<StrongAuthFactorInventoryData>(R"({
        "passkeys": [{"createdAt": "2025-09-01T10:00:00Z", "label": "Laptop",
                      "lastUsedAt": null, "uuid": "pk-1"}],
        "totpConfirmedAt": "2025-09-02T10:00:00Z",
        "totpEnrolled": true,
        "unusedRecoveryCodes": 8
    })");
    // The adjacent raw strings join into a single JSON text, so each piece has to carry its own
    // commas. The nulls stand for a blocked reason and an environment that are not there.
    expect_reads_and_writes_back<HostingSelfServiceSignupStatusData>(
        R"({"blockedReason":null,"currency":"EUR","environmentUuid":null,)"
        R"("monthlyPriceCents":2900,"nextAction":"add_payment_method","packageKey":"starter",)"
        R"("stage":"awaiting_payment"})");
    // Only nextAction and stage are required. The other five members of the status may be absent,
    // and a missing price must not turn into an amount: 2900 in the document above reads as a
    // price, while here the member has to test as false.
    auto signup = json::parse_json_body<HostingSelfServiceSignupStatusData>(
        R"({"nextAction":"n","stage":"s"})");
    ASSERT_TRUE(signup);
    EXPECT_FALSE(signup->monthlyPriceCents);
}

TEST(RequestFiles, ReadAndWriteTheirBodies) {
    auto token = parse_store_expo_token_request(R"({"token":"ExponentPushToken[abc]"})");
    ASSERT_TRUE(token);
    EXPECT_EQ(json::write_request_json(*token), R"({"token":"ExponentPushToken[abc]"})");

    // The file lists its members in reverse alphabetical order and the body comes out in
    // alphabetical order. A comparison of texts would fail if the writer kept the order of the
    // file.
    auto closure = parse_close_own_account_request(
        R"({"reviewedDigest":"sha256:ab","reason":"moving on","currentPassword":"pw"})");
    ASSERT_TRUE(closure);
    EXPECT_EQ(json::write_request_json(*closure),
              R"({"currentPassword":"pw","reason":"moving on","reviewedDigest":"sha256:ab"})");

    // Absent, null and text three-state members reach the API as three different bodies.
    const std::pair<std::string_view, std::string_view> contacts[] = {
        {R"({"email":"e@example.com","message":"Hi","name":"E","topic":"sales"})",
         R"({"email":"e@example.com","message":"Hi","name":"E","topic":"sales"})"},
        {R"({"company":null,"email":"e","message":"m","name":"n","topic":{"abuse":null},"website":"https://e.example"})",
         R"({"company":null,"email":"e","message":"m","name":"n","topic":"abuse","website":"https://e.example"})"},
        {R"([null,"e","m","n","privacy"])",
         R"({"company":null,"email":"e","message":"m","name":"n","topic":"privacy"})"},
        {R"(["Acme","e","m","n","support",null])",
         R"({"company":"Acme","email":"e","message":"m","name":"n","topic":"support","website":null})"},
    };
    // The first row leaves company and website out and they stay out of the body, while a null in
    // the file is written as null. A topic may be a plain word or an object with that word as its
    // key and null as its value, so {"abuse":null} is written as "abuse". In the array form
    // website is the sixth place: five elements leave it absent, and a sixth element of null
    // writes "website":null.
    for (const auto& [file, body] : contacts) {
        auto contact = parse_send_contact_message_request(file);
        // The text after << is evaluated only when the assertion fails, so failure() is never
        // asked of a contact that parsed. The assertion also has to come first because the next
        // line dereferences the contact.
        ASSERT_TRUE(contact) << file << ": " << contact.failure().message;
        EXPECT_EQ(json::write_request_json(*contact), body) << file;
    }
}

TEST(AccountClosureRecords, ReadAndWriteBack) {
    // Dates and counts are not judged by the reader. An expiresAt of "2024-13-45", with a
    // thirteenth month, and an environmentCount of -1 both have to come back unchanged. Adding
    // date parsing or range checks to this record would break the test. The empty
    // pendingInvitationsSent must also survive as an empty list.
    expect_reads_and_writes_back<AccountClosureReviewData>(R"({
        "blockingReasons": [{"companyName": "Acme", "companySlug": "acme",
                             "outstanding": ["transfer administration"],
                             "reason": "last administrator", "role": "Company Admin"}],
        "digest": "sha256:0f3c",
        "email": "anna@example.com",
        "environmentLogins": [{"companyName": "Acme", "companySlug": "acme", "enabled": true,
                               "environmentName": "Shop", "environmentUuid": "env-1",
                               "name": "Anna", "username": "anna-shop"}],
        "expiresAt": "2024-13-45",
        "generatedAt": "2026-01-05T12:00:00Z",
        "hasProfilePicture": false,
        "memberships": [{"companyName": "Acme", "companySlug": "acme", "environmentCount": -1,
                         "isLastAdministrator": true, "role": "Company Admin"}],
        "name": "Anna",
        "pendingInvitationsReceived": [{"companyName": "Beta", "companySlug": "beta",
                                        "email": "anna@example.com", "expiresAt": "x",
                                        "role": "Company Member", "uuid": "inv-2"}],
        "pendingInvitationsSent": [],
        "personalGrants": [{"accessUsername": "anna", "companyName": "Acme",
                            "companySlug": "acme", "environmentName": "Shop",
                            "environmentUuid": "env-1"}],
        "personalKeyCount": 2,
        "removed": ["profile"],
        "retained": ["invoices"],
        "userUuid": "u-9"
    })");
    // "outstanding" appears twice with different types: a boolean inside archive and a list at the
    // top level. The failure table has a row that puts a list into the inner one and expects it to
    // be refused as a sequence where a boolean belongs.
    expect_reads_and_writes_back<AccountClosureResultData>(R"({
        "archive": {"detail": "Archive queued", "outstanding": true,
                    "queuedAt": "2026-01-05T12:01:00Z", "status": "queued", "verifiedAt": null},
        "closedAt": "2026-01-05T12:00:00Z", "closureUuid": "cl-1", "email": "anna@example.com",
        "outstanding": [], "userUuid": "u-9"
    })");
    // The six places are archive, closedAt, closureUuid, email, outstanding and userUuid. A null
    // fills the archive place and leaves the member empty, but the place itself must be there: the
    // table expects [] to fail at length 0.
    auto result = json::parse_json_body<api::AccountClosureResultData>(R"([null,"c","id","e",[],"u"])");
    ASSERT_TRUE(result) << result.failure().message;
    EXPECT_FALSE(result->archive);
    // The expected prefix is exactly 15 characters long, so the cut takes in the null and nothing
    // after it. It shows that this writer prints an empty archive as null, unlike the absent "old"
    // of an activity change, which the request writer leaves out. Keep the length in step with the
    // text if either changes.
    EXPECT_EQ(json::to_json_value(*result).dump().substr(0, 15), R"({"archive":null)");
}

TEST(CompanyClosureRecords, ReadAndWriteBack) {
    // The installationId of 12345678901 is larger than 4294967295, the highest unsigned 32-bit
    // value, so a narrower integer type anywhere on the way in or out would fail here. The nested
    // lists hold records of their own, and emailServices goes one level deeper with its domains,
    // so the trip covers every record type that the review contains.
    expect_reads_and_writes_back<CompanyClosureReviewData>(R"({
        "acceptedByEmail": null,
        "adminCount": 1,
        "blockingReasons": ["an environment is not cancelled"],
        "canFinalise": false,
        "companyName": "Acme",
        "companySlug": "acme",
        "digest": "sha256:77aa",
        "domains": [{"active": true, "activeAttachments": 2, "hostname": "acme.example",
                     "status": "verified", "uuid": "dn-1"}],
        "emailServices": [{"activeAttachmentCount": 1, "current": true,
                           "domains": [{"hostname": "acme.example", "released": false,
                                        "uuid": "ed-1"}],
                           "outstanding": "release addresses", "status": "active",
                           "unfinishedTaskCount": 0, "unreleasedAddressCount": 3,
                           "uuid": "es-1"}],
        "environments": [{"approvalInventoryDigest": null, "approvalUuid": null,
                          "cancellationStatus": "scheduled", "cancellationUuid": "can-1",
                          "name": "Shop", "outstanding": "cancellation pending",
                          "retainBackups": true, "retainTenantSecrets": null, "slug": "shop",
                          "state": "running", "uuid": "env-1"}],
        "expiresAt": "2026-01-05T13:00:00Z",
        "generatedAt": "2026-01-05T12:00:00Z",
        "hasFavicon": false,
        "hasLogo": true,
        "memberCount": 4,
        "pendingInvitationCount": 0,
        "repositoryConnections": [{"accountLogin": "acme-org", "installationId": 12345678901,
                                   "revoked": false, "selectionCount": 2, "uuid": "rc-1"}],
        "requestUuid": "req-1",
        "retained": ["invoices", "activity log"]
    })");
    expect_reads_and_writes_back<CompanyClosureRecordedData>(
        R"({"acceptedByEmail":null,"message":"Closure recorded.","requestUuid":"r"})");
}

// The smallest review that reads, less the members named.
std::string review_without(std::initializer_list<std::string_view> left_out) {
    // The table has 17 of the 19 members of the review. acceptedByEmail and requestUuid are not in
    // it because a review reads without them. A new required member of the record has to be added
    // here too, or the check with nothing left out stops giving "ok". The values are JSON source
    // text, which is why strings carry their own escaped quotes.
    static const std::pair<std::string_view, std::string_view> members[] = {
        {"adminCount", "1"},        {"blockingReasons", "[]"},   {"canFinalise", "true"},
        {"companyName", "\"A\""},   {"companySlug", "\"a\""},    {"digest", "\"d\""},
        {"domains", "[]"},          {"emailServices", "[]"},     {"environments", "[]"},
        {"expiresAt", "\"e\""},     {"generatedAt", "\"g\""},    {"hasFavicon", "false"},
        {"hasLogo", "false"},       {"memberCount", "1"},        {"pendingInvitationCount", "0"},
        {"repositoryConnections", "[]"}, {"retained", "[]"}};
    std::string body;
    for (const auto& [name, value] : members) {
        // Names are matched exactly, and one that is not in the table removes nothing. A misspelt
        // name therefore shows up as an unexpected "ok" in the caller's check.
        if (std::find(left_out.begin(), left_out.end(), name) != left_out.end()) continue;
        // An empty body means that no member has been written yet, so the first one kept brings
        // the opening brace and later ones bring a comma. Without adminCount the text starts
        // {"blockingReasons":[]. At least one member has to stay, since the brace comes with it.
        // The brace is passed as an argument, so fmt does not take it for a placeholder.
        body += fmt::format("{}\"{}\":{}", body.empty() ? "{" : ",", name, value);
    }
    return body + "}";
}

// A row gives one outcome although its input may have several faults, so the order of discovery
// matters. A wrong type or a repeated member is reported as soon as it is met: {"company":1} names
// the integer and not the missing email. Absent members are looked for once their object has been
// read, inner objects first, so a notification whose company lacks slug reports slug, before
// createdAt of the item or meta of the page. For a required member, null is a type failure and
// absence is a missing field.
const FailureCase failures[] = {
    // A missing member of a nested record fails the whole answer and is named.
    {R"({"joinedAt":"j","role":"r","strongAuthEnrolled":true,"user":null})", read_outcome<CompanyMemberData>, "invalid type: null, expected struct UserData"},
    {R"({"joinedAt":"j","role":"r","strongAuthEnrolled":true,"user":{"email":"e","emailVerified":true,"name":"n"}})", read_outcome<CompanyMemberData>, "missing field `uuid`"},
    {R"({"email":"e","emailVerified":"true","name":"n","uuid":"u"})", read_outcome<UserData>, "invalid type: string \"true\", expected a boolean"},
    {R"({"email":"e","emailVerified":true,"name":"n","profilePicture":{"expiresAt":"x","largeUrl":"l","url":"u"},"uuid":"u"})", read_outcome<UserData>, "missing field `thumbUrl`"},
    {R"({"createdAt":"c","description":"d","logName":"l","uuid":"u"})", read_outcome<ActivityData>, "missing field `changes`"},
    {R"({"attribute":"a","new":5})", read_outcome<ActivityChangeData>, "invalid type: integer `5`, expected a string"},
    {"[null,[],null,\"c\",\"d\",null,null,\"l\",null]", read_outcome<ActivityData>, "invalid length 9, expected struct ActivityData with 10 elements"},
    {R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})", read_outcome<ActivityPageData>, "ok"},
    {R"({"items":[]})", read_outcome<ActivityPageData>, "missing field `meta`"},
    {R"({"items":[],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":0}})", read_outcome<NotificationPageData>, "missing field `unreadTotal`"},
    {R"({"items":[{"body":"b","company":{"name":"Acme"}}]})", read_outcome<NotificationPageData>, "missing field `slug`"},
    {R"({"body":"b","createdAt":"c","id":7,"title":"t","type":"x"})", read_outcome<NotificationItemData>, "invalid type: integer `7`, expected a string"},
    {"[null,\"b\",null,\"c\",\"i\",null,null,\"t\"]", read_outcome<NotificationItemData>, "invalid length 8, expected struct NotificationItemData with 9 elements"},
    {R"({"items":[{"companyName":"A","companySlug":"a","email":"e","expiresAt":null}]})", read_outcome<CompanyInvitationListData>, "invalid type: null, expected a string"},
    {R"({"companyName":"A","companySlug":"a","email":"e","name":"n","role":"r","uuid":"u"})", read_outcome<CompanyInvitationData>, "missing field `expiresAt`"},
    {R"({"items":null})", read_outcome<CompanyInvitationListData>, "invalid type: null, expected a sequence"},
    {"{}", read_outcome<CompanyInvitationListData>, "missing field `items`"},
    {R"({"passkeys":[{"createdAt":"c","uuid":"u"}]})", read_outcome<StrongAuthFactorInventoryData>, "missing field `label`"},
    {R"({"totpEnrolled":true,"unusedRecoveryCodes":8})", read_outcome<StrongAuthFactorInventoryData>, "missing field `passkeys`"},
    {R"({"passkeys":[],"totpEnrolled":true,"unusedRecoveryCodes":"8"})", read_outcome<StrongAuthFactorInventoryData>, "invalid type: string \"8\", expected i64"},
    {R"({"nextAction":"n"})", read_outcome<HostingSelfServiceSignupStatusData>, "missing field `stage`"},
    // A closed word set meeting a word it does not know.
    {R"({"email":"e","message":"m","name":"n","topic":"Support"})", read_outcome<SendContactMessageRequest>, "unknown variant `Support`, expected one of `support`, `billing`, `sales`, `privacy`, `abuse`"},
    {"[]", read_outcome<SendContactMessageRequest>, "invalid length 1, expected struct SendContactMessageRequest with 6 elements"},
    {R"({"company":1})", read_outcome<SendContactMessageRequest>, "invalid type: integer `1`, expected a string"},
    {R"({"company":null,"company":"x"})", read_outcome<SendContactMessageRequest>, "duplicate field `company`"},
    {"{}", read_outcome<CloseOwnAccountRequest>, "missing field `currentPassword`"},
    // Closures.
    {R"({"blockingReasons":null})", read_outcome<AccountClosureReviewData>, "invalid type: null, expected a sequence"},
    {R"({"blockingReasons":["last administrator"]})", read_outcome<AccountClosureReviewData>, "invalid type: string \"last administrator\", expected struct AccountClosureBlockerData"},
    {R"({"blockingReasons":[],"email":"e"})", read_outcome<AccountClosureReviewData>, "missing field `digest`"},
    {R"({"blockingReasons":[{"companyName":"A","companySlug":"a","outstanding":true}]})", read_outcome<AccountClosureReviewData>, "invalid type: boolean `true`, expected a sequence"},
    {R"({"personalKeyCount":2.0})", read_outcome<AccountClosureReviewData>, "invalid type: floating point `2.0`, expected i64"},
    {R"({"archive":"queued"})", read_outcome<AccountClosureResultData>, "invalid type: string \"queued\", expected struct ClosureArchiveStatusData"},
    {R"({"archive":null,"archive":null})", read_outcome<AccountClosureResultData>, "duplicate field `archive`"},
    {R"({"archive":{"detail":"d","outstanding":[]}})", read_outcome<AccountClosureResultData>, "invalid type: sequence, expected a boolean"},
    {R"({"archive":{"detail":"d","outstanding":false}})", read_outcome<AccountClosureResultData>, "missing field `status`"},
    {"[]", read_outcome<AccountClosureResultData>, "invalid length 0, expected struct AccountClosureResultData with 6 elements"},
    {"[null,1,[],true,\"A\",\"a\",\"d\",[],[],[],\"e\",\"g\",false,false,1,0,[],null]", read_outcome<CompanyClosureReviewData>, "invalid length 18, expected struct CompanyClosureReviewData with 19 elements"},
    {R"({"environments":[{"name":"n","outstanding":["x"]}]})", read_outcome<CompanyClosureReviewData>, "invalid type: sequence, expected a string"},
    {R"({"environments":[{"name":"n","retainBackups":null,"slug":"s","state":"t","uuid":"u"}]})", read_outcome<CompanyClosureReviewData>, "missing field `outstanding`"},
    {R"({"emailServices":[{"domains":[{"hostname":"h","uuid":"u"}]}]})", read_outcome<CompanyClosureReviewData>, "missing field `released`"},
    {R"({"emailServices":[{"domains":null}]})", read_outcome<CompanyClosureReviewData>, "invalid type: null, expected a sequence"},
    {R"({"repositoryConnections":[{"revoked":"false"}]})", read_outcome<CompanyClosureReviewData>, "invalid type: string \"false\", expected a boolean"},
    {R"({"canFinalise":"yes"})", read_outcome<CompanyClosureReviewData>, "invalid type: string \"yes\", expected a boolean"},
    {R"({"message":"Closure recorded."})", read_outcome<CompanyClosureRecordedData>, "missing field `requestUuid`"},
};

TEST(TenantRecords, FailAsAWhole) {
    // Array rows count the elements reached before a required place was found empty. [] gives
    // length 1 for a contact message, whose first place, company, may be absent, so reading stops
    // at email. It gives length 0 for a closure result, whose first place must be filled. The
    // review row has 18 elements and lacks the nineteenth, retained.
    record_checks::expect_outcomes(failures);
    // The complete review has to read before the next two checks mean anything: it shows that
    // their failures come from the members left out and not from the rest of the text.
    EXPECT_EQ(read_outcome<CompanyClosureReviewData>(review_without({})), "ok");
    EXPECT_EQ(read_outcome<CompanyClosureReviewData>(review_without({"canFinalise"})),
              "missing field `canFinalise`");
    // Two members are missing and one is named. adminCount is reported although retained comes
    // first in the call, because the search follows the order of the record and ends at the first
    // gap.
    EXPECT_EQ(read_outcome<CompanyClosureReviewData>(review_without({"retained", "adminCount"})),
              "missing field `adminCount`");
}

}  // namespace tenant_records_test
}  // namespace
}  // namespace harbrix
