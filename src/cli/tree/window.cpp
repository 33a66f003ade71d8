/*
 * Adds the three window options to a record that history reads embed; include_window_args passes
 * this function along with the field to fill.
 */
#include "cli/tree/window.hpp"

#include "cli/declare.hpp"

namespace harbrix::cli {

// Only limit gets a bound: 0 is refused, and no upper end is set.
void declare_window_args(Declare<WindowArgs>& window) {
    window
        .arg(&WindowArgs::start,
             option("start", "start").value_name("ISO").help("The first instant of the window"))
        .arg(&WindowArgs::end,
             option("end", "end").value_name("ISO").help("The last instant of the window"))
        .arg(&WindowArgs::limit,
             option("limit", "limit")
                 .value_name("N")
                 .kind(signed_integer_kind(1, std::nullopt))
                 .help("The most entries to return; the API answers 100 by default and 200 at "
                       "most"));
}

}  // namespace harbrix::cli
