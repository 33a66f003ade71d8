/* Most of the sanitized harbrix's writable data is the sanitizers' own records: one for each
   undefined-behaviour check (where it is, what it checks) and AddressSanitizer's description of
   each instrumented global (where it is, its size, its name, where it is declared). None of them
   ever holds a pointer to the heap. Gathered here, at the start of the writable segment that
   holds .data, they make one range that a host of runs can keep out of the leak check's roots
   (tests/support/replay_host_preload.cpp); a start of its own scans them as it scans any data.
   The section is added to the linker's own layout, which stays as it is otherwise. */
SECTIONS {
  .data.sanitizer_records : {
    *(.data.rel.local..Lubsan_data*)
    *(.data.rel..Lubsan_data*)
    *(.data..Lubsan_type*)
    *(.data.rel.local..LASAN*)
  }
} INSERT BEFORE .data;
