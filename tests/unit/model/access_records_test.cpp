/*
 * Checks the records for hosting access, grants and personal keys against JSON bodies. Golden
 * bodies are read and single members inspected, while inline bodies are read and written back by a
 * shared helper. Two tables then cover which members each record requires and which bodies are
 * refused, with the expected message. Larger bodies are joined from smaller JSON fragments, above
 * all one shared status record, so an edit to a fragment reaches each body that contains it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/access.hpp"
#include "model/hosting/access_grants.hpp"
#include "model/hosting/personal_keys.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace access_records_test {
namespace {

using namespace api;
using golden::expect_golden;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;
using record_checks::required_members;

// Despite its name this status is "reconciling", with applied generation 12 one behind generation
// 13. It is a string_view, so the tests copy it into a std::string before joining it to other text
// with +.
constexpr std::string_view ready_status =
    R"({"appliedGeneration":12,"explanation":null,"generation":13,"message":"Applying.",)"
    R"("observedAt":null,"status":"reconciling"})";

// Follows the settings from the connection down to the nested audiences and people of the
// deployment identity, so a member bound at the wrong level shows up here.
TEST(AccessSettingsRecord, ReadsTheSettingsWithTheirDeploymentIdentity) {
    auto access = expect_golden<record_checks::read_body<api::HostingAccessData>>("hosting_access");
    // The assertion ends the test when the body was not read, before the lines below dereference
    // the result.
    ASSERT_TRUE(access);
    // The command lines are carried for display only, exactly as sent.
    EXPECT_EQ(access->connection.sshCommand, "ssh -p 2222 shop-deploy@sftp.fra-1.example.net");
    // The port may be missing from a connection, so this comparison also fails when no port was
    // read.
    EXPECT_EQ(access->connection.port, 2222);
    EXPECT_TRUE(access->capabilities.manage);
    const HostingDeploymentIdentityData& identity = access->deploymentIdentity;
    // The state is read into an enum, unlike the grant status further down, which stays plain
    // text.
    EXPECT_EQ(identity.state, DeploymentIdentityState::ready);
    // An empty failedStage goes with the ready state; the member holds a value only when the body
    // sends one.
    EXPECT_FALSE(identity.failedStage);
    // Both sizes are asserted before the lists are indexed, because operator[] on a vector does
    // not check its range.
    ASSERT_EQ(identity.audiences.size(), 1U);
    ASSERT_EQ(identity.audiences[0].access.size(), 2U);
    EXPECT_FALSE(identity.audiences[0].access[1].granted);
    // Compared as plain text: identifiers in these records are strings and are not parsed as
    // UUIDs.
    EXPECT_EQ(identity.people[1].invitationUuid, "c3d4e5f6-a7b8-4c9d-8e1f-2a3b4c5d6e7f");
}

// Reads one full login from a golden body, then a smaller inline one whose key count disagrees
// with its key list.
TEST(AccessSettingsRecord, ReadsALoginWithItsKeys) {
    auto login = expect_golden<record_checks::read_body<api::HostingAccessUserData>>("hosting_access_user");
    ASSERT_TRUE(login);
    ASSERT_EQ(login->keys.size(), 2U);
    // The two keys cover both states of bits: a size of 4096 on the second and no value on the
    // first.
    EXPECT_EQ(login->keys[1].bits, 4096);
    EXPECT_FALSE(login->keys[0].bits);
    EXPECT_FALSE(login->updatedAt);

    // The API's key count is carried, not checked against the keys listed.
    auto keyless = json::parse_json_body<api::HostingAccessUserData>(
        R"({"enabled":false,"keyCount":3,"keys":[],"name":"n","passwordSet":true,"readOnly":true,)"
        R"("username":"u","uuid":"x"})");
    // The body also leaves out createdAt and updatedAt and uses "x" as its uuid. It still reads,
    // as the dates are optional and the uuid is only text.
    ASSERT_TRUE(keyless) << keyless.failure().message;
    EXPECT_EQ(keyless->keyCount, 3);
    EXPECT_TRUE(keyless->keys.empty());
}

// Four of the bodies are answers to a change or a page of logins, the last a list of login
// attempts. The change answers carry the whole status record next to what was changed, so a caller
// can see how far the change has been applied.
TEST(AccessSettingsRecord, WriteAnswersReadAndWriteBack) {
    const std::string status(ready_status);
    // The settings answer has no nested record of its own; the status fragment is joined in as the
    // last member, and the final brace closes the body around it.
    expect_reads_and_writes_back<HostingAccessMutationData>(
        R"({"desiredGeneration":13,"passwordAuthEnabled":true,"revision":5,"sftpOnly":false,"status":)" +
        status + "}");
    // The members stand in alphabetical order, so here status comes before the user it belongs to.
    expect_reads_and_writes_back<HostingAccessUserMutationData>(
        R"({"status":)" + status +
        R"(,"user":{"createdAt":"2026-01-14T09:30:00Z","enabled":true,"keyCount":0,"keys":[],)"
        R"("name":"Reports","passwordSet":true,"readOnly":true,"updatedAt":"2026-03-02T10:15:00Z",)"
        R"("username":"shop-reports","uuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f71"}})");
    // The key sends bits as an explicit null, which must survive reading and writing although the
    // member may also be left out.
    expect_reads_and_writes_back<HostingAccessKeyMutationData>(
        R"({"key":{"algorithm":"ssh-ed25519","bits":null,"createdAt":"2026-03-02T10:15:00Z",)"
        R"("fingerprint":"SHA256:uNiVztksCsDhcc0u9e8BujQXVUpKZIDTMczCvj3tD2s","name":"ana@laptop",)"
        R"("uuid":"e5f6a7b8-c9d0-4e1f-8a2b-3c4d5e6f7081"},"status":)" +
        status + "}");
    // Page items are the shorter summary form of a login: they have keyCount but neither the keys
    // themselves nor updatedAt.
    expect_reads_and_writes_back<HostingAccessUserPageData>(
        R"({"items":[{"createdAt":null,"enabled":true,"keyCount":2,"name":"Deploy login",)"
        R"("passwordSet":false,"readOnly":false,"username":"shop-deploy",)"
        R"("uuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70"}],)"
        R"("meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1}})");
    // Each log line is carried as one string; the time, result and address inside it are not split
    // into members.
    expect_reads_and_writes_back<HostingAccessLoginAttemptsData>(
        R"({"detail":"The last 2 attempts.","environmentUuid":"0b9f6c1e-3d2a-4f7b-9c8e-1a2b3c4d5e6f",)"
        R"("lines":["2026-03-02T10:01:07Z accepted publickey for shop-deploy from 198.51.100.7",)"
        R"("2026-03-02T10:03:40Z failed password for shop-deploy from 203.0.113.99"],"source":"sshd"})");
}

// The second grant is the one of interest: it waits for keys and has no creation time.
TEST(AccessGrantRecords, ReadsAGrantPage) {
    auto page = expect_golden<record_checks::read_body<api::HostingAccessGrantPageData>>("hosting_access_grant_page");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->items.size(), 2U);
    // The status is compared with text, so a word this program has not met before can still be
    // carried.
    EXPECT_EQ(page->items[1].status, "awaiting-keys");
    EXPECT_FALSE(page->items[1].createdAt);
}

// Uses one mutation record for both directions of a grant and then a page of logins received from
// others. The two mutation bodies mirror each other: where one has the grant, the other has the
// three revoked members.
TEST(AccessGrantRecords, WriteAnswersAndReceivedLoginsReadAndWriteBack) {
    const std::string status(ready_status);
    // A creation carries the grant, a withdrawal what was withdrawn.
    expect_reads_and_writes_back<HostingAccessGrantMutationData>(
        R"({"desiredGeneration":13,"grant":{"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70",)"
        R"("createdAt":"2026-03-02T10:15:00Z","keyCount":1,"status":"pending",)"
        R"("userEmail":"ana@example.com","userName":"Ana Silva",)"
        R"("userUuid":"1b2c3d4e-5f6a-4b7c-9d8e-0f1a2b3c4d5e","username":"shop-deploy",)"
        R"("uuid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"},"revision":6,"revokedGrantUuid":null,)"
        R"("revokedUserEmail":null,"revokedUsername":null,"status":)" +
        status + "}");
    // The withdrawal has a null grant and filled revoked members. All four may be empty in the
    // record, so nothing in the type itself forces one side to be set.
    expect_reads_and_writes_back<HostingAccessGrantMutationData>(
        R"({"desiredGeneration":14,"grant":null,"revision":7,)"
        R"("revokedGrantUuid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d",)"
        R"("revokedUserEmail":"ana@example.com","revokedUsername":"shop-deploy","status":)" +
        status + "}");
    // The connection is unavailable, so everything in it is null except the flag and the note that
    // explains it. The login's status is the full status record here, not a word as in a grant.
    expect_reads_and_writes_back<HostingAccessReceivedPageData>(
        R"({"items":[{"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","companyName":"Acme",)"
        R"("companySlug":"acme","connection":{"available":false,"fingerprintCommand":null,"host":null,)"
        R"("hostKeyFingerprint":null,"hostKeyPublic":null,"note":"The endpoint is being moved.",)"
        R"("port":null,"sftpCommand":null,"sshCommand":null},"createdAt":"2026-02-03T08:00:00Z",)"
        R"("environmentName":"Shop production","environmentUuid":"0b9f6c1e-3d2a-4f7b-9c8e-1a2b3c4d5e6f",)"
        R"("grantUuid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","status":)" +
        status + R"(,"username":"shop-deploy"}],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1}})");
}

// Builds both bodies from one usage and one key, so the nested form and the top-level form of a
// usage are tested with the same text.
TEST(PersonalKeyRecords, PageAndMutationReadAndWriteBack) {
    // In a usage the status is a plain word, "active", and not the shared status record.
    const std::string usage =
        R"({"accessUserUuid":"d4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70","companyName":"Acme",)"
        R"("companySlug":"acme","environmentName":"Shop production",)"
        R"("environmentUuid":"0b9f6c1e-3d2a-4f7b-9c8e-1a2b3c4d5e6f",)"
        R"("grantUuid":"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d","status":"active","username":"shop-deploy"})";
    // The usage is placed inside the key's list, so the key must be built after it.
    const std::string key =
        R"({"algorithm":"ssh-ed25519","bits":256,"createdAt":"2026-01-10T08:00:00Z",)"
        R"("fingerprint":"SHA256:uNiVztksCsDhcc0u9e8BujQXVUpKZIDTMczCvj3tD2s","name":"ana@laptop",)"
        R"("usages":[)" + usage + R"(],"uuid":"a7b8c9d0-e1f2-4a3b-8c4d-5e6f708192a3"})";
    expect_reads_and_writes_back<HostingPersonalKeyPageData>(
        R"({"items":[)" + key + R"(],"meta":{"currentPage":1,"lastPage":1,"perPage":100,"total":1}})");
    // The usage appears twice in this body: directly under affected and again inside the key's own
    // usages.
    expect_reads_and_writes_back<HostingPersonalKeyMutationData>(R"({"affected":[)" + usage +
                                                                R"(],"key":)" + key + "}");
}

// Every member each record requires, as the API's tables give them; the rest may be left out.
TEST(AccessRecordPresence, RequiredMembersAreTheDeclaredOnes) {
    // The fragments below serve both as cases of their own and as parts of larger bodies. They
    // give values to optional members too, such as createdAt and bits, so a body shows the
    // optional members beside the required ones.
    const std::string status(ready_status);
    // Only seven of these members are required; the operation identifiers, revisions and
    // failedStage are among those that may be left out.
    const std::string identity = R"({"applyOperationId":"o","applyRevision":1,"audiences":[],)"
                                 R"("bindingUuid":"b","canManage":true,"canRetry":true,)"
                                 R"("capacityExhausted":false,"directoryOperationId":"d",)"
                                 R"("directoryRevision":1,"directoryUuid":"u","environmentUuid":"e",)"
                                 R"("expectedRevision":1,"failedStage":"f","loginPaused":false,)"
                                 R"("observedRevision":1,"people":[],"projectUuid":"p",)"
                                 R"("retirementRequested":false,"routesHeld":false,"state":"failed"})";
    // Only available and note are required, which is what lets an unavailable connection be sent
    // without host, port or commands.
    const std::string connection = R"({"available":true,"fingerprintCommand":"f","host":"h",)"
                                   R"("hostKeyFingerprint":"k","hostKeyPublic":"p","note":"n",)"
                                   R"("port":22,"sftpCommand":"s","sshCommand":"c"})";
    // createdAt is the one member of a grant that may be left out.
    const std::string grant = R"({"accessUserUuid":"a","createdAt":"c","keyCount":1,"status":"s",)"
                              R"("userEmail":"e","userName":"n","userUuid":"u","username":"l","uuid":"g"})";
    // Each row holds the check for one record type, a filled body, and the names of the required
    // members in alphabetical order with single spaces between them. For a grant mutation these
    // are only desiredGeneration, revision and status, so creation and withdrawal can share the
    // record. When a record gains a member, its body needs it as well, and the list too if it is
    // required.
    const record_checks::PresenceCase cases[] = {
        {required_members<HostingAccessData>,
         R"({"capabilities":[true,true],"connection":)" + connection + R"(,"deploymentIdentity":)" +
             identity + R"(,"environmentName":"n","environmentUuid":"e","passwordAuthEnabled":true,)"
             R"("revision":1,"sftpOnly":true,"status":)" + status + R"(,"storedPasswordCount":0,"userCount":1})",
         "capabilities connection deploymentIdentity environmentName environmentUuid "
         "passwordAuthEnabled revision sftpOnly status storedPasswordCount userCount"},
        {required_members<HostingAccessConnectionData>, connection, "available note"},
        {required_members<HostingAccessUserData>,
         R"({"createdAt":"c","enabled":true,"keyCount":0,"keys":[],"name":"n","passwordSet":true,)"
         R"("readOnly":false,"updatedAt":"u","username":"l","uuid":"x"})",
         "enabled keyCount keys name passwordSet readOnly username uuid"},
        {required_members<HostingAccessUserSummaryData>,
         R"({"createdAt":"c","enabled":true,"keyCount":0,"name":"n","passwordSet":true,)"
         R"("readOnly":false,"username":"l","uuid":"x"})",
         "enabled keyCount name passwordSet readOnly username uuid"},
        {required_members<HostingAccessKeyData>,
         R"({"algorithm":"a","bits":1,"createdAt":"c","fingerprint":"f","name":"n","uuid":"u"})",
         "algorithm fingerprint name uuid"},
        {required_members<HostingAccessLoginAttemptsData>,
         R"({"detail":"d","environmentUuid":"e","lines":[],"source":"s"})",
         "detail environmentUuid lines source"},
        {required_members<HostingDeploymentIdentityData>, identity,
         "audiences canManage canRetry people retirementRequested routesHeld state"},
        {required_members<HostingDeploymentIdentityPersonData>,
         R"({"email":"e","invitationUuid":"i","message":"m","principalUuid":"p",)"
         R"("providerSubject":"s","realmAssignmentUuid":"r","siteUserUuid":"u","syncStatus":"y"})",
         "email siteUserUuid syncStatus"},
        {required_members<HostingDeploymentIdentityAudienceData>,
         R"({"access":[],"audience":"a","workloadUuid":"w"})", "access audience workloadUuid"},
        {required_members<HostingDeploymentIdentityAccessData>,
         R"({"assignmentUuid":"a","granted":true,"message":"m","siteUserUuid":"u","status":"s",)"
         R"("syncStatus":"y"})",
         "assignmentUuid siteUserUuid status syncStatus"},
        {required_members<HostingAccessGrantData>, grant,
         "accessUserUuid keyCount status userEmail userName userUuid username uuid"},
        {required_members<HostingAccessGrantMutationData>,
         R"({"desiredGeneration":1,"grant":)" + grant + R"(,"revision":1,"revokedGrantUuid":"g",)"
         R"("revokedUserEmail":"e","revokedUsername":"u","status":)" + status + "}",
         "desiredGeneration revision status"},
        {required_members<HostingAccessReceivedData>,
         R"({"accessUserUuid":"a","companyName":"c","companySlug":"s","connection":)" + connection +
             R"(,"createdAt":"t","environmentName":"n","environmentUuid":"e","grantUuid":"g",)"
             R"("status":)" + status + R"(,"username":"u"})",
         "accessUserUuid companyName companySlug connection environmentName environmentUuid "
         "grantUuid status username"},
        {required_members<HostingPersonalKeyData>,
         R"({"algorithm":"a","bits":1,"createdAt":"c","fingerprint":"f","name":"n","usages":[],"uuid":"u"})",
         "algorithm fingerprint name usages uuid"},
    };
    // The record type is already fixed in each row's function, so this one call covers the whole
    // table.
    record_checks::expect_required_members(cases);
}

// Pairs each malformed body with the exact message, and includes one unusual body that must be
// accepted. Null does not count as an empty list, and a key given as null does not count as a
// missing one.
TEST(AccessRecordReading, RefusesWhatTheRecordsCannotHold) {
    // Short arrays fail by count: a grant has nine members, so eight elements leave it without its
    // uuid, and a personal key with six of seven lacks the same member. The meta arrays are the
    // positional form of the page numbers and are long enough, so the failure comes from the
    // items. A port of 70000 gives "ok" because only the 64-bit integer type is checked.
    const FailureCase cases[] = {
        // A connection must be a record; its port a number, whatever its range.
        {R"({"available":true,"note":"n","port":"22"})",
         read_outcome<HostingAccessConnectionData>,
         R"(invalid type: string "22", expected i64)"},
        {R"({"available":true,"note":"n","port":70000})",
         read_outcome<HostingAccessConnectionData>, "ok"},
        {R"({"items":[[null,true]],"meta":[1,1,1,1]})", read_outcome<api::HostingAccessUserPageData>,
         "invalid length 2, expected struct HostingAccessUserSummaryData with 8 elements"},
        {R"({"detail":"d","environmentUuid":"e","lines":null,"source":"s"})",
         read_outcome<api::HostingAccessLoginAttemptsData>,
         "invalid type: null, expected a sequence"},
        {R"({"key":null,"status":{}})", read_outcome<api::HostingAccessKeyMutationData>,
         "invalid type: null, expected struct HostingAccessKeyData"},
        {R"({"items":null,"meta":[1,1,1,0]})", read_outcome<api::HostingAccessGrantPageData>,
         "invalid type: null, expected a sequence"},
        {R"({"items":[["a",null,1,"s","e","n","u","l"]],"meta":[1,1,1,1]})",
         read_outcome<api::HostingAccessGrantPageData>,
         "invalid length 8, expected struct HostingAccessGrantData with 9 elements"},
        // A grant's status is a word; a received login's is the reconcile record.
        {R"({"items":[{"accessUserUuid":"a","companyName":"c","companySlug":"s","connection":{"available":true,"note":"n"},)"
         R"("environmentName":"n","environmentUuid":"e","grantUuid":"g","status":"active","username":"u"}],"meta":[1,1,1,1]})",
         read_outcome<api::HostingAccessReceivedPageData>,
         R"(invalid type: string "active", expected struct HostingEnvironmentStatusData)"},
        {R"({"affected":[{"accessUserUuid":"a","companyName":"c","companySlug":"s","environmentName":"n",)"
         R"("environmentUuid":"e","grantUuid":"g","username":"u"}],)"
         R"("key":["a",null,null,"f","n",[],"u"]})",
         read_outcome<api::HostingPersonalKeyMutationData>, "missing field `status`"},
        {R"({"items":[["a",null,null,"f","n",[]]],"meta":[1,1,1,1]})",
         read_outcome<api::HostingPersonalKeyPageData>,
         "invalid length 6, expected struct HostingPersonalKeyData with 7 elements"},
    };
    // Outcomes are compared as text, so a change in the reader's wording also has to be made in
    // this table.
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace access_records_test
}  // namespace harbrix
