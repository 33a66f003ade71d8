/*
 * Carries a window's bounds, its entries and what was left out as plain values. The window record
 * holds its entries by value, so copying a window copies them too, and two windows are equal only
 * if their entries match in order.
 */
#pragma once
// One window of log history: an environment's, a domain's DNS or an e-mail domain's.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "json/record.hpp"

namespace harbrix::api {

struct ClientLogHistoryEntryData {
    std::optional<std::string> container;
    std::string kind;
    std::string message;
    std::string observedAt;
    std::optional<std::string> recipient;  // mail history only
    std::string resource;
    std::optional<std::string> status;
    friend bool operator==(const ClientLogHistoryEntryData&, const ClientLogHistoryEntryData&) = default;
};
BOOST_DESCRIBE_STRUCT(ClientLogHistoryEntryData, (),
                      (container, kind, message, observedAt, recipient, resource, status))

struct ClientLogHistoryData {
    std::string detail;
    std::string end;
    std::vector<ClientLogHistoryEntryData> entries;
    // Held apart from the list: with 40 entries and 3 here, entries.size() is still 40.
    std::int64_t excludedEntries = 0;
    std::string source;
    std::string start;
    bool truncated = false;
    friend bool operator==(const ClientLogHistoryData&, const ClientLogHistoryData&) = default;
};
// The names here must match the members exactly, since the macro forms a pointer to each; a
// misspelt one doesn't compile.
BOOST_DESCRIBE_STRUCT(ClientLogHistoryData, (),
                      (detail, end, entries, excludedEntries, source, start, truncated))

}  // namespace harbrix::api
