#include "profile/profile_view.h"
#include "profile/bridge_profiles.h"
#include "profile/pegbox_profile.h"
#include "geometry/keybox.h"
#include "rear/shell_template.h"
#include "state/design_state.h"
#include "state/forme_crosse.h"
#include "state/helpers.h"
#include "views/couleur_element.h"
#include "views/edit_hooks.h"
#include "views/handles.h"
#include "geometry/outline_curve.h"
#include "views/redraw.h"
#include "views/traits.h"
#include "views/view_frame.h"

#include <algorithm>
#include <cmath>

namespace {

bool fini(double a, double b) { return std::isfinite(a) && std::isfinite(b); }


int nbPts() { return nbPtsProfil(); }
int nbCrosse() { return std::clamp<int>(val(Param::Def_Crosse), 2, 10); }
std::size_t u(int i) { return static_cast<std::size_t>(i); }

// The drop drawn for the edge of the arched soundboard at half-width y.
double chuteBord(double y, double R) {
    if (!(R > 0)) return 0;
    const auto a = ArcSin(y / R);
    return a ? y * std::sin(*a / 2) : 0;
}

// Which profile markers show, from the point count and the pegbox form.
bool visibleProfil(const std::string &type, int i) {
    const bool trad = D.CrosseTrad;
    const int n = nbPts(), Pc = pointCale(), m = nbCrosse();
    const bool avantCale = trad && i >= 1 && i <= Pc - 1;
    if (type == Kind::Pt) {
        if (i == 11) return !trad;
        if (i == 10) return true;
        return i >= 1 && i <= n - 1 && !avantCale;
    }
    if (type == Kind::Dep) {
        if (i == 0) return !trad;
        if (i == 10) return true;
        return i >= 1 && i <= n - 1 && !avantCale;
    }
    if (type == Kind::Ar) {
        if (i == 0 || i == 11) return !trad;
        return i >= 1 && i <= n && !avantCale && !(trad && i == Pc);
    }
    if (type == Kind::CR) return i >= 0 && i <= 7;
    if (type == Kind::cP || type == Kind::cA) return trad && i >= 0 && i < m;
    if (type == Kind::cD) return trad && i >= 1 && i < m;
    return false;
}

void pose(Marqueurs &mq, const std::string &type, int i, double x, double y) {
    if (!fini(x, y)) return;
    Marqueur &m = mq.obtenir(type, i);
    m.x = x;
    m.y = y;
    m.couleur = couleurPoignee(1, type, i);
    m.visible = visibleProfil(type, i);
}

// Every profile marker on its node.
void placeMarqueurs() {
    Marqueurs &mq = vueEditable(1).marqueurs;
    const int n = nbPts();
    for (int i = n; i <= 9; ++i) {
        mq.retirer(Kind::Pt, i);
        mq.retirer(Kind::Dep, i);
        if (i > n) mq.retirer(Kind::Ar, i);
    }
    mq.retirer(Kind::Pt, 0);
    pose(mq, Kind::Ar, 0, D.ArrDX[0], D.ArrDZ[0]);
    pose(mq, Kind::Dep, 0, D.ArrAX[0], D.ArrAZ[0]);
    pose(mq, Kind::Ar, n, D.ArrAX[u(n)], D.ArrAZ[u(n)]);
    pose(mq, Kind::Pt, 10, D.PtDX[10], D.PtDZ[10]);
    pose(mq, Kind::Dep, 10, D.ArrDX[10], D.ArrDZ[10]);
    pose(mq, Kind::Ar, 11, D.ArrDX[11], D.ArrDZ[11]);
    pose(mq, Kind::Pt, 11, D.PtDX[11], D.PtDZ[11]);
    const Tab13 *kx[8] = {&D.PtPX, &D.ArrPX, &D.ArrDX, &D.PtDX, &D.DepPX, &D.DepAX, &D.ArrAX, &D.DepDX};
    const Tab13 *kz[8] = {&D.PtPZ, &D.ArrPZ, &D.ArrDZ, &D.PtDZ, &D.DepPZ, &D.DepAZ, &D.ArrAZ, &D.DepDZ};
    for (int k = 0; k < 8; ++k) pose(mq, Kind::CR, k, (*kx[k])[12], (*kz[k])[12]);
    for (int i = 1; i <= n - 1; ++i) {
        pose(mq, Kind::Dep, i, D.DepPX[u(i)], D.DepPZ[u(i)]);
        pose(mq, Kind::Ar, i, D.ArrPX[u(i)], D.ArrPZ[u(i)]);
        pose(mq, Kind::Pt, i, D.PtPX[u(i)], D.PtPZ[u(i)]);
    }
    crosseProfilMarqueurs(mq);
    // Every visibility follows the form (a pegbox marker may have been placed before).
    for (Marqueur &m : mq.tous()) m.visible = visibleProfil(m.type, m.index);
}

// The read-out and the focus marker on the current profile handle.
void lectureProfil() {
    const std::string &t = V.TypeCourantP;
    const std::string e = etiquetteProfil(t);
    if (e.empty()) return;
    const Marqueur *m = vueEditable(1).marqueurs.trouver(t, V.PtCourantP);
    if (!m || !fini(m->x, m->y)) return;
    vueEditable(1).placeFocus(m->x, m->y);
    setLecturePosition(e + std::to_string(V.PtCourantP) + " X = " + FormatDouble(ArrondiV(m->x, 1)) +
                       " Y = " + FormatDouble(ArrondiV(m->y, 1)));
}

// Dotted lines from each point to its handles.
void lignesConstruction(Surface &s) {
    const Couleur fg = s.foreColor();
    const int n = nbPts(), Pc = pointCale();
    if (!D.CrosseTrad) {
        for (int i = 1; i <= n - 1; ++i) {
            s.line(D.PtPX[u(i)], D.PtPZ[u(i)], D.DepPX[u(i)], D.DepPZ[u(i)], fg);
            s.line(D.PtPX[u(i)], D.PtPZ[u(i)], D.ArrPX[u(i)], D.ArrPZ[u(i)], fg);
        }
        s.line(D.PtDX[0], D.PtDZ[0], D.ArrDX[0], D.ArrDZ[0], fg);
        s.line(D.PtDX[0], D.PtDZ[0], D.ArrAX[0], D.ArrAZ[0], fg);
    } else {
        for (int i = Pc + 1; i <= n - 1; ++i) {
            s.line(D.PtPX[u(i)], D.PtPZ[u(i)], D.DepPX[u(i)], D.DepPZ[u(i)], fg);
            s.line(D.PtPX[u(i)], D.PtPZ[u(i)], D.ArrPX[u(i)], D.ArrPZ[u(i)], fg);
        }
        if (Pc >= 1) s.line(D.PtPX[u(Pc)], D.PtPZ[u(Pc)], D.DepPX[u(Pc)], D.DepPZ[u(Pc)], fg);
    }
    s.line(D.PtDX[u(n)], D.PtDZ[u(n)], D.ArrAX[u(n)], D.ArrAZ[u(n)], fg);
    s.line(D.PtDX[10], D.PtDZ[10], D.ArrDX[10], D.ArrDZ[10], fg);
    if (D.CrosseTrad) crosseProfilConstruction(s);
}

// A segment sampled with step 0.02 up to 1.02, from parameter t0.
void courbe(Surface &s, const Segment &seg, Couleur c, double t0 = 0) {
    double qx = seg.X(t0), qz = seg.Y(t0);
    const int n = nombreEchantillons(0.02, 1.02);
    for (int k = 0; k < n; ++k) {
        const double t = k * 0.02;
        if (t < t0) continue;
        const double x = seg.X(t), z = seg.Y(t);
        s.line(qx, qz, x, z, c);
        qx = x;
        qz = z;
    }
}

// The front block, once its slope is known.
void blocAvant(Surface &s) {
    const ValeursProfil &v = valeursProfil();
    const int Pc = pointCale(), n = nbPts();
    const double X10 = D.PtDX[10], Z10 = D.PtDZ[10];
    const double x11 = D.PtPX[11], z11 = D.PtPZ[11];
    const Couleur c18 = couleurElement(18);
    const ElementTrace element(s, 19); // the front block
    if (!D.CrosseTrad) {
        s.line(X10, Z10, D.PtDX[u(Pc)], D.PtDZ[u(Pc)], c18);
        pointille(s);
        s.line(D.PtDX[u(Pc)], D.PtDZ[u(Pc)], x11, z11, c18);
        plein(s);
        return;
    }
    s.line(X10, Z10, x11, z11, c18);
    if (!v.penteCaleValide) return;
    const double P = v.PenteCale;
    const ElementTrace table(s, 13); // the soundboard's plane, not the block
    s.line(X10 - Z10 / P, 0, D.PtDX[u(n)], 0, couleurElement(13));
}

// Profile segments, front block, soundboard edge and sections.
// Returns the last soundboard-edge sample.
Pt2 segmentsProfil(Surface &s) {
    const bool trad = D.CrosseTrad;
    const int n = nbPts(), Pc = pointCale();
    const int i0 = trad ? Pc : 0;
    const double R = valD(DefCoque(0));
    const double pasCoupes = std::max(1.0, valD(DefCoque(2)));
    const double xPc = D.PtDX[u(Pc)];
    const Couleur c13 = couleurElement(13), c15 = couleurElement(15), c18 = couleurElement(18);
    const ElementTrace element(s, 18); // the profile, and the soundboard's edge (13)
    Pt2 bord{D.PtDX[0], 0};
    double xs = D.PtDX[0];
    for (int i = i0; i <= n - 1; ++i) {
        const Segment seg = segmentProfil(i);
        double t0 = 0;
        if (i == Pc && n > 1) {
            // The body profile starts at the block: the search's parameter again.
            PointCale pc;
            if (trad && valeursProfil().penteCaleValide && chercheCale(pc)) t0 = pc.t;
            blocAvant(s);
        }
        s.setElement(18);
        courbe(s, seg, c18, t0);
        s.setElement(13);
        // The edge of the arched soundboard, along the top outline.
        const Segment dessus = segmentDessus(i);
        const int ne = nombreEchantillons(0.02, 1.02);
        for (int k = 0; k < ne; ++k) {
            const double t = k * 0.02, X = dessus.X(t), Z = chuteBord(dessus.Y(t), R);
            if (!fini(X, Z)) continue;
            if (!trad || X > xPc) s.line(bord.x, bord.y, X, Z, c13);
            bord = {X, Z};
        }
        // Sections from the soundboard plane down to the profile.
        if (V.AfficheCoupes == 1) {
            pointille(s);
            const ValeursProfil &v = valeursProfil();
            for (int garde = 0; xs < D.PtDX[u(i + 1)] && garde < 100000; ++garde) {
                double z = seg.Y(resoutX(seg, xs));
                bool corps = !trad || xs > xPc;
                // In front of point 11 the body ends on the front-block line where
                // that is shallower than the profile; where the line is at or
                // above the soundboard there is no body to cut.
                if (corps && trad && v.penteCaleValide && xs < D.PtPX[11]) {
                    const double zCale = D.PtDZ[10] + (xs - D.PtDX[10]) * v.PenteCale;
                    if (zCale < z) z = zCale;
                    corps = z > 0;
                }
                if (corps) s.line(xs, 0, xs, z, c15);
                xs += pasCoupes;
            }
            plein(s);
        }
    }
    // With the traditional pegbox, the body's side is bounded by the profile, the
    // soundboard plane and the front block's line: a plan closes the profile's
    // outline along the other two, so that the side is one part to cut.
    if (s.estPlan() && trad && n > Pc) {
        const ValeursProfil &v = valeursProfil();
        PointCale pc;
        if (v.penteCaleValide && v.PenteCale != 0 && chercheCale(pc)) {
            const Segment debut = segmentProfil(Pc), fin = segmentProfil(n - 1);
            const double tf = (nombreEchantillons(0.02, 1.02) - 1) * 0.02;
            const double sx = debut.X(pc.t), sz = debut.Y(pc.t), ex = fin.X(tf), ez = fin.Y(tf);
            const double xa = D.PtDX[10] - D.PtDZ[10] / v.PenteCale;
            if (fini(sx, sz) && fini(ex, ez) && std::isfinite(xa)) {
                s.setElement(18);
                if (ez != 0) s.line(ex, ez, ex, 0, c18);
                s.line(ex, 0, xa, 0, c18);
                s.line(xa, 0, sx, sz, c18);
            }
        }
    }
    // With the round pegbox the profile starts on the soundboard plane at point
    // 0: a plan closes it along that plane from the tail.
    if (s.estPlan() && !trad && n > 0) {
        const Segment debut = segmentProfil(0), fin = segmentProfil(n - 1);
        const double tf = (nombreEchantillons(0.02, 1.02) - 1) * 0.02;
        const double sx = debut.X(0), sz = debut.Y(0), ex = fin.X(tf), ez = fin.Y(tf);
        if (fini(sx, sz) && fini(ex, ez)) {
            s.setElement(18);
            if (ez != 0) s.line(ex, ez, ex, 0, c18);
            s.line(ex, 0, sx, 0, c18);
            if (sz != 0) s.line(sx, 0, sx, sz, c18);
        }
    }
    return bord;
}

// The neck curve and the front contour (round pegbox).
void avantRond(Surface &s) {
    const Couleur fg = s.foreColor();
    const ElementTrace element(s, 18);
    const int K = D.FacteurBezier;
    courbe(s, Segment(D.PtDX[0], 0, D.ArrDX[0], D.ArrDZ[0], D.ArrDX[10], D.ArrDZ[10], D.PtDX[10], D.PtDZ[10], K), fg);
    courbe(s,
           Segment(D.PtDX[10], D.PtDZ[10], D.ArrAX[10], D.ArrAZ[10], D.ArrDX[11], D.ArrDZ[11], D.PtDX[11],
                   D.PtDZ[11], K),
           fg);
    pointille(s);
    s.line(D.PtDX[11], D.PtDZ[11], D.ArrDX[11], D.ArrDZ[11], fg);
    plein(s);
}

// The rear block from the shell template, once it has been computed.
void blocArriereProfil(Surface &s) {
    const BlocArriere &b = blocArriere();
    // No block while the shell has no section to follow, nor while it was never computed.
    const bool place = std::any_of(b.CaleArX.begin(), b.CaleArX.end(), [](double x) { return x != 0; });
    if (!b.calcule || !place) return;
    const Couleur c = D.CrosseTrad ? couleurElement(22) : s.foreColor();
    for (std::size_t k = 0; k <= 38; ++k) s.line(b.CaleArX[k], b.CaleArZ[k], b.CaleArX[k + 1], b.CaleArZ[k + 1], c);
}

void dessineProfil(Surface &s) {
    const bool trad = D.CrosseTrad;
    const int n = nbPts();
    s.setDrawWidth(V.EpTrait);
    s.setDrawStyle(StyleTrait::Plein);
    s.setFillStyle(StyleRemplissage::Transparent);
    s.clear();
    const ElementTrace element(s, 13); // the soundboard; the parts tag their own
    if (!trad) s.line(D.PtDX[0], 0, D.PtDX[u(n)], 0, couleurElement(13));
    PR_Roue(s);
    if (V.AfficheGrille == 1) Quadrillage(s);
    placeMarqueurs();
    if (!trad) lectureProfil();
    PR_CacheRoue(s);
    pointille(s);
    if (!trad) lignesConstruction(s);
    plein(s);
    const Pt2 bord = segmentsProfil(s);
    if (!trad) {
        s.line(bord.x, bord.y, D.PtDX[u(n)], 0, s.foreColor());
        avantRond(s);
    } else {
        lectureProfil();
        pointille(s);
        lignesConstruction(s);
        plein(s);
        crosseProfilContour(s);
        // The rear view's template markers go back onto their stored places.
        placeMarqueursKal();
    }
    blocArriereProfil(s);
    PR_Chevalet(s);
    plein(s);
}

} // namespace

std::string etiquetteProfil(const std::string &t) {
    using namespace Kind;
    if (t == Pt) return "Point N\xC2\xB0";
    if (t == Dep || t == Ar || t == CR) return etiquettePosition(t);
    if (D.CrosseTrad && (t == cP || t == cA || t == cD)) return etiquettePosition(t);
    return "";
}

void PR_Axe(Surface &s, double p1, double r1, double Xfin, double Zfin, Couleur c) {
    const double a = D.AngleAxe, ca = std::cos(a), sa = std::sin(a);
    const double X0 = D.PtDX[10] + valD(Def_Axe(1)), Az = valD(Def_Axe(2)) / 2;
    auto X = [&](double p, double r) { return X0 + ca * p - sa * r; };
    auto Z = [&](double p, double r) { return Az + sa * p + ca * r; };
    if (Xfin == p1) {
        s.line(X(p1, r1), Z(p1, r1), X(p1, -r1), Z(p1, -r1), c);
        return;
    }
    s.line(X(p1, r1), Z(p1, r1), X(Xfin, Zfin), Z(Xfin, Zfin), c);
    s.line(X(p1, -r1), Z(p1, -r1), X(Xfin, -Zfin), Z(Xfin, -Zfin), c);
}

void PR_Roue(Surface &s) {
    const auto &P = D.AxePos;
    const auto &R = D.AxeRayon;
    const Couleur cAxe = couleurElement(10), cRoue = couleurElement(9);
    const ElementTrace element(s, 10); // and the wheel (9)
    PR_Axe(s, P[0], R[1], P[0], 0, cAxe);
    PR_Axe(s, P[0], R[0], P[1], R[1], cAxe);
    PR_Axe(s, P[1], R[2], P[1], 0, cAxe);
    PR_Axe(s, P[1], R[2], P[2], R[2], cAxe);
    PR_Axe(s, P[2], R[2], P[2], 0, cAxe);
    s.setElement(9);
    PR_Axe(s, P[2], R[2], P[3], R[3], cRoue);
    PR_Axe(s, P[3], R[3], P[3], 0, cRoue);
    PR_Axe(s, P[3], R[3], P[4], R[4], cRoue);
    PR_Axe(s, P[4], R[4], P[4], 0, cRoue);
    PR_Axe(s, P[4], R[4], P[5], 0, cRoue);
    s.setElement(10);
    PR_Axe(s, P[5], R[5], P[6], R[6], cAxe);
    PR_Axe(s, P[6], R[7], P[6], 0, cAxe);
    PR_Axe(s, P[6], R[7], P[7], R[7], cAxe);
    PR_Axe(s, P[7], R[7], P[7], 0, cAxe);
    PR_Axe(s, P[7], R[8], P[8], R[8], cAxe);
    PR_Axe(s, P[8], R[8], P[8], 0, cAxe);
}

void PR_CacheRoue(Surface &s) {
    const double k0x = D.PtPX[12], k0z = D.PtPZ[12], k1x = D.ArrPX[12], k1z = D.ArrPZ[12];
    const double k2x = D.ArrDX[12], k2z = D.ArrDZ[12], k3x = D.PtDX[12], k3z2 = D.PtDZ[12];
    const double k4x = D.DepPX[12], k4z = D.DepPZ[12], k5x = D.DepAX[12], k5z = D.DepAZ[12];
    const double k6x = D.ArrAX[12], k6z = D.ArrAZ[12], k7x = D.DepDX[12], k7z2 = D.DepDZ[12];
    const Couleur c = couleurElement(11);
    const ElementTrace element(s, 11);
    const int K = D.FacteurBezier;
    s.line(k3x, k3z2, k7x, k7z2, c);
    courbe(s, Segment(k0x, k0z, k1x, k1z, k2x, k2z, k3x, k3z2, K), c);
    courbe(s, Segment(k4x, k4z, k5x, k5z, k6x, k6z, k7x, k7z2, K), c);
    s.line(k0x, k0z, k4x, k4z, c);
    pointille(s);
    const Couleur fg = s.foreColor();
    s.line(k3x, k3z2, k2x, k2z, fg);
    s.line(k0x, k0z, k1x, k1z, fg);
    s.line(k7x, k7z2, k6x, k6z, fg);
    s.line(k4x, k4z, k5x, k5z, fg);
    plein(s);
}

void PR_Dessine(Surface &s) {
    s.setDrawWidth(V.EpTrait);
    if (D.CrosseTrad) {
        PR_dessine_CrosseTrad(s);
        return;
    }
    dessineProfil(s);
}

void PR_dessine_CrosseTrad(Surface &s) { dessineProfil(s); }

void Mnu_Retourne() {
    ProfilRetourne = ProfilRetourne == 1 ? 0 : 1;
    if (Surface *s = surfaceVue(OngletProfil); surfaceUtilisable(s)) {
        const double L = s->ScaleLeft(), W = s->ScaleWidth();
        s->setScale(L + W, s->ScaleTop(), -W, s->ScaleHeight());
        placeAxes(OngletProfil);
    }
    dessineOnglet(OngletProfil);
}

void initVueProfil() {
    static bool fait = false;
    enregistreProcedureVue(OngletProfil, [](Surface &s) { PR_Dessine(s); });
    if (fait) return;
    fait = true;
    // A load's pegbox form goes through the option's own handling, as a click would.
    ajouteEcouteurFormeCrosse([](bool trad) {
        if (trad) Option_crossetrad();
        else Option_CrosseRonde();
    });
    addParamListener([](Param p, int16_t v) {
        if (p == Param::Def_Crosse && v != D.NbPtsCrosseAvant) changeNbCrosse(v);
    });
}
