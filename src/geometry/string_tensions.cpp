/*
 * Turns the derived design into string tensions. longueurParlante measures each speaking length
 * from D and the string geometry, and calculeTensions combines it with each string's settings into
 * a fixed table and totals. proposeDiametre turns the tension formula round to suggest a gauge,
 * and csvTensions writes the table out. calculeTensions brings the design up to date before it
 * measures; longueurParlante reads D as it stands.
 */
#include "geometry/string_tensions.h"
#include "geometry/derived_design.h"
#include "geometry/strings.h"
#include "state/design_state.h"
#include "state/textes.h"
#include "geometry/csv.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <numbers>
#include <sstream>

double masseLineique(const ReglageCorde &r) {
    if (r.materiau == Materiau::File) return r.grammesParMetre / 1000.0;
    const double d = r.diametre / 1000.0;
    // The diameter is in mm, so it is turned into metres first; d = 1 mm at a density of 1140
    // gives 1140 × π × 1e-6 / 4 ≈ 0.000895 kg/m.
    return densiteMateriau(r.materiau) * std::numbers::pi * d * d / 4.0;
}

double tensionCorde(double mu, double longueurMm, double f) {
    // v = 2 L f is the wave speed on the string; 330 mm at 392 Hz gives v = 258.72 m/s, and mu =
    // 0.001 kg/m then pulls 66.9 N, about 6.8 kg.
    const double v = 2.0 * longueurMm / 1000.0 * f;
    return mu * v * v;
}

const char *const RaisonSansFin = "La corde passe \xC3\xA0 c\xC3\xB4t\xC3\xA9 du corps sans le rencontrer : "
                                  "pas de longueur vibrante.";

LongueurParlante longueurParlante(int k) {
    LongueurParlante r;
    if (k == 0 || k == 1) {
        // From the nut's top to the melody bridge's top, as the profile draws it.
        const double Xs = D.PtDX[10] + valD(Param::DefDecalSillet), L = valD(Param::DefC_LV) / 2;
        const double hS = valD(Param::DefHSillet), hC = valD(Param::DefHChevalet);
        r.avant = {Xs, 0, -hS};
        r.chevalet = {Xs + L, 0, -hC};
        // The length includes the rise between the two tops: L = 330 and hC - hS = 10 give
        // √(108900 + 100) ≈ 330.15 mm.
        r.mm = std::hypot(L, hC - hS);
        if (!std::isfinite(r.mm) || r.mm <= 0) r.mm = 0;
        return r;
    }
    const int i = k - 1;
    if (i < 1 || i > 8) return r;
    const auto f = static_cast<std::size_t>(i);
    const double xc = D.CordeChevX[f], yc = D.CordeChevY[f], zc = D.CordeChevZ[f];
    // A bridge X of 0 marks a side string the design does not have, which gets no length and no
    // raison.
    if (xc == 0) return r;
    PointAppui appui;
    if (!finCordeTrouvee(i) || !pointAppuiCorde(i, appui)) {
        r.raison = RaisonSansFin;
        return r;
    }
    const double X10 = D.PtDX[10];
    // The plan line goes through CordeAvY at the front reference, or, with the
    // traditional pegbox, at the flank crossing CordeAvDX; the profile line
    // through CordeAvZ at the front reference. The front end is the nearer to
    // the bridge of the plan and profile ends, on both lines.
    const double xPlan = D.CrosseTrad ? D.CordeAvDX[f] : X10;
    // Either equality would divide by zero below, so the string gets no length.
    if (xc == xPlan || xc == X10) return r;
    const double xe = std::max(D.CordeAvDX[f], D.CordeAvPX[f]);
    // Both ends lie on lines from the bridge point (xc, yc, zc), and the larger X picks the end
    // nearer the bridge. With xc = 500, xPlan = 100, yc = 40, CordeAvY = 10 and xe = 150, ye = 40
    // - 30 × 350 / 400 = 13.75.
    const double ye = yc + (D.CordeAvY[f] - yc) * (xc - xe) / (xc - xPlan);
    const double ze = zc + (D.CordeAvZ[f] - zc) * (xc - xe) / (xc - X10);
    // The bearing point itself, where the axle's tilt puts it along X.
    const Point3 b{appui.x1, appui.y1, appui.z1};
    // The length is measured from the bearing point rather than from CordeChev, so the axle's tilt
    // counts in it.
    const double L = std::sqrt((b.x - xe) * (b.x - xe) + (b.y - ye) * (b.y - ye) + (b.z - ze) * (b.z - ze));
    if (!std::isfinite(L) || L <= 0) return r;
    r.mm = L;
    r.chevalet = b;
    r.avant = {xe, ye, ze};
    return r;
}

double longueurCordeLaterale(int i, Point3 *chevalet, Point3 *avant) {
    if (i < 1 || i > 8) return 0;
    const LongueurParlante l = longueurParlante(indexCordeLaterale(i));
    // The ends are written only when there is a length.
    if (l.mm > 0) {
        if (chevalet) *chevalet = l.chevalet;
        if (avant) *avant = l.avant;
    }
    return l.mm;
}

TableTensions calculeTensions() {
    assureConception(); // the lengths of the strings as the inputs now give them
    TableTensions t;
    auto ajoute = [&t](int k, FamilleCorde famille) {
        const LongueurParlante lp = longueurParlante(k);
        const double calculee = lp.mm;
        const ReglageCorde &r = D.Cordes[static_cast<std::size_t>(k)];
        // nombre counts rows as they are added: two chanterelles plus at most eight side strings.
        LigneTension &l = t.lignes[static_cast<std::size_t>(t.nombre++)];
        l.corde = k;
        l.nom = nomCorde(k);
        l.famille = famille;
        l.frequence = frequenceNote(r.note);
        l.longueurCalculee = calculee;
        l.longueurForcee = r.longueur > 0;
        // A length set by the maker replaces the drawn one and drops any reason the drawing gave
        // none.
        l.raison = l.longueurForcee ? nullptr : lp.raison;
        l.longueur = l.longueurForcee ? r.longueur : calculee;
        l.masse = masseLineique(r);
        const double n = l.longueur > 0 ? tensionCorde(l.masse, l.longueur, l.frequence) : 0;
        // A missing length or a non-finite result counts as no tension, so the totals stay finite.
        l.tensionN = std::isfinite(n) && n > 0 ? n : 0;
        l.tensionKg = l.tensionN / GraviteStandard;
        t.totalN += l.tensionN;
        t.totalKg += l.tensionKg;
    };
    ajoute(0, FamilleCorde::Chanterelle);
    ajoute(1, FamilleCorde::Chanterelle);
    for (int i = 1; i <= 8; ++i) {
        // Side strings 1..4 are trumpets and 5..8 are drones; an absent one gets no row.
        if (D.CordeChevX[static_cast<std::size_t>(i)] == 0) continue;
        ajoute(indexCordeLaterale(i), i <= 4 ? FamilleCorde::Trompette : FamilleCorde::Bourdon);
    }
    return t;
}

std::optional<ReglageCorde> proposeDiametre(const ReglageCorde &r, double longueurMm, double frequence,
                                            double kg) {
    if (!(longueurMm > 0) || !(frequence > 0) || !tensionViseeAdmise(kg)) return std::nullopt;
    const double v = 2.0 * longueurMm / 1000.0 * frequence;
    const double mu = kg * GraviteStandard / (v * v); // kg/m
    const bool file = r.materiau == Materiau::File;
    const double rho = file ? densiteEquivalente(r.grammesParMetre, r.diametre) : densiteMateriau(r.materiau);
    if (!densiteAdmise(rho)) return std::nullopt;
    // The tension formula is turned round: mu = T g / (2 L f)², then d = 2√(mu / (π rho)) in
    // metres, times 1000 for mm. 6.83 kg at 330 mm and 392 Hz gives mu ≈ 0.001 kg/m, and a density
    // of 1140 gives d ≈ 1.06 mm before rounding.
    const double d = 2000.0 * std::sqrt(mu / (std::numbers::pi * rho)); // mm
    const double pas = std::round(d / PasDiametre) * PasDiametre;
    if (!diametreAdmis(pas)) return std::nullopt;
    ReglageCorde p = r;
    p.diametre = pas;
    // The same winding on the new gauge: its g/m follows the section.
    if (file) p.grammesParMetre = rho * std::numbers::pi * pas * pas / 4.0 / 1000.0;
    return p;
}

int proposeDiametres(const TableTensions &t, ReglagesCordes &reglages) {
    int n = 0;
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        ReglageCorde &r = reglages[static_cast<std::size_t>(l.corde)];
        if (!(r.tensionVisee > 0)) continue;
        // Only a proposal that differs from the present setting is stored and counted; a string
        // whose target cannot be reached keeps its setting.
        if (const auto p = proposeDiametre(r, l.longueur, l.frequence, r.tensionVisee); p && !(*p == r)) {
            r = *p;
            ++n;
        }
    }
    return n;
}

namespace {
// Fixed decimals with the given decimal mark, as long as the number needs.
std::string decimal(double v, int decimales, char marque) {
    std::ostringstream o;
    // The classic locale fixes '.' as the decimal mark whatever the global locale is, so the
    // replace below alone chooses the mark.
    o.imbue(std::locale::classic());
    o << std::fixed << std::setprecision(decimales) << v;
    std::string s = o.str();
    std::replace(s.begin(), s.end(), '.', marque);
    return s;
}

} // namespace

// The last heading is written as two literals because a hex escape takes every hex digit after it:
// written as one, the e would join the escape before it.
const char *const TitresTensions[NbTitresTensions] = {"Note",
                                                      "Fr\xC3\xA9q. (Hz)",
                                                      "Long. vib. (mm)",
                                                      "Mat\xC3\xA9riau",
                                                      "Diam\xC3\xA8tre (mm)",
                                                      "g/m",
                                                      "Tension (kg)",
                                                      "Tension (N)",
                                                      "Tension vis\xC3\xA9"
                                                      "e (kg)"};
const char *const ModeleTotalTensions = "Total : %1 kg";

std::string csvTensions(const TableTensions &t, bool anglais) {
    const char sep = anglais ? ',' : ';', marque = anglais ? '.' : ',';
    auto nombre = [marque](double v, int decimales) { return decimal(v, decimales, marque); };
    std::string s = "\xEF\xBB\xBF" + champCsv(traduit("Corde"), sep);
    for (const char *titre : TitresTensions)
        s += sep + champCsv(traduit(titre), sep);
    s += sep + champCsv(traduit("Remarque"), sep) + "\n";
    for (int i = 0; i < t.nombre; ++i) {
        const LigneTension &l = t.lignes[static_cast<std::size_t>(i)];
        const ReglageCorde &c = D.Cordes[static_cast<std::size_t>(l.corde)];
        const bool tension = l.tensionN > 0;
        // Fields with nothing to show stay empty: no length, a plain string's g/m, no tension, no
        // target or no reason.
        const std::string champs[] = {traduit(l.nom),
                                      anglais ? nomNoteLettres(c.note) : nomNote(c.note),
                                      nombre(l.frequence, 1),
                                      l.longueur > 0 ? nombre(l.longueur, 1) : std::string(),
                                      traduit(nomMateriau(c.materiau)),
                                      nombre(c.diametre, 2),
                                      c.materiau == Materiau::File ? nombre(c.grammesParMetre, 2)
                                                                   : std::string(),
                                      tension ? nombre(l.tensionKg, 1) : std::string(),
                                      tension ? nombre(l.tensionN, 1) : std::string(),
                                      c.tensionVisee > 0 ? nombre(c.tensionVisee, 1) : std::string(),
                                      l.raison ? traduit(l.raison) : std::string()};
        for (std::size_t k = 0; k < std::size(champs); ++k)
            s += (k ? std::string(1, sep) : std::string()) + champCsv(champs[k], sep);
        s += "\n";
    }
    s += "\n" + champCsv(remplis(traduit(ModeleTotalTensions), {nombre(t.totalKg, 1)}), sep) + "\n";
    return s;
}

std::string csvTensions(const TableTensions &t) {
    // English formatting is chosen when notes are named by letters.
    return csvTensions(t, notesEnLettres());
}
