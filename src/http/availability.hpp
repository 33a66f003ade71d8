#pragma once
// Whether this process can send anything at all: libcurl is opened at the first use, and a
// system without it learns so here, before a builder reads any URL.

#include <optional>
#include <string>

namespace harbrix::http {

// Why nothing can be sent from this process (libcurl could not be loaded), if so. Opens the
// library when it is not open yet.
std::optional<std::string> transport_failure();

}  // namespace harbrix::http
