#pragma once
// What the root knows of a top-level command whether or not its declarations run: the name and
// about text the root's help lists, its subcommand rule and the dispatcher's two flags. Each
// command's file defines its own once, beside its declarations; the root lists them in order.

#include "cli/model.hpp"

namespace harbrix::cli {

struct TopLevelCommand {
    const char* name;
    const char* about;
    SubcommandRule rule;
    bool reads_company;
    bool needs_account;
    void (*declare)(Command&);
};

}  // namespace harbrix::cli
