/*
 * Builds one descriptive phrase from three strings inserted as given; the caller supplies the
 * provider word already in lower case.
 */
#include "output/search_target.hpp"

#include <fmt/format.h>

namespace harbrix {

std::string render_search_provider_target(std::string_view provider_word, std::string_view site,
                                          std::string_view environment) {
    return fmt::format("{} search for site {} on environment {}", provider_word, site, environment);
}

}  // namespace harbrix
