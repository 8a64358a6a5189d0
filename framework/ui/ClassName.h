#pragma once
// The namespace-qualified name of a class as the framework writes it: "M_Logic.VersionView".
#include <string>
#include <typeinfo>

std::string QualifiedClassName(const std::type_info& type);
