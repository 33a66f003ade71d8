// Every declared operation against its row of the operation table, and every declaration in the
// operation headers listed once in its area's list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reference/operation_map.hpp"
#include "support/build_paths.hpp"
#include "unit/api/operation_areas.hpp"

namespace harbrix {
namespace {

using operation_table::Area;
using operation_table::Declared;
using testing::build_paths;

// Checks the operations as compiled against two texts: the rows of the operation table and the
// source of the operation headers. All three tests walk this one list of areas, filled before main
// runs, and call area.operations() when they need the declarations. The first looks up each id in
// the table, the second compares two flags of the same operation, and the third searches the
// headers with regular expressions for declarations left out of their list.
const std::vector<Area> areas = operation_table::every_area();

// The headers are read while the test runs, so the source tree must still be there, not just the
// built program.
const std::filesystem::path kOperationsFolder =
    build_paths().tests_source / ".." / "src" / "api" / "operations";

// A file that cannot be opened gives an empty string, which the list test then reports as zero
// lists.
std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OperationTable, EveryDeclaredOperationMatchesItsRow) {
    auto table = command_map::read_operation_map();
    ASSERT_TRUE(table) << table.failure().message;
    // The rows are pointers into the table, which must outlive the map. std::less<> lets find take
    // a string_view without building a string.
    std::map<std::string, const command_map::OperationMapRow*, std::less<>> rows;
    for (const auto& row : *table) rows.emplace(row.id, &row);

    // Kept across all areas, so an id repeated in another header fails as well.
    std::set<std::string_view> seen;
    for (const Area& area : areas) {
        for (const Declared& operation : area.operations()) {
            SCOPED_TRACE(std::string(area.header) + ": " + std::string(operation.id));
            EXPECT_TRUE(seen.insert(operation.id).second) << "declared twice";
            auto row = rows.find(operation.id);
            // An assertion, because the next lines dereference the row.
            ASSERT_NE(row, rows.end()) << "no row in resources/operations.tsv";
            EXPECT_EQ(client::method_name(operation.method), row->second->method);
            EXPECT_EQ(operation.path, row->second->path);
        }
    }
}

// A body that holds a secret is sent only where a bearer token may go, and an operation is sent
// that way only for a body that says it holds one: the record's mark and the operation's
// declaration never tell two stories.
TEST(OperationTable, AnOperationCarriesCredentialsExactlyWhenItsBodyHoldsASecret) {
    for (const Area& area : areas) {
        for (const Declared& operation : area.operations()) {
            EXPECT_EQ(operation.carries_credentials, operation.secret_body) << operation.id;
        }
    }
}

TEST(OperationTable, EveryDeclarationIsInItsAreasList) {
    // "Operation" must be followed directly by "<", so an OperationList does not count as a
    // declaration.
    const std::regex declaration(R"(using\s+(\w+)\s*=\s*(?:client::)?Operation\s*<)");
    // The capture stops at the first ">", so a list may hold only plain names: OperationList<A, B>
    // yields "A, B", which the last pattern splits into A and B.
    const std::regex list(R"(using\s+\w+\s*=\s*(?:client::)?OperationList\s*<([^>]*)>)");
    const std::regex name(R"(\w+)");

    std::set<std::string> headers;
    for (const auto& entry : std::filesystem::directory_iterator(kOperationsFolder)) {
        if (entry.path().extension() == ".hpp") headers.insert(entry.path().filename().string());
    }
    std::set<std::string> known;
    for (const Area& area : areas) known.emplace(area.header);
    EXPECT_EQ(headers, known) << "every operation header has its row in an operation_areas_*.cpp";

    for (const Area& area : areas) {
        SCOPED_TRACE(std::string(area.header));
        const std::string text = read_text(kOperationsFolder / area.header);
        std::set<std::string> declarations;
        // The iterator points into the text and the pattern, so both need to be named objects that
        // outlive the loop.
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            declarations.insert((*it)[1]);
        }
        // A vector keeps repeats: A, A, B equals the declarations A and B as a set, but its size
        // of 3 against 2 gives the repeat away.
        std::vector<std::string> listed;
        std::size_t lists = 0;
        for (std::sregex_iterator it(text.begin(), text.end(), list), end; it != end; ++it) {
            ++lists;
            const std::string names = (*it)[1];
            for (std::sregex_iterator n(names.begin(), names.end(), name); n != std::sregex_iterator(); ++n) {
                listed.push_back(n->str());
            }
        }
        EXPECT_EQ(lists, 1u) << "one OperationList per area";
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), declarations);
        EXPECT_EQ(listed.size(), declarations.size()) << "an operation listed twice";
        // Ties the text to the compiled list, so a row paired with a list of another length fails
        // here.
        EXPECT_EQ(area.operations().size(), listed.size());
    }
}

}  // namespace
}  // namespace harbrix
