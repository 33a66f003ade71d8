#pragma once
// The saved storage quote: the answer of `storage quote --json`, kept in a file by the user and
// passed back with --quote-file to confirm a purchase or an increase at the price it states.
// Reading it checks that it prices the size and the bucket the confirming command asks for, and
// that it carries the token the platform confirms it with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "model/storage/quotes.hpp"

namespace harbrix {

// Storage is priced and bought in decimal gigabytes.
inline constexpr std::int64_t kBytesPerGb = 1000000000;

// The most a saved quote file may hold.
inline constexpr std::uint64_t kSavedQuoteLimit = 262144;

// The quote in `path` (as the user gave it), checked against the capacity asked in whole GB
// and the bucket asked for (none: a new bucket; compared byte for byte). Every failure is
// Unusable, with nothing sent.
Result<api::HostingStorageQuoteData> read_saved_storage_quote(std::string_view path,
                                                              std::int64_t asked_gb,
                                                              const std::optional<std::string>& asked_bucket);

// "harbrix storage quote --company {} --size {} [{bucket}] --json > quote.json"
std::string storage_quote_hint_line(std::string_view company, std::int64_t size_gb,
                                    const std::optional<std::string>& bucket);
// The grow line for a bucket, else the add line with the name ("<name>" when none is known).
std::string storage_confirm_hint_line(std::string_view company, std::int64_t size_gb,
                                      const std::optional<std::string>& bucket,
                                      const std::optional<std::string>& name);

// A confirmed write that has no quote to send: the instruction to pass one, then the command
// lines that save one and confirm at it.
CommandFailure make_missing_quote_failure(std::string_view quote_hint, std::string_view confirm_hint);

// The quote as the confirming request carries it back. No quote fails with the instruction to
// pass one and the two hint lines; `name` only reaches the add hint.
Result<api::StoreHostingStorageBucketRequestQuote> store_request_quote_from_saved_quote(
    const std::optional<api::HostingStorageQuoteData>& quote, std::string_view company,
    std::int64_t size_gb, std::string_view name);
Result<api::UpdateHostingStorageCapacityRequestQuote> update_request_quote_from_saved_quote(
    const std::optional<api::HostingStorageQuoteData>& quote, std::string_view company,
    std::int64_t size_gb, std::string_view bucket);

}  // namespace harbrix
