// Must not compile: a handler that writes a name from the API to one of the context's streams
// itself, where write_text would strip the control characters a terminal acts on. The test
// tree compiles this file alone and expects the refusal.

#include <string_view>

#include "platform/io.hpp"

namespace harbrix {

void show_name(platform::Context& context, std::string_view name) { context.out.write(name); }

}  // namespace harbrix
