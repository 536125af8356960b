// Calls a shape plug-in's _GetGmtr in a process without an application object. Exit code 0 when
// it answers false and leaves the count and pointers alone, 1 otherwise, 2 when it cannot load.
#include "libs/shapes/ShapePlugIn.h"

#include <dlfcn.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    void *module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto getGmtr = module ? reinterpret_cast<ShapeGetGmtrFunction>(dlsym(module, SHAPE_GET_GMTR_EXPORT)) : nullptr;
    if (!getGmtr)
        return 2;
    // A host that would answer every request: only the missing application object can say no.
    TGmtHost host{nullptr,
                  [](void *, std::int64_t) -> void * { return nullptr; },
                  [](void *, void *) {},
                  [](void *, const char *, const char *, std::int32_t) -> std::int32_t { return 1; },
                  [](void *, void *) -> std::int32_t { return 1; },
                  ','};
    std::int32_t *flags = nullptr;
    std::uint8_t *points = nullptr;
    std::int32_t count = 5;
    const bool answered = getGmtr(&flags, &points, &count, &host) != 0;
    return !answered && count == 5 && !flags && !points ? 0 : 1;
}
