/*
 * Checks the JSON form of the hosting backup records: overall status, requests, destination and
 * password rotation, and the platform operation kind. Complete documents are first read and
 * written back. Small bodies, built by helpers that wrap one fragment in an otherwise valid
 * status, then go through a reader, and the outcome is compared with `ok` or an exact message.
 * Since only the fragment varies, a failing case points at that fragment.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/hosting/backups.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace backups_test {

using namespace api;
using record_checks::FailureCase;

// The first track has all its values and the second has null for `application`, `schedule` and
// both times, so one document takes filled and empty optional members through the round trip.
// Members stand in declared order, which is also the order the array form uses.
constexpr std::string_view a_status = R"({"clientCopy":{"attemptedAt":"2026-03-02T02:00:00Z",
    "bytes":734003200,"completedAt":"2026-03-02T02:09:12Z","destinationArmed":true,
    "destinationConfigured":true,"failure":null,"objects":1204,"state":"copied"},
    "environmentUuid":"e-1","lastSuccessAt":"2026-03-02T01:30:00Z",
    "recovery":"Files and databases can be restored to any of the last 14 days.",
    "tracks":[{"application":"shop","detail":"Last run finished","kind":"files",
    "lastAttemptAt":"2026-03-02T01:00:00Z","lastSuccessAt":"2026-03-02T01:30:00Z","name":"shop files",
    "schedule":"daily at 01:00","state":"ready"},{"application":null,"detail":"Waiting for the first run",
    "kind":"mariadb","lastAttemptAt":null,"lastSuccessAt":null,"name":"databases","schedule":null,
    "state":"pending"}]})";

// Requests, rotation and destination follow the same pattern as the status. The destination's key
// hint contains a character outside ASCII, so the round trip also covers multi-byte text.
TEST(HostingBackupRecords, ReadAndWriteBack) {
    record_checks::expect_reads_and_writes_back<HostingBackupStatusData>(a_status);
    record_checks::expect_reads_and_writes_back<HostingBackupRequestPageData>(
        R"({"requests":[{"completedAt":null,"failureReason":null,"requestedAt":"t","status":"running","uuid":"r-1"},)"
        R"({"completedAt":"t2","failureReason":"The database was locked","requestedAt":"t1","status":"failed","uuid":"r-0"}]})");
    record_checks::expect_reads_and_writes_back<HostingFileBackupRotationData>(
        R"({"canRetry":false,"canRotate":false,"message":"Rotating the backup password","pending":true,)"
        R"("phase":"waiting_for_uploads","uuid":"9b2f4c1e-2d7a-4f0e-9c3b-5a6d7e8f9012"})");
    record_checks::expect_reads_and_writes_back<HostingBackupDestinationData>(
        R"({"accessKeyHint":"AKIA…7Q2F","armed":true,"bucket":"acme-backups","configured":true,)"
        R"("endpoint":"https://s3.eu-central-1.example.net","prefix":"harbrix/","region":"eu-central-1","updatedAt":"t"})");
}

// `tracks` is pasted in as raw JSON text, so a caller can pass a list, null or something of the
// wrong type. `clientCopy` is left out altogether, which the reader accepts.
std::string status_with_tracks(std::string_view tracks) {
    return std::string(R"({"environmentUuid":"e","recovery":"r","tracks":)") + std::string(tracks) + "}";
}

// The fragment is joined as text and not parsed first. That is what lets `nil` reach the reader as
// malformed JSON; building the body through a JSON value would already fail here.
std::string status_with_copy(std::string_view copy) {
    return std::string(R"({"clientCopy":)") + std::string(copy) + R"(,"environmentUuid":"e","recovery":"r","tracks":[]})";
}

// `state` is JSON text too, so a plain word has to bring its own quotes, as in `"applying"` with
// the quotation marks included.
std::string track_in(std::string_view state) {
    return status_with_tracks(std::string(R"([{"detail":"d","kind":"files","name":"n","state":)") + std::string(state) + "}]");
}

// Each name is a pointer to one instantiation of the same function template. They share a
// signature, so one table can mix record types and name the reader per row.
constexpr auto status = record_checks::read_outcome<api::HostingBackupStatusData>;
constexpr auto request = record_checks::read_outcome<api::HostingBackupRequestData>;
constexpr auto page = record_checks::read_outcome<api::HostingBackupRequestPageData>;
constexpr auto destination = record_checks::read_outcome<api::HostingBackupDestinationData>;
constexpr auto rotation = record_checks::read_outcome<api::HostingFileBackupRotationData>;

TEST(HostingBackupRecords, FailAsAWhole) {
    // The bodies are named locals, so they live until the table has been run, even if a case only
    // refers to its text.
    const std::string without_copy = status_with_tracks("[]");
    const std::string null_copy = status_with_copy("null");
    const std::string empty_copy = status_with_copy("{}");
    const std::string misspelt_null = status_with_copy("nil");
    // The copy's `state` is free text and takes a whole phrase, unlike a track's `state`, which
    // must be one of a fixed set of words.
    const std::string any_copy_state = status_with_copy(R"({"bytes":null,"destinationArmed":false,"destinationConfigured":false,"state":"waiting for the bucket"})");
    const std::string fractional_bytes = status_with_copy(R"({"bytes":12.5,"destinationArmed":false,"destinationConfigured":false,"state":"s"})");
    const std::string text_bytes = status_with_copy(R"({"bytes":"12","destinationArmed":false,"destinationConfigured":false,"state":"s"})");
    const std::string null_tracks = status_with_tracks("null");
    const std::string applying_word = track_in(R"("applying")");
    // A variant without data may be written as a word or as an object with that word as its key
    // and null as its value. Any other value under the key fails: `{"applying":1}` gives `expected
    // unit`.
    const std::string applying_object = track_in(R"({"applying":null})");
    const std::string running_word = track_in(R"("running")");
    const std::string applying_one = track_in(R"({"applying":1})");
    // Fills the places from `application` to `schedule` and stops before `state`. The array form
    // is matched by position, so seven elements fail against the eight declared members.
    const std::string seven_elements = status_with_tracks(R"([[null,"d","files",null,null,"n",null]])");
    // Optional members may be absent from an object, and unknown ones such as `meta` are skipped.
    // The array form of a rotation still needs a place for each member:
    // `[false,true,"m",false,null,null]` passes with nulls for `phase` and `uuid`, while stopping
    // after `"m"` gives `invalid length 3`. A variant outside the set is refused with the full
    // list, in declared order, so adding or moving a variant changes these messages.
    const FailureCase cases[] = {
        {without_copy, status, "ok"},
        {null_copy, status, "ok"},
        {empty_copy, status, "missing field `destinationArmed`"},
        {misspelt_null, status, "expected ident"},
        {any_copy_state, status, "ok"},
        {fractional_bytes, status, "invalid type: floating point `12.5`, expected i64"},
        {text_bytes, status, "invalid type: string \"12\", expected i64"},
        {null_tracks, status, "invalid type: null, expected a sequence"},
        {R"({"environmentUuid":"e","recovery":"r"})", status, "missing field `tracks`"},
        {applying_word, status, "ok"},
        {applying_object, status, "ok"},
        {running_word, status, "unknown variant `running`, expected one of `pending`, `applying`, `ready`, `failed`, `cancelled`"},
        {applying_one, status, "invalid type: integer `1`, expected unit"},
        {seven_elements, status, "invalid length 7, expected struct HostingBackupTrackData with 8 elements"},
        {R"({"completedAt":null,"requestedAt":"t","status":"completed","uuid":"r"})", request, "ok"},
        {R"({"requestedAt":"t","status":"queued","uuid":"r"})", request, "unknown variant `queued`, expected one of `running`, `completed`, `failed`, `pending`, `cancelled`"},
        {R"({"requests":[],"meta":{"currentPage":1,"lastPage":1}})", page, "ok"},
        {R"([])", page, "invalid length 0, expected struct HostingBackupRequestPageData with 1 element"},
        {R"({"armed":false,"configured":false})", destination, "ok"},
        {R"({"armed":false})", destination, "missing field `configured`"},
        {R"({"canRetry":false,"canRotate":true,"message":"m","pending":false,"phase":null})", rotation, "ok"},
        {R"([false,true,"m",false,null,null])", rotation, "ok"},
        {R"({"canRetry":false,"canRotate":true,"message":"m","pending":true,"phase":"rotating"})", rotation,
         "unknown variant `rotating`, expected one of `preparing`, `waiting_for_uploads`, `rewriting`, `verifying`, `retaining`, `completed`, `failed`"},
        {R"([false,true,"m"])", rotation, "invalid length 3, expected struct HostingFileBackupRotationData with 6 elements"},
    };
    record_checks::expect_outcomes(cases);
    // The `ok` in the table only says that the object spelling was accepted; this shows that it
    // gives the same enumerator as the plain word.
    EXPECT_EQ(json::parse_json_body<api::HostingBackupStatusData>(applying_object)->tracks[0].state, ProgressStatus::applying);
}

// This kind is converted from a JSON value that is already parsed, not read from a body, so it
// needs a different outcome helper from the readers above.
constexpr auto operation_kind = record_checks::converted_outcome<convert_value_to_platform_operation_kind>;

// Matching is case-sensitive, so `Backup` is refused. In object form the single key names the
// variant, which is why an empty object fails: it names none.
const FailureCase kind_cases[] = {
    {R"("backup")", operation_kind, "ok"},
    {R"("Backup")", operation_kind, "unknown variant `Backup`, expected one of `reconcile`, `build`, `update`, `restore`, `backup`"},
    {R"({})", operation_kind, "invalid value: map, expected map with a single key"},
};

TEST(HostingBackupRecords, TheOperationKindConvertsFromAValue) {
    record_checks::expect_outcomes(kind_cases);
    EXPECT_EQ(*convert_value_to_platform_operation_kind("restore"), PlatformOperationKind::restore);
}

}  // namespace backups_test
}  // namespace
}  // namespace harbrix
