#include "rear/shell_template.h"

BlocArriere &blocArriere() {
    static BlocArriere b;
    return b;
}

// Not computed yet: the rear block stays at its start-up values.
void Cale_Arriere() {}

double CourbeCoqueKal(double, double) { return 0; }
