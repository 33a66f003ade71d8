#pragma once
// `harbrix environment`, first family: the outbound rules, a release's bundle, the runtime
// versions and the company's runtime grants, the budget, the storage journal and offers,
// activation, retained client-image disks, the environment itself, component versions, the
// reference directory, storage usage and the storage class choices.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

namespace environment {

namespace outbound_rules {
struct Show {
    std::string environment;
};
struct Set {
    std::string environment;
    std::string rules;  // a JSON document, read by the handler
};
}  // namespace outbound_rules

struct ReleaseBundle {
    std::string release;
    std::string environment;
    std::string application;
    std::filesystem::path out;  // a new private file the handler creates
};

struct RuntimeVersions {};

namespace runtime_version_grants {
struct List {};
struct Grant {
    std::string type;
    std::string line;
    std::string file;  // the JSON request file, opened by the handler
};
struct Revoke {
    std::string grant;
};
}  // namespace runtime_version_grants

struct Budget {
    std::string environment;
};
struct StorageJournal {
    std::string environment;
};
struct StorageClasses {
    std::string cluster;
};
struct Activate {
    std::string environment;
};
struct ClientImageDisks {
    std::string environment;
};
struct ClientImageDiskRelease {
    std::string environment;
    std::string disk;
};
struct Show {
    std::string uuid;
};
struct ComponentVersionArgs {
    std::string environment;
    std::string workload;
    std::string version;
};
struct ReferencesArgs {
    std::string uuid;
};
struct StorageUsageArgs {
    std::string uuid;
};

namespace storage {
struct Get {
    std::string uuid;
};
struct Set {
    std::string uuid;
    std::string volume_type;
    std::string class_;  // --class
};
struct Clear {
    std::string uuid;
    std::string volume_type;
};
}  // namespace storage

}  // namespace environment

// Adds this family's subcommands to `environment`.
void declare_environment_runtime(Command& environment);

}  // namespace harbrix::cli
