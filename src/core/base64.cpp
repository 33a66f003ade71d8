#include "core/base64.hpp"

namespace harbrix {
namespace {

std::string base64_with(std::string_view bytes, std::string_view alphabet, bool pad) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        const auto c = static_cast<unsigned char>(bytes[at + 2]);
        text += alphabet[a >> 2];
        text += alphabet[((a & 0x03) << 4) | (b >> 4)];
        text += alphabet[((b & 0x0f) << 2) | (c >> 6)];
        text += alphabet[c & 0x3f];
    }
    const std::size_t rest = bytes.size() - at;
    if (rest == 1) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        text += alphabet[a >> 2];
        text += alphabet[(a & 0x03) << 4];
        if (pad) text += "==";
    } else if (rest == 2) {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        text += alphabet[a >> 2];
        text += alphabet[((a & 0x03) << 4) | (b >> 4)];
        text += alphabet[(b & 0x0f) << 2];
        if (pad) text += '=';
    }
    return text;
}

}  // namespace

std::string base64_padded(std::string_view bytes) {
    return base64_with(bytes, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", true);
}

std::string base64url_unpadded(std::string_view bytes) {
    return base64_with(bytes, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", false);
}

}  // namespace harbrix
