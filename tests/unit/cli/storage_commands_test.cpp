// The command lines of `storage` and its adoption subgroup: argv to typed record, and the
// refusals.

#include <gtest/gtest.h>

#include "command_line_cases.hpp"

namespace harbrix::cli {
namespace {
namespace storage_commands_test {

using cases::expect_help_as_failure;
using cases::expect_missing;
using cases::expect_refusals;
using cases::leaf_of;
using cases::record_of;
using namespace object_storage;

std::vector<std::string> line(std::initializer_list<std::string> tail) {
    std::vector<std::string> all{"storage"};
    all.insert(all.end(), tail);
    return all;
}

TEST(StorageCommands, TheGroupNeedsASubcommandAndListsAllInOrder) {
    expect_help_as_failure({"storage"}, "harbrix storage [OPTIONS] <COMMAND>");
    const std::string help = cases::parse_line({"storage", "--help"}).text;
    std::size_t at = 0;
    for (const char* name : {"encryption", "list", "show", "quote", "downloads", "ceiling", "add", "grow", "mode",
                             "resize", "retire", "delete", "keys", "rotate", "maximum", "objects", "revoke",
                             "download-url", "delete-object", "upload-url", "bind", "unbind", "adoption",
                             "subscription"}) {
        const std::size_t found = help.find("\n  " + std::string(name) + " ", at);
        EXPECT_NE(found, std::string::npos) << name << "\n" << help;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_EQ(leaf_of(line({"list"})), "storage list");
    expect_refusals({{line({"lists"}), "error: unrecognized subcommand 'lists'"}});
}

TEST(StorageCommands, QuoteSizesAndTheConversion) {
    const Quote plain = record_of<Quote>(line({"quote", "--size", "20"}));
    EXPECT_EQ(plain.size, 20);
    EXPECT_EQ(plain.bucket, std::nullopt);
    EXPECT_FALSE(plain.conversion);
    const Quote conversion = record_of<Quote>(line({"quote", "B", "--size", "20", "--conversion"}));
    EXPECT_EQ(conversion.bucket, "B");
    EXPECT_TRUE(conversion.conversion);
    for (const char* size : {"10", "100000"}) {
        EXPECT_EQ(record_of<Quote>(line({"quote", "--size", size})).size, std::stoll(size));
        EXPECT_EQ(record_of<Grow>(line({"grow", "B", "--size", size})).size, std::stoll(size));
    }
    const Grow grow = record_of<Grow>(line({"grow", "B", "--size", "20"}));
    EXPECT_EQ(grow.bucket, "B");
    EXPECT_EQ(grow.quote_file, std::nullopt);

    expect_refusals({
        {line({"quote", "--size", "9"}), "error: invalid value '9' for '--size <GB>': 9 is not in 10..=100000"},
        {line({"quote", "--size", "100001"}),
         "error: invalid value '100001' for '--size <GB>': 100001 is not in 10..=100000"},
        {line({"resize", "B", "--size", "9"}), "error: invalid value '9' for '--size <GB>': 9 is not in 10..=100000"},
        {line({"quote", "--size", "20", "--conversion"}),
         "error: the following required arguments were not provided:"},
    });
    expect_missing(line({"grow", "B"}), {"--size <GB>"});
}

TEST(StorageCommands, AddTakesExactWordsAndAUuidKey) {
    const Add bare = record_of<Add>(line({"add", "--name", "n"}));
    EXPECT_EQ(bare.name, "n");
    EXPECT_FALSE(bare.mode || bare.size || bare.content_format || bare.quote_file || bare.purchase_key);

    const Add full = record_of<Add>(line({"add", "--name", "n", "--mode", "package", "--size", "1", "--content-format",
                                          "rclone_crypt", "--quote-file", " q.json", "--purchase-key",
                                          "6F9619FF-8B86-D011-B42D-00C04FC964FF"}));
    EXPECT_EQ(full.mode, StorageFundingMode::Package);
    EXPECT_EQ(full.size, 1);
    EXPECT_EQ(full.content_format, StorageContentFormatChoice::RcloneCrypt);
    EXPECT_EQ(full.quote_file, " q.json");  // kept as typed
    ASSERT_TRUE(full.purchase_key);
    EXPECT_EQ(full.purchase_key->to_string(), "6f9619ff-8b86-d011-b42d-00c04fc964ff");

    expect_refusals({
        {line({"add", "--name", "n", "--size", "0"}),
         "error: invalid value '0' for '--size <SIZE>': 0 is not in 1..=100000"},
        {line({"add", "--name", "n", "--mode", "Package"}), "error: invalid value 'Package' for '--mode <MODE>'"},
        {line({"add", "--name", "n", "--content-format", "rclone-crypt"}),
         "error: invalid value 'rclone-crypt' for '--content-format <FORMAT>'"},
        {line({"add", "--name", "n", "--purchase-key", "123"}),
         "error: invalid value '123' for '--purchase-key <UUID>': not a UUID: expected 32 hexadecimal digits, "
         "optionally as 8-4-4-4-12 with hyphens, in braces or after urn:uuid:"},
    });
    expect_missing(line({"add", "--size", "5"}), {"--name <NAME>"});
}

TEST(StorageCommands, ModeTakesExactlyOneBasis) {
    const Mode native = record_of<Mode>(line({"mode", "B", "--native"}));
    EXPECT_TRUE(native.native);
    EXPECT_FALSE(native.allocated);
    const Mode allocated =
        record_of<Mode>(line({"mode", "B", "--allocated", "--size", "20", "--quote-file", "q.json"}));
    EXPECT_TRUE(allocated.allocated);
    EXPECT_EQ(allocated.size, 20);
    EXPECT_EQ(allocated.quote_file, "q.json");

    for (const auto& refused : std::vector<std::vector<std::string>>{
             line({"mode", "B"}),
             line({"mode", "B", "--native", "--allocated"}),
             line({"mode", "B", "--native", "--size", "20"}),
             line({"mode", "B", "--native", "--quote-file", "q.json"}),
             line({"mode", "B", "--allocated"}),
             line({"mode", "B", "--size", "20"}),
             line({"mode", "B", "--quote-file", "q.json"}),
         }) {
        EXPECT_EQ(cases::parse_line(refused).kind, ParseOutcome::Kind::UsageFailure) << cases::joined(refused);
    }
}

TEST(StorageCommands, ExclusiveReadsAndWrites) {
    const Ceiling read = record_of<Ceiling>(line({"ceiling"}));
    EXPECT_EQ(read.set, std::nullopt);
    EXPECT_FALSE(read.remove);
    EXPECT_EQ(record_of<Ceiling>(line({"ceiling", "--set", "12.50"})).set, "12.50");
    const Maximum maximum = record_of<Maximum>(line({"maximum", "B"}));
    EXPECT_EQ(maximum.bytes, std::nullopt);
    EXPECT_FALSE(maximum.remove);
    EXPECT_EQ(record_of<Maximum>(line({"maximum", "B", "--bytes", "0"})).bytes, 0);
    // Counts without a range reach the handler as given, a negative one included.
    EXPECT_EQ(record_of<Maximum>(line({"maximum", "B", "--bytes", "-1"})).bytes, -1);
    EXPECT_EQ(record_of<Subscription>(line({"subscription", "B", "--size", "-3"})).size, -3);
    EXPECT_EQ(record_of<Downloads>(line({"downloads", "--period", "2025-13"})).period, "2025-13");

    expect_refusals({
        {line({"ceiling", "--set", "100", "--remove"}),
         "error: the argument '--set <RAND>' cannot be used with '--remove'"},
        {line({"maximum", "B", "--bytes", "10", "--remove"}),
         "error: the argument '--bytes <BYTES>' cannot be used with '--remove'"},
    });
    expect_missing(line({"subscription", "B"}), {"--size <GIB>"});
}

TEST(StorageCommands, KeysObjectsAndBindings) {
    const StorageEncryptionArgs status = record_of<StorageEncryptionArgs>(line({"encryption", "B"}));
    EXPECT_EQ(status.bucket, "B");
    EXPECT_EQ(status.action, StorageEncryptionAction::Status);
    EXPECT_EQ(record_of<StorageEncryptionArgs>(line({"encryption", "B", "rotate"})).action,
              StorageEncryptionAction::Rotate);

    const Revoke revoke = record_of<Revoke>(line({"revoke", "B", "C"}));
    EXPECT_EQ(revoke.bucket, "B");
    EXPECT_EQ(revoke.credential, "C");
    EXPECT_EQ(record_of<DownloadUrl>(line({"download-url", "B", "--key", "a/b.txt"})).key, "a/b.txt");
    EXPECT_EQ(record_of<DeleteObject>(line({"delete-object", "B", "--key", "k"})).key, "k");
    EXPECT_EQ(record_of<UploadUrl>(line({"upload-url", "B", "--key", "k"})).key, "k");
    const Objects objects = record_of<Objects>(line({"objects", "B"}));
    EXPECT_FALSE(objects.prefix || objects.continuation_token || objects.limit);
    EXPECT_EQ(record_of<Objects>(line({"objects", "B", "--limit", "0"})).limit, 0);

    const Bind bind = record_of<Bind>(line({"bind", "B", "--environment", "E", "--path", "/data", "--application", "A"}));
    EXPECT_EQ(bind.path, "/data");
    EXPECT_EQ(bind.application, "A");
    EXPECT_FALSE(bind.native);
    EXPECT_TRUE(record_of<Bind>(line({"bind", "B", "--environment", "E"})).environment == "E");
    EXPECT_EQ(record_of<Unbind>(line({"unbind", "B", "--environment", "E"})).environment, "E");

    expect_refusals({
        {line({"encryption", "B", "Rotate"}), "error: invalid value 'Rotate' for '[ACTION]'"},
        {line({"encryption", "B", "list"}), "error: invalid value 'list' for '[ACTION]'"},
        {line({"bind", "B", "--environment", "E", "--path", "/data", "--native"}),
         "error: the argument '--path <DIRECTORY>' cannot be used with '--native'"},
        {line({"bind", "B", "--environment", "E", "--application", "A"}),
         "error: the following required arguments were not provided:"},
    });
    expect_missing(line({"encryption"}), {"<BUCKET>"});
    expect_missing(line({"revoke", "B"}), {"<CREDENTIAL>"});
    expect_missing(line({"download-url", "B"}), {"--key <KEY>"});
    expect_missing(line({"bind", "B"}), {"--environment <UUID>"});
    expect_missing(line({"unbind", "B"}), {"--environment <UUID>"});
}

TEST(StorageCommands, AdoptionTakesTheBucketBeforeItsAction) {
    EXPECT_EQ(record_of<AdoptionArgs>(line({"adoption", "B"})).bucket, "B");
    EXPECT_EQ(leaf_of(line({"adoption", "B"})), "storage adoption");
    for (const char* action : {"status", "retained", "recovery", "cancel", "resume"}) {
        EXPECT_EQ(record_of<AdoptionArgs>(line({"adoption", "B", action})).bucket, "B") << action;
        EXPECT_EQ(leaf_of(line({"adoption", "B", action})), std::string("storage adoption ") + action);
    }

    const adoption::Start start = record_of<adoption::Start>(line({"adoption", "B", "start"}));
    EXPECT_EQ(start.bucket, "B");
    EXPECT_FALSE(start.maintenance || start.retained_data || start.target_encryption);
    const adoption::Start acknowledged = record_of<adoption::Start>(
        line({"adoption", "B", "start", "--maintenance", "--retained-data", "--target-encryption", "sse_c"}));
    EXPECT_TRUE(acknowledged.maintenance && acknowledged.retained_data);
    EXPECT_EQ(acknowledged.target_encryption, TargetEncryption::SseC);

    const adoption::Confirm confirm = record_of<adoption::Confirm>(line(
        {"adoption", "B", "confirm", "--operation-id", "O", "--binding-generation", "3", "--capture-digest", "D"}));
    EXPECT_EQ(confirm.operation_id, "O");
    EXPECT_EQ(confirm.binding_generation, 3);
    EXPECT_EQ(confirm.capture_digest, "D");
    const adoption::RetainedObjects objects = record_of<adoption::RetainedObjects>(
        line({"adoption", "B", "retained-objects", "--retained-operation-id", "O", "--retained-generation", "0"}));
    EXPECT_EQ(objects.retained_generation, 0);
    const adoption::Dispose dispose = record_of<adoption::Dispose>(
        line({"adoption", "B", "dispose", "--retained-operation-id", "O", "--retained-generation", "1"}));
    EXPECT_EQ(dispose.bucket, "B");
    EXPECT_EQ(dispose.retained_generation, 1);
    const adoption::Captured captured =
        record_of<adoption::Captured>(line({"adoption", "B", "captured", "--marker", "m", "--limit", "5"}));
    EXPECT_EQ(captured.marker, "m");
    EXPECT_EQ(captured.limit, 5);
    const adoption::Repair repair = record_of<adoption::Repair>(
        line({"adoption", "B", "repair", "--operation-id", "O", "--evidence-digest", "E"}));
    EXPECT_EQ(repair.evidence_digest, "E");

    const std::vector<std::string> restore{"--retained-operation-id", "O",    "--retained-generation", "1",
                                           "--source-key",            "s",    "--source-etag",         "e",
                                           "--destination-key",       "d"};
    EXPECT_EQ(record_of<adoption::Restore>(cases::concat(line({"adoption", "B", "restore"}), restore)).destination_key,
              "d");
    // Leaving out any one of the five options is refused.
    for (std::size_t drop = 0; drop < restore.size(); drop += 2) {
        std::vector<std::string> partial = line({"adoption", "B", "restore"});
        for (std::size_t i = 0; i < restore.size(); ++i) {
            if (i != drop && i != drop + 1) partial.push_back(restore[i]);
        }
        EXPECT_EQ(cases::parse_line(partial).kind, ParseOutcome::Kind::UsageFailure) << restore[drop];
    }

    expect_refusals({
        {line({"adoption", "B", "statu"}), "error: unrecognized subcommand 'statu'"},
        {line({"adoption", "B", "start", "--target-encryption", "SSE_C"}),
         "error: invalid value 'SSE_C' for '--target-encryption <TARGET_ENCRYPTION>': target encryption must be none "
         "or sse_c"},
        {line({"adoption", "B", "start", "--target-encryption", "sse-c"}),
         "error: invalid value 'sse-c' for '--target-encryption <TARGET_ENCRYPTION>': target encryption must be none "
         "or sse_c"},
        {line({"adoption", "B", "confirm", "--operation-id", "O", "--binding-generation", "x", "--capture-digest", "D"}),
         "error: invalid value 'x' for '--binding-generation <N>': invalid digit found in string"},
    });
    expect_missing(line({"adoption"}), {"<BUCKET>"});
    expect_missing(line({"adoption", "B", "confirm", "--operation-id", "O", "--binding-generation", "3"}),
                   {"--capture-digest <DIGEST>"});
    expect_missing(line({"adoption", "B", "retained-objects", "--retained-operation-id", "O"}),
                   {"--retained-generation <N>"});
}

// Each leaf reads --company and needs an account; the ones built here run their handler.
TEST(StorageCommands, EveryLeafReadsTheCompany) {
    for (const auto& argv : std::vector<std::vector<std::string>>{
             line({"list"}), line({"show", "B"}), line({"adoption", "B"}), line({"adoption", "B", "cancel"})}) {
        EXPECT_EQ(cases::dispatch_facts(argv), std::make_pair(true, true)) << cases::joined(argv);
    }
}

}  // namespace storage_commands_test
}  // namespace
}  // namespace harbrix::cli
