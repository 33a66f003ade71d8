#pragma once
// `harbrix cancellation`: the cancellation of one environment. The writes carry the values that
// bind them to what the user reviewed: the environment's generation and, on `reconfirm`, the
// review's inventory digest. declare_cancellation declares its subcommands; the top-level table
// then sets its about text and settings.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {
namespace cancellation {

struct Show {
    std::string environment;
};

struct Request {
    std::string environment;
    std::string reason;
    // "at-service-end" or "now".
    std::string timing;
    // Its pairing with `timing` is the handler's to check.
    std::optional<std::string> effective_at;
    std::int64_t generation = 0;
};

struct Withdraw {
    std::string environment;
    std::string cancellation;
};

struct DeleteNow {
    std::string environment;
    std::string cancellation;
    std::int64_t generation = 0;
};

struct Purge {
    std::string environment;
    std::string cancellation;
    std::int64_t generation = 0;
};

struct Reconfirm {
    std::string environment;
    std::string cancellation;
    std::int64_t generation = 0;
    std::string digest;
};

}  // namespace cancellation

struct Cancellation {};

void declare_cancellation(Command& command);
extern const TopLevelCommand kCancellationCommand;

}  // namespace harbrix::cli
