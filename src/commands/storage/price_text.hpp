#pragma once
// How the storage commands speak about money: a quote as text, the reviewed price of a quote,
// and the description of a write that buys or adds capacity, which ends with the reviewed price
// or with the command lines that obtain and confirm one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/storage/content_format.hpp"
#include "model/storage/quotes.hpp"
#include "output/text.hpp"

namespace harbrix {

// A quote a description speaks of, and whether it came from a saved file (--quote-file) or was
// just asked of the API for a dry run.
struct ReviewedQuote {
    api::HostingStorageQuoteData quote;
    bool saved = false;
};

// An integer of any width in decimal: products of two 64-bit API numbers are shown whole.
std::string format_wide_decimal(__int128 value);

// "{} GB in {} block(s)": the blocks times the block size, then the blocks.
std::string format_blocks_capacity(std::int64_t blocks, std::int64_t block_gb);

// The eleven lines of `storage quote`, ending with how the quote is saved and confirmed.
Text render_storage_quote(const api::HostingStorageQuoteData& quote);

// "At the reviewed price: {} a month from {}, plus an estimated {} for the rest of this month
// (priced {}, before the storage becomes usable)."
std::string describe_reviewed_storage_price(const api::HostingStorageQuoteData& quote);

// The description, then the reviewed price and what confirming does; or, without a saved
// quote, the two command lines that save one and confirm at it.
Text describe_quote_review(const Text& description, const std::optional<ReviewedQuote>& quote,
                           std::string_view quote_hint, std::string_view confirm_hint);

// The same with the quote and confirm lines of a new bucket or of growing one.
Text describe_storage_capacity_write(std::string_view company, std::int64_t size_gb,
                                     const std::optional<std::string>& bucket, const std::optional<std::string>& name,
                                     const std::optional<ReviewedQuote>& quote, const Text& description);

// The description of buying an allocated bucket.
Text describe_storage_purchase(std::string_view company, std::string_view name, std::int64_t size_gb,
                               const std::optional<ReviewedQuote>& quote);

// "Its bytes are stored as {}. The format is declared at purchase and cannot be changed
// afterwards."; nothing when no format was chosen.
std::optional<std::string> describe_storage_content_format(std::optional<api::StorageContentFormat> format);

}  // namespace harbrix
