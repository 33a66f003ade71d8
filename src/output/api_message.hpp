#pragma once
// Text the API sent, made fit to print. Pure functions: none prints.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace harbrix {

// A message from the API made printable on one line: white space runs become one blank, at
// most 200 characters are kept, control characters are dropped, and "…" marks a text that
// lost anything but white space.
std::string clean_api_message(std::string_view text);

// Takes names from the front of `names` until one is an acceptable field name (1 to 120
// ASCII letters, digits, "-", "." or "_") and returns it; unacceptable names are skipped.
// Yields nothing once `remaining` names have been returned or the names run out.
std::optional<std::string> next_rejected_field_name(std::span<const std::string>& names,
                                                    std::size_t& remaining);

}  // namespace harbrix
