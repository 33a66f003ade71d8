/*
 * Checks the database records: pages, access details, credentials, retirement and import reviews,
 * and the words used when creating a database or service. Valid answers are read and written back,
 * and refused ones are compared with the exact outcome text, so wording and the choice of which
 * error is reported first are both fixed here. One complete recovery review is kept as shared text
 * and spliced into the import review inputs, which means that a new required member of that review
 * has to be added to the shared text before those tests can pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "golden.hpp"
#include "model/databases/databases.hpp"
#include "unit/model/record_checks.hpp"

namespace harbrix {
namespace {
namespace databases_test {

using namespace api;
using json::Json;
using record_checks::expect_reads_and_writes_back;
using record_checks::FailureCase;
using record_checks::read_outcome;

// A whole recovery review, every member in declared order, as an import review carries it.
const std::string recovery_review =
    R"({"action":"restore","actionName":"Restore","blockedReason":null,"certificateHosts":[],)"
    R"("codePaths":[],"dataPaths":[],"database":null,"desiredGeneration":41,)"
    R"("environmentUuid":"3f0c","hosts":[],"inputLocation":null,"inputObjectKey":null,)"
    R"("inputSha256":null,"inputTreeSha256":null,"installedVersion":null,"intake":{"checks":[],)"
    R"("measuredAt":"now","phases":[],"request":{"action":"restore","activeRestores":0,)"
    R"("applicationName":"Shop","applicationUuid":"c7e8","archiveBytes":null,"archiveSha256":null,)"
    R"("claimApplicationBytes":1,"claimCapacityBytes":null,"claimFreeBytes":null,)"
    R"("claimFreeInodes":null,"companyName":"Acme","currentDataInnoDb":null,)"
    R"("databaseCapacityBytes":null,"databaseDataBytes":null,"databaseDumpBytes":1048576,)"
    R"("databaseDumpOnSharedClaim":false,"databaseExportUuid":"e1","databaseFreeBytes":null,)"
    R"("databaseIndexBytes":null,"databaseRecoveryBytes":1,"destinationBytes":null,)"
    R"("environmentUuid":"3f0c","expandedBytes":null,"expandedInodes":null,"expectedTables":112,)"
    R"("format":"sql","importUuid":null,"inputLocation":"export","inputObjectKey":null,)"
    R"("inputOnSharedClaim":false,"inputTreeSha256":null,"phpVersion":"8.3","recordedSha256":null,)"
    R"("recoveryBytes":1,"recoveryInodes":1,"recoveryOnSharedClaim":false,)"
    R"("retentionExpiresAt":null,"retentionOwner":"support","sourceVersion":"8.0",)"
    R"("stagingEphemeralLimitBytes":null,"stagingFreeBytes":null,"stagingNodePressure":false,)"
    R"("stagingOnSharedClaim":false,"tablePrefix":"wp_","toolsLimitMib":512,"toolsPeakMib":null,)"
    R"("toolsUsedMib":null}},"interruption":"Shop is read-only.","inventoryDigest":"sha256:ab",)"
    R"("label":"Shop","name":"shop","phpVersion":null,"recovery":null,"retained":[],)"
    R"("retentionExpiresAt":null,"retentionOwner":null,"routeUuids":[],"sharedRuntime":false,)"
    R"("sharedRuntimeMembers":[],"tablePrefix":null,"targetVersion":null,"type":"wordpress",)"
    R"("typeName":"WordPress","workloadUuid":"c7e8"})";

TEST(DatabaseRecords, APageReadsAndPrintsTheGoldenDocument) {
    // Uses two documents because the answer as received and the printed form may differ in layout
    // and in members the record does not keep.
    EXPECT_TRUE(golden::expect_golden<record_checks::read_body<api::HostingDatabasePageData>>(
        "database_page_answer.json", "database_page_pretty.json"));
}

TEST(DatabaseRecords, TheOtherAnswersReadAndWriteBack) {
    // Optional members are written out as null, here toolUrl, so the round trip also covers
    // members without a value.
    expect_reads_and_writes_back<HostingDatabaseAccessData>(R"({"application":"Shop","canReveal":true,
        "databaseName":"shop_wp","databaseUuid":"b1d2","host":"mariadb-1.internal","port":3306,
        "server":"mariadb-1","toolPermitted":false,"toolUrl":null,"userName":"shop_wp_user",
        "workloadUuid":"c7e8"})");
    // Inside a raw literal the \n of the certificate stays as two characters. The JSON reader
    // turns it into a line break, and writing has to escape it again.
    expect_reads_and_writes_back<HostingDatabaseCredentialData>(R"({"databaseName":"analytics",
        "databaseUuid":"d4e5","notice":"Store it now.","password":"s3cr3t-pass","tls":{
        "caFileName":"ca.pem","caPem":"-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n",
        "port":5433,"verificationMode":"verify-full"},"toolUrl":"https://tools.example/pg",
        "userName":"analytics_user"})");
    // The engine is plain text in this record: "sqlite" passes here, although the failure table
    // shows HostingDatabaseData refusing a name outside its list.
    expect_reads_and_writes_back<HostingDatabaseRetirementReviewData>(R"({"blockedReason":null,
        "configurationKey":"shop","consumers":[{"application":"Shop","workloadUuid":"c7e8"}],
        "databaseName":"shop_wp","databaseUuid":"b1d2","desiredGeneration":41,"engine":"sqlite",
        "environmentUuid":"3f0c","interruption":"Shop loses its database.","inventoryDigest":"sha256:ab",
        "limitation":"Exports are kept.","retained":["exports"],"retirement":null,"userName":"u"})");
    // The shared review is joined in as raw text, so the literal before it must end right after
    // the colon and the one after it must begin with a comma.
    expect_reads_and_writes_back<HostingDatabaseImportReviewData>(R"({"applicationName":"Shop",
        "applicationUuid":"c7e8","backupBytes":1048576,"blockedReason":"Too large.",
        "databaseName":null,"destinationEngine":"mariadb","destinationVersion":"11.4",
        "engineMatches":true,"exportUuid":"e1","fitsQuota":false,"quotaBytes":null,"recovery":)" +
        recovery_review + R"(,"replaces":"every table of shop_wp","sourceBytes":2097152,"sourceEngine":"mysql",
        "sourceVersion":"8.0","tableCount":112,"tables":["wp_posts","wp_options"],
        "tablesTruncated":true})");
}

// The recovery review is read whole where it stands, and a failure inside it fails the import
// review; null is no review.
TEST(DatabaseRecords, AnImportReviewReadsItsRecoveryAsARecord) {
    // Ends right after the recovery key, so each case supplies that value and the closing brace.
    // Three optional members, blockedReason, databaseName and quotaBytes, are left out on purpose
    // or not needed: the first case below reads as "ok" without them.
    const std::string head = R"({"applicationName":"Shop","applicationUuid":"a","backupBytes":1,
        "destinationEngine":"mariadb","destinationVersion":"11","engineMatches":true,
        "exportUuid":"e","fitsQuota":true,"replaces":"r","sourceBytes":1,"sourceEngine":"mariadb",
        "sourceVersion":"11","tableCount":0,"tables":[],"tablesTruncated":false,"recovery":)";
    EXPECT_EQ(read_outcome<HostingDatabaseImportReviewData>(head + recovery_review + "}"), "ok");
    // The outer recovery review does have an action. The error comes from the nested recovery
    // object, which has only an unknown member x, and it is raised as soon as that object is read,
    // before the outer review is checked for members of its own such as actionName.
    EXPECT_EQ(read_outcome<HostingDatabaseImportReviewData>(
                  head + R"({"action":"restore","hosts":["a"],"recovery":{"x":[1,{"y":null}]}}})"),
              "missing field `action`");  // of the review's own recovery, read where it stands
    // With no nested recovery the check reaches the outer review itself. Its action is present, so
    // the next required member, actionName, is the one reported.
    EXPECT_EQ(read_outcome<HostingDatabaseImportReviewData>(head + R"({"action":"restore","hosts":["a"]}})"),
              "missing field `actionName`");
    // Unlike the optional members of this record, recovery must be an object or array of its own,
    // and null is refused by type instead of being read as unset.
    EXPECT_EQ(read_outcome<HostingDatabaseImportReviewData>(head + "null}"),
              "invalid type: null, expected struct HostingApplicationRecoveryReviewData");
    EXPECT_EQ(read_outcome<HostingDatabaseImportReviewData>(head + R"("restore"})"),
              "invalid type: string \"restore\", expected struct HostingApplicationRecoveryReviewData");
    // The recovery text is complete here, so reading gets past it and the failure is about the
    // import review. Of the many members it lacks, the first in declared order after
    // applicationName is named.
    EXPECT_EQ(read_outcome<HostingDatabaseImportReviewData>(
                  R"({"applicationName":"Shop","recovery":)" + recovery_review + "}"),
              "missing field `applicationUuid`");
}

// Absent and null are accepted for optional members such as application and configurationKey, but
// a required list must be present and must be a list. An optional record may be null, as tls
// shows, yet once given it has to be whole: tls without caPem and a retirement without notice both
// fail the entire read. Engine names are matched with their case, so "MariaDB" is unknown. The
// array row has ten values where eleven are declared, and 3306.0 is refused for an integer even
// though its fraction is zero.
const FailureCase failures[] = {
    // An absent list is not an empty one.
    {R"({"application":null,"bindings":[],"configurationKey":null,"server":"mariadb"})", read_outcome<HostingDatabaseInputData>, "missing field `extensions`"},
    {R"({"bindings":[],"extensions":[],"server":"mariadb"})", read_outcome<HostingDatabaseInputData>, "ok"},
    {R"([null,[],null,[],"mariadb"])", read_outcome<HostingDatabaseInputData>, "ok"},
    {R"({"databaseName":"d","engine":"mariadb","server":"s","userName":"u","uuid":"x"})", read_outcome<HostingDatabaseData>, "missing field `grants`"},
    {R"({"databaseName":"d","engine":"mariadb","grants":null,"server":"s","userName":"u","uuid":"x"})", read_outcome<HostingDatabaseData>, "invalid type: null, expected a sequence"},
    {R"({"databaseName":"d","engine":"mariadb","grants":[],"server":"s","userName":"u"})", read_outcome<HostingDatabaseData>, "missing field `uuid`"},
    {R"({"databaseName":"d","engine":"MariaDB","grants":[],"server":"s","userName":"u","uuid":"x"})", read_outcome<HostingDatabaseData>, "unknown variant `MariaDB`, expected one of `wordpress`, `moodle`, `redis`, `mariadb`, `node`, `postgres`, `mysql`, `laravel`, `redis-durable`, `ruby`, `infisical`, `supabase-auth`, `supabase-rest`, `supabase-realtime`, `go`, `rust`, `dotnet`, `python`, `client_image`, `static`, `php`"},
    {R"({"databaseName":"d","engine":"mariadb","grants":[],"retirement":{"status":"requested"},"server":"s","userName":"u","uuid":"x"})", read_outcome<HostingDatabaseData>, "missing field `notice`"},
    {R"([null,null,"d","mariadb",null,[],null,"s","u","x"])", read_outcome<HostingDatabaseData>, "invalid length 10, expected struct HostingDatabaseData with 11 elements"},
    {R"({"databaseName":"d","databaseUuid":"x","notice":"n","password":"p","tls":{"caFileName":"ca.pem","port":5433,"verificationMode":"full"},"userName":"u"})", read_outcome<HostingDatabaseCredentialData>, "missing field `caPem`"},
    {R"({"databaseName":"d","databaseUuid":"x","notice":"n","password":"p","tls":null,"userName":"u"})", read_outcome<HostingDatabaseCredentialData>, "ok"},
    {R"({"canManage":true,"databases":[],"environmentUuid":"e","meta":{"total":0}})", read_outcome<HostingDatabasePageData>, "ok"},
    {R"({"canManage":"yes","databases":[],"environmentUuid":"e"})", read_outcome<HostingDatabasePageData>, "invalid type: string \"yes\", expected a boolean"},
    {R"({"canReveal":true,"databaseName":"d","databaseUuid":"x","host":"h","port":3306.0,"server":"s","toolPermitted":true,"userName":"u"})", read_outcome<HostingDatabaseAccessData>, "invalid type: floating point `3306.0`, expected i64"},
    {R"({"consumers":[{"application":"Shop"}],"databaseName":"d","databaseUuid":"x","desiredGeneration":1,"engine":"e","environmentUuid":"v","interruption":"i","inventoryDigest":"g","limitation":"l","retained":[],"userName":"u"})", read_outcome<HostingDatabaseRetirementReviewData>, "missing field `workloadUuid`"},
};

TEST(DatabaseRecords, RefuseWhatTheRulesRefuse) {
    record_checks::expect_outcomes(failures);
}

// These converters take a JSON value that is already parsed, not text, so the cases build values
// directly and syntax errors play no part.
TEST(DatabaseRecords, TheCreationWordsConvertFromTheirFlagValues) {
    auto engine = convert_value_to_database_engine(Json("postgres"));
    ASSERT_TRUE(engine);
    EXPECT_EQ(*engine, DatabaseEngine::postgres);
    // The second accepted spelling is an object whose single key is the word and whose value is
    // null. The word has a hyphen, which a C++ name cannot have, so redis-durable maps to the
    // enumerator redis_durable.
    auto type = convert_value_to_service_type(Json::parse(R"({"redis-durable":null})"));
    ASSERT_TRUE(type);
    EXPECT_EQ(*type, ServiceType::redis_durable);

    // This list has three engines and is narrower than the one HostingDatabaseData accepts, so a
    // name such as "redis" that reads there is not in this list.
    EXPECT_EQ(record_checks::outcome_text(convert_value_to_database_engine(Json("sqlite"))),
              "unknown variant `sqlite`, expected one of `mariadb`, `postgres`, `mysql`");
    // An object names its word through its key, so one with no keys names nothing and is refused,
    // as is one with several.
    EXPECT_EQ(record_checks::outcome_text(convert_value_to_service_type(Json::object())),
              "invalid value: map, expected map with a single key");
    // A number is neither of the two accepted shapes, so it fails on its type before any word is
    // compared.
    EXPECT_EQ(record_checks::outcome_text(convert_value_to_service_type(Json(3))),
              "invalid type: integer `3`, expected string or map");
}

}  // namespace databases_test
}  // namespace
}  // namespace harbrix
