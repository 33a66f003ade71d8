#pragma once
// The JSON library, with the instances every unit would otherwise compile again declared as
// made elsewhere (nlohmann_instances.cpp makes them once): the two document types, and the
// parser, lexer and serializer that reading a text and writing one use. Left to themselves,
// these are a third of a small unit's code and most of a test's, copied into every object.
// Included through the precompiled headers, so every unit that sees the library sees these.

#include <string>

#include <nlohmann/json.hpp>

#define HARBRIX_NLOHMANN_INSTANCES(EXTERN)                                                        \
    EXTERN template class nlohmann::basic_json<>;                                                \
    EXTERN template class nlohmann::basic_json<nlohmann::ordered_map>;                           \
    HARBRIX_NLOHMANN_READING(EXTERN, nlohmann::json)                                              \
    HARBRIX_NLOHMANN_READING(EXTERN, nlohmann::ordered_json)                                      \
    EXTERN template class nlohmann::detail::serializer<nlohmann::json>;                          \
    EXTERN template class nlohmann::detail::serializer<nlohmann::ordered_json>;

// A text is read from a std::string or from bytes in memory.
#define HARBRIX_NLOHMANN_READING(EXTERN, DOCUMENT)                                                \
    EXTERN template class nlohmann::detail::parser<                                              \
        DOCUMENT, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;        \
    EXTERN template class nlohmann::detail::parser<DOCUMENT,                                     \
                                                   nlohmann::detail::iterator_input_adapter<const char*>>; \
    EXTERN template class nlohmann::detail::lexer<                                               \
        DOCUMENT, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;        \
    EXTERN template class nlohmann::detail::lexer<DOCUMENT,                                      \
                                                  nlohmann::detail::iterator_input_adapter<const char*>>;

HARBRIX_NLOHMANN_INSTANCES(extern)
