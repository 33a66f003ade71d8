#pragma once
// `harbrix dns`: a managed name's zone: its reads, taking it over and handing it back, signing,
// single record-set writes, zone-file imports reviewed before they are applied, and recorded
// zone templates. `uuid` names the domain whose zone is meant everywhere but `template show`,
// where it names the template. declare_dns declares its subcommands; the top-level table then
// sets its about text and settings.

#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace dns {

struct Zone {
    std::string uuid;
};
struct Export {
    std::string uuid;
};
struct Enable {
    std::string uuid;
};

namespace templates {
struct List {};
struct Show {
    std::string uuid;
};
struct Preview {
    std::string template_;  // `template`
    std::string uuid;
};
struct Apply {
    std::string template_;
    std::string uuid;
};
struct Save {
    // Absent: a new template is recorded.
    std::optional<std::string> template_;
    std::string file;
};
struct Delete {
    std::string template_;
};
struct FromZone {
    std::string uuid;
    std::string name;
    std::optional<std::string> description;
};
}  // namespace templates

namespace record {
struct Set {
    std::string uuid;
    std::string file;
};
// The form of a record type is the handler's to check.
struct Remove {
    std::string uuid;
    std::string name;
    std::string record_type;  // --type
};
}  // namespace record

struct Dnssec {
    // "signed" or "unsigned"; it comes before the domain.
    std::string mode;
    std::string uuid;
};
struct Handover {
    std::string uuid;
};

// `import apply` names the same file as the preview; carrying the review over is the handler's.
namespace imports {
struct Preview {
    std::string uuid;
    std::string file;
};
struct Apply {
    std::string uuid;
    std::string file;
};
}  // namespace imports

}  // namespace dns

struct Dns {};

void declare_dns(Command& command);
extern const TopLevelCommand kDnsCommand;

}  // namespace harbrix::cli
