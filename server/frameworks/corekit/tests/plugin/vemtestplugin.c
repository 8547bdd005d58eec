/* A library with one export, loaded by the library-registry tests. */
int vemTestPluginAnswer(void) { return 42; }
