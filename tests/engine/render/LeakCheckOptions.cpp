// The GL driver and D-Bus (opened by SDL's video init) keep allocations from modules they
// unload before exit, which leak checking cannot attribute; the address checks stay on.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
