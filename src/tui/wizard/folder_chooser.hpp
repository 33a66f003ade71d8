#pragma once
// The screen on which the user picks the folder of the old host that holds the website: the
// connection's current start folder, one of the folders the connection check found, or a path
// typed by hand. Folder names come from the old host, so they are drawn without control
// characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/result.hpp"
#include "platform/terminal.hpp"
#include "tui/cells.hpp"
#include "tui/form/text.hpp"
#include "tui/keys.hpp"

namespace harbrix::tui {

struct FolderChoice {
    std::string path;
    bool detected = false;  // a site root the check recognised, not just a readable folder
    friend bool operator==(const FolderChoice&, const FolderChoice&) = default;
};

struct FolderChooserState {
    std::string current_folder;
    std::vector<FolderChoice> folders;
    // 0 is the current folder, 1 to n the folders, n + 1 "Enter a different folder path".
    std::size_t selected = 0;
    FormTextField custom_path;
    bool typing = false;
    std::optional<std::string> error;
};

// The whole screen, and where the cursor goes while a path is typed.
std::optional<CursorSpot> draw_folder_chooser(CellBuffer& frame, const FolderChooserState& state);

enum class FolderChooserEnd : std::uint8_t { Stay, Chosen, Stopped };
struct FolderChooserStep {
    FolderChooserEnd end = FolderChooserEnd::Stay;
    std::string path;  // with Chosen
};

// One key, paste or other event applied to the state.
FolderChooserStep handle_folder_chooser_event(FolderChooserState& state, const TerminalEvent& event);

// Runs the chooser on a terminal already taken by the caller: the chosen path, or nothing when
// the user stops.
Result<std::optional<std::string>> run_folder_chooser(FolderChooserState& state, platform::TerminalPorts ports);

}  // namespace harbrix::tui
