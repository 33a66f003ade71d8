#pragma once
// `harbrix purchases`: what the company was sold within a window, one page at a time.

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct Purchases {
    std::string from;
    std::string to;
    std::optional<std::int64_t> limit;
    std::optional<std::string> cursor;
};

void declare_purchases(Command& command);
extern const TopLevelCommand kPurchasesCommand;

}  // namespace harbrix::cli
