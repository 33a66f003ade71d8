#pragma once
// The words operators keep for generated host names: each fills the adjective or the noun
// position of a name and can be switched off without being removed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "json/record.hpp"
#include "model/shared/words.hpp"
#include "core/result.hpp"

namespace harbrix::api {

// `position` is read as the API's text, whatever word it holds; only a word being added is
// checked against `HostnameWordPosition`.
struct HostingGeneratedHostnameWordData {
    std::string description;
    bool enabled = false;  // may be drawn from
    std::string name;
    std::string position;
    std::string slug;
    friend bool operator==(const HostingGeneratedHostnameWordData&,
                           const HostingGeneratedHostnameWordData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingGeneratedHostnameWordData, (),
                      (description, enabled, name, position, slug))

struct HostingGeneratedHostnameVocabularyData {
    std::int64_t combinations = 0;  // how many names the vocabulary can make
    std::vector<HostingGeneratedHostnameWordData> words;
    friend bool operator==(const HostingGeneratedHostnameVocabularyData&,
                           const HostingGeneratedHostnameVocabularyData&) = default;
};
BOOST_DESCRIBE_STRUCT(HostingGeneratedHostnameVocabularyData, (), (combinations, words))

// The position of a word being added, from the value a command built; no position in failures.
Result<HostnameWordPosition> convert_value_to_hostname_word_position(const json::Json& value);

}  // namespace harbrix::api
