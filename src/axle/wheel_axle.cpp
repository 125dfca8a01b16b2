#include "axle/wheel_axle.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/derived_design.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"

#include <cmath>
#include <map>
#include <optional>

const char *const kTitresAxe[9] = {"",      "Pivot", "Filet", "Roue1", "Roue2",
                                   "C\xC3\xB4ne2", "Axe", "Bague", "Maniv."};
const char *const kTitresLignesAxe[3] = {"", "Diam\xC3\xA8tre ", "Longueur    "};

namespace {
// Grid numbers beyond this could not be read back from a design file.
constexpr double kLimiteGrille = 10000;

std::function<void(bool)> &rapportRoue() {
    static std::function<void(bool)> f;
    return f;
}
bool &etatMauvais() {
    static bool b = false;
    return b;
}
std::map<int, std::function<void()>> &ecouteurs() {
    static std::map<int, std::function<void()>> e;
    return e;
}
int prochainEcouteur = 1;

void rapporte(bool mauvaise) {
    etatMauvais() = mauvaise;
    if (rapportRoue()) rapportRoue()(mauvaise);
}

void previens() {
    auto copie = ecouteurs();
    for (auto &[id, f] : copie)
        if (f) f();
}

bool fini(double v) { return std::isfinite(v); }

// A value that can be written into a grid cell and read back from a file.
std::optional<std::string> texteCellule(double v) {
    if (!fini(v) || std::fabs(v) > kLimiteGrille) return std::nullopt;
    return FormatNombre(static_cast<float>(v));
}

using GrilleAxe = std::array<std::array<std::string, 9>, 3>;

bool axeDepuisGrille(const GrilleAxe &g, Tab9 &pos, Tab9 &rayon) {
    pos[0] = 0;
    for (int i = 1; i <= 8; ++i) {
        pos[i] = pos[i - 1] + LitNombre(g[2][i]);
        rayon[i] = LitNombre(g[1][i]) / 2;
        if (!fini(pos[i]) || !fini(rayon[i])) return false;
    }
    rayon[0] = rayon[1];
    return true;
}
} // namespace

bool celluleCalculee(int ligne, int colonne) {
    return (ligne == 1 && colonne == 3) || (ligne == 2 && colonne == 2) || (ligne == 2 && colonne == 6);
}

ContactRoue contactRoue() { return contactRoue(val(Def_Axe(1)), val(Def_Axe(2)), val(Def_Axe(3))); }

ContactRoue contactRoue(int axe1, int axe2, int axe3) {
    // The wheel as the grid describes it now: a typed cell counts at once.
    Tab9 pos{}, rayon{};
    if (!axeDepuisGrille(D.GrilleAxe, pos, rayon)) return ContactRoue{};
    return contactRoue(axe1, axe2, axe3, pos[4], rayon[4]);
}

ContactRoue contactRoue(int axe1, int axe2, int axe3, double pos4, double rayon4) {
    ContactRoue c;
    const double L = valD(Param::DefC_LV) / 2;
    const double hS = valD(Param::DefHSillet);
    const double hC = valD(Param::DefHChevalet);
    const double xS = valD(Param::DefDecalSillet);
    const double d = axe3;
    c.Xa = D.PtDX[10] + axe1;
    c.Za = axe2 / 2.0;
    if (!(L > 0)) return c;

    const auto theta = ArcSin((hS - hC) / L);
    if (!theta) return c;
    c.theta = *theta;
    c.angleClavier = std::atan((hC - hS) / L);

    c.Xc = D.PtDX[10] + xS + (L - d) * std::cos(c.theta);
    c.Zc = -hC - d * std::sin(c.theta);
    c.D = std::sqrt((c.Za - c.Zc) * (c.Za - c.Zc) + (c.Xa - c.Xc) * (c.Xa - c.Xc));
    c.R = rayon4;
    if (!fini(c.D) || c.D == 0 || !fini(c.R) || !fini(pos4)) return c;
    // The rim lies ahead of the axle's reference point: a contact level with it or
    // behind it cannot be reached, whatever the inclination.
    if (!(c.Xc > c.Xa)) return c;

    if (c.R > c.D) {
        c.roueTropGrande = true;
        c.A = 0;
        c.e = 0;
    } else {
        const auto a1 = ArcCos((c.Za - c.Zc) / c.D);
        const auto a2 = ArcCos(c.R / c.D);
        if (!a1 || !a2) return c;
        c.A = *a1 - *a2;
        double e = pos4 - std::sqrt(std::fmax(0.0, c.D * c.D - c.R * c.R));
        c.e = Arrondi(e, 2);
    }
    c.valide = fini(c.A) && fini(c.e) && fini(c.angleClavier) && fini(c.Xc) && fini(c.Zc);
    return c;
}

std::string texteEtqAxeRoue(double A) { return texteEtqAxeRoue(A, val(Def_Axe(1)), val(Def_Axe(2)), val(Def_Axe(3))); }

std::string texteEtqAxeRoue(double A, int axe1, int axe2, int axe3) {
    std::string t = "  D\xC3\xA9" "calage X = " + std::to_string(axe1) + "\nD\xC3\xA9" "calage Z = " +
                    FormatDouble(axe2 / 2.0) + "\nRoue \xC3\xA0 " + std::to_string(axe3) + " mm du chevalet,\n";
    // While the wheel cannot be placed, the angle shown would be the one of an
    // older placement, not of these offsets.
    if (roueMauvaise()) return t + kMessageRoueHorsAtteinte;
    double deg = 45 * A / std::atan(1.0);
    if (!fini(deg)) deg = 0;
    return t + "inclinaison de l'axe de " + FormatDouble(Arrondi(deg, 2)) + "\xC2\xB0";
}

bool reconstruitAxe() {
    Tab9 pos{}, rayon{};
    if (!axeDepuisGrille(D.GrilleAxe, pos, rayon)) return false;
    D.AxePos = pos;
    D.AxeRayon = rayon;
    return true;
}

namespace {
// What "OK" would do to the design as it stands, worked out on copies: the
// design is never written here.
struct ResultatAxe {
    bool ok;
    bool tropGrande;
    double angle;
    GrilleAxe grille;
    Tab9 pos, rayon;
};

ResultatAxe resultatVide() {
    ResultatAxe r;
    r.ok = r.tropGrande = false;
    r.angle = 0;
    r.grille = {};
    r.pos = r.rayon = {};
    return r;
}

ResultatAxe resoutAxeRoue() {
    // Everything is worked out on copies; the design changes only when every
    // step gave a usable value.
    auto echec = [] { return resultatVide(); };
    // The axle as the grid holds it now: a cell typed since the last
    // computation must count, or a second "OK" would move the wheel again.
    Tab9 pos0{}, rayon0{};
    if (!axeDepuisGrille(D.GrilleAxe, pos0, rayon0)) return echec();
    const ContactRoue c = contactRoue(val(Def_Axe(1)), val(Def_Axe(2)), val(Def_Axe(3)), pos0[4], rayon0[4]);
    if (!c.valide) return echec();

    GrilleAxe g = D.GrilleAxe;

    // The rim moves along the axle so that its end passes through the contact point.
    const auto filet = texteCellule(LitNombre(g[2][2]) - c.e);
    if (!filet) return echec();
    g[2][2] = *filet;

    // The rim as a cone along the string: its front edge meets the string one rim width nearer the nut.
    const double w = LitNombre(g[2][4]);
    const double cv = std::cos(c.angleClavier + c.A);
    if (cv == 0 || !fini(cv)) return echec();
    const double t = w / cv;
    const double p2x = c.Xc - t * std::cos(c.angleClavier);
    const double p2z = c.Zc + t * std::sin(c.angleClavier);
    const double D2 = std::sqrt((p2x - c.Xa) * (p2x - c.Xa) + (p2z - c.Za) * (p2z - c.Za));
    const double s3 = pos0[3] - c.e;
    const double arg = D2 * D2 - s3 * s3;
    if (!fini(arg) || arg < 0) return echec();
    double diam = 2 * std::sqrt(arg);
    const auto roue1 = texteCellule(Arrondi(diam, 2));
    if (!roue1) return echec();
    g[1][3] = *roue1;

    // Where the axle leaves the body: the last profile segment, up to the tail.
    const int n = D.NbPts;
    if (n < 1 || n > 9) return echec();
    const Segment seg(D.PtPX[n - 1], D.PtPZ[n - 1], D.DepPX[n - 1], D.DepPZ[n - 1], D.ArrAX[n], D.ArrAZ[n],
                      D.PtDX[n], D.PtDZ[n], D.FacteurBezier);
    auto phi = [&](double tt) { return std::atan((seg.Y(tt) - c.Za) / (seg.X(tt) - c.Xa)); };
    double tt = 0, lo = 0, hi = 1;
    double f = phi(tt);
    for (int k = 0; k < 20 && !(std::fabs(f - c.A) <= 0.001); ++k) {
        tt = (lo + hi) / 2;
        f = phi(tt);
        if (f > c.A) lo = tt;
        else hi = tt;
    }
    const double dx = seg.X(tt) - c.Xa, dz = seg.Y(tt) - c.Za;
    const double Lint = std::sqrt(dx * dx + dz * dz);
    if (!fini(f) || !fini(Lint)) return echec();

    double S = 0;
    for (int i = 1; i <= 7; ++i) S += LitNombre(g[2][i]);
    double corr = S - Lint;
    const auto axe = texteCellule(LitNombre(g[2][6]) - Arrondi(corr, 2));
    if (!axe) return echec();
    g[2][6] = *axe;
    // A part of negative length cannot be turned: the wheel is out of reach.
    if (LitNombre(g[2][2]) < 0 || LitNombre(g[2][6]) < 0) return echec();

    Tab9 pos{}, rayon{};
    if (!axeDepuisGrille(g, pos, rayon)) return echec();

    ResultatAxe r = resultatVide();
    r.ok = true;
    r.tropGrande = c.roueTropGrande;
    r.angle = c.A;
    r.grille = g;
    r.pos = pos;
    r.rayon = rayon;
    return r;
}
} // namespace

int CalculeAxeRoue() {
    assureConception(); // the contact is sought on the body as the inputs now shape it
    const ResultatAxe r = resoutAxeRoue();
    if (!r.ok) {
        rapporte(true);
        return 1;
    }
    D.AngleAxe = r.angle;
    D.GrilleAxe = r.grille;
    D.AxePos = r.pos;
    D.AxeRayon = r.rayon;
    entreesModifiees();
    rapporte(r.tropGrande);
    previens();
    if (D.Chargement == 0) dessine();
    return r.tropGrande ? 1 : 0;
}

bool roueMalPlacee() {
    const ResultatAxe r = resoutAxeRoue();
    return !r.ok || r.tropGrande;
}

void etatRoueDepuisConception() {
    const bool m = roueMalPlacee();
    if (m != etatMauvais()) rapporte(m);
}

namespace {
const int kEtapeRoue = ajouteEtapeConception(etatRoueDepuisConception);
} // namespace



int ApercuAxeRoue(int axe1, int axe2, int axe3, std::string *texte) {
    // A preview only: the design changes when the slider is released.
    const ContactRoue c = contactRoue(axe1, axe2, axe3);
    rapporte(!c.valide || c.roueTropGrande);
    if (texte) *texte = texteEtqAxeRoue(c.valide ? c.A : D.AngleAxe, axe1, axe2, axe3);
    return (!c.valide || c.roueTropGrande) ? 1 : 0;
}

bool ajusteCelluleAxe(int v) {
    const int l = V.GrilleAxeLigne, col = V.GrilleAxeColonne;
    if (v == 0 || l < 1 || l > 2 || col < 1 || col > 8) return false;
    std::string &cell = D.GrilleAxe[static_cast<std::size_t>(l)][static_cast<std::size_t>(col)];
    const auto t = texteCellule(LitNombre(cell) + v / 10.0);
    if (!t) return false;
    cell = *t;
    const double x = LitNombre(cell);
    if (l == 1) D.AxeRayon[col] = x / 2;
    else D.AxePos[col] = D.AxePos[col - 1] + x;
    previens();
    return true;
}

bool appliqueTouche(std::string &cellule, ToucheGrille k, int chiffre) {
    switch (k) {
    case ToucheGrille::Chiffre:
        if (chiffre < 0 || chiffre > 9) return false;
        cellule += static_cast<char>('0' + chiffre);
        return true;
    case ToucheGrille::Retour:
        if (cellule.empty()) return false;
        cellule.pop_back();
        return true;
    case ToucheGrille::Suppr:
        if (cellule.empty()) return false;
        cellule.clear();
        return true;
    case ToucheGrille::Point:
        if (cellule.find_first_of(".,") != std::string::npos) return false;
        cellule += '.';
        return true;
    case ToucheGrille::Autre:
        break;
    }
    return false;
}

void setRapportRoue(std::function<void(bool)> f) { rapportRoue() = std::move(f); }
bool roueMauvaise() { return etatMauvais(); }

int ajouteEcouteurAxe(std::function<void()> f) {
    const int id = prochainEcouteur++;
    ecouteurs()[id] = std::move(f);
    return id;
}
void retireEcouteurAxe(int id) { ecouteurs().erase(id); }
