#pragma once
// How a bucket stores its objects: as they are, or with content and names encrypted in the copy
// engine's crypt format.

#include <cstdint>

#include "json/record.hpp"

namespace harbrix::api {

enum class StorageContentFormat : std::uint8_t { native, rclone_crypt };
constexpr auto wire_words(StorageContentFormat) { return json::words("native", "rclone_crypt"); }

}  // namespace harbrix::api
