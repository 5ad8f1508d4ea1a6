// A library that looks like a camera module but lacks the module's entry point.

extern "C" __attribute__((visibility("default"))) int VextronaNotAModule() {
    return 0;
}
