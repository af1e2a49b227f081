// Leak checking around Mesa's software driver, for runs with or without the test environment's
// LSAN_OPTIONS (which take precedence over these defaults).
//
// Mesa keeps a little state from its first context and draws until exit, and unloads its driver
// before the leak check runs, so those blocks' top frames are in an unloaded module. The full
// (slow) unwind still reaches frames that name where they came from: Mesa's EGL library, or the
// GL draw of Dear ImGui's renderer.
extern "C" const char* __lsan_default_options() { return "fast_unwind_on_malloc=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\n"
         "leak:ImGui_ImplOpenGL3_RenderDrawData\n";
}
