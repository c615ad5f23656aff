// Fontconfig, which cairo's text uses, keeps allocations for the life of the process that the
// leak checker of the sanitizer build would report once the art tests have drawn any text.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}
