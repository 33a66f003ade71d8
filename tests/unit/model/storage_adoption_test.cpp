// A bucket's adoption into a new namespace with its capture, restore and disposal, the listings
// and views of an adoption, and the encryption-key rotation with its closed set of phases.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "json/read_record.hpp"
#include "model/storage/adoption.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace storage_adoption_test {

using namespace api;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::parsed_outcome;
using record_checks::read_outcome;

TEST(StorageAdoptionRecords, ReadAndWriteBack) {
    // The etag's value includes its own quotation marks, escaped in the JSON, and they must be
    // kept and escaped again on writing. The adoption and its disposal both have
    // `bindingGeneration`, `bucket`, `operationId` and `state`; the values differ, for example
    // generation 7 outside and 6 inside, so the two levels cannot be confused unnoticed.
    expect_reads_and_writes_back<HostingStorageAdoptionData>(R"({
        "bindingGeneration": 7,
        "bucket": "acme-media-7f3k",
        "capture": {"bytes": 1610612736, "digest": "sha256:5d41402abc4b2a76b9719d911017c592", "objectCount": 4211},
        "confirmedAt": "2026-12-16T10:02:00Z",
        "confirmedDigest": "sha256:5d41402abc4b2a76b9719d911017c592",
        "disposal": {"bindingGeneration": 6, "bucket": "acme-media-7f3k-r6", "operationId": "op-41a",
                     "removed": 0, "state": "disposed"},
        "epoch": 3,
        "hold": false,
        "operationId": "op-52c",
        "phase": "committed",
        "reason": null,
        "requestedAction": "restore",
        "restore": {"bucket": "acme-media-7f3k", "destinationKey": "uploads/logo.png",
                    "etag": "\"9b2cf535f27731c974343645a3985328\"", "sourceKey": "uploads/logo.png"},
        "retainedSourceMayBeUnencrypted": true,
        "sourceEncryption": "none",
        "state": "retained",
        "targetEncryption": "sse",
        "updatedAt": "2026-12-16T10:05:00Z"
    })");
    // `nextMarker` has a value here. The last row of the failure table has it as null with
    // `truncated` false, which also reads.
    expect_reads_and_writes_back<HostingStorageAdoptionPageData>(R"({
        "bindingGeneration": 7, "bucket": "acme-media-7f3k", "captureDigest": "sha256:5d41",
        "nextMarker": "uploads/b.png",
        "objects": [{"etag": "\"e1\"", "key": "uploads/a.png", "size": 10, "state": "captured"}],
        "operationId": "op-52c", "truncated": true
    })");
    expect_reads_and_writes_back<HostingStorageAdoptionRetainedData>(R"({
        "bucket": "acme-media-7f3k",
        "retained": [{"captureBytes": 1024, "captureDigest": "sha256:aa", "captureObjectCount": 2, "epoch": 2,
                      "generation": 6, "objectEncryption": null, "operationId": "op-41a", "state": "retained"}]
    })");
    expect_reads_and_writes_back<HostingStorageRotationStatusData>(R"({"rotation": {
        "completedAt": null, "objectsRewritten": 120, "observedAt": "2026-12-16T11:00:00Z",
        "phase": "waiting_for_uploads", "retainedVersions": 3, "totalObjects": 4211,
        "uuid": "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d"}})");
}

TEST(StorageAdoptionRecords, OptionalsMayBeLeftOutOrNull) {
    // `disposal` is given as null and the other optional members are left out, also inside
    // `capture`, which has no `digest`. `capture` itself is required and may not be null.
    auto adoption = json::parse_json_body<api::HostingStorageAdoptionData>(R"({
        "bindingGeneration": 1, "bucket": "b", "capture": {"bytes": 0, "objectCount": 0},
        "disposal": null, "epoch": 1, "hold": true, "phase": "capturing", "state": "open", "updatedAt": "t"})");
    ASSERT_TRUE(adoption) << adoption.failure().message;
    // One joined check is enough: if any of these members held a value, the whole expression would
    // be true and the test would fail.
    EXPECT_FALSE(adoption->capture.digest || adoption->disposal || adoption->restore || adoption->confirmedAt ||
                 adoption->operationId || adoption->retainedSourceMayBeUnencrypted);

    auto recovery = json::parse_json_body<HostingStorageAdoptionRecoveryData>(R"({"bucket":"b","state":"clean"})");
    ASSERT_TRUE(recovery) << recovery.failure().message;
    EXPECT_FALSE(recovery->bindingGeneration || recovery->decisionKind || recovery->epoch);

    // A missing `rotation` and a null one mean the same, so both bodies must read and give an
    // empty member.
    for (std::string_view body : {"{}", R"({"rotation":null})"}) {
        auto status = json::parse_json_body<HostingStorageRotationStatusData>(body);
        ASSERT_TRUE(status) << status.failure().message;
        EXPECT_FALSE(status->rotation);
    }
    // The rotation's array form needs all seven elements, null standing for an absent optional.
    auto rotation = json::parse_json_body<HostingStorageRotationData>(R"([null,0,null,{"completed":null},0,null,"u"])");
    ASSERT_TRUE(rotation) << rotation.failure().message;
    // The phase came as `{"completed":null}` in the fourth position, so the object form of a word
    // also works inside a record's array form.
    EXPECT_EQ(rotation->phase, StorageRotationPhase::completed);
}

// Splices the phase into a body that is otherwise complete. The argument is raw JSON, so a plain
// word must bring its own quotes and an object can be passed as it is. The function takes a body
// and returns an outcome text just as `read_outcome` does, which lets it stand in the reader
// column of the table below.
std::string rotation_with_phase(std::string_view phase) {
    return record_checks::read_outcome<HostingStorageRotationData>(
        R"({"objectsRewritten":0,"phase":)" + std::string(phase) + R"(,"retainedVersions":0,"uuid":"u"})");
}

// Phase words are case-sensitive, and their object form allows exactly one member: a second one
// gives `expected value`, not an unknown word. A count written as `2.0` is refused although it is
// whole, because the number's form decides and not its value. Six elements are too few for the
// seven-member rotation, even though the phase among them is valid. A second document after a line
// break counts as trailing characters, since only white space may follow the record.
const FailureCase failures[] = {
    {R"("waiting_for_uploads")", rotation_with_phase, "ok"},
    {R"({"rewriting":null})", rotation_with_phase, "ok"},
    {R"("Waiting_for_uploads")", rotation_with_phase, "unknown variant `Waiting_for_uploads`, expected one of `preparing`, `waiting_for_uploads`, `rewriting`, `verifying`, `retaining`, `completed`, `failed`"},
    {R"({"rewriting":null,"failed":null})", rotation_with_phase, "expected value"},
    {R"({"objectsRewritten":0,"phase":"failed","uuid":"u"})", read_outcome<HostingStorageRotationData>, "missing field `retainedVersions`"},
    {R"([null,0,null,"failed",0,null])", read_outcome<HostingStorageRotationData>, "invalid length 6, expected struct HostingStorageRotationData with 7 elements"},
    {R"({"bindingGeneration":1,"bucket":"b","capture":null,"epoch":1,"hold":true,"phase":"p","state":"s","updatedAt":"t"})",
     read_outcome<api::HostingStorageAdoptionData>, "invalid type: null, expected struct HostingStorageAdoptionCaptureData"},
    {R"({"bindingGeneration":1,"bucket":"b","capture":{"bytes":0,"objectCount":0},"epoch":1,"phase":"p","state":"s","updatedAt":"t"})",
     read_outcome<api::HostingStorageAdoptionData>, "missing field `hold`"},
    {R"({"bindingGeneration":1,"bucket":"b","capture":{"bytes":0,"objectCount":0},"epoch":1,"hold":true,"phase":"p","state":"s","updatedAt":"t"}
        {})", read_outcome<api::HostingStorageAdoptionData>, "trailing characters"},
    {R"({"bytes":0})", read_outcome<HostingStorageAdoptionCaptureData>, "missing field `objectCount`"},
    {R"({"bindingGeneration":1,"bucket":"b","operationId":"o","removed":2.0,"state":"s"})", read_outcome<HostingStorageAdoptionDisposalData>, "invalid type: floating point `2.0`, expected i64"},
    {R"({"bindingGeneration":1,"bucket":"b","captureDigest":"d","nextMarker":null,"objects":[],"operationId":"o","truncated":false})",
     read_outcome<api::HostingStorageAdoptionPageData>, "ok"},
};

TEST(StorageAdoptionRecords, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

}  // namespace storage_adoption_test
}  // namespace
}  // namespace harbrix
