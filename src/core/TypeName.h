#pragma once
// The full name of a type the way the pools and scene singletons key and name things:
// namespaces joined by points ("ui.MainWin"), the bare class name outside a namespace.

#include <string>
#include <typeinfo>

std::string FullTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
