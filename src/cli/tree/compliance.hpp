#pragma once
// `harbrix compliance`: a company's SOC 2 and POPIA checklist, the member's own duties, operator
// terms, documents, scans, notices, the signed evidence archive and the member's own calendar and
// reminders. Values whose form the help names (frameworks, formats, dates, document names) reach
// the handler as typed; it refuses the wrong ones. declare_compliance declares its subcommands;
// the top-level table then sets its about text and settings.

#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace compliance {

struct SigningKey {};

struct Checklist {
    std::optional<std::string> framework;
};

struct Tick {
    std::string item;
    std::optional<std::string> note;
};

struct Untick {
    std::string item;
    std::optional<std::string> note;
};

namespace terms {
struct Accept {
    std::string version;
};
}  // namespace terms

namespace scans {
struct Run {};
}  // namespace scans

namespace calendar {
struct Subscribe {};
struct Revoke {};
}  // namespace calendar

}  // namespace compliance

namespace compliance {

// terms, scans and calendar are reads when given alone.
struct Terms {};

struct Document {
    std::string name;
    std::optional<std::string> out;
    // Absent: the handler's default format.
    std::optional<std::string> format;
};

struct Evidence {
    std::optional<std::string> from;
    std::optional<std::string> until;
    std::optional<std::string> out;
};

struct Scans {};

struct Notices {};

struct Calendar {};

struct Reminders {
    // "on" or "off".
    std::string choice;
};

}  // namespace compliance

struct Compliance {};

void declare_compliance(Command& command);
extern const TopLevelCommand kComplianceCommand;

}  // namespace harbrix::cli
