#pragma once
// The copy engine kept in the user's cache folder: fetched once from the publisher, checked
// against the digests this build pins, and checked again each time a files command is about to
// run it. A copy that fails its check is never run and never replaced behind the user's back.

#include <memory>
#include <string>
#include <variant>

#include "commands/files/engine/engine_pins.hpp"
#include "platform/fd.hpp"
#include "platform/io.hpp"

namespace harbrix {

struct CopyEngineSource {
    std::string cache_folder;
    std::string download_base;
    std::string os;
    std::string processor;
};

// The failure text of the engine step, shown to the user as the outcome's message.
struct EngineUnavailable {
    std::string message;
};

// `$XDG_CACHE_HOME/harbrix` when that is set and not empty, else `$HOME/.cache/harbrix`.
std::variant<std::string, EngineUnavailable> resolve_copy_engine_cache_folder(const platform::Environment& env);

std::string describe_copy_engine_fetch_failure(const std::string& url);

// The verified engine program: its path, and the descriptor its bytes were checked through,
// which is what runs (the path may name another file by then).
struct CopyEngineProgram {
    std::string path;
    std::shared_ptr<platform::Fd> file;
};

// The verified engine program, fetching it first when the cache has none. The fetch announces
// itself on standard error, so standard output keeps only the answer.
std::variant<CopyEngineProgram, EngineUnavailable> ensure_copy_engine(platform::Context& context,
                                                                const CopyEngineSource& source,
                                                                const CopyEnginePins& pins);

// The engine step as a files command takes it: this build's pins, the cache folder of the
// environment and the system it was built for.
std::variant<CopyEngineProgram, EngineUnavailable> ensure_pinned_copy_engine(platform::Context& context);

}  // namespace harbrix
