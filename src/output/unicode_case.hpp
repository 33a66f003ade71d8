#pragma once
// Unicode case mapping. Pure functions: none prints.

#include <string>
#include <string_view>

namespace harbrix {

// Full Unicode lower case in the root locale ("STRASSE" and "Straße" stay apart: ß has no
// one-letter upper case). Ill-formed input is returned unchanged.
std::string lowercase_unicode(std::string_view text);
// Full Unicode upper case in the root locale ("straße" becomes "STRASSE"). Ill-formed input is
// returned unchanged.
std::string uppercase_unicode(std::string_view text);

}  // namespace harbrix
