#pragma once
// `harbrix storage-class`: the operators' catalogue of storage classes a cluster may allocate
// volume claims from. A class's Kubernetes name, backend and cluster are its identity, so no
// subcommand edits them.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

namespace storage_class {

struct List {};
struct Add {
    std::string cluster;
    std::string backend;
    std::string kubernetes_name;
    std::string name;
    std::optional<std::string> description;
    // Comma-separated, exactly as typed; the API splits it.
    std::string volume_types;
    bool disabled = false;
    std::optional<OnOffSwitch> restricted;
};
struct Set {
    std::string class_;  // `class`
    std::string name;
    std::optional<std::string> description;
    std::optional<OnOffSwitch> restricted;
};
struct Enabled {
    std::string class_;
    bool on = false;
    bool off = false;
};
struct VolumeTypes {
    std::string class_;
    std::string volume_types;
};
struct Default {
    std::string cluster;
    std::string volume_type;
    std::string class_;
};
struct Observation {
    std::string class_;
};

}  // namespace storage_class

struct StorageClass {};

void declare_storage_class(Command& command);
extern const TopLevelCommand kStorageClassCommand;

}  // namespace harbrix::cli
