/*
 * Turns storage quotes and capacity figures into the text shown for a price and before a purchase
 * or an increase. A quote can be laid out as a full table or condensed into one sentence for a
 * write's description. The purchase text passes through the general capacity text into the quote
 * review, which adds the price and the command lines for confirming. Nothing here calls the API or
 * keeps state: the results depend on the arguments alone.
 */
#include "commands/storage/price_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "commands/storage/saved_quote.hpp"
#include "core/strings.hpp"
#include "output/byte_sizes.hpp"
#include "output/money.hpp"

namespace harbrix {
namespace storage_price_text {
namespace {

// The missing uuid is what marks a new bucket, not the missing name. A bucket with a uuid but no
// name is shown as "bucket" followed by its uuid.
Text quoted_bucket(const api::HostingStorageQuoteData& quote) {
    if (!quote.bucketUuid) return "a new bucket";
    return text::format("{} ({})", quote.bucketName.value_or("bucket"), *quote.bucketUuid);
}

}  // namespace
}  // namespace storage_price_text

// Writes a 128-bit integer in decimal. Digits are collected lowest first and reversed at the end:
// -120 gathers "021", then the sign gives "021-", and reversing yields "-120".
std::string format_wide_decimal(__int128 value) {
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, so the most negative value has one too.
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    std::string digits;
    // The loop body runs before the test, so zero yields "0" and not an empty string.
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign is added last because the reversal brings it to the front.
    if (negative) digits.push_back('-');
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// One factor is widened before multiplying, so the product is computed in 128 bits. Two 64-bit
// values cannot overflow that, whereas multiplying first and widening afterwards could overflow in
// 64 bits.
std::string format_blocks_capacity(std::int64_t blocks, std::int64_t block_gb) {
    return fmt::format("{} GB in {} block(s)", format_wide_decimal(static_cast<__int128>(blocks) * block_gb),
                       blocks);
}

Text render_storage_quote(const api::HostingStorageQuoteData& quote) {
    using namespace storage_price_text;
    // Whole GB per block; integer division drops any remainder. A block of 100 times kBytesPerGb
    // gives 100, so 5 blocks read as "500 GB in 5 block(s)".
    const std::int64_t block_gb = quote.blockBytes / kBytesPerGb;
    // Two VAT rates are in play: the added and target monthly prices use monthlyVatBasisPoints,
    // while this month's charge uses vatBasisPoints. They must not be merged, since the quote
    // states them separately. The download price is already gross, so it is printed without a
    // rate.
    return text::join(
        std::vector<Text>{
            text::format("  bucket           {}", quoted_bucket(quote)),
            text::format("  capacity         {} to {}", format_blocks_capacity(quote.currentBlocks, block_gb),
                         format_blocks_capacity(quote.targetBlocks, block_gb)),
            text::format("  added            {} block(s) of {} GB", quote.addedBlocks, block_gb),
            text::format("  added monthly    {}, from {}",
                         format_price_with_vat_rate(quote.addedMonthly, quote.currency, quote.monthlyVatBasisPoints),
                         quote.monthlyPeriod),
            text::format("  target monthly   {}, from {}",
                         format_price_with_vat_rate(quote.targetMonthly, quote.currency, quote.monthlyVatBasisPoints),
                         quote.monthlyPeriod),
            text::format("  this month       {}, estimate for the rest of this month; charging "
                         "starts when storage "
                         "becomes usable",
                         format_price_with_vat_rate(quote.proratedCharge, quote.currency, quote.vatBasisPoints)),
            text::format("  download         {} a block above {} included a month",
                         format_currency_amount_ungrouped(quote.transferUnit.grossCents, quote.currency),
                         format_bytes_as_mib_or_gib(quote.includedDownloadBytes)),
            text::format("  priced           {} at {}", quote.productKey, quote.generatedAt),
            Text(""),
            Text("Save this answer with --json and pass it back with --quote-file to confirm a "
                 "purchase or an"),
            Text("increase at this price. Asking again prices afresh; return the whole issued "
                 "quote to confirm it."),
        },
        "\n");
}

// The one-sentence form of the quote, for use inside a write's description. It keeps the same
// pairing of price and VAT rate as the table, so both show the same amounts.
std::string describe_reviewed_storage_price(const api::HostingStorageQuoteData& quote) {
    return fmt::format(
        "At the reviewed price: {} a month from {}, plus an estimated {} for the rest of this month (priced {}, "
        "before the storage becomes usable).",
        format_price_with_vat_rate(quote.addedMonthly, quote.currency, quote.monthlyVatBasisPoints),
        quote.monthlyPeriod, format_price_with_vat_rate(quote.proratedCharge, quote.currency, quote.vatBasisPoints),
        quote.generatedAt);
}

// Adds one of three endings to the description. A saved quote gives its price and stops, a fresh
// quote gives its price and then the commands to save and confirm it, and no quote gives the
// commands alone.
Text describe_quote_review(const Text& description, const std::optional<ReviewedQuote>& quote,
                           std::string_view quote_hint, std::string_view confirm_hint) {
    std::vector<Text> lines{description};
    // The saved case returns early because its token is already at hand, so telling the user how
    // to fetch and pass back a quote would be misleading.
    if (quote && quote->saved) {
        lines.push_back(Text::value(describe_reviewed_storage_price(quote->quote)));
        lines.push_back("Confirming sends this saved quote's token, so the price is not asked for again.");
        return text::join(lines, "\n");
    }
    if (quote) {
        lines.push_back(Text::value(describe_reviewed_storage_price(quote->quote)));
        lines.push_back("To confirm at this price, save it and pass it back:");
    } else {
        lines.push_back("Confirm it at a reviewed price:");
    }
    // The quote command comes before the confirm command, since the second needs the file the
    // first one produces.
    lines.push_back(Text::value(quote_hint));
    lines.push_back(Text::value(confirm_hint));
    return text::join(lines, "\n");
}

Text describe_storage_capacity_write(std::string_view company, std::int64_t size_gb,
                                     const std::optional<std::string>& bucket, const std::optional<std::string>& name,
                                     const std::optional<ReviewedQuote>& quote, const Text& description) {
    // Both command lines are built from the same company, size and bucket, so the quote the user
    // fetches matches the write to be confirmed. The name goes only into the confirming line.
    return describe_quote_review(description, quote, storage_quote_hint_line(company, size_gb, bucket),
                                 storage_confirm_hint_line(company, size_gb, bucket, name));
}

Text describe_storage_purchase(std::string_view company, std::string_view name, std::int64_t size_gb,
                               const std::optional<ReviewedQuote>& quote) {
    // No bucket is passed, as the purchase creates it. The name is copied into a string because
    // the parameter is a view and the callee takes an optional string.
    return describe_storage_capacity_write(
        company, size_gb, std::nullopt, std::string(name), quote,
        text::format("Buy {} GB of object storage named \"{}\" for {}. The bucket is provisioning until "
                     "reconciliation completes.",
                     size_gb, name, company));
}

std::optional<std::string> describe_storage_content_format(std::optional<api::StorageContentFormat> format) {
    // With no declared format there is nothing to state, and the empty result lets the caller
    // leave the sentence out.
    if (!format) return std::nullopt;
    // Only rclone_crypt is tested for, so any other value is described as native objects. A format
    // added to the enum needs its own wording here.
    const char* stored = *format == api::StorageContentFormat::rclone_crypt
                             ? "rclone crypt content, whose bytes and names are encrypted, so it is read only "
                               "through the platform's crypt mount"
                             : "native objects, read directly through the S3 endpoint or a managed mount";
    return fmt::format("Its bytes are stored as {}. The format is declared at purchase and cannot be changed "
                       "afterwards.",
                       stored);
}

}  // namespace harbrix
