#pragma once
// The window and cap of a history read. Whatever is left out is the API's to choose, so none of
// the three has a default here.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/record_decl.hpp"

namespace harbrix::cli {

struct WindowArgs {
    // Instants as typed; the command line compares and reads neither.
    std::optional<std::string> start;
    std::optional<std::string> end;
    // At least 1; the API's own maximum is not enforced here.
    std::optional<std::int64_t> limit;
};

// Adds the window options to a history read, under the group `WindowArgs`.
template <typename R>
void include_window_args(Declare<R>& command, WindowArgs R::*field);

void declare_window_args(Declare<WindowArgs>& window);

template <typename R>
void include_window_args(Declare<R>& command, WindowArgs R::*field) {
    command.include(field, declare_window_args,
                    "WindowArgs");
}

}  // namespace harbrix::cli
