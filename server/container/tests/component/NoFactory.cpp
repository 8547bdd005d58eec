// A library that loads but exports no component factory.
extern "C" __attribute__((visibility("default"))) int notAComponentFactory() { return 0; }
