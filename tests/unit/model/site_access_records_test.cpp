/*
 * Checks the records for a site's access settings, its users and their assignments, in four ways:
 * golden bodies are read and some of their members inspected, inline bodies are read and written
 * back, the set of required members is compared with a fixed list, and malformed bodies are
 * matched against exact failure messages. The reading and comparing is done by shared helpers that
 * take the record type as a template argument, so the tests here mostly supply bodies and expected
 * results.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/hosting/site_access.hpp"
#include "model/hosting/site_users.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace site_access_records_test {
namespace {

using namespace api;
using golden::expect_golden;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;
using record_checks::required_members;

TEST(SiteAccessRecord, ReadsAnApplicationsSiteAccess) {
    // The reader is given as a template argument and the fixture by name. The parsed record is
    // handed back, so the checks below can look at single members.
    auto access = expect_golden<record_checks::read_body<api::HostingSiteAccessData>>("hosting_site_access");
    ASSERT_TRUE(access);
    EXPECT_EQ(access->protectionState, SiteAccessProtectionState::held);
    EXPECT_EQ(access->providerSyncStatus, ProviderSyncStatus::synced);
    EXPECT_FALSE(access->providerSyncMessage);
    // The two capabilities have different values in this fixture, so a reader that swapped `view`
    // and `manage` would be caught. The inline bodies that use `[true,true]` could not show that.
    EXPECT_TRUE(access->capabilities.view);
    EXPECT_FALSE(access->capabilities.manage);
}

TEST(SiteUserRecords, ReadsASiteUserPageWithItsMeta) {
    auto page = expect_golden<record_checks::read_body<api::HostingSiteUserPageData>>("hosting_site_user_page");
    ASSERT_TRUE(page);
    // The total counts users over all pages, not the items held here: 3 users with 2 on this page
    // leave 1 for the second page, which agrees with `lastPage`.
    EXPECT_EQ(page->meta.total, 3);
    EXPECT_EQ(page->meta.lastPage, 2);
    // Must stop the test on a wrong size, because the lines below index both items.
    ASSERT_EQ(page->items.size(), 2U);
    // `providerEnabled` is optional. Comparing with `true` demands that a value is present and
    // that it is true.
    EXPECT_EQ(page->items[0].providerEnabled, true);
    // This asks whether there is a value at all, so it expects the member to be absent or null. A
    // present `false` would count as a value and fail the check. `providerConflict` on the next
    // line is a required member, so there the flag itself is tested.
    EXPECT_FALSE(page->items[1].providerEnabled);
    EXPECT_TRUE(page->items[1].providerConflict);
}

TEST(SiteUserRecords, ASiteUserAndAnAssignmentPageReadAndWriteBack) {
    // The two instances take opposite sides of the optional and worded members: one has a workload
    // and is `active`, the other has a null `workloadUuid` and the hyphenated words
    // `not-configured` and `removal-pending`, which have to be written back with their hyphens.
    expect_reads_and_writes_back<HostingSiteUserData>(R"({
        "capabilities": {"manage": true, "view": true}, "desiredRevision": 4, "disabled": false,
        "email": "ana@example.com",
        "instances": [
            {"applicationName": "shop-web", "assignmentUuid": "5d6e7f80-9a1b-4c2d-9e3f-4a5b6c7d8e9f",
             "environmentSuspended": false, "environmentUuid": "0b9f6c1e-3d2a-4f7b-9c8e-1a2b3c4d5e6f",
             "providerSyncStatus": "synced", "status": "active",
             "workloadUuid": "3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7"},
            {"applicationName": "Shop staging", "assignmentUuid": "6e7f8091-a2b3-4c4d-8e5f-60718293a4b5",
             "environmentSuspended": true, "environmentUuid": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f",
             "providerSyncStatus": "not-configured", "status": "removal-pending", "workloadUuid": null}
        ],
        "providerConflict": false, "providerEnabled": true, "providerSyncedAt": "2026-03-02T09:58:00Z",
        "uuid": "8f9e0d1c-2b3a-4495-a687-98a7b6c5d4e3"
    })");
    // The assignment has an invitation time but a null `lastProviderSyncAt`, so an empty optional
    // between filled ones has to survive the trip.
    expect_reads_and_writes_back<HostingSiteIdentityAssignmentPageData>(R"({
        "items": [
            {"createdAt": "2026-02-01T08:00:00Z", "email": "ben@example.org", "environmentSuspended": false,
             "lastInvitationSentAt": "2026-02-01T08:00:02Z", "lastProviderSyncAt": null,
             "providerSyncMessage": "Waiting for the person to accept the invitation.",
             "providerSyncStatus": "pending", "siteUserUuid": "2c3d4e5f-6a7b-4c8d-9e0f-1a2b3c4d5e6f",
             "status": "pending", "updatedAt": "2026-02-01T08:00:02Z",
             "uuid": "6e7f8091-a2b3-4c4d-8e5f-60718293a4b5"}
        ],
        "meta": {"currentPage": 1, "lastPage": 1, "perPage": 100, "total": 1}
    })");
}

TEST(SiteAccessRecordPresence, RequiredMembersAreTheDeclaredOnes) {
    // Each case has a body with the record's members filled in and the names expected to be
    // required, in alphabetical order and separated by spaces. A name that is in the body but not
    // in the list is optional: site access has 15 members and 9 required ones, which leaves
    // `audienceGroupId`, `clientId`, `gatewayMessage`, `issuer`, `providerSyncMessage` and
    // `workloadUuid`. When a record gains a member, add it to the body, and to the list if it is
    // required. In the page cases `meta` uses its array form, read by position.
    const record_checks::PresenceCase cases[] = {
        {required_members<HostingSiteAccessData>,
         R"({"audienceGroupId":"g","audienceGroupPath":"/p","audienceName":"a",)"
         R"("capabilities":[true,true],"clientId":"c","environmentUuid":"e","gatewayMessage":"m",)"
         R"("gatewayReady":true,"hasLegacyAccess":false,"issuer":"i","protectionState":"held",)"
         R"("providerSyncMessage":"s","providerSyncStatus":"failed","requiredSignIn":true,"workloadUuid":"w"})",
         "audienceGroupPath audienceName capabilities environmentUuid gatewayReady hasLegacyAccess "
         "protectionState providerSyncStatus requiredSignIn"},
        {required_members<HostingSiteIdentityAssignmentData>,
         R"({"createdAt":"c","email":"e","environmentSuspended":false,"lastInvitationSentAt":"i",)"
         R"("lastProviderSyncAt":"l","providerSyncMessage":"m","providerSyncStatus":"synced",)"
         R"("siteUserUuid":"s","status":"active","updatedAt":"u","uuid":"x"})",
         "createdAt email environmentSuspended providerSyncStatus siteUserUuid status updatedAt uuid"},
        {required_members<HostingSiteUserData>,
         R"({"capabilities":[true,true],"desiredRevision":1,"disabled":false,"email":"e","instances":[],)"
         R"("providerConflict":false,"providerEnabled":true,"providerSyncedAt":"s","uuid":"u"})",
         "capabilities desiredRevision disabled email instances providerConflict uuid"},
        {required_members<HostingSiteUserInstanceData>,
         R"({"applicationName":"a","assignmentUuid":"s","environmentSuspended":false,"environmentUuid":"e",)"
         R"("providerSyncStatus":"pending","status":"suspended","workloadUuid":"w"})",
         "applicationName assignmentUuid environmentSuspended environmentUuid providerSyncStatus status"},
        {required_members<HostingSiteUserSummaryData>,
         R"({"disabled":false,"email":"e","instanceCount":0,"providerConflict":false,)"
         R"("providerEnabled":false,"uuid":"u"})",
         "disabled email instanceCount providerConflict uuid"},
        {required_members<HostingSiteUserPageData>, R"({"items":[],"meta":[1,1,1,0]})", "items meta"},
        {required_members<HostingSiteIdentityAssignmentPageData>, R"({"items":[],"meta":[1,1,1,0]})",
         "items meta"},
    };
    record_checks::expect_required_members(cases);
}

TEST(SiteAccessRecordReading, RefusesWhatTheRecordsCannotHold) {
    // Both `audienceName` and `requiredSignIn` are absent. The expected message names
    // `audienceName` because only the first missing member in declared order is reported.
    constexpr std::string_view access_without_sign_in =
        R"({"audienceGroupPath":"/p","capabilities":[true,true],"environmentUuid":"e",)"
        R"("gatewayReady":true,"hasLegacyAccess":false,"protectionState":"held",)"
        R"("providerSyncStatus":"synced"})";
    // The two bad-word cases are otherwise complete, so the word is the only reason to fail. The
    // array case has 14 of 15 elements: the last one, `workloadUuid`, may be left out of an object
    // but not out of an array, where null has to hold its place. In the assignment page the first
    // item is a valid array of 11 elements, and the second, an object without `uuid`, still fails
    // the whole page.
    const FailureCase cases[] = {
        {access_without_sign_in, read_outcome<api::HostingSiteAccessData>,
         "missing field `audienceName`"},
        {R"({"audienceGroupPath":"/p","audienceName":"a","capabilities":[true,true],"environmentUuid":"e",)"
         R"("gatewayReady":true,"hasLegacyAccess":false,"protectionState":"HELD",)"
         R"("providerSyncStatus":"synced","requiredSignIn":true})",
         read_outcome<api::HostingSiteAccessData>,
         "unknown variant `HELD`, expected `not-required` or `held`"},
        {R"({"audienceGroupPath":"/p","audienceName":"a","capabilities":[true,true],"environmentUuid":"e",)"
         R"("gatewayReady":true,"hasLegacyAccess":false,"protectionState":"held",)"
         R"("providerSyncStatus":"stale","requiredSignIn":true})",
         read_outcome<api::HostingSiteAccessData>,
         "unknown variant `stale`, expected one of `not-configured`, `pending`, `synced`, `failed`"},
        {R"([null,"/p","a",[true,true],null,"e",null,true,false,null,"held",null,"synced",true])",
         read_outcome<api::HostingSiteAccessData>,
         "invalid length 14, expected struct HostingSiteAccessData with 15 elements"},
        {R"({"capabilities":[true,true],"desiredRevision":1,"disabled":false,"email":"e","instances":null,)"
         R"("providerConflict":false,"uuid":"u"})",
         read_outcome<api::HostingSiteUserData>, "invalid type: null, expected a sequence"},
        {R"({"items":[["c","e",false,null,null,null,"synced","s","active","u","a"],)"
         R"({"createdAt":"c","email":"e","environmentSuspended":false,"providerSyncStatus":"synced",)"
         R"("siteUserUuid":"s","status":"active","updatedAt":"u"}],"meta":[1,1,1,2]})",
         read_outcome<api::HostingSiteIdentityAssignmentPageData>, "missing field `uuid`"},
        {R"({"items":[]})", read_outcome<api::HostingSiteUserPageData>, "missing field `meta`"},
    };
    record_checks::expect_outcomes(cases);
}

}  // namespace
}  // namespace site_access_records_test
}  // namespace harbrix
