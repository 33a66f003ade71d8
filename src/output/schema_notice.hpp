#pragma once
// The notice that stands in for a document printed only as JSON. Pure functions: none prints.

#include <string>
#include <string_view>

namespace harbrix {

// "{name} schema at version {version}. Use --json for the document body."
std::string format_schema_version_notice(std::string_view name, std::string_view version);

}  // namespace harbrix
