// Storage classes and what the platform offers of them, client image disks with their release
// instant, and the download accounting of a company and of the operator.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "model/storage/catalogue.hpp"
#include "model/storage/downloads.hpp"
#include "model/storage/storage_class.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace storage_classes_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

// A complete storage class, read by itself and spliced into the catalogue below. Its members stand
// in the order that the array form uses, so the array rows in the failure table can be checked
// against it: reportsUsedBytes is ninth and volumeTypes twelfth.
constexpr std::string_view kClass = R"({
    "backendName": "ceph-rbd-ssd", "backendType": "ceph", "clusterName": "jnb1",
    "clusterUuid": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f", "description": "Replicated SSD block storage",
    "enabled": true, "kubernetesName": "ceph-ssd", "name": "SSD, replicated", "reportsUsedBytes": true,
    "restricted": false, "uuid": "6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b",
    "volumeTypes": ["application-files", "database-data"]
})";

// A month's accounting whose figures agree with each other. 200000000000 external bytes less
// 50000000000 included leave 150000000000 chargeable, which is 3 blocks of 50000000000. The
// uncapped 3700 cents exceed the ceiling of 2500 by 1200, so 2500 are charged and 1200 absorbed.
// Keep these in step when changing one, since the operator's totals further down repeat them.
constexpr std::string_view kDownloads = R"({
    "absorbedCents": 1200, "buckets": [
        {"bucketName": "Media library", "bucketUuid": "9d4f0c2a-6b8e-4a1c-9e3f-7b5d2a8c4e6f",
         "chargeableBlocks": 3, "chargeableBytes": 150000000000, "externalBytes": 200000000000,
         "includedBytes": 50000000000, "platformBytes": 0, "sealedThrough": "2026-11-30T23:59:59+02:00",
         "state": "complete"}],
    "ceilingCents": 2500, "chargeableBlocks": 3, "chargeableBytes": 150000000000, "chargedCents": 2500,
    "currency": "ZAR", "externalBytes": 200000000000, "includedBytes": 50000000000, "localPeriod": "2026-11",
    "measured": true, "platformBytes": 0, "platformReadsDistinguishable": false, "priced": true,
    "uncappedCents": 3700, "windowFrom": "2026-11-01T00:00:00+02:00", "windowTo": "2026-12-01T00:00:00+02:00"
})";

TEST(StorageClassRecords, ReadAndWriteBack) {
    expect_reads_and_writes_back<HostingStorageClassData>(kClass);
    // The body is joined from raw strings around kClass, so the class must be one complete JSON
    // object. The default refers to that class: its cluster uuid, class name and class uuid repeat
    // those in kClass.
    expect_reads_and_writes_back<HostingStorageCatalogueData>(
        R"({"backends": [{"enabled": true, "name": "Ceph RBD", "reportsUsedBytes": true, "slug": "ceph"}],
            "classes": [)" + std::string(kClass) + R"(],
            "defaults": [{"clusterUuid": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f", "storageClassName": "SSD, replicated",
                          "storageClassUuid": "6e7f8a9b-0c1d-4e2f-9a3b-4c5d6e7f8a9b", "volumeType": "application-files"}],
            "volumeTypes": [{"name": "Application files", "slug": "application-files"}]})");
    // encryptedAtRest is null while sharedAcrossNodes is false, so a null has to stay apart from a
    // plain false when written back.
    expect_reads_and_writes_back<HostingClusterStorageOfferData>(R"({
        "cluster": {"baseDomain": "jnb1.example.net", "name": "jnb1", "uuid": "1c2d3e4f-5a6b-4c7d-8e9f-0a1b2c3d4e5f"},
        "placement": true,
        "volumeTypes": [{"classes": [{"description": "d", "encryptedAtRest": null, "kubernetesName": "ceph-ssd",
                                      "name": "SSD", "sharedAcrossNodes": false, "uuid": "u"}],
                         "volumeType": "database-data"}]
    })");
    // An observation that found nothing: the details of the class are null and the reason is
    // filled, while backendMatches and observed are plain booleans and still carry false.
    expect_reads_and_writes_back<HostingStorageClassObservationData>(R"({
        "allowVolumeExpansion": null, "backendMatches": false, "encryptedAtRest": null, "observed": false,
        "provisioner": null, "reason": "no StorageClass ceph-ssd in the cluster", "reclaimPolicy": null,
        "volumeBindingMode": null})");
    // The instant is given with +02:00 and not with Z, so a writer that turned it into UTC would
    // no longer give the same text.
    expect_reads_and_writes_back<HostingClientImageDiskReleaseData>(R"({
        "application": "shop", "applicationRemoved": true, "releasedAt": "2025-03-01T14:00:00+02:00",
        "sizeMib": 512, "uuid": "3b4c5d6e-7f80-4a91-b2c3-d4e5f6a7b8c9", "volume": "/data"})");
    expect_reads_and_writes_back<HostingStorageDownloadsData>(kDownloads);
    // The one company carries kDownloads as its usage, and the totals around it equal that
    // company's own figures: 1200 absorbed, 2500 charged and 200000000000 external bytes.
    expect_reads_and_writes_back<PlatformStorageAccountingData>(R"({
        "absorbedCents": 1200, "chargedCents": 2500,
        "companies": [{"companyName": "Acme", "companySlug": "acme", "usage": )" + std::string(kDownloads) + R"(}],
        "currency": "ZAR", "externalBytes": 200000000000, "localPeriod": "2026-11", "measuredCompanies": 1,
        "platformBytes": 0, "platformReadsDistinguishable": false, "unmeasuredCompanies": 0,
        "windowFrom": "2026-11-01T00:00:00+02:00", "windowTo": "2026-12-01T00:00:00+02:00"})");
}

// Puts the given text into the body unquoted, so a row brings its own quotation marks for a string
// and can also pass a bare number. The other members are valid, which leaves the instant as the
// only possible cause of a refusal.
std::string disk_released_at(std::string_view released) {
    return read_outcome<HostingClientImageDiskReleaseData>(
        R"({"application":"a","applicationRemoved":false,"releasedAt":)" + std::string(released) +
        R"(,"sizeMib":1,"uuid":"u","volume":"v"})");
}

// Both bodies name the same moment, 14:00 at +02:00 being 12:00 UTC, yet each must come back in
// the form it was written in.
TEST(StorageClassRecords, AReleaseInstantKeepsItsOffset) {
    // The array positions are application, applicationRemoved, releasedAt, sizeMib, uuid and
    // volume.
    auto utc = json::parse_json_body<HostingClientImageDiskReleaseData>(
        R"(["a",false,"2025-03-01T12:00:00Z",512,"u","v"])");
    auto local = json::parse_json_body<HostingClientImageDiskReleaseData>(
        R"(["a",false,"2025-03-01T14:00:00+02:00",512,"u","v"])");
    ASSERT_TRUE(utc && local);
    // A record that was read may still have no instant: releasedAt is an object of its own whose
    // `value` can be empty, so this is checked before `->` is used on it.
    ASSERT_TRUE(utc->releasedAt.value && local->releasedAt.value);
    EXPECT_EQ(utc->releasedAt.value->text(), "2025-03-01T12:00:00Z");
    // The offset is kept in minutes: two hours are 120.
    EXPECT_EQ(local->releasedAt.value->offset_minutes, 120);
    EXPECT_EQ(local->releasedAt.value->text(), "2025-03-01T14:00:00+02:00");

    // No release instant can be said in two ways: the object leaves the member out, while the
    // array has members after it and must hold the third place with null.
    for (std::string_view retained : {R"({"application":"a","applicationRemoved":false,"sizeMib":1,"uuid":"u","volume":"v"})",
                                      R"(["a",false,null,1,"u","v"])"}) {
        auto disk = json::parse_json_body<HostingClientImageDiskReleaseData>(retained);
        ASSERT_TRUE(disk) << disk.failure().message;
        EXPECT_FALSE(disk->releasedAt.value);
    }
    // This body is a bare array with no `items` object around it. An empty one is a successful
    // read of an empty vector, not a failure.
    auto list = json::parse_json_body<std::vector<HostingClientImageDiskReleaseData>>("[]");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
}

// The first row gets past the space between date and time and fails only because the seconds are
// missing. The array of two is refused as length 3 and not 2: releasedAt, the third, may be
// absent, so the count stops at sizeMib, the first required one. 512.0 is refused although it is a
// whole number, since the type is judged by how the number is written. A fault inside a list item,
// such as the missing backendName, is reported without the item's index. The text "anything at
// all" passes as `state`, which is free text.
const FailureCase failures[] = {
    {"\"2025-03-01 12:00\"", disk_released_at, "invalid RFC 3339 date-time: expected `:` after the minute"},
    {"1741780800", disk_released_at, "invalid type: integer `1741780800`, expected an RFC 3339 date-time"},
    {R"(["a",false])", read_outcome<HostingClientImageDiskReleaseData>, "invalid length 3, expected struct HostingClientImageDiskReleaseData with 6 elements"},
    {R"({"application":"a","applicationRemoved":false,"sizeMib":"512","uuid":"u","volume":"v"})", read_outcome<HostingClientImageDiskReleaseData>, "invalid type: string \"512\", expected i64"},
    {R"({"application":"a","applicationRemoved":false,"sizeMib":512.0,"uuid":"u","volume":"v"})", read_outcome<HostingClientImageDiskReleaseData>, "invalid type: floating point `512.0`, expected i64"},
    {R"({"backendName":"b","restricted":null})", read_outcome<api::HostingStorageClassData>, "invalid type: null, expected a boolean"},
    {R"({"backendName":"b","backendType":"ceph","clusterName":"c","clusterUuid":"u","description":"d","enabled":true,"kubernetesName":"k","name":"n","restricted":false,"uuid":"u","volumeTypes":[]})",
     read_outcome<api::HostingStorageClassData>, "missing field `reportsUsedBytes`"},
    {R"(["b","ceph","c","u","d",true,"k","n",true,false,"u",null])", read_outcome<api::HostingStorageClassData>, "invalid type: null, expected a sequence"},
    {R"(["b","ceph","c","u","d",true,"k","n",true,false,"u",[]])", read_outcome<api::HostingStorageClassData>, "ok"},
    {R"({"backends":[],"classes":[],"defaults":[]})", read_outcome<HostingStorageCatalogueData>, "missing field `volumeTypes`"},
    {R"({"backends":[],"classes":null,"defaults":[],"volumeTypes":[]})", read_outcome<HostingStorageCatalogueData>, "invalid type: null, expected a sequence"},
    {R"({"backends":[],"classes":[{"uuid":"x"},{"uuid":"y"}],"defaults":[],"volumeTypes":[]})", read_outcome<HostingStorageCatalogueData>, "missing field `backendName`"},
    {R"({"enabled":true,"name":"n","slug":"s"})", read_outcome<HostingStorageCatalogueDataBackendsItem>, "missing field `reportsUsedBytes`"},
    {R"({"description":"d","kubernetesName":"k","name":"n","uuid":"u"})", read_outcome<HostingOfferedStorageClassData>, "missing field `sharedAcrossNodes`"},
    {R"(["n","u",0,0,0,0,0,null])", read_outcome<HostingStorageDownloadBucketData>, "invalid length 8, expected struct HostingStorageDownloadBucketData with 9 elements"},
    {R"(["n","u",0,0,0,0,0,null,"anything at all"])", read_outcome<HostingStorageDownloadBucketData>, "ok"},
    {R"({"absorbedCents":0,"chargedCents":12.5})", read_outcome<HostingStorageDownloadsData>, "invalid type: floating point `12.5`, expected i64"},
    {R"({"absorbedCents":0,"chargedCents":0,"companies":[],"currency":"ZAR","externalBytes":0,"localPeriod":"p","measuredCompanies":0,"platformBytes":0,"unmeasuredCompanies":0,"windowFrom":"f","windowTo":"t"})",
     read_outcome<PlatformStorageAccountingData>, "missing field `platformReadsDistinguishable`"},
};

// Sends every row through its own function, so rows for different record types share one table.
TEST(StorageClassRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace storage_classes_test
}  // namespace
}  // namespace harbrix
