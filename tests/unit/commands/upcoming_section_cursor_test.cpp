// The walk that groups upcoming entries by section: list order, exact words, and a cursor that
// stays spent once it has run out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/compliance/upcoming_sections.hpp"

namespace harbrix {
namespace upcoming_section_cursor_test {
namespace {

using api::ComplianceUpcomingEntryData;
using api::ComplianceUpcomingSection;

std::string walk(const std::vector<ComplianceUpcomingEntryData>& entries, std::string_view word) {
    UpcomingSectionCursor cursor{entries, word};
    std::string ids;
    while (const ComplianceUpcomingEntryData* entry = next_entry_in_section(cursor)) ids += entry->id;
    // Spent: every further call finds nothing.
    EXPECT_EQ(next_entry_in_section(cursor), nullptr);
    EXPECT_TRUE(cursor.rest.empty());
    return ids;
}

TEST(UpcomingSectionCursor, FindsOneSectionsEntriesInListOrder) {
    std::vector<ComplianceUpcomingEntryData> entries(5);
    const ComplianceUpcomingSection sections[] = {ComplianceUpcomingSection::later, ComplianceUpcomingSection::overdue,
                                                  ComplianceUpcomingSection::later, ComplianceUpcomingSection::next_30_days,
                                                  ComplianceUpcomingSection::later};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].id = std::to_string(i);
        entries[i].section = sections[i];
    }
    const struct {
        std::string_view word;
        std::string ids;
    } cases[] = {{"later", "024"}, {"overdue", "1"}, {"next_30_days", "3"},
                 {"Later", ""},    {"next-30-days", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(walk(entries, c.word), c.ids) << c.word;
    EXPECT_EQ(walk({}, "later"), "");
}

}  // namespace
}  // namespace upcoming_section_cursor_test
}  // namespace harbrix
