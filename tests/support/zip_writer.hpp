#pragma once
// A small ZIP writer for the tests of the copy engine's archive: local headers, the central
// directory and its end record, with members stored or deflated, and sizes that may lie.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrix::testing {

struct Member {
    std::string name;
    std::string data;
    bool deflated = false;
    // What the directory declares, when it lies.
    std::optional<std::uint32_t> declared_size;
    std::uint16_t method_override = 0xffff;
};

Member stored(std::string name, std::string data);
Member deflated(std::string name, std::string data);
Member declaring(Member member, std::uint32_t size);

std::string make_zip(const std::vector<Member>& members, std::string_view comment = {});

}  // namespace harbrix::testing
