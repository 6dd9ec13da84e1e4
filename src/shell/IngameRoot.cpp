/*
 * Defines the destructor out of line, giving the class's vtable a home.
 */
#include "shell/IngameRoot.h"

IngameRoot::~IngameRoot() = default;
