#pragma once
// The files a dev copy is made from: a local wp-config.php that keeps the site's table prefix
// and a compose.yaml for its containers, each with secrets drawn fresh for the copy.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace harbrix {

// `bytes` random bytes as lower-case hexadecimal.
Result<std::string> random_hex(std::size_t bytes);

// The copy's database password: nine random lower-case letters.
Result<std::string> draw_database_password();

// The table prefix a site's wp-config.php sets, or "wp_" when it sets none that can be read.
std::string read_table_prefix(std::string_view wp_config);

Result<std::string> render_wp_config(std::string_view password, std::string_view table_prefix);
std::string render_compose_file(std::string_view id, std::string_view password, std::uint16_t web_port,
                                std::uint16_t mail_port);

}  // namespace harbrix
