#pragma once
// API paths: every path parameter lands in exactly one segment, whatever it holds.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace harbrix {

// The declared operations' encoder: only A-Z a-z 0-9 - . _ ~ stay; every other byte is %XX.
std::string percent_encode_path_segment(std::string_view text);

// The hand-written calls' encoder, which also keeps ":" and "@": "/" and the encoded text.
std::string encode_raw_path_segment(std::string_view text);

// The segments encoded by encode_raw_path_segment, in order.
std::string build_encoded_api_path(std::initializer_list<std::string_view> segments);

// Why a path parameter cannot be sent: an empty, "." or ".." segment would name another
// resource than the one meant once a server or proxy normalises the path. Nothing when fine.
std::optional<std::string> path_segment_problem(std::string_view text);

}  // namespace harbrix
