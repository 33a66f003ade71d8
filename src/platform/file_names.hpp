#pragma once
// Names chosen by a server, made safe to use as a local file name.

#include <optional>
#include <string>
#include <string_view>

namespace harbrix::platform {

// The last path component of `name` ('/' and '\' both separate), read as UTF-8, with control
// characters (C0, DEL, C1), NUL and invalid UTF-8 dropped and leading dots stripped, so it can
// never climb out of the folder it is written to nor hide there. Nothing when no usable name is
// left; the caller then uses its own.
std::optional<std::string> plain_file_name(std::string_view name);

}  // namespace harbrix::platform
