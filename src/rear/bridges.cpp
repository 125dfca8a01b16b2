#include "rear/bridges.h"

#include "platform/surface.h"

// Not drawn yet.
void AR_Bourdons(Surface &) {}
