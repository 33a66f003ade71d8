#include "commands/files/engine/engine_pins.hpp"

#include <array>
#include <sstream>

#include "platform/io.hpp"


// Set by the build; empty unless the build was configured with the publisher's digests.
#ifndef HARBRIX_COPY_ENGINE_DOWNLOAD_BASE
#define HARBRIX_COPY_ENGINE_DOWNLOAD_BASE ""
#endif
#ifndef HARBRIX_COPY_ENGINE_DIGESTS
#define HARBRIX_COPY_ENGINE_DIGESTS ""
#endif

namespace harbrix {
namespace {

struct Row {
    std::string_view os;
    std::string_view processor;
    std::string_view suffix;
};

constexpr std::array<Row, 5> rows{{
    {"linux", "x86_64", "linux-amd64"},
    {"linux", "aarch64", "linux-arm64"},
    {"macos", "x86_64", "osx-amd64"},
    {"macos", "aarch64", "osx-arm64"},
    {"windows", "x86_64", "windows-amd64"},
}};

bool is_digest(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The digests as "<suffix> <archive digest> <program digest>" lines (or ';'-separated); rows
// of unknown suffixes or malformed digests are ignored, so a bad setting leaves no engine
// rather than a wrong one.
std::optional<CopyEnginePins> read_pins(std::string_view base, std::string_view digests) {
    if (base.empty()) return std::nullopt;
    CopyEnginePins pins;
    pins.download_base = std::string{base};
    std::string text{digests};
    for (char& c : text) {
        if (c == ';') c = '\n';
    }
    for (const auto& row : rows) {
        std::istringstream lines{text};
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words{line};
            std::string suffix, archive, program;
            if (!(words >> suffix >> archive >> program)) continue;
            if (suffix != row.suffix || !is_digest(archive) || !is_digest(program)) continue;
            pins.archives.push_back({row.os, row.processor, row.suffix, archive, program});
            break;
        }
    }
    if (pins.archives.empty()) return std::nullopt;
    return pins;
}

}  // namespace

std::optional<CopyEnginePins> copy_engine_pins([[maybe_unused]] const platform::Environment& env) {
#ifdef HARBRIX_COPY_ENGINE_TEST_SEAM
    // The test build serves its own engine archive from a loopback server.
    if (const auto seam = env.get("HARBRIX_TEST_COPY_ENGINE_PINS")) {
        std::string_view text{*seam};
        const auto cut = text.find('\n');
        if (cut == std::string_view::npos) return std::nullopt;
        return read_pins(text.substr(0, cut), text.substr(cut + 1));
    }
#endif
    return read_pins(HARBRIX_COPY_ENGINE_DOWNLOAD_BASE, HARBRIX_COPY_ENGINE_DIGESTS);
}

std::string_view build_os_word() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#elif defined(__linux__)
    return "linux";
#else
    return "";
#endif
}

std::string_view build_processor_word() {
#if defined(__x86_64__) || defined(_M_X64)
    return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "aarch64";
#else
    return "";
#endif
}

}  // namespace harbrix
