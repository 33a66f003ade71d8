#pragma once
// What a command's record header needs: the names of the command model, declared ahead, and the
// value types records hold. Record headers include this and nothing heavier, so a handler that
// reads a record compiles without the command model's templates.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/value_types.hpp"

namespace harbrix::cli {

class Command;
struct TopLevelCommand;
template <typename R>
class Declare;

}  // namespace harbrix::cli
