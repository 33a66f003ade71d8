#pragma once
// The success answer of an operation that answers with a file (a CSV export) rather than a
// record: the body's bytes as they came. Sent with client::call_for_bytes (frame_bytes.hpp).

#include <string>

namespace harbrix::client {

struct AnswerBytes {
    std::string bytes;
};

}  // namespace harbrix::client
