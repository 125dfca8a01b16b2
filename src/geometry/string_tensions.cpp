#include "geometry/string_tensions.h"
#include "geometry/derived_design.h"
#include "state/design_state.h"
#include "state/textes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

double masseLineique(const ReglageCorde &r) {
    if (r.materiau == Materiau::File) return r.grammesParMetre / 1000.0;
    const double d = r.diametre / 1000.0;
    return densiteMateriau(r.materiau) * std::numbers::pi * d * d / 4.0;
}

double tensionCorde(double mu, double longueurMm, double f) {
    const double v = 2.0 * longueurMm / 1000.0 * f;
    return mu * v * v;
}

double longueurCordeLaterale(int i, Point3 *chevalet, Point3 *avant) {
    if (i < 1 || i > 8) return 0;
    const auto k = static_cast<std::size_t>(i);
    const double xc = D.CordeChevX[k], yc = D.CordeChevY[k], zc = D.CordeChevZ[k];
    if (xc == 0) return 0;
    const double X10 = D.PtDX[10];
    // The plan line goes through CordeAvY at the front reference, or, with the
    // traditional pegbox, at the flank crossing CordeAvDX; the profile line
    // through CordeAvZ at the front reference.
    const double xPlan = D.CrosseTrad ? D.CordeAvDX[k] : X10;
    if (xc == xPlan || xc == X10) return 0;
    const double xe = std::max(D.CordeAvDX[k], D.CordeAvPX[k]);
    const double ye = yc + (D.CordeAvY[k] - yc) * (xc - xe) / (xc - xPlan);
    const double ze = zc + (D.CordeAvZ[k] - zc) * (xc - xe) / (xc - X10);
    const double L = std::sqrt((xc - xe) * (xc - xe) + (yc - ye) * (yc - ye) + (zc - ze) * (zc - ze));
    if (!std::isfinite(L) || L <= 0) return 0;
    if (chevalet) *chevalet = {xc, yc, zc};
    if (avant) *avant = {xe, ye, ze};
    return L;
}

TableTensions calculeTensions() {
    assureConception(); // the lengths of the strings as the inputs now give them
    TableTensions t;
    const double lv = valD(Param::DefC_LV) / 2.0;
    auto ajoute = [&t](int k, FamilleCorde famille, double calculee) {
        const ReglageCorde &r = D.Cordes[static_cast<std::size_t>(k)];
        LigneTension &l = t.lignes[static_cast<std::size_t>(t.nombre++)];
        l.corde = k;
        l.nom = nomCorde(k);
        l.famille = famille;
        l.frequence = frequenceNote(r.note);
        l.longueurCalculee = calculee;
        l.longueurForcee = r.longueur > 0;
        l.longueur = l.longueurForcee ? r.longueur : calculee;
        l.masse = masseLineique(r);
        const double n = l.longueur > 0 ? tensionCorde(l.masse, l.longueur, l.frequence) : 0;
        l.tensionN = std::isfinite(n) && n > 0 ? n : 0;
        l.tensionKg = l.tensionN / GraviteStandard;
        t.totalN += l.tensionN;
        t.totalKg += l.tensionKg;
    };
    ajoute(0, FamilleCorde::Chanterelle, lv);
    ajoute(1, FamilleCorde::Chanterelle, lv);
    for (int i = 1; i <= 8; ++i) {
        if (D.CordeChevX[static_cast<std::size_t>(i)] == 0) continue;
        ajoute(indexCordeLaterale(i), i <= 4 ? FamilleCorde::Trompette : FamilleCorde::Bourdon,
               longueurCordeLaterale(i));
    }
    return t;
}

namespace {
// Decimal comma, fixed decimals.
std::string virgule(double v, int decimales) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    std::string s = b;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}
} // namespace

const char *const TitresTensions[NbTitresTensions] = {
    "Note", "Fr\xC3\xA9q. (Hz)", "Long. vib. (mm)", "Mat\xC3\xA9riau", "Diam\xC3\xA8tre (mm)", "g/m",
    "Tension (kg)", "Tension (N)"};
const char *const ModeleTotalTensions = "Total : %1 kg";

std::string csvTensions(const TableTensions &t) {
    // The headings and names in the interface's language, the numbers as the
    // program writes them whatever the language.
    std::string s = traduit("Corde");
    for (const char *titre : TitresTensions)
        s += ";" + traduit(titre);
    s += "\n";
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        const ReglageCorde &c = D.Cordes[static_cast<std::size_t>(l.corde)];
        s += traduit(l.nom) + ";" + nomNoteAffiche(c.note) + ";" + virgule(l.frequence, 1) + ";" +
             (l.longueur > 0 ? virgule(l.longueur, 1) : std::string()) + ";" + traduit(nomMateriau(c.materiau)) +
             ";" +
             virgule(c.diametre, 2) + ";" +
             (c.materiau == Materiau::File ? virgule(c.grammesParMetre, 2) : "") + ";" +
             virgule(l.tensionKg, 1) + ";" + virgule(l.tensionN, 1) + "\n";
    }
    s += remplis(traduit(ModeleTotalTensions), {virgule(t.totalKg, 1)}) + "\n";
    return s;
}
