// The address sanitizer's settings for every program and test program, built in rather than left
// to the environment, so that a program run by hand or by the build checks as it does under the
// test runner.

#if defined(__SANITIZE_ADDRESS__)

/// g++ 12's runtime intercepts __tls_get_addr to learn where each thread's storage for a loaded
/// library lies, and guesses a new block's extent from the header that glibc before 2.25 put in
/// front of it. This glibc takes such blocks from malloc, without that header, so the guess sees
/// the allocator's own chunk header: a block that begins 16 bytes into a page is recorded with a
/// small start and a huge size, and the leak check's tracer faults scanning it as the program
/// ends. Which block lands there shifts with everything allocated before it, hence a crash that
/// comes and goes with the test's arguments, the renderer's thread count or an unrelated change.
/// Every other block is recorded with no size, so the interception adds nothing to the scan:
/// the blocks are heap chunks that each thread's static storage reaches through glibc's own
/// table, and what they hold is found through it with the interception off as well.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

/// The session bus's library, which SDL opens for a window on a desktop, leaves a block of its own
/// behind at the end: SDL leaves the library's shutdown undone, since another user of the bus in
/// the process may still need it. The game itself speaks to no bus.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

#endif
