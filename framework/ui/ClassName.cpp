/*
 * Turns a runtime type into its readable, dot-separated class name.
 */
#include "framework/ui/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>

std::string QualifiedClassName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used; freeing null is harmless.
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1))
        name.replace(at, 2, ".");
    return name;
}
