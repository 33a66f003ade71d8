/*
 * Fetches what is due for a company and prints it as the API's own JSON or as text grouped by
 * window. The grouping makes one pass over the entries per window, using a cursor that yields the
 * matching entries one at a time.
 */
#include "commands/compliance/upcoming.hpp"

#include <fmt/format.h>

#include <string>

#include "api/client/frame.hpp"
#include "api/operations/compliance.hpp"
#include "api/render_error.hpp"
#include "cli/tree/upcoming.hpp"
#include "commands/common/company_client.hpp"
#include "commands/compliance/upcoming_sections.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"

namespace harbrix {
namespace compliance_upcoming {
namespace {

// Pairs the heading shown to the user with the section word the API sends.
struct Window {
    std::string_view heading;
    std::string_view word;
};
// The order here is the order of printing. An entry whose section is not listed is left out of the
// text but stays in the JSON.
constexpr Window kWindows[] = {{"Overdue", "overdue"}, {"Next 30 days", "next_30_days"}, {"Later", "later"}};

}  // namespace
}  // namespace compliance_upcoming

const api::ComplianceUpcomingEntryData* next_entry_in_section(UpcomingSectionCursor& cursor) {
    while (!cursor.rest.empty()) {
        const api::ComplianceUpcomingEntryData& entry = cursor.rest.front();
        // Moving on before the comparison means a returned entry is not seen again. The pointer
        // refers into the caller's list, which must outlive it.
        cursor.rest = cursor.rest.subspan(1);
        if (json::wire_word(entry.section) == cursor.wanted) return &entry;
    }
    return nullptr;
}

Text render_upcoming_text(const api::ComplianceUpcomingData& upcoming) {
    using namespace compliance_upcoming;
    Text text = Text::value(upcoming.summary);
    for (const Window& window : kWindows) {
        // A new cursor rescans the full list, so entries need not arrive sorted: later A, overdue
        // B, later C prints B, then A and C.
        UpcomingSectionCursor cursor{upcoming.entries, window.word};
        const api::ComplianceUpcomingEntryData* entry = next_entry_in_section(cursor);
        if (entry == nullptr) continue;
        text += text::format("\n\n{}", window.heading);
        for (; entry != nullptr; entry = next_entry_in_section(cursor)) {
            // The category is padded to 12 columns; a longer one is not cut but pushes the title
            // right.
            text += text::format("\n  {}  {:<12}  {}  ({}){}", entry->date, json::wire_word(entry->category),
                                 entry->title, entry->appliesTo,
                                 entry->itemSlug ? text::format("  [{}]", *entry->itemSlug) : Text());
        }
    }
    return text;
}

Status run_upcoming(platform::Context& context, const GlobalOptions& globals, const cli::Upcoming&) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto upcoming = client::call<operations::ComplianceUpcomingIndex>(open.client, {open.company}, {});
    if (!upcoming) return render_api_error(upcoming.error(), "what is upcoming");
    // The answer itself, without an envelope.
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*upcoming),
                             render_upcoming_text(*upcoming));
}

}  // namespace harbrix
