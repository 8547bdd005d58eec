// A component library whose factory creates nothing.
class IVemServerComponent;

extern "C" __attribute__((visibility("default"))) IVemServerComponent* createVEMServerComponent() { return nullptr; }
