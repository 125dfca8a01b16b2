#include "app/app_hooks.h"

CrochetsApp &crochetsApp() {
    static CrochetsApp c;
    return c;
}
