/*
 * Keeps the rear view's bridge markers in step with the six bridge outlines' point counts and
 * display states, and does what the bridge panels' controls ask. Each outline point has a record
 * slot and up to three markers, all indexed by jIndex. initialiseChevalets builds the hidden
 * markers, stores each outline's count in g_prec and installs one parameter listener. That
 * listener sends count changes to changeNbPointsChevalet and the spinner to changeDefBourd.
 * changeNbPointsChevalet compares each new count with g_prec, so initialiseChevalets must run
 * before any count change.
 */
#include "rear/bridge_controls.h"
#include "rear/bridges.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "views/redraw.h"

#include <algorithm>
#include <cmath>

namespace {
// Point count of each outline at its last change, so that a change knows which points to add or
// remove. Slot 6 is only ever set to 2.
int g_prec[7] = {2, 2, 2, 2, 2, 2, 2};
bool g_boutonUtilise = false;
// Listener id, or -1 while none is installed; it keeps initialiseChevalets from installing a
// second listener.
int g_ecouteur = -1;

Marqueurs &mqA() {
    return vueEditable(OngletArriere).marqueurs;
}
// Flattens outline n and point i into one marker and record index with 20 slots per outline:
// outline 1, point 3 gives 23. Points run from 1, so index 20n stays unused.
int jIndex(int n, int i) {
    return 20 * n + i;
}

// Does nothing when the marker does not exist.
void montre(const std::string &t, int j, bool v) {
    if (Marqueur *m = mqA().trouver(t, j)) m->visible = v;
}

// The three markers of a point, created hidden on the record's values.
void creeMarqueurs(int j) {
    const auto &C = D.RecChevalets;
    const auto k = static_cast<std::size_t>(j);
    const std::pair<const std::string *, std::pair<float, float>> l[3] = {
        {&Kind::aP, {C.ChevPtX[k], C.ChevPtY[k]}},
        {&Kind::aD, {C.ChevDepX[k], C.ChevDepY[k]}},
        {&Kind::aA, {C.ChevArrX[k], C.ChevArrY[k]}},
    };
    for (const auto &[t, p] : l) {
        // A marker that already existed keeps its visibility; only a new one starts hidden.
        const bool existait = mqA().trouver(*t, j) != nullptr;
        Marqueur &m = mqA().obtenir(*t, j);
        m.x = p.first;
        m.y = p.second;
        m.couleur = couleurPoignee(OngletArriere, *t, j);
        m.taille = TailleMarqueur;
        if (!existait) m.visible = false;
    }
    // Brought to the front: the newest markers are drawn and hit first.
    auto &v = mqA().tous();
    // Moves this point's three markers to the end of the list and keeps every other marker in its
    // order.
    std::stable_partition(v.begin(), v.end(), [j](const Marqueur &m) {
        return !(m.index == j && (m.type == Kind::aP || m.type == Kind::aD || m.type == Kind::aA));
    });
}

// Shows or hides the markers of points 1..c of outline n as state 2 shows them.
void montrePoints(int n, int c, bool v) {
    // The first point has no arrival handle and the last has no departure handle. With c = 3,
    // point 1 shows aP and aD, point 2 all three, and point 3 aP and aA.
    for (int i = 1; i <= c; ++i) {
        const int j = jIndex(n, i);
        montre(Kind::aP, j, v);
        montre(Kind::aD, j, v && i < c);
        montre(Kind::aA, j, v && i > 1);
    }
}

// With adjustable bridges the drone bridge's last point plays no part.
void cacheDernierBourdon() {
    // 20 + d is point d of the outline at index 1, and 19 + d is the point before it, whose
    // departure handle leads to the hidden point.
    const int d = val(Def_a(Bourdons));
    for (const std::string *t : {&Kind::aP, &Kind::aA, &Kind::aD})
        montre(*t, 20 + d, false);
    montre(Kind::aD, 19 + d, false);
}

// Puts the current rear handle on point 10 of the outline, off any bridge marker that has just
// been removed or hidden.
void courantSurContourArriere() {
    V.TypeCourantA = Kind::Pt;
    V.PtCourantA = 10;
}

void redessineArriere() {
    dessineOnglet(OngletArriere);
}

// Whether a parameter change happens while files are loading.
bool chargement() {
    return D.Chargement != 0;
}
} // namespace

int nbPtsChevPrec(int n) {
    return n >= 0 && n < 7 ? g_prec[n] : 0;
}

void initialiseChevalets() {
    reinitialiseEtatsChevalets();
    g_boutonUtilise = false;
    mqA().retirerSi([](const Marqueur &m) {
        return (m.type == Kind::aP || m.type == Kind::aD || m.type == Kind::aA) && m.index >= jIndex(0, 1) &&
               m.index <= jIndex(5, 20);
    });
    for (int n = 0; n < 6; ++n) {
        const int c = nbPointsContour(n);
        for (int i = 1; i <= c; ++i)
            creeMarqueurs(jIndex(n, i));
        g_prec[n] = c;
    }
    g_prec[6] = 2;
    if (g_ecouteur >= 0) return;
    g_ecouteur = addParamListener([](Param p, int16_t v) {
        // Relies on Def_a0 to Def_a5 being consecutive in Param.
        const int k = static_cast<int>(p) - static_cast<int>(Param::Def_a0);
        if (k >= 0 && k < 6) {
            changeNbPointsChevalet(k, v);
        } else if (p == Param::Def_Bourd) {
            changeDefBourd(v);
        } else if (p == Param::Def_DecalTr || p == Param::Def_DecalBo || p == Param::Def_DecalTi) {
            // The strings are laid out again by the redraw of the current view.
            if (D.Chargement == 0) dessine();
        }
    });
}

void retireReglesChevalets() {
    if (g_ecouteur >= 0) removeParamListener(g_ecouteur);
    g_ecouteur = -1;
}

void changeNbPointsChevalet(int n, int c) {
    // A count outside 2..20 or an outline outside 0..5 is ignored. An unchanged count only
    // reapplies the drone rule at the end.
    if (n < 0 || n > 5 || c < 2 || c > 20) return;
    const int p = g_prec[n];
    auto &C = D.RecChevalets;
    if (c > p) {
        for (int i = p + 1; i <= c; ++i) {
            const int j = jIndex(n, i);
            const auto k = static_cast<std::size_t>(j);
            // While loading, new points keep the file's record values; otherwise they get
            // defaults, with the point at 10 and its handles at 6 and 14 on y = 0.
            if (!chargement()) {
                C.ChevPtX[k] = 10, C.ChevPtY[k] = 0;
                C.ChevArrX[k] = 14, C.ChevArrY[k] = 0;
                C.ChevDepX[k] = 6, C.ChevDepY[k] = 0;
            }
            creeMarqueurs(j);
            // The previous point was the last one and had no departure handle. Growing outline 0
            // from 3 to 4 points shows aP and aA of points 4 and 3, aD of point 3, and aD of point
            // 2 again.
            if (etatContour(n) == 2) {
                for (const std::string *t : {&Kind::aP, &Kind::aA}) {
                    montre(*t, j, true);
                    montre(*t, j - 1, true);
                }
                montre(Kind::aD, j - 1, true);
                if (i - 2 >= 1) montre(Kind::aD, j - 2, true);
            }
        }
        g_prec[n] = c;
    } else if (c < p) {
        for (int i = c + 1; i <= p; ++i) {
            const int j = jIndex(n, i);
            const auto k = static_cast<std::size_t>(j);
            for (const std::string *t : {&Kind::aP, &Kind::aD, &Kind::aA})
                mqA().retirer(*t, j);
            C.ChevPtX[k] = C.ChevPtY[k] = C.ChevArrX[k] = C.ChevArrY[k] = C.ChevDepX[k] = C.ChevDepY[k] = 0;
        }
        // The new last point has no successor, so its departure handle is hidden.
        montre(Kind::aD, jIndex(n, c), false);
        g_prec[n] = c;
        courantSurContourArriere();
    }
    // Reapplied after every change, because the drone's last point moves with its count.
    if (etatContour(Bourdons) == 2 && D.ChevaletsReglables == -1) cacheDernierBourdon();
}

void etatSuivantChevalet(int n) {
    if (n < 0 || n > 5) return;
    const int c = nbPointsContour(n);
    // The states cycle 0, 1, 2, 0, and only state 2 shows markers. Leaving state 2 also hides the
    // four string markers of the trumpets (1..4) or drones (5..8).
    switch (etatContour(n)) {
    case 0:
        setEtatContour(n, 1);
        montrePoints(n, c, false);
        break;
    case 1:
        setEtatContour(n, 2);
        montrePoints(n, c, true);
        break;
    default:
        setEtatContour(n, 0);
        courantSurContourArriere();
        if (n == Trompettes || n == Bourdons) {
            const int premier = n == Trompettes ? 1 : 5;
            for (int f = premier; f < premier + 4; ++f)
                montre(Kind::Corde, f, false);
        }
        montrePoints(n, c, false);
        break;
    }
    redessineArriere();
}

void Cde_Chevalets() {
    // The first press only shows, with traditional bridges, the markers of outlines already in
    // state 2. Later presses hide string markers 1..8 and move a current bridge handle to Ar 1.
    if (!g_boutonUtilise) {
        g_boutonUtilise = true;
        if (D.ChevaletsReglables == 0)
            for (int n = 0; n < 6; ++n)
                if (etatContour(n) == 2) montrePoints(n, nbPointsContour(n), true);
    } else {
        for (int f = 1; f <= 8; ++f)
            montre(Kind::Corde, f, false);
        const std::string &t = V.TypeCourantA;
        if (t == Kind::aP || t == Kind::aA || t == Kind::aD) {
            // As a click on the first section's arrival handle: it becomes the current one.
            if (const Marqueur *m = mqA().trouver(Kind::Ar, 1)) {
                const double x = m->x, y = m->y;
                // Press and release together run the same handling as a real click on that handle.
                pressePoignee(OngletArriere, Kind::Ar, 1, x, y, BoutonGauche, 0);
                relachePoignee(OngletArriere, x, y, BoutonGauche, 0);
            } else {
                V.TypeCourantA = Kind::Ar;
                V.PtCourantA = 1;
            }
        }
    }
    redessineArriere();
}

void choisitTypeChevalets(bool reglables) {
    const int d = val(Def_a(Bourdons));
    if (reglables) {
        D.ChevaletsReglables = -1;
        cacheDernierBourdon();
    } else {
        D.ChevaletsReglables = 0;
        if (etatContour(Bourdons) == 2) {
            montre(Kind::aP, 20 + d, true);
            montre(Kind::aA, 20 + d, true);
            montre(Kind::aD, 19 + d, true);
        }
    }
    if (D.Chargement == 0) redessineArriere();
}

std::string ajouteDemiValeur(const std::string &cellule, int v) {
    // The cell holds a number; v counts half-units: "10" with v = 3 gives 11.5. A negative or
    // non-numeric result gives "0", and anything above 50 gives 50.
    const double x = LitNombre(cellule) + v / 2.0;
    // Every load caps the grid at 50: a larger value would change on reload.
    if (!(x >= 0)) return "0";
    return " " + FormatDouble(std::min(x, 50.0));
}

bool changeDefBourd(int v) {
    if (v == 0) return false;
    const int l = V.GrilleBLigne, c = V.GrilleBColonne;
    // Chargement is held at 1 while the spinner goes back to 0, so listeners that check it do not
    // redraw. The reset's own call returns at once for v = 0, and the old value is restored
    // afterwards.
    const double avant = D.Chargement;
    D.Chargement = 1;
    // Row 0 and column 0 hold titles, so only rows 1..2 and columns 1..12 change.
    if (l >= 1 && l <= 2 && c >= 1 && c <= 12) {
        std::string &cell = D.GrilleB[static_cast<std::size_t>(l)][static_cast<std::size_t>(c)];
        cell = ajouteDemiValeur(cell, v);
    }
    setParam(Param::Def_Bourd, 0);
    D.Chargement = avant;
    if (V.OngletCourant == OngletArriere) redessineArriere();
    return true;
}

PlaceGrilleB placeGrilleB(int c, int r, int haut, int hauteur, int largeurSpinner, int largeurTexte) {
    // Columns lie 572 twips apart from 470 and rows 240 apart. Column 2, row 1 gives a spinner
    // left of 1614 and an edit box top of haut + 240, centred over the spinner's width.
    const int g = c * 572 + 470;
    return {g, haut + hauteur - 30, g + (largeurSpinner - largeurTexte) / 2, haut + r * 240, 620};
}

std::string legendeContour(int n, int points, bool auDemarrage) {
    static const char *const kNoms[6] = {"Sillets",
                                         "Bourdons",
                                         "Trompettes",
                                         "Chanterelles",
                                         "Découpe int.",
                                         "Tirants"};
    if (n < 0 || n > 5) return "";
    // The start-up text uses "points"; later texts use "Points", and outline 5 adds a period
    // before the colon.
    if (auDemarrage) return std::string(kNoms[n]) + ": " + std::to_string(points) + " points";
    return std::string(kNoms[n]) + (n == 5 ? ".: " : ": ") + std::to_string(points) + " Points";
}

std::string legendeDecalage(int p, int v, bool auDemarrage) {
    static const char *const kDebut[3] = {"D\xC3\xA9"
                                          "clalge trompette / Roue: ",
                                          "D\xC3\xA9"
                                          "calage bourdons /Roue: ",
                                          "D\xC3\xA9"
                                          "calage tirants /Roue: "};
    static const char *const kChange[3] = {"D\xC3\xA9"
                                           "calage trompette / Roue: ",
                                           "D\xC3\xA9"
                                           "calage bourdons / Roue: ",
                                           "D\xC3\xA9"
                                           "calage tirants / Roue: "};
    // Start-up and later texts come from separate tables; any p outside 0..2 gives an empty
    // string.
    if (p < 0 || p > 2) return "";
    return std::string(auDemarrage ? kDebut[p] : kChange[p]) + std::to_string(v) + " mm";
}

std::string etiquetteChien(bool largeur, int v) {
    // v counts half-millimetres: v = 41 gives 20.5 mm.
    return std::string(largeur ? "L:" : "H:") + FormatDouble(v / 2.0) + " mm";
}

std::string titreColonneB(int c) {
    static const char *const k[13] = {"BOURDONS", "Trom.1",   "Trom.2",  "Trom.3",  "Trom.4",
                                      " Bour.1",  " Bour.2",  " Bour.3", " Bour.4", "Tirant1 ",
                                      "Tirant2 ", "Tirant3 ", "Tirant4 "};
    // Any index outside the table gives an empty heading.
    return c >= 0 && c <= 12 ? k[c] : "";
}

std::string titreLigneB(int r) {
    static const char *const k[3] = {"BOURDONS", "   Angle   ", "Long.vis     "};
    return r >= 0 && r <= 2 ? k[r] : "";
}
