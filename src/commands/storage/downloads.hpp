#pragma once
// `harbrix storage downloads` and `storage ceiling`: a month of the company's measured
// downloads, and the most download overage may cost it a month. Recording or removing the
// ceiling is a write; reading either is not.

#include <cstdint>
#include <string_view>

#include "core/global_options.hpp"
#include "core/result.hpp"
#include "platform/io.hpp"

namespace harbrix::cli::object_storage {
struct Downloads;
struct Ceiling;
}  // namespace harbrix::cli::object_storage

namespace harbrix {

// The month named by --period as typed (the API judges it), else the current one.
Status run_storage_downloads(platform::Context& context, const GlobalOptions& globals,
                             const cli::object_storage::Downloads& args);
// --set records a ceiling, --remove records that none applies, neither reads it.
Status run_storage_ceiling(platform::Context& context, const GlobalOptions& globals,
                           const cli::object_storage::Ceiling& args);

// The --set text, trimmed of Unicode white space, as whole cents: digits with at most two
// decimals after a point, within 64 bits. Anything else is refused naming the trimmed text.
Result<std::int64_t> read_storage_ceiling_amount(std::string_view text);

}  // namespace harbrix
