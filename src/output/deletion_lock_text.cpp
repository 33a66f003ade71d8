/*
 * Words the state of a deletion lock and the effect of arming or clearing one. Both functions
 * return typed Text, so names set into it stay apart from the fixed wording.
 */
#include "output/deletion_lock_text.hpp"

#include <fmt/format.h>


namespace harbrix {

Text render_deletion_lock_line(bool locked, const Text& subject, const std::optional<std::string>& armed_at,
                               const std::optional<std::string>& armed_by, std::string_view notice) {
    Text armed;
    // Without a time the whole suffix is left out, even when the person is known.
    if (locked && armed_at) {
        // The suffix brings its own leading dash, so an empty one leaves the line complete.
        armed = armed_by ? text::format(" \u2014 armed {} by {}", *armed_at, *armed_by)
                         : text::format(" \u2014 armed {}", *armed_at);
    }
    return text::format("  deletion lock {} for {}{}\n  {}", locked ? "ON" : "OFF", subject, armed, notice);
}

Text describe_deletion_lock_write(std::string_view target, std::int64_t generation, bool clear,
                                  bool environment) {
    const std::string at = fmt::format("at generation {}.", generation);
    // Clearing reads the same for both kinds of target; `environment` matters only when arming.
    if (clear) {
        return text::format(
            "Clear the deletion lock on {} {}\n"
            "  Deletions of it are accepted again once they are reviewed and confirmed. Clearing the lock deletes\n"
            "  nothing, and it neither starts nor resumes a deletion.",
            target, at);
    }
    // The closing line tells how the two locks combine: an armed environment lock stops deletes
    // inside it whatever an application's own lock says.
    return text::format(
        "Arm the deletion lock on {} {}\n"
        "  It stops a deletion being accepted, and it stops a teardown that has not started. It cannot undo work\n"
        "  already executing: a teardown in progress, or a retirement already recorded, finishes.\n"
        "  It deletes nothing by itself, it is not consent or a safety review, and it does not expire.\n{}",
        target, at,
        environment ? "  The environment lock stops every delete inside it, including an application that carries "
                      "its own lock."
                    : "  The environment's own lock, if it is armed, still stops every delete inside it.");
}

}  // namespace harbrix
