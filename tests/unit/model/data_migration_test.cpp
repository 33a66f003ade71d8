/*
 * Checks the reading of a database data migration review, a record of forty members. A golden pair
 * fixes the full record, and most failure rows then start from that same golden text, change or
 * remove one member, and compare the outcome of reading the result. Since the printed golden
 * document is the base for these rows and for the array test, editing it can change outcomes
 * throughout the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "json/read_record.hpp"
#include "model/databases/data_migration.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace data_migration_test {

using namespace api;
using record_checks::FailureCase;
using record_checks::read_outcome;

// The review only arrives inside the storage move's answer, where it is optional.
using Review = std::optional<HostingDatabaseDataMigrationReviewData>;

// A null body succeeds here and yields an empty optional, so a caller has two things to check:
// that the read worked, and that a review is present.
Result<Review> parse_review(std::string_view body) { return json::parse_json_body<Review>(body); }

// Reads the record itself rather than the optional, so the golden test receives a review whose
// members it can inspect directly.
Result<HostingDatabaseDataMigrationReviewData> parse_whole_review(std::string_view body) {
    return json::parse_json_body<HostingDatabaseDataMigrationReviewData>(body);
}

TEST(DataMigrationReview, AReviewReadsAndPrintsTheGoldenDocument) {
    auto review = golden::expect_golden<parse_whole_review>("database_data_migration_review_answer.json",
                                                            "database_data_migration_review_pretty.json");
    ASSERT_TRUE(review);
    EXPECT_EQ(review->engine, WorkloadType::mariadb);
    EXPECT_FALSE(review->additionalClaimBindings.bindings[0].destination);
    EXPECT_TRUE(review->destinationStorageClass.restricted);
    EXPECT_EQ(review->destinationStorageClassSnapshot.reclaimPolicy, "Retain");
}

TEST(DataMigrationReview, NullIsNoReview) {
    auto none = parse_review(" null ");
    ASSERT_TRUE(none);
    // The first check covers the read, this one the value inside it: null is a successful read of
    // nothing, not an error.
    EXPECT_FALSE(*none);
}

// The golden review with one member replaced or removed; the review reads the same in the
// storage move's optional member.
std::string review_with(std::string_view member, std::string_view value) {
    json::Json review = json::Json::parse(
        golden::text("database_data_migration_review_pretty.json"));
    // Empty text is not valid JSON and so can never be a replacement value, which leaves it free
    // to mean removal. To set an empty string, a row has to pass two quote characters.
    if (value.empty()) {
        review.erase(std::string(member));
    } else {
        review[std::string(member)] = json::Json::parse(value);
    }
    return review.dump();
}

// Applies one table row written as member=value. The text is cut at the first equals sign, so the
// value may contain more of them but the member name may not, and every row needs one. For
// example, "capacity=" gives the member capacity and an empty value, which removes it, while
// "backupName=null" sets it to null.
std::string read_changed(std::string_view change) {
    const auto colon = change.find('=');
    return record_checks::outcome_text(
        parse_review(review_with(change.substr(0, colon), change.substr(colon + 1))));
}

// An access mode may be a bare string or an object with that one name as key and null as value; a
// 1 in place of the null is refused. An empty array for additionalClaimBindings is not an empty
// list but the array form of a one-member record, hence the length error. In the databases row the
// outer uuid is present, so the missing one belongs to the application inside. The last row fails
// on its first element before its length is looked at.
const FailureCase failures[] = {
    {"sourceAccessMode=\"ReadWriteMany\"", read_changed, "ok"},
    {"sourceAccessMode={\"ReadWriteMany\":null}", read_changed, "ok"},
    {"sourceAccessMode=\"readwritemany\"", read_changed, "unknown variant `readwritemany`, expected `ReadWriteOnce` or `ReadWriteMany`"},
    {"sourceAccessMode=null", read_changed, "expected value"},
    {"sourceAccessMode={}", read_changed, "expected value"},
    {"sourceAccessMode={\"ReadWriteMany\":1}", read_changed, "invalid type: integer `1`, expected unit"},
    {"sourceAccessMode=", read_changed, "missing field `sourceAccessMode`"},
    {"backupName=null", read_changed, "ok"},
    {"sourceTimelineId=", read_changed, "ok"},
    {"migrationUuid=\"a1b2\"", read_changed, "ok"},
    {"capacity=", read_changed, "missing field `capacity`"},
    {"inventoryDigest=", read_changed, "missing field `inventoryDigest`"},
    {"affectedApplications=[]", read_changed, "ok"},
    {"retained=null", read_changed, "invalid type: null, expected a sequence"},
    {"databases=null", read_changed, "invalid type: null, expected a sequence"},
    {"additionalClaimBindings=[]", read_changed, "invalid length 0, expected struct HostingDatabaseDataMigrationPeerBindingsData with 1 element"},
    {"additionalClaimBindings={\"bindings\":null}", read_changed, "invalid type: null, expected a sequence"},
    {"additionalClaimBindings={\"bindings\":[{\"canonicalClaimName\":\"c\",\"destinationInstanceName\":\"d\",\"source\":null,\"sourceInstanceName\":\"s\"}]}", read_changed, "invalid type: null, expected struct HostingMigrationClaimBindingData"},
    {"capacity={\"destinationClaimCount\":1,\"destinationSizeGib\":1,\"existingStorageMib\":1,\"migrationStorageMib\":1,\"purchaseStorageMib\":1,\"reason\":\"r\",\"requiredStorageMib\":1}", read_changed, "missing field `fits`"},
    {"destinationStorageClass=null", read_changed, "invalid type: null, expected struct HostingStorageClassData"},
    {"destinationStorageClassSnapshot=[true,\"sha\",true,\"kms\",\"n\",\"uid\",\"p\",\"Retain\",\"u\"]", read_changed, "invalid length 9, expected struct HostingVolumeMigrationStorageClassSnapshotData with 10 elements"},
    {"databases=[{\"applications\":[{\"name\":\"Shop\"}],\"name\":\"n\",\"uuid\":\"u\"}]", read_changed, "missing field `uuid`"},
    {"engine=\"sqlite\"", read_changed, "unknown variant `sqlite`, expected one of `wordpress`, `moodle`, `redis`, `mariadb`, `node`, `postgres`, `mysql`, `laravel`, `redis-durable`, `ruby`, `infisical`, `supabase-auth`, `supabase-rest`, `supabase-realtime`, `go`, `rust`, `dotnet`, `python`, `client_image`, `static`, `php`"},
    {"[1]", read_outcome<HostingDatabaseDataMigrationReviewData>, "invalid type: integer `1`, expected struct HostingDatabaseDataMigrationPeerBindingsData"},
};

TEST(DataMigrationReview, RefusesWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

// A review in array form, one element short of its forty members.
TEST(DataMigrationReview, TheArrayFormNeedsEveryMember) {
    json::Json review =
        json::Json::parse(golden::text("database_data_migration_review_pretty.json"));
    // Takes the values in the order the parsed document yields them. The array form has no names,
    // so this works only while that order matches the declared order of the record's members.
    json::Json elements = json::Json::array();
    for (const auto& [name, value] : review.items()) elements.push_back(value);
    // Pins the member count, so that a golden document with members added or lost stops the test
    // here instead of giving a confusing length error below.
    ASSERT_EQ(elements.size(), 40U);
    // The full array must read first; otherwise the failure after removing an element could have
    // another cause.
    EXPECT_EQ(record_checks::outcome_text(parse_review(elements.dump())), "ok");
    elements.erase(elements.end() - 1);
    EXPECT_EQ(record_checks::outcome_text(parse_review(elements.dump())),
              "invalid length 39, expected struct HostingDatabaseDataMigrationReviewData with 40 elements");
}

}  // namespace data_migration_test
}  // namespace
}  // namespace harbrix
