#include "commands/application/updates_pause_text.hpp"

#include <fmt/format.h>

namespace harbrix {

std::string render_updates_pause_text(const api::HostingUpdatePauseData& pause) {
    return fmt::format("Updates are {}; the release that is serving is unchanged.",
                       pause.paused ? "paused" : "not paused");
}

}  // namespace harbrix
