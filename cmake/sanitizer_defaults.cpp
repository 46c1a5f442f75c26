// Linked into every program of the sanitizer builds (and only those).
//
// The sanitizer runtimes of GCC 12 and clang 14 take a dynamic thread-local block whose address lies 16 bytes
// into a page for one with the header that glibc stopped writing in 2.25, and read the two words before it
// as the block's place and size. Qt's thread-local data is such a block; when malloc happens to put it at
// that offset the leak check at exit scans a range made of whatever those words held, and dies with
// "LeakSanitizer has encountered a fatal error" after every test passed. Without that interception the
// blocks are still found: glibc allocates them with malloc, so the leak check sees them as heap memory
// reachable from each thread's vector of them.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
