#include "geometry/strings.h"
#include "geometry/outline_curve.h"
#include "state/design_state.h"
#include "state/helpers.h"

#include <cmath>
#include <optional>

namespace {
constexpr double kPi = 3.14159265358979323846;

bool fini(double v) { return std::isfinite(v); }
bool estBourdon(int f) { return f >= 5; }

// Axial offset of the string's bridge beyond the end of axle part 4.
double decalageCorde(int f) { return estBourdon(f) ? valD(Param::Def_DecalBo) : valD(Param::Def_DecalTr); }

// The axle's reference point; X is held as a float, as stored.
double origineX0() { return static_cast<float>(D.PtDX[10] + valD(Def_Axe(1))); }
double origineZ0() { return valD(Def_Axe(2)) / 2; }

// Smallest X among the nut outline's points, or 0 when none is below 0.
double silletXMin() {
    double m = 0;
    const int n = val(Def_a(0));
    for (int k = 1; k <= n && k <= 20; ++k) {
        const double x = D.RecChevalets.ChevPtX[static_cast<std::size_t>(k)];
        if (fini(x) && x < m) m = x;
    }
    return m;
}

// The bounded bisection shared by every search here: evaluate at the start,
// then halve [a, b] (or the bounds the caller moves) at most 20 times until
// the test passes. `x` is the last value evaluated, `passe` whether it met the test.
struct Recherche {
    double x;
    bool passe;
};
template <class Eval, class Passe, class Cote>
Recherche bissection(double depart, double a, double b, Eval eval, Passe passe, Cote versA) {
    double x = depart;
    double v = eval(x);
    for (int k = 0; k < 20 && !passe(v); ++k) {
        x = (a + b) / 2;
        v = eval(x);
        if (versA(v)) a = x;
        else b = x;
    }
    return {x, passe(v)};
}

// Where g, continuous on [a, b], crosses zero: the bounded bisection from
// `depart`, halving towards the bound where g has the other sign. Nothing when
// g keeps one sign over [a, b]: there is no crossing to find, and a bound is
// no answer. Twenty halvings leave the crossing within (b - a) / 2^20.
template <class G> std::optional<double> croisement(double depart, double a, double b, G g) {
    auto passe = [](double v) { return std::fabs(v) <= 1e-7; };
    const double ga = g(a), gb = g(b);
    if (!fini(ga) || !fini(gb)) return std::nullopt;
    if (!passe(ga) && !passe(gb) && (ga > 0) == (gb > 0)) return std::nullopt;
    const bool aPositif = passe(ga) ? !(gb > 0) : ga > 0;
    return bissection(depart, a, b, g, passe, [aPositif](double v) { return (v > 0) == aPositif; }).x;
}

// Whether g, continuous on [0, 1], meets zero there: the search over [0, 1]
// then ends on a crossing, even where twenty halvings leave it short of its
// tolerance.
template <class G> bool changeDeSigne(G g) {
    const double g0 = g(0.0), g1 = g(1.0);
    return fini(g0) && fini(g1) && (g0 == 0 || g1 == 0 || (g0 > 0) != (g1 > 0));
}

} // namespace

double angleCorde(int i) {
    if (i < 1 || i > 8) return 0;
    const double a = LitNombre(D.GrilleB[1][static_cast<std::size_t>(i)]);
    return fini(a) ? a : 0;
}

bool pointAppuiCorde(int f, PointAppui &p) {
    if (f < 1 || f > 8) return false;
    const double theta = angleCorde(f);
    if (!(theta > 0)) return false;
    const double d = decalageCorde(f);
    const double s3 = D.AxePos[3], s4 = D.AxePos[4], r3 = D.AxeRayon[3], r4 = D.AxeRayon[4];
    // The rim cone prolonged beyond part 4; a rim of no width is taken as a cylinder.
    const double rho = (s4 == s3) ? r4 : r4 + d * (r4 - r3) / (s4 - s3);
    // A cone that closes before the bridge leaves nothing for the string to bear on.
    if (!(rho > 0)) return false;
    const double phi = estBourdon(f) ? theta * kPi / 180 : kPi - theta * kPi / 180;
    const double u = rho * std::cos(phi), v = rho * std::sin(phi);
    const double a = D.AngleAxe, s = s4 + d;
    p.x1 = origineX0() + s * std::cos(a) + v * std::sin(a);
    p.y1 = u;
    p.z1 = origineZ0() + s * std::sin(a) - v * std::cos(a);
    return fini(p.x1) && fini(p.y1) && fini(p.z1);
}

bool calculeCorde(int f, double x1, double y1, double z1, TraceCorde &r) {
    if (f < 1 || f > 8) return false;
    auto absente = [] { return false; };
    if (!fini(x1) || !fini(y1) || !fini(z1)) return absente();

    const bool bourdon = estBourdon(f);
    const int K = D.FacteurBezier;
    const double X10 = D.PtDX[10];
    const double zF = D.CordeAvZ[f];
    const double d = decalageCorde(f);
    const double a = D.AngleAxe;
    const double X0 = origineX0(), Z0 = origineZ0();
    const double s3 = D.AxePos[3], r3 = D.AxeRayon[3], s4 = D.AxePos[4];
    const double R = valD(Param::DefCoque0);
    const double W = valD(Param::DefLargeurClavier);
    if (!fini(zF)) return absente();

    // A. Lateral position at the front reference: the string from the bearing
    // point runs over the front rim circle of the wheel. In profile the rim
    // point Q must lie on the string's own line, so the slope from the bearing
    // point to Q is the slope from the bearing point to the front height zF
    // (Z grows downward; both slopes are taken from the bearing point forward).
    if (x1 - X10 == 0) return absente();
    const double alpha = std::atan((z1 - zF) / (x1 - X10));
    double Xq = 0, Yq = 0, Zq = 0;
    auto Q = [&](double psi) {
        const double w = r3 * std::sin(psi);
        Xq = X0 + s3 * std::cos(a) + w * std::sin(a);
        Yq = r3 * std::cos(psi);
        Zq = Z0 + s3 * std::sin(a) - w * std::cos(a);
        return std::atan((Zq - z1) / (Xq - x1));
    };
    // Every halving is made: where the string grazes the rim, a slope within the
    // tolerance can still be millimetres along the rim from the true point.
    const Recherche psi = bissection(
        0, 0, kPi / 2, Q, [](double) { return false; }, [&](double beta) { return alpha > beta; });
    // No rim point lies on the string's line (the front height puts the string
    // above the wheel, or below it): the string does not touch the wheel, and
    // the bound the search stopped on is no answer.
    if (!(std::fabs(Q(psi.x) - alpha) <= 0.0001)) return absente();
    // Seen from the rear, the line from the bearing point through Q reaches the
    // front height zF Dl further out than the bearing point (folded to the drone
    // side; Dl < 0 is towards the centre line). Q lies on the string's profile
    // line, so the front reference is the fraction t of the way from the bearing
    // point to Q measured along X. Taking the fraction from heights instead
    // divides two tiny differences where the string runs almost level across
    // the wheel and throws it millimetres off the rim.
    if (Xq - x1 == 0) return absente();
    const double t = (X10 - x1) / (Xq - x1);
    const double Dl = -t * (std::fabs(y1) - std::fabs(Yq));
    double avY = bourdon ? y1 + Dl : y1 - Dl;
    const double yA = bourdon ? y1 + Dl : -y1 - Dl;
    const double chevX = X0 + s4 + d, chevY = y1, chevZ = z1;
    double arY = bourdon ? y1 : -y1;
    const double racine = R * R - arY * arY;
    if (!(racine >= 0)) return absente();
    const double arZ = R - std::sqrt(racine);

    // B. Tail end on the last segment of the plan outline.
    const int n = D.NbPts;
    if (n < 1 || n > 9) return absente();
    const Segment queue = segmentDessus(n - 1);
    const double tB = bissection(
        0, 0, 1, [&](double t) { return queue.Y(t); }, [&](double y) { return std::fabs(y - arY) <= 0.001; },
        [&](double y) { return y > arY; }).x;
    const double arX = queue.X(tB);

    // C. Front end in the plan, on the front contour.
    const Segment avant(X10, 0, D.ArrAX[10], D.ArrAY[10], D.ArrDX[11], D.ArrDY[11], D.PtDX[11], D.PtDY[11], K);
    const double yF = bourdon ? avY : -avY;
    const double yB = bourdon ? chevY : -chevY;
    if (chevX - X10 == 0) return absente();
    const double sigma = (yB - yF) / (chevX - X10);
    // Zero where the contour meets the string's plan line y = yF + sigma (x - X10).
    auto exprC = [&](double t) { return (avant.Y(t) - yF) - (avant.X(t) - X10) * sigma; };
    const double tC = bissection(
        0, 0, 1, exprC, [](double v) { return std::fabs(v) <= 0.0001; }, [](double v) { return v < 0; }).x;
    double avDX = avant.X(tC);
    bool finPlan = changeDeSigne(exprC);
    // A string that passes point 11 wider than the front contour reaches meets
    // the body further back, on the outline beyond point 11: the bound of the
    // contour's search is no end. Walk the outline from point 11 to the tail.
    if (!finPlan) {
        bool apres11 = false;
        for (int i = 0; i < n && i + 1 <= 9 && !finPlan; ++i) {
            const Segment seg = segmentDessus(i);
            double t0 = 0;
            if (!apres11) {
                if (!(seg.X(1) >= D.PtDX[11])) continue;
                apres11 = true;
                t0 = resoutX(seg, D.PtDX[11]);
            }
            auto g = [&](double t) { return (seg.Y(t) - yF) - (seg.X(t) - X10) * sigma; };
            if (const auto t = croisement(t0, t0, 1, g)) {
                avDX = seg.X(*t);
                finPlan = true;
            }
        }
    }

    // D. The nut's innermost point, for the pegbox drawings.
    const double sxm = silletXMin();

    // E. Traditional pegbox in the plan: the string ends where it crosses the
    // flank of the front block, beyond the keybox's half-width on its own side.
    // Without a crossing there it ends as with the round pegbox.
    const int p = val(Param::DefPtCale);
    if (D.CrosseTrad) {
        // The string's own plan line, through its front reference and its bearing point.
        const double m = -(chevY - avY) / (chevX - X10);
        const double Xp = D.PtDX[p], Xm = (X10 + Xp) / 2;
        // A block of no length, or a nut as wide as the keybox, has no flank to
        // cross: the string keeps its round-pegbox end rather than vanishing.
        const double k = Xp - X10 == 0 ? 0
                         : bourdon     ? 2 * (sxm - W / 2) / (Xp - X10)
                                       : 2 * (W / 2 - sxm) / (Xp - X10);
        auto xDe = [&](double y) { return bourdon ? Xm + (y - W / 2) / k : Xm + (y + W / 2) / k; };
        auto g = [&](double y) { return m + (chevY - y) / (chevX - xDe(y)); };
        // Bounds in the order of the search: [100, W/2] for a drone, [-W/2, -100] for a trumpet.
        const double a = bourdon ? 100 : -W / 2, b = bourdon ? W / 2 : -100;
        if (k != 0 && fini(k) && (chevX - xDe(a)) * (chevX - xDe(b)) > 0)
            if (const auto y = croisement(bourdon ? W / 2 : -W / 2, a, b, g)) {
                avDX = xDe(*y);
                avY = *y;
                finPlan = true;
            }
    }

    // F. Front end in the profile.
    const double avZ = zF;
    const Segment profil(X10, D.PtDZ[10], D.ArrAX[10], D.ArrAZ[10], D.ArrDX[11], D.ArrDZ[11], D.PtDX[11],
                         D.PtDZ[11], K);
    const double sl = (chevZ - avZ) / (chevX - X10);
    // Zero where the front curve meets the string's profile line z = zF + sl (x - X10).
    auto exprF = [&](double t) { return (profil.Y(t) - avZ) - (profil.X(t) - X10) * sl; };
    const double tF = bissection(
        0, 0, 1, exprF, [](double v) { return std::fabs(v) <= 0.0001; }, [](double v) { return v < 0; }).x;
    double avPX = profil.X(tF);
    bool finProfil = changeDeSigne(exprF);

    // G. Traditional pegbox in the profile: where the string crosses the line
    // of the front block from point 10; without a crossing between point 10's
    // height and the soundboard at point p it ends as with the round pegbox.
    double crosseZ = D.CordeCrosseZ[f];
    if (D.CrosseTrad) {
        // The string's own profile line, through its front height and its bearing point.
        const double m = -(chevZ - avZ) / (chevX - X10);
        // A block line with no slope to follow (upright or level) gives no crossing either.
        const double c = D.PtPX[11] - X10 == 0 ? 0 : (D.PtPZ[11] - D.PtDZ[10]) / (D.PtPX[11] - X10);
        auto xDe = [&](double z) { return X10 + (z - D.PtDZ[10]) / c; };
        auto g = [&](double z) { return m + (chevZ - z) / (chevX - xDe(z)); };
        const double a = D.PtDZ[p], b = D.PtDZ[10];
        crosseZ = avZ;
        if (c != 0 && fini(c) && (chevX - xDe(a)) * (chevX - xDe(b)) > 0)
            if (const auto z = croisement(D.PtDZ[10], a, b, g)) {
                avPX = xDe(*z);
                crosseZ = *z;
                finProfil = true;
            }
    }

    // H. The tail end back on the string's own side.
    if (!bourdon) arY = -arY;

    for (double v : {avPX, avDX, avY, chevX, chevY, chevZ, arX, arY, arZ, crosseZ, yA})
        if (!fini(v)) return absente();

    r.avPX = avPX;
    r.avDX = avDX;
    r.avY = avY;
    r.chevX = chevX;
    r.chevY = chevY;
    r.chevZ = chevZ;
    r.arX = arX;
    r.arY = arY;
    r.arZ = arZ;
    r.crosseZ = crosseZ;
    r.silletXMin = sxm;
    r.yA = yA;
    r.zF = zF;
    r.finTrouvee = finPlan && finProfil;
    return true;
}

bool finCordeTrouvee(int f) {
    PointAppui p;
    TraceCorde r;
    return D.CordeChevX[f] != 0 && pointAppuiCorde(f, p) && calculeCorde(f, p.x1, p.y1, p.z1, r) &&
           r.finTrouvee;
}

bool CalculeCorde(int f, double x1, double y1, double z1) {
    if (f < 1 || f > 8) return false;
    TraceCorde r;
    if (!calculeCorde(f, x1, y1, z1, r)) {
        D.CordeChevX[f] = 0;
        return false;
    }
    D.CordeAvPX[f] = r.avPX;
    D.CordeAvDX[f] = r.avDX;
    D.CordeAvY[f] = r.avY;
    D.CordeChevX[f] = r.chevX;
    D.CordeChevY[f] = r.chevY;
    D.CordeChevZ[f] = r.chevZ;
    D.CordeArX[f] = r.arX;
    D.CordeArY[f] = r.arY;
    D.CordeArZ[f] = r.arZ;
    D.CordeCrosseZ[f] = r.crosseZ;
    D.SilletXMin = r.silletXMin;
    return true;
}

void calcule1Corde() {
    D.SilletXMin = silletXMin();
    static const int kOrdre[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    for (int i : kOrdre) {
        if (!(angleCorde(i) > 0)) {
            D.CordeChevX[i] = 0;
            continue;
        }
        PointAppui p;
        if (pointAppuiCorde(i, p)) CalculeCorde(i, p.x1, p.y1, p.z1);
        else D.CordeChevX[i] = 0;
    }
}
