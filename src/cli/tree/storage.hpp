#pragma once
// `harbrix storage`: a company's object-storage buckets, what they cost and what they hold.
// declare_storage declares its subcommands; the top-level table then sets its about text and
// settings. Texts are kept as typed: bucket, environment and credential texts are the API's to
// judge, and sizes are read as GB, GiB or bytes by the handler, as each help says.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace object_storage {

struct List {};

struct Show {
    std::string bucket;
};

struct Quote {
    std::int64_t size = 0;  // GB, 10 to 100000
    std::optional<std::string> bucket;  // none: a new purchase
    bool conversion = false;
};

struct Downloads {
    std::optional<std::string> period;  // YYYY-MM, unchecked here
};

struct Ceiling {
    std::optional<std::string> set;  // rand, as typed
    bool remove = false;
};

struct Add {
    std::string name;
    std::optional<StorageFundingMode> mode;  // none: package, unless a quote file is given
    std::optional<std::int64_t> size;  // 1 to 100000
    std::optional<StorageContentFormatChoice> content_format;
    std::optional<std::string> quote_file;
    std::optional<Uuid> purchase_key;
};

struct Grow {
    std::string bucket;
    std::int64_t size = 0;  // the new total, GB
    std::optional<std::string> quote_file;
};

// Exactly one of `native` and `allocated` is set.
struct Mode {
    std::string bucket;
    bool native = false;
    bool allocated = false;
    std::optional<std::int64_t> size;
    std::optional<std::string> quote_file;
};

struct Resize {
    std::string bucket;
    std::int64_t size = 0;
};

struct Retire {
    std::string bucket;
};

struct Delete {
    std::string bucket;
};

// Neither `bytes` nor `remove`: the read.
struct Maximum {
    std::string bucket;
    std::optional<std::int64_t> bytes;
    bool remove = false;
};

struct Subscription {
    std::string bucket;
    std::int64_t size = 0;  // GiB, any value: the API judges it
};

struct StorageEncryptionArgs {
    std::string bucket;
    StorageEncryptionAction action = StorageEncryptionAction::Status;
};

struct Keys {
    std::string bucket;
};

struct Rotate {
    std::string bucket;
};

struct Objects {
    std::string bucket;
    std::optional<std::string> prefix;
    std::optional<std::string> continuation_token;
    std::optional<std::int64_t> limit;
};

struct Revoke {
    std::string bucket;
    std::string credential;
};

struct DownloadUrl {
    std::string bucket;
    std::string key;
};

struct DeleteObject {
    std::string bucket;
    std::string key;
};

struct UploadUrl {
    std::string bucket;
    std::string key;
};

// Neither `path` nor `native` passes: the handler decides what it means.
struct Bind {
    std::string bucket;
    std::string environment;
    std::optional<std::string> path;
    std::optional<std::string> application;
    bool native = false;
};

struct Unbind {
    std::string bucket;
    std::string environment;
};

// `storage adoption BUCKET [ACTION]`. The bucket stands before the action word, so every
// action's record carries it. `storage adoption B` alone and the actions without options
// (status, retained, recovery, cancel, resume) yield AdoptionArgs, told apart by the chosen
// command; no action word is the status read.
struct AdoptionArgs {
    std::string bucket;
};

namespace adoption {

struct Captured {
    std::string bucket;
    std::optional<std::string> marker;
    std::optional<std::int64_t> limit;
};

struct RetainedObjects {
    std::string bucket;
    std::string retained_operation_id;
    std::int64_t retained_generation = 0;  // 0 is the first generation
    std::optional<std::string> marker;
    std::optional<std::int64_t> limit;
};

// The two acknowledgements are the adoption handler's to insist on.
struct Start {
    std::string bucket;
    bool maintenance = false;
    bool retained_data = false;
    std::optional<TargetEncryption> target_encryption;  // none: keep the current mode
};

struct Confirm {
    std::string bucket;
    std::string operation_id;
    std::int64_t binding_generation = 0;
    std::string capture_digest;
    std::optional<TargetEncryption> target_encryption;
};

struct Restore {
    std::string bucket;
    std::string retained_operation_id;
    std::int64_t retained_generation = 0;
    std::string source_key;
    std::string source_etag;
    std::string destination_key;
};

struct Dispose {
    std::string bucket;
    std::string retained_operation_id;
    std::int64_t retained_generation = 0;
};

struct Repair {
    std::string bucket;
    std::string operation_id;
    std::string evidence_digest;
};

}  // namespace adoption
}  // namespace object_storage

struct Storage {};

void declare_storage(Command& command);
extern const TopLevelCommand kStorageCommand;

}  // namespace harbrix::cli
