/* A shared library of our own for the tests of libraries opened on use:
   nothing else maps it, so a test can tell how often it was opened. */
int ZvkProbeAnswer(void) { return 42; }
