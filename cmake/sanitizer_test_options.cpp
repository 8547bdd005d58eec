// Linked into test programs of sanitizer builds: the tests exercise allocation
// failures, so an impossible request returns null instead of aborting.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
