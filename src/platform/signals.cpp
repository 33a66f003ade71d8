#include "platform/signals.hpp"

#include <csignal>

namespace harbrix::platform {

void ignore_file_size_limit_signal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace harbrix::platform
