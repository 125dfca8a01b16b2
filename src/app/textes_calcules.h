#pragma once
// The texts of the Qt-free code the interface translates where it shows them
// (see traduitTexte), as lupdate must find them.
#include <cstddef>

extern const char *const TextesCalcules[];
extern const std::size_t NbTextesCalcules;
