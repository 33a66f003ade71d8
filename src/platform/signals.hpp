#pragma once
// Process-wide signal settings that only the process entry makes.

namespace harbrix::platform {

// A write past the file-size limit (ulimit -f) then fails with EFBIG, which the writer reports
// and cleans up after, instead of ending the process with a half-written temporary file left
// behind.
void ignore_file_size_limit_signal();

}  // namespace harbrix::platform
