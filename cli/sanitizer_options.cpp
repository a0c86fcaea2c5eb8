// Linked into sanitizer builds only. curses keeps some of its terminal description for the whole
// process by design (and leaks it when a terminal type cannot be opened); the leak checker is
// told so, so that it reports the program's own leaks and not those.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libtinfo.so\nleak:libncurses.so\nleak:libncursesw.so\n";
}

// The program's standard error is part of its behaviour; the suppressions above stay silent.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
