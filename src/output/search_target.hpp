#pragma once
// The target a search-provider connection or disconnection names in its description.

#include <string>
#include <string_view>

namespace harbrix {

// "{provider} search for site {site} on environment {environment}", the provider's word in
// lower case and the other two as typed.
std::string render_search_provider_target(std::string_view provider_word, std::string_view site,
                                          std::string_view environment);

}  // namespace harbrix
