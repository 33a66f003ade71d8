#pragma once
// `harbrix logs`: the operational log history of one subject. Three subcommands read a window of
// retained history; `live` reads what the platform reads from the containers now, and takes no
// window. declare_logs declares its subcommands; the top-level table then sets its about text and
// settings.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"
#include "cli/tree/window.hpp"

namespace harbrix::cli {
namespace logs {

struct Environment {
    std::string uuid;
    WindowArgs window;
    std::optional<std::string> application;
};

struct Live {
    std::string uuid;
    std::optional<std::string> application;
    // Lines per container, 1 to 200; not the window's limit.
    std::optional<std::uint16_t> limit;
};

struct Dns {
    std::string uuid;
    WindowArgs window;
};

struct Mail {
    std::string uuid;
    WindowArgs window;
};

}  // namespace logs

struct Logs {};

void declare_logs(Command& command);
extern const TopLevelCommand kLogsCommand;

}  // namespace harbrix::cli
