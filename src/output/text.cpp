#include "output/text.hpp"

#include "core/utf8.hpp"

#include <fmt/format.h>
#include <cmath>
#include <unicode/uchar.h>
#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include <nlohmann/json.hpp>

namespace harbrix {

std::string join_with_commas_or_none(std::span<const std::string> texts) {
    if (texts.empty()) {
        return "none";
    }
    return fmt::format("{}", fmt::join(texts, ", "));
}

std::string format_optional_text_or_dash(const std::optional<std::string>& text) {
    return text ? *text : std::string(kMissingValueMark);
}

std::string format_optional_integer_or_dash(std::optional<std::int64_t> value) {
    return value ? std::to_string(*value) : std::string(kMissingValueMark);
}

std::string format_schema_version_notice(std::string_view name, std::string_view version) {
    return fmt::format("{} schema at version {}. Use --json for the document body.", name,
                       version);
}

std::string clean_api_message(std::string_view text) {
    constexpr std::size_t kMaxCharacters = 200;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());

    // Collapse white space runs; keep the code points of the joined text.
    std::vector<UChar32> joined;
    std::size_t joined_bytes = 0;
    bool pending_blank = false;
    for (std::int32_t offset = 0; offset < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        if (c < 0) {
            c = 0xFFFD;
        }
        if (u_isUWhiteSpace(c)) {
            pending_blank = !joined.empty();
            continue;
        }
        if (pending_blank) {
            joined.push_back(' ');
            joined_bytes += 1;
            pending_blank = false;
        }
        joined.push_back(c);
        joined_bytes += U8_LENGTH(c);
    }

    std::string result;
    std::size_t kept = std::min(joined.size(), kMaxCharacters);
    for (std::size_t i = 0; i < kept; ++i) {
        UChar32 c = joined[i];
        if (c < 32 || (c >= 127 && c <= 159)) {
            continue;
        }
        char buffer[4];
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(buffer, written, c);
        result.append(buffer, static_cast<std::size_t>(written));
    }
    if (result.size() < joined_bytes) {
        result += "\u2026";
    }
    return result;
}

namespace {

bool acceptable_field_name(std::string_view name) {
    if (name.empty() || name.size() > 120) {
        return false;
    }
    for (char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> next_rejected_field_name(std::span<const std::string>& names,
                                                    std::size_t& remaining) {
    if (remaining == 0) {
        return std::nullopt;
    }
    while (!names.empty()) {
        const std::string& name = names.front();
        names = names.subspan(1);
        if (acceptable_field_name(name)) {
            --remaining;
            return clean_api_message(name);
        }
    }
    return std::nullopt;
}

Json make_saved_file_answer(std::string_view path, std::uint64_t bytes) {
    Json value = Json::object();
    value["kind"] = "saved";
    value["path"] = path;
    value["bytes"] = bytes;
    return value;
}

std::string format_wrote_bytes_message(std::uint64_t bytes, std::string_view path) {
    return fmt::format("Wrote {} bytes to {}.", bytes, path);
}

std::string render_deletion_lock_line(bool locked, std::string_view subject,
                                      const std::optional<std::string>& armed_at,
                                      const std::optional<std::string>& armed_by,
                                      std::string_view notice) {
    std::string armed;
    if (locked && armed_at) {
        armed = armed_by ? fmt::format(" \u2014 armed {} by {}", *armed_at, *armed_by)
                         : fmt::format(" \u2014 armed {}", *armed_at);
    }
    return fmt::format("  deletion lock {} for {}{}\n  {}", locked ? "ON" : "OFF", subject, armed,
                       notice);
}

std::string render_resource_requests_and_limits(std::int64_t cpu_request, std::int64_t cpu_limit,
                                                std::int64_t memory_request,
                                                std::int64_t memory_limit) {
    return fmt::format("cpu {}m request / {}m limit  mem {}MiB request / {}MiB limit", cpu_request,
                       cpu_limit, memory_request, memory_limit);
}

std::string format_measured_size(std::optional<std::int64_t> bytes) {
    if (!bytes) return "not measured";
    return format_bytes_as_mib_or_gib(*bytes);
}

std::string format_bytes_as_mib_or_gib(std::int64_t bytes) {
    const auto count = static_cast<double>(bytes);
    const double gib = std::ldexp(count, -30);
    if (gib >= 1.0) return fmt::format("{:.1f} GiB", gib);
    return fmt::format("{:.0f} MiB", std::ldexp(count, -20));
}

std::string format_byte_size(std::uint64_t bytes) {
    if (bytes < 1024) return fmt::format("{} B", bytes);
    const auto count = static_cast<double>(bytes);
    if (bytes < 1048576) return fmt::format("{:.1f} KiB", count / 1024.0);
    return fmt::format("{:.1f} MiB", count / 1048576.0);
}

std::string pad_right(std::string_view text, std::size_t width) {
    std::string padded(text);
    const std::size_t length = utf8::count_code_points(text);
    if (length < width) padded.append(width - length, ' ');
    return padded;
}

std::string pad_left(std::string_view text, std::size_t width) {
    const std::size_t length = utf8::count_code_points(text);
    std::string padded(length < width ? width - length : 0, ' ');
    padded += text;
    return padded;
}

std::string lowercase_unicode(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) return std::string(text);
    std::string lowered(text.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length =
            ucasemap_utf8ToLower(map, lowered.data(), static_cast<int32_t>(lowered.size()), text.data(),
                                 static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            lowered.resize(static_cast<std::size_t>(length));
            continue;
        }
        lowered.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        break;
    }
    ucasemap_close(map);
    if (U_FAILURE(status)) return std::string(text);
    return lowered;
}

std::string describe_deletion_lock_write(std::string_view target, std::int64_t generation, bool clear,
                                         bool environment) {
    const std::string at = fmt::format("at generation {}.", generation);
    if (clear) {
        return fmt::format(
            "Clear the deletion lock on {} {}\n"
            "  Deletions of it are accepted again once they are reviewed and confirmed. Clearing the lock deletes\n"
            "  nothing, and it neither starts nor resumes a deletion.",
            target, at);
    }
    return fmt::format(
        "Arm the deletion lock on {} {}\n"
        "  It stops a deletion being accepted, and it stops a teardown that has not started. It cannot undo work\n"
        "  already executing: a teardown in progress, or a retirement already recorded, finishes.\n"
        "  It deletes nothing by itself, it is not consent or a safety review, and it does not expire.\n{}",
        target, at,
        environment ? "  The environment lock stops every delete inside it, including an application that carries "
                      "its own lock."
                    : "  The environment's own lock, if it is armed, still stops every delete inside it.");
}

std::string describe_database_backup(std::string_view connection, std::string_view when, bool download_only) {
    return fmt::format("Back up the database behind database connection {} {}. {}, downloadable until its expiry.",
                       connection, when,
                       download_only ? "It is a download only"
                                     : "It is also copied to the company's backup destination when one is set");
}

}  // namespace harbrix
