#include "geometry/derived_design.h"
#include "design_sweep.h"

#include "axle/wheel_axle.h"
#include "files/design_files.h"
#include "keyboard/keyboard_view.h"
#include "keyboard/top_keys.h"
#include "platform/plan_dxf.h"
#include "platform/recording_surface.h"
#include "profile/profile_view.h"
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "rear/rear_view.h"
#include "rear/strings.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "top/top_view.h"
#include "view3d/view3d.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

double uni(std::mt19937 &rng, double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }

// A value of [lo, hi]: one of its ends a third of the time each way, else anywhere.
int dansBornes(std::mt19937 &rng, int lo, int hi) {
    switch (rng() % 4) {
    case 0: return lo;
    case 1: return hi;
    default: return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
    }
}

std::string nombre(double v) {
    std::ostringstream o;
    o << std::round(v * 10) / 10;
    return o.str();
}

// A coordinate: anywhere within +-1000 mm, or the default one moved by up to `pas`.
double coordonnee(std::mt19937 &rng, double defaut, double pas, bool large) {
    return large ? uni(rng, -1000, 1000) : defaut + (rng() % 5 == 0 ? 0 : uni(rng, -pas, pas));
}

std::vector<uint8_t> octets(const std::string &chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The views and the size of the surface each is drawn on in the window.
struct VueSweep {
    int onglet;
    const char *nom;
    int largeur, hauteur;
};
const VueSweep kVues[] = {
    {OngletDessus, "top", 1920, 1080},
    {OngletProfil, "profile", 1920, 1080},
    {OngletArriere, "rear", 1920, 1080},
    {Onglet3D, "3D", 1920, 1080},
    {OngletClavier, "keyboard", 1920, 400},
};

// Distance from (x, y) to a segment sampled as a polyline fine enough for 0.01 mm.
double distanceCourbe(const Segment &s, double cote, double x, double y) {
    constexpr int n = 4000;
    double best = INFINITY, px = s.X(0), py = cote * s.Y(0);
    for (int i = 1; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, qx = s.X(t), qy = cote * s.Y(t);
        const double dx = qx - px, dy = qy - py, l2 = dx * dx + dy * dy;
        double u = l2 > 0 ? ((x - px) * dx + (y - py) * dy) / l2 : 0;
        u = std::fmin(1, std::fmax(0, u));
        best = std::fmin(best, std::hypot(px + u * dx - x, py + u * dy - y));
        px = qx;
        py = qy;
    }
    return best;
}

// Whether some point of the front rim circle's upper quarter on the string's
// side is seen from the bearing point at the string's slope in the profile.
bool aPenteSurJante(int f, const PointAppui &p) {
    const double X10 = D.PtDX[10], zF = D.CordeAvZ[f];
    if (p.x1 == X10) return false;
    const double alpha = std::atan((p.z1 - zF) / (p.x1 - X10));
    const double a = D.AngleAxe, s3 = D.AxePos[3], r3 = D.AxeRayon[3];
    const double X0 = D.PtDX[10] + valD(Def_Axe(1)), Z0 = valD(Def_Axe(2)) / 2;
    double bas = INFINITY, haut = -INFINITY;
    for (int i = 0; i <= 2000; ++i) {
        const double w = r3 * std::sin(i * 3.14159265358979323846 / 4000);
        const double xq = X0 + s3 * std::cos(a) + w * std::sin(a), zq = Z0 + s3 * std::sin(a) - w * std::cos(a);
        const double beta = std::atan((zq - p.z1) / (xq - p.x1));
        bas = std::fmin(bas, beta);
        haut = std::fmax(haut, beta);
    }
    return alpha >= bas && alpha <= haut;
}

// A laid-out side string (round pegbox) runs over the front rim circle of the
// wheel, and ends on the front contour (in the plan and in the profile) and on
// the outline, on its own line.
void verifieCorde(int f, const OptionsSweep &o, std::vector<std::string> &fautes) {
    const double X10 = D.PtDX[10], chevX = D.CordeChevX[f], chevY = D.CordeChevY[f], chevZ = D.CordeChevZ[f];
    const double avY = D.CordeAvY[f], zF = D.CordeAvZ[f];
    const std::string nom = "string " + std::to_string(f) + ": ";
    // Where the line from the bearing point to the front end crosses the plane of the front rim
    // circle, it is one rim radius from the axle.
    const double a = D.AngleAxe, ca = std::cos(a), sa = std::sin(a);
    const double X0 = D.PtDX[10] + valD(Def_Axe(1)), Z0 = valD(Def_Axe(2)) / 2;
    auto axial = [&](double x, double z) { return (x - X0) * ca + (z - Z0) * sa; };
    PointAppui p;
    if (!pointAppuiCorde(f, p)) {
        fautes.push_back(nom + "laid out without a bearing point");
        return;
    }
    const double s1 = axial(p.x1, p.z1), sF = axial(X10, zF);
    if (sF != s1) {
        const double k = (D.AxePos[3] - s1) / (sF - s1);
        const double x = p.x1 + k * (X10 - p.x1), y = p.y1 + k * (avY - p.y1), z = p.z1 + k * (zF - p.z1);
        const double sM = axial(x, z), rx = x - X0 - sM * ca, rz = z - Z0 - sM * sa;
        const double ecart = std::sqrt(rx * rx + y * y + rz * rz) - D.AxeRayon[3];
        if (!aPenteSurJante(f, p)) {
            // No rim point has the string's slope: it is laid out over the rim
            // circle's end point all the same. Counted, not failed (left open).
            if (o.sansPointDeJante) ++*o.sansPointDeJante;
        } else if (!(std::fabs(ecart) <= 0.1))
            fautes.push_back(nom + "misses its rim point by " + std::to_string(ecart) + " mm");
    }
    // The tail end on the last segment of the plan outline, at the string's own side.
    if (D.NbPts >= 1 && D.NbPts <= 9) {
        const Segment queue = segmentDessus(D.NbPts - 1);
        const double y = (f >= 5 ? 1 : -1) * D.CordeArY[f];
        if (queue.Y(0) > y && queue.Y(1) <= y) {
            const double e = distanceCourbe(queue, f >= 5 ? 1 : -1, D.CordeArX[f], D.CordeArY[f]);
            if (!(e <= 0.1)) fautes.push_back(nom + "tail end " + std::to_string(e) + " mm off the outline");
        }
    }
    if (chevX == X10) return;
    // The front ends: where the string's line crosses the front contour (in the
    // plan, folded to the drone side) and the front curve (in the profile), the
    // end found lies on the curve. Where it does not cross, the end stays at the
    // curve's far end and nothing is claimed.
    const int K = D.FacteurBezier;
    const double cote = f >= 5 ? 1 : -1;
    const Segment plan(X10, 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11], K);
    const Segment profil(X10, D.PtDZ[10], D.ArrAX[10], D.ArrAZ[10], D.ArrDX[11], D.ArrDZ[11], D.PtDX[11],
                         D.PtDZ[11], K);
    auto coupe = [](const Segment &c, double y0, double pente, double x0) {
        auto e = [&](double t) { return c.Y(t) - y0 - (c.X(t) - x0) * pente; };
        return e(0) < 0 && e(1) >= 0;
    };
    const double sigma = cote * (chevY - avY) / (chevX - X10);
    if (coupe(plan, cote * avY, sigma, X10)) {
        const double xD = D.CordeAvDX[f], yD = avY + (chevY - avY) * (xD - X10) / (chevX - X10);
        const double e = distanceCourbe(plan, cote, xD, yD);
        if (!(e <= 0.1)) fautes.push_back(nom + "front end " + std::to_string(e) + " mm off the plan contour");
    }
    if (coupe(profil, zF, (chevZ - zF) / (chevX - X10), X10)) {
        const double xP = D.CordeAvPX[f], zP = zF + (chevZ - zF) * (xP - X10) / (chevX - X10);
        const double e = distanceCourbe(profil, 1, xP, zP);
        if (!(e <= 0.1)) fautes.push_back(nom + "front end " + std::to_string(e) + " mm off the profile contour");
    }
}

} // namespace

bool designAleatoire(std::mt19937 &rng, const std::string &data, bool large) {
    ResetDesign();
    D.CheminInitial = data + "/";
    if (OuvrirVielleComplete("Defaut.zlm") != 0) return false;
    D.Chargement = 1;
    initialiseChevalets();

    D.NbPts = 1 + static_cast<int>(rng() % 9);
    setParamRange(Param::DefPtCale, 0, D.NbPts);
    for (int i = 0; i < ParamCount; ++i) {
        const Param p = paramAt(i);
        setParam(p, dansBornes(rng, paramMin(p), paramMax(p)));
    }
    setParamRange(Param::DefC_Larg, static_cast<int>(std::ceil(-valD(Param::DefC_L) / 5)), 32767);

    for (int k = 0; k < 24; ++k)
        for (double &v : D.contour(k)) v = coordonnee(rng, v, 60, large);
    for (int k = 0; k < 9; ++k)
        for (double &v : D.crosse(k)) v = coordonnee(rng, v, 40, large);
    D.CrosseTrad = rng() % 3 == 0;
    for (std::size_t k = 0; k < 7; ++k) {
        D.RecInstrument.KalX[k] = static_cast<float>(coordonnee(rng, D.RecInstrument.KalX[k], 80, large));
        D.RecInstrument.KalY[k] = static_cast<float>(coordonnee(rng, D.RecInstrument.KalY[k], 80, large));
    }

    // Axle cells: plausible, degenerate or blank.
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 2; ++r) {
            const int choix = static_cast<int>(rng() % 6);
            if (choix == 0) D.GrilleAxe[r][c] = "0";
            else if (choix == 1) D.GrilleAxe[r][c] = "";
            else if (choix == 2) D.GrilleAxe[r][c] = nombre(uni(rng, 0, 400));
        }
    reconstruitAxe();
    // String and tailpiece angles in the bridge grid, and the strings' front heights.
    for (int c = 1; c <= 12; ++c) {
        const int choix = static_cast<int>(rng() % 5);
        // The cells hold at most 50 once a file has been opened: keep to that range.
        D.GrilleB[1][c] = choix == 0 ? "0" : choix == 1 ? "" : nombre(uni(rng, 0, 50));
        D.GrilleB[2][c] = nombre(uni(rng, 0, 50));
    }
    for (int f = 1; f <= 8; ++f) D.CordeAvZ[f] = large ? uni(rng, -1000, 1000) : uni(rng, -120, 0);

    // Keys: offsets and widths (their count is a slider).
    for (double &v : D.DecalTouche) v = large ? uni(rng, -1000, 1000) : uni(rng, -8, 8);
    for (double &v : D.LargToucheT) v = large ? uni(rng, -1000, 1000) : uni(rng, 0, 30);

    // Bridge outlines: every point, their counts being sliders.
    Chevalets &ch = D.RecChevalets;
    for (auto *t : {&ch.ChevDepX, &ch.ChevDepY, &ch.ChevPtX, &ch.ChevPtY, &ch.ChevArrX, &ch.ChevArrY})
        for (std::size_t j = 1; j < t->size(); ++j) (*t)[j] = static_cast<float>(large ? uni(rng, -1000, 1000) : uni(rng, -60, 60));
    for (int k = 0; k < 5; ++k) setEtatContour(k, static_cast<int>(rng() % 2));

    for (LigneElement &l : D.List1) l.coche = rng() % 4 != 0;
    V.AfficheGrille = static_cast<int>(rng() % 2);
    V.AfficheCordes = static_cast<int>(rng() % 4 != 0);
    V.AfficheTouches = static_cast<int>(rng() % 4 != 0);
    V.AfficheCoupes = static_cast<int>(rng() % 2);
    return true;
}

void enregistreVuesSweep() {
    initVueDessus();
    initVueProfil();
    initVueArriere();
    initVue3D();
    initVueClavier();
    crochetsDessus().DE_Touches = [](Surface &s) { DE_Touches(s); };
}

std::string valeurNonFinie() {
    auto tab = [](const auto &a) {
        for (auto v : a)
            if (!std::isfinite(static_cast<double>(v))) return false;
        return true;
    };
    for (int k = 0; k < 24; ++k)
        if (!tab(D.contour(k))) return "outline " + std::to_string(k);
    for (int k = 0; k < 9; ++k)
        if (!tab(D.crosse(k))) return "pegbox " + std::to_string(k);
    const std::pair<const char *, const Tab9 *> cordes[] = {
        {"CordeAvPX", &D.CordeAvPX}, {"CordeAvDX", &D.CordeAvDX},   {"CordeAvY", &D.CordeAvY},
        {"CordeAvZ", &D.CordeAvZ},   {"CordeChevX", &D.CordeChevX}, {"CordeChevY", &D.CordeChevY},
        {"CordeChevZ", &D.CordeChevZ}, {"CordeArX", &D.CordeArX},   {"CordeArY", &D.CordeArY},
        {"CordeArZ", &D.CordeArZ},   {"CordeCrosseZ", &D.CordeCrosseZ}};
    for (const auto &[nom, t] : cordes)
        if (!tab(*t)) return nom;
    if (!tab(D.AxeRayon)) return "AxeRayon";
    if (!tab(D.AxePos)) return "AxePos";
    if (!tab(D.DecalTouche)) return "DecalTouche";
    if (!tab(D.LargToucheT)) return "LargTouche";
    for (double v : {D.AngleAxe, D.AngleClavier, D.SilletXMin})
        if (!std::isfinite(v)) return "angles or nut";
    if (!tab(D.RecInstrument.KalX) || !tab(D.RecInstrument.KalY)) return "template";
    const Chevalets &ch = D.RecChevalets;
    for (const auto *t : {&ch.ChevDepX, &ch.ChevDepY, &ch.ChevPtX, &ch.ChevPtY, &ch.ChevArrX, &ch.ChevArrY})
        if (!tab(*t)) return "bridge outline";
    return "";
}

std::string primitiveNonFinie(const RecordingSurface &s) {
    for (const Primitive &p : s.prims)
        for (double v : {p.x1, p.y1, p.x2, p.y2, p.debut, p.fin, p.aspect})
            if (!std::isfinite(v)) return "primitive of kind " + std::to_string(p.kind);
    return "";
}

std::vector<int> elementsPieces(int onglet) {
    switch (onglet) {
    case OngletDessus: // front block, pegbox
        // Not yet the soundboard: a few random outlines leave it open.
        return {19, 20};
    case OngletProfil: // melody bridge, nut, wheel cover, pegbox, tailpiece
        // Not yet the body's side ("Contours"): closed for the default design in
        // both forms, but where a random profile crosses itself or the front
        // contour, a stroke can be left open.
        return {0, 4, 11, 20, 21};
    case OngletArriere: // drone bridge
        return {1};
    default:
        return {};
    }
}

std::vector<std::string> piecesOuvertes(int onglet, const PlanSurface &plan) {
    const std::vector<int> pieces = elementsPieces(onglet);
    const std::string dxf = texteDxf(plan, [](int k) { return "E" + std::to_string(k); });
    // The entities read pair by pair: a LINE, or an LWPOLYLINE whose flags leave
    // it open, on a part's layer.
    std::map<int, int> ouverts;
    std::istringstream in(dxf);
    std::string code, valeur, type;
    int element = -1000;
    bool entites = false, ferme = false;
    auto fin = [&] {
        if ((type == "LINE" || (type == "LWPOLYLINE" && !ferme)) &&
            std::find(pieces.begin(), pieces.end(), element) != pieces.end())
            ++ouverts[element];
        type.clear(), element = -1000, ferme = false;
    };
    while (std::getline(in, code) && std::getline(in, valeur)) {
        const int c = std::atoi(code.c_str());
        if (c == 2 && valeur == "ENTITIES") entites = true;
        if (!entites) continue;
        if (c == 0) {
            fin();
            if (valeur == "ENDSEC") break;
            type = valeur;
        } else if (c == 8 && valeur.size() > 1 && valeur[0] == 'E') {
            element = std::atoi(valeur.c_str() + 1);
        } else if (c == 70 && type == "LWPOLYLINE") {
            ferme = (std::atoi(valeur.c_str()) & 1) != 0;
        }
    }
    std::vector<std::string> r;
    for (const auto &[k, n] : ouverts)
        r.push_back("element " + std::to_string(k) + ": " + std::to_string(n) + " open stroke" + (n > 1 ? "s" : ""));
    return r;
}

std::vector<std::string> essaiSweep(uint32_t graine, const OptionsSweep &o) {
    std::vector<std::string> fautes;
    std::mt19937 rng(graine);
    if (!designAleatoire(rng, o.data, graine % 4 == 0)) return {"the default design does not load"};

    // The derived outline values, as the first redraw after a load computes them.
    V.OngletCourant = 7;
    dessine();
    // "OK" on the wheel: when it fits, the rim's front circle, tilted with the
    // axle, passes through the contact point on the melody string.
    if (CalculeAxeRoue() == 0) {
        const ContactRoue c = contactRoue();
        if (c.valide && !c.roueTropGrande) {
            const double a = D.AngleAxe, s = D.AxePos[4], R = D.AxeRayon[4];
            const double ex = c.Xa + s * std::cos(a) + R * std::sin(a) - c.Xc;
            const double ez = c.Za + s * std::sin(a) - R * std::cos(a) - c.Zc;
            if (!(std::hypot(ex, ez) <= 0.1))
                fautes.push_back("after OK the rim is " + std::to_string(std::hypot(ex, ez)) +
                                 " mm from the melody string (axle " + std::to_string(a) + ", rim end " +
                                 std::to_string(s) + ", radius " + std::to_string(R) + ", contact ahead by " + std::to_string(c.Xc - c.Xa) + ")");
        }
    }
    calcule1Corde();
    // The traditional pegbox moves only the front ends of the round pegbox's
    // layout, and a front end it moves to the block's flank stays on the
    // string's own plan line. The rest is checked on the round layout.
    const int trad = D.CrosseTrad;
    using Tab = decltype(D.CordeAvY);
    const Tab avDX = D.CordeAvDX, avY = D.CordeAvY, chevX = D.CordeChevX, chevY = D.CordeChevY,
              chevZ = D.CordeChevZ, arX = D.CordeArX, arY = D.CordeArY, arZ = D.CordeArZ;
    D.CrosseTrad = 0;
    calcule1Corde();
    for (int f = 1; f <= 8; ++f) {
        if (D.CordeChevX[f] == 0) continue;
        if (trad) {
            const std::string nom = "string " + std::to_string(f) + ": ";
            if (chevX[f] != D.CordeChevX[f] || chevY[f] != D.CordeChevY[f] || chevZ[f] != D.CordeChevZ[f] ||
                arX[f] != D.CordeArX[f] || arY[f] != D.CordeArY[f] || arZ[f] != D.CordeArZ[f])
                fautes.push_back(nom + "the pegbox form moved its bearing point or its tail end (" +
                                 (chevX[f] == 0 ? std::string("absent with the traditional pegbox")
                                                : std::to_string(chevX[f] - D.CordeChevX[f]) + ", " +
                                                      std::to_string(arX[f] - D.CordeArX[f])) +
                                 ")");
            else if (avY[f] != D.CordeAvY[f] && D.CordeChevX[f] != D.PtDX[10]) {
                const double X10 = D.PtDX[10], y0 = D.CordeAvY[f];
                const double y = y0 + (D.CordeChevY[f] - y0) * (avDX[f] - X10) / (D.CordeChevX[f] - X10);
                if (!(std::fabs(y - avY[f]) <= 0.1))
                    fautes.push_back(nom + "its end on the pegbox flank is " + std::to_string(avY[f] - y) +
                                     " mm off its plan line");
            }
        }
        verifieCorde(f, o, fautes);
        if (o.cordesVerifiees) ++*o.cordesVerifiees;
    }
    D.CrosseTrad = trad;
    calcule1Corde();

    D.Chargement = 0;
    for (const VueSweep &v : kVues) {
        RecordingSurface s(v.largeur, v.hauteur);
        setSurfaceVue(v.onglet, &s);
        V.OngletCourant = v.onglet;
        cadreParDefaut(v.onglet);
        centrage(v.onglet);
        dessineOnglet(v.onglet);
        setSurfaceVue(v.onglet, nullptr);
        const std::string nf = primitiveNonFinie(s);
        if (!nf.empty()) fautes.push_back(std::string(v.nom) + " view: " + nf);
        if (s.prims.size() > static_cast<std::size_t>(o.maxPrimitives))
            fautes.push_back(std::string(v.nom) + " view: " + std::to_string(s.prims.size()) + " primitives");
        if (s.prims.empty()) fautes.push_back(std::string(v.nom) + " view drew nothing");
        // Drawn again as a plan: every part a closed outline.
        PlanSurface plan(v.largeur, v.hauteur);
        if (dessineVueSur(v.onglet, plan))
            for (const std::string &f : piecesOuvertes(v.onglet, plan))
                fautes.push_back(std::string(v.nom) + " plan: " + f);
    }
    const std::string nf = valeurNonFinie();
    if (!nf.empty()) fautes.push_back(nf + " holds a non-finite value");

    // Saved, reloaded and saved again: the same bytes.
    namespace fs = std::filesystem;
    const fs::path dir(o.travail);
    const std::string zlm = (dir / "s.zlm").string(), cla = (dir / "s.cla").string(),
                      che = (dir / "s.che").string();
    D.CheminClavier = cla;
    D.CheminChevalets = che;
    prepareEnregistrement();
    if (int e = EnregClavier(cla)) fautes.push_back("keyboard save failed: " + std::to_string(e));
    if (int e = EnregChevalets(che)) fautes.push_back("bridge save failed: " + std::to_string(e));
    if (int e = EnregVielle(zlm)) fautes.push_back("instrument save failed: " + std::to_string(e) + " (" + motifRefus() + ")");
    if (!fautes.empty()) return fautes;
    // Reopened from the files: with the program's own load chain ("OK" on the
    // wheel, then the derived design) when `commeLeProgramme`, else the records alone.
    const auto elements = D.List1;
    const int rot[] = {val(Param::Def_RotX), val(Param::Def_RotY), val(Param::Def_RotZ)};
    auto rouvre = [&](bool commeLeProgramme) {
        ResetDesign();
        D.List1 = elements;
        setParam(Param::Def_RotX, rot[0]);
        setParam(Param::Def_RotY, rot[1]);
        setParam(Param::Def_RotZ, rot[2]);
        D.CheminInitial = o.travail + "/";
        D.Chargement = 1;
        const int e = OuvrirVielleComplete(zlm);
        D.Chargement = 0;
        if (e || !commeLeProgramme) return e;
        CalculeAxeRoue();
        calculeConception();
        prepareEnregistrement();
        return 0;
    };
    // Saved again over the same names, so that the links it holds are the same.
    auto enregistre = [&]() { return EnregClavier(cla) || EnregChevalets(che) || EnregVielle(zlm); };
    auto compare = [&](const std::vector<uint8_t>(&avant)[3], const char *quoi) {
        const std::vector<uint8_t> apres[] = {octets(zlm), octets(cla), octets(che)};
        const char *noms[] = {"instrument", "keyboard", "bridge"};
        for (int i = 0; i < 3; ++i)
            if (avant[i] != apres[i]) {
                const auto m = std::mismatch(avant[i].begin(), avant[i].end(), apres[i].begin(), apres[i].end());
                fautes.push_back(std::string(noms[i]) + " file changed " + quoi + " at byte " +
                                 std::to_string(m.first - avant[i].begin()));
            }
    };
    const std::vector<uint8_t> avant[] = {octets(zlm), octets(cla), octets(che)};
    if (int e = rouvre(false)) return {"reload failed: " + std::to_string(e)};
    if (enregistre()) return {"second save failed"};
    compare(avant, "on reload");
    // Opened and saved without an edit, as the program does it: once to bring
    // in what the load chain computes, then the same bytes every time.
    if (int e = rouvre(true)) return {"reload failed: " + std::to_string(e)};
    if (enregistre()) return {"third save failed"};
    const std::vector<uint8_t> ouvert[] = {octets(zlm), octets(cla), octets(che)};
    if (int e = rouvre(true)) return {"reload failed: " + std::to_string(e)};
    if (enregistre()) return {"fourth save failed"};
    compare(ouvert, "when opened and saved without an edit");
    return fautes;
}
