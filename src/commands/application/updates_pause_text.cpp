/*
 * Turns the platform's reported paused flag into one of two fixed sentences, both stating that the
 * serving release is unchanged.
 */
#include "commands/application/updates_pause_text.hpp"

#include <fmt/format.h>

namespace harbrix {

Text render_updates_pause_text(const api::HostingUpdatePauseData& pause) {
    return pause.paused ? Text("Updates are paused; the release that is serving is unchanged.")
                        : Text("Updates are not paused; the release that is serving is unchanged.");
}

}  // namespace harbrix
