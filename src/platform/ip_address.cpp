#include "platform/ip_address.hpp"

#include <arpa/inet.h>

#include <array>

namespace harbrix::platform {

std::optional<std::string> canonical_ipv6(std::string_view text) {
    // The parser reads a C string: a NUL inside would end the text early and pass what stood
    // before it.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string zero_terminated(text);
    std::array<unsigned char, 16> bytes{};
    if (::inet_pton(AF_INET6, zero_terminated.c_str(), bytes.data()) != 1) return std::nullopt;
    std::array<char, INET6_ADDRSTRLEN> canonical{};
    if (::inet_ntop(AF_INET6, bytes.data(), canonical.data(), canonical.size()) == nullptr) return std::nullopt;
    return std::string(canonical.data());
}

}  // namespace harbrix::platform
