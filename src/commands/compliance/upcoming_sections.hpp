#pragma once
// The text of what is upcoming: the API's entries grouped into three windows, overdue first.

#include <span>
#include <string>
#include <string_view>

#include "model/compliance/upcoming.hpp"
#include "output/text.hpp"

namespace harbrix {

// Walks a list of entries for those of one section, by its wire word, in list order.
struct UpcomingSectionCursor {
    std::span<const api::ComplianceUpcomingEntryData> rest;
    std::string_view wanted;  // the section's word, compared byte for byte
};

// The next entry of the wanted section at or after the cursor, which moves past it; nothing
// once the list is used up (and on every call after that).
const api::ComplianceUpcomingEntryData* next_entry_in_section(UpcomingSectionCursor& cursor);

// The summary line, then each window that has entries: a blank line, its heading and one line
// per entry.
Text render_upcoming_text(const api::ComplianceUpcomingData& upcoming);

}  // namespace harbrix
