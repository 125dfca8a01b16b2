/*
 * Keeps the keyboard state CL and derives it from the design parameters: key names and
 * frequencies, the two rows of key windows, the lower heads laid end to end along the head-width
 * curve, and the raised-head positions. Panel commands write into the design D (LargTouche,
 * DecalTouche, TemperamentClavier) and redraw through BEZ. The listener surChangement, installed
 * once by initClavier, routes each slider change to the relabelling, redraw, resize or reselection
 * it needs. The flag largPiloteeParCommande lets the commands set DefC_Larg themselves without
 * that change being written back into the key.
 */
#include "keyboard/keyboard_geometry.h"
#include "platform/twips.h"
#include "state/design_state.h"
#include "state/helpers.h"
#include "geometry/derived_design.h"
#include "geometry/outline_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

EtatClavier CL;

namespace {
// Each hook is a function-local static, so it exists at its first use whatever the initialisation
// order; an empty hook is skipped by its callers.
std::function<void()> &hookRedim() {
    static std::function<void()> f;
    return f;
}
std::function<void()> &hookEtiq() {
    static std::function<void()> f;
    return f;
}
// Set while a command moves DefC_Larg itself and applies the width once afterwards.
bool largPiloteeParCommande = false;
// Listener id; 0 means surChangement is not installed yet, which keeps initClavier from installing
// it twice.
int ecouteur = 0;

constexpr Couleur CouleurFenetre = 0xC0C0C0;
constexpr Couleur CouleurFenetreChoisie = 0x008080;

bool enChargement() { return D.Chargement != 0; }
// Clamped to 0..42 so that every key index stays inside the 43 windows.
int nbTouches() { return std::clamp(CL.NbTouches, 0, 42); }
} // namespace

// ---- scale ------------------------------------------------------------------------
std::string NomTouche(int k) { return NomNote(1 + k + CL.NoteDepart); }

bool EstDiese(int k) { return NomTouche(k).back() == '#'; }

// The open string sounds note 12 + NoteDepart; key k is named from note 1 + k + NoteDepart, one
// step above the open string.
double FrequenceVide() { return FreqNote(12 + CL.NoteDepart); }

// The frequency is inversely proportional to the vibrating length left past the tangent: a tangent
// at L/2 gives L/(L - L/2) = 2, one octave above the open string.
double FrequenceTouche(int k) {
    const double L = LongueurVibrante();
    return FrequenceVide() * L / (L - PosTangente(k));
}

// Non-finite and near-zero values print as "0". %.15g drops trailing zeros, so 7.50 prints as
// "7.5", and a stray "-0" is mapped to "0".
std::string TexteNombre(double v) {
    if (!std::isfinite(v)) return "0";
    if (std::fabs(v) < 1e-12) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s(buf);
    if (s == "-0") s = "0";
    return s;
}


// ---- labels -------------------------------------------------------------------------
namespace {
std::string N(double v) { return TexteNombre(v); }
} // namespace

std::string TexteEC11(int n, int nom) { return std::to_string(n) + " Notes \xC3\xA0 partir du " + NomNote(nom); }

// Slider values are integers in half-millimetres (d/2), tenths of a millimetre (d/10) or
// millimetres. For example, i = 4 with v = 75 gives "Largeur 7.5 mm".
std::string TexteEC(int i, int v) {
    const double d = v;
    switch (i) {
    case 0: return "Longueur Vibrante" + N(d / 2) + " mm";
    case 1: return "1\xC3\xA8re touche \xC3\xA0 " + N(d) + " mm du sillet";
    case 2: return "Hauteur sous couvercle " + N(d / 2) + " mm";
    case 3: return "Hauteur entre touches " + N(d / 2) + " mm";
    case 4: return "Largeur " + N(d / 10) + " mm";
    case 5: return "Hauteur " + N(d / 10) + " mm";
    case 6: return "Profondeur " + N(d / 10) + " mm";
    case 7: return "Longueur Coulisse " + N(d) + "mm";
    case 8: return "Largeur Premi\xC3\xA8re " + N(d / 10) + " mm";
    case 9: return "Largeur Derni\xC3\xA8re " + N(d / 10) + " mm";
    case 11: return TexteEC11(v, val(Param::DefC_Nom));
    default: return {};
    }
}

std::string TexteEtiqBEZ1() {
    return "X=" + N(valD(Param::DefC_BEZX1) / 100) + " Y=" + N(valD(Param::DefC_BEZY1) / 100);
}
// The second handle is measured back from the corner (1, 1) (see CourbeLargeurs), so its read-out
// negates the slider: a DefC_BEZX2 of -30 puts the point at x = 0.7 and shows X=0.3.
std::string TexteEtiqBEZ2() {
    return "X=" + N(-valD(Param::DefC_BEZX2) / 100) + " Y=" + N(-valD(Param::DefC_BEZY2) / 100);
}

void MajEtiquettesClavier() {
    // The order matches the label indexes 0..9. EC(10) and EC(12) are read-outs of the selected
    // key, written by MontreLargeur and not here.
    static const Param p[10] = {Param::DefC_LV, Param::DefC_DS, Param::DefC_HSC, Param::DefC_Het, Param::DefC_L,
                                Param::DefC_H,  Param::DefC_P,  Param::DefC_LC,  Param::DefC_LP,  Param::DefC_LD};
    for (int i = 0; i < 10; ++i) CL.EC[static_cast<std::size_t>(i)] = TexteEC(i, val(p[i]));
    CL.EC[11] = TexteEC11(val(Param::DefC_NbNotes), val(Param::DefC_Nom));
    CL.EtiqBEZ1 = TexteEtiqBEZ1();
    CL.EtiqBEZ2 = TexteEtiqBEZ2();
    if (hookEtiq()) hookEtiq()();
}

// ---- layouts ------------------------------------------------------------------------
Segment CourbeLargeurs() {
    return Segment(0, 0, valD(Param::DefC_BEZX1) / 100, valD(Param::DefC_BEZY1) / 100,
                   1 + valD(Param::DefC_BEZX2) / 100, 1 + valD(Param::DefC_BEZY2) / 100, 1, 1, D.FacteurBezier);
}

// Each window gets its width and left edge from placeTouche and the key height DefC_H/10. A raised
// window sits HSC/2 below the top; a lower window sits one key height plus Het/2 further down.
// Lower windows are also listed, in order, by lower index j.
void CalculeFenetres() {
    const int n = nbTouches();
    const double H10 = valD(Param::DefC_H) / 10;
    const double hsc = valD(Param::DefC_HSC) / 2, het = valD(Param::DefC_Het) / 2;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        const PlaceTouche p = placeTouche(k, CL.NoteDepart);
        FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
        f.width = p.largeur;
        f.height = H10;
        // The caption is the window width rounded to one decimal.
        f.caption = TexteNombre(ArrondiV(p.largeur, 1));
        f.top = p.diese ? hsc : hsc + H10 + het;
        f.left = p.gauche;
        if (!p.diese) {
            CL.FenGauche[static_cast<std::size_t>(j)] = p.gauche;
            CL.FenDroite[static_cast<std::size_t>(j)] = p.gauche + p.largeur;
            CL.ToucheBasse[static_cast<std::size_t>(j)] = k;
            ++j;
        }
    }
    CL.NbBasses = j;
}

// Lower heads are laid end to end. Head 0 starts at DS + Def_Translat and is LP wide. Each
// following head starts where the previous one ends, and its width is LP + (LD - LP)·y, where y is
// the curve height above the key's tangent position, normalised from p2 to the last tangent. p2 is
// the tangent two equal-tempered semitones up: with L = 350 mm, p2 = 350·(1 - 2^(-1/6)) ≈ 38.2 mm.
void CalculeTetes() {
    const int n = nbTouches();
    const double L = LongueurVibrante();
    const double p2 = L * (1 - std::pow(0.5, 2.0 / 12));
    const double pN = PosTangente(n - 1);
    const double LP = valD(Param::DefC_LP) / 10, LD = valD(Param::DefC_LD) / 10;
    const Segment seg = CourbeLargeurs();
    int j = 0;
    for (int k = 0; k < n; ++k) {
        if (EstDiese(k)) continue;
        const auto J = static_cast<std::size_t>(j);
        CL.ToucheBasse[J] = k;
        if (j == 0) {
            CL.TeteDebut[0] = val(Param::DefC_DS) + val(Param::Def_Translat);
            CL.TeteFin[0] = CL.TeteDebut[0] + LP;
            CL.CourbeX[0] = 0;
            CL.CourbeY[0] = 0;
        } else {
            CL.TeteDebut[J] = CL.TeteFin[J - 1];
            // When pN equals p2, u is set to 1 instead of dividing by zero, which gives the full
            // width LD at the curve end.
            const double u = pN != p2 ? (PosTangente(k) - p2) / (pN - p2) : 1;
            const double t = resoutX(seg, u);
            double x = seg.X(t), y = seg.Y(t);
            // A non-finite curve point falls back to y = 0, which gives the key the first width
            // LP.
            if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
            CL.CourbeX[J] = x;
            CL.CourbeY[J] = y;
            CL.TeteFin[J] = CL.TeteDebut[J] + LP + (LD - LP) * y;
        }
        ++j;
    }
    const int M = j;
    CL.NbBasses = M;
    // The end of the last lower head, or 0 when there are no lower keys; raised keys that have no
    // lower head to refer to fall back to it.
    const double derniere = M > 0 ? CL.TeteFin[static_cast<std::size_t>(M - 1)] : 0;
    int s = 0, c = 0;
    // c counts the lower keys before raised key k, so lower head c is the first one after it. The
    // last two keys go to the end of the last head. Names beginning with "LA " or "RE " go to the
    // start of head c + 1. Every other raised key goes to the middle of head c.
    for (int k = 0; k < n; ++k) {
        if (!EstDiese(k)) {
            ++c;
            continue;
        }
        const auto S = static_cast<std::size_t>(s);
        const auto C = static_cast<std::size_t>(c);
        CL.ToucheDiese[S] = k;
        const std::string nom = NomTouche(k);
        if (k >= n - 2) CL.PosDiese[S] = derniere;
        else if (nom.rfind("LA ", 0) == 0 || nom.rfind("RE ", 0) == 0)
            CL.PosDiese[S] = c + 1 < M ? CL.TeteDebut[C + 1] : derniere;
        else CL.PosDiese[S] = c < M ? (CL.TeteDebut[C] + CL.TeteFin[C]) / 2 : derniere;
        ++s;
    }
    CL.NbDieses = s;
}

namespace {
// The key layout follows from the keyboard's sliders and widths: a step of
// every computation of the derived design.
const int kEtapeDisposition = ajouteEtapeConception([] {
    CalculeFenetres();
    CalculeTetes();
});
} // namespace

void disposeTouches() {
    // During a load the derived design is not computed, so the layout is run directly.
    if (D.Chargement != 0) {
        CalculeFenetres();
        CalculeTetes();
    } else {
        assureConception();
    }
}

int CompteDieses() {
    int s = 0;
    for (int k = 0; k < nbTouches(); ++k)
        if (EstDiese(k)) ++s;
    return s;
}

// Windows 0..N-1 are made visible and the rest hidden. Among markers 25..42, only 26..25+S are
// shown: with S = 10, markers 26..35 show. Marker 25 always stays hidden and marker 0 always
// shows.
void CL_DessineTrous() {
    const int n = nbTouches();
    CalculeFenetres();
    // Windows and markers are shown before the redraw: the drawing puts them on the surface.
    for (int k = 0; k < NbFenetres; ++k) CL.Fenetre[static_cast<std::size_t>(k)].visible = k < n;
    for (int m = 25; m < NbMarqueurs; ++m) CL.Dek[static_cast<std::size_t>(m)].visible = m >= 26 && m < 26 + CL.NbDieses;
    CL.Dek[0].visible = true;
    BEZ();
}

// ---- commands -------------------------------------------------------------------------
void SelectionneTouche(int k) {
    // Out-of-range keys are ignored. The previous key's window is recoloured only when its index
    // is valid.
    if (k < 0 || k >= NbFenetres) return;
    const auto K = static_cast<std::size_t>(k);
    const int prec = CL.ToucheCourante;
    if (prec >= 0 && prec < NbFenetres) CL.Fenetre[static_cast<std::size_t>(prec)].couleur = CouleurFenetre;
    CL.Fenetre[K].couleur = CouleurFenetreChoisie;
    CL.ToucheCourante = static_cast<int16_t>(k);
    const FenetreTouche &f = CL.Fenetre[K];
    CL.LargCentreX = f.left + f.width / 2;
    // The width slider is centred under the window and placed 0.3 below its bottom edge.
    CL.LargTop = f.top + 0.3 + f.height;
    // The slider counts half-millimetres, so an extra width of 1.5 mm becomes 3. The value is
    // bounded to the int16 range before conversion, a failed conversion gives 0, and the result is
    // clamped to the slider's range.
    double cible = 2 * D.LargTouche(k);
    if (!std::isfinite(cible)) cible = 0;
    const int v = std::clamp(VersEntier(std::clamp(cible, -32768.0, 32767.0)).value_or(0),
                             static_cast<int>(paramMin(Param::DefC_Larg)), static_cast<int>(paramMax(Param::DefC_Larg)));
    // With the flag set, the listener's DefC_Larg case does not call AppliqueLargeur, so selecting
    // a key never rewrites that key's width.
    largPiloteeParCommande = true;
    setParam(Param::DefC_Larg, v);
    largPiloteeParCommande = false;
    // Selecting a key shows its width; the slider's half-millimetre steps are
    // written into the key only when the maker moves the slider.
    MontreLargeur();
}

void AppliqueLargeur() {
    const int k = CL.ToucheCourante;
    if (k < 0 || k >= NbFenetres) return;
    // The slider's half-millimetre steps become millimetres of extra width for the current key.
    D.LargTouche(k) = valD(Param::DefC_Larg) / 2;
    entreesModifiees();
    MontreLargeur();
}

void MontreLargeur() {
    const int k = CL.ToucheCourante;
    if (k < 0 || k >= NbFenetres) return;
    const double L = LongueurVibrante();
    double ajout = D.LargTouche(k);
    if (!std::isfinite(ajout)) ajout = 0;
    // The shown width is the common width DefC_L/10 plus the key's own extra width: 75 and 0.5
    // give 8 mm.
    const double w = valD(Param::DefC_L) / 10 + ajout;
    // Only keys 0..40 get the read-outs; for keys 41 and 42 the labels keep their earlier text.
    if (k <= 40) {
        const double pos = PosTangente(k);
        const double p = ArrondiV(pos, 1);
        const double f = ArrondiV(FrequenceVide() * L / (L - pos), 1);
        CL.EC[10] = "Note n\xC2\xB0" + std::to_string(k + 1) + ": " + NomTouche(k) + "   " + TexteNombre(p) +
                    " mm, largeur " + TexteNombre(w) + " mm";
        CL.EC[12] = "Pos: " + TexteNombre(p) + "mm Long.Vib: " + TexteNombre(L - p) + "mm Fr\xC3\xA9q: " +
                    TexteNombre(f) + " Hz";
        FenetreTouche &fen = CL.Fenetre[static_cast<std::size_t>(k)];
        fen.width = w;
        fen.left = p - w / 2;
    }
    CL_DessineTrous();
    // The slider is placed from the window as it stands after the redraw.
    const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
    CL.LargCentreX = f.left + f.width / 2;
    CL.LargTop = f.top + 0.3 + f.height;
    if (hookEtiq()) hookEtiq()();
}

void Cde_Largegal() {
    // The extra widths of keys 0..40 are zeroed, and the key read-out is cleared.
    for (int k = 0; k <= 40; ++k) D.LargTouche(k) = 0;
    CL.EC[10].clear();
    CL_DessineTrous();
    if (hookEtiq()) hookEtiq()();
}

void Cde_RAZdecal() {
    // Every raised head (26 .. 25 + S, whatever S is) and the first lower head.
    for (auto &d : D.DecalTouche) d = 0;
    BEZ();
}

void Cde_Temperament(const Temperament &t) {
    // An identical temperament returns early, so the design is neither marked as modified nor
    // redrawn.
    if (t == D.TemperamentClavier) return;
    D.TemperamentClavier = t;
    entreesModifiees();
    BEZ();
}

bool NudgeMarqueur(int m, double xDansMarqueur, int modifs) {
    // Only Shift alone nudges. Markers 1..25 are not movable and are refused.
    if (modifs != 1) return false;
    if (m < 0 || m >= NbMarqueurs || (m > 0 && m < 26)) return false;
    const auto M = static_cast<std::size_t>(m);
    // A click in the left half of the marker moves it one unit right; a click in the right half
    // moves it one unit left. The marker and its stored offset change together, so the redraw
    // agrees with the design.
    if (xDansMarqueur < CL.TailleDekPixels / 2.0) {
        CL.Dek[M].x += 1;
        D.DecalTouche[M] += 1;
    } else {
        CL.Dek[M].x -= 1;
        D.DecalTouche[M] -= 1;
    }
    BEZ();
    return true;
}

// Edges count as inside. Hidden windows and windows with no width are skipped, and where windows
// overlap the lowest index wins.
int FenetreSous(double x, double y) {
    for (int k = 0; k < NbFenetres; ++k) {
        const FenetreTouche &f = CL.Fenetre[static_cast<std::size_t>(k)];
        if (!f.visible || f.width <= 0) continue;
        if (x >= f.left && x <= f.left + f.width && y >= f.top && y <= f.top + f.height) return k;
    }
    return -1;
}

int MarqueurSous(double x, double y, double upx, double upy) {
    // The marker's pixel size is converted to surface units with the absolute scale. The scan runs
    // from the highest index, so where markers overlap the highest index wins.
    const double w = CL.TailleDekPixels * std::fabs(upx), h = CL.TailleDekPixels * std::fabs(upy);
    for (int m = NbMarqueurs - 1; m >= 0; --m) {
        if (m > 0 && m < 26) continue;
        const MarqueurDek &d = CL.Dek[static_cast<std::size_t>(m)];
        if (!d.visible) continue;
        if (x >= d.x && x <= d.x + w && y >= d.y && y <= d.y + h) return m;
    }
    return -1;
}

// ---- wiring ---------------------------------------------------------------------------
void setHookRedimension(std::function<void()> f) { hookRedim() = std::move(f); }
void setHookEtiquettes(std::function<void()> f) { hookEtiq() = std::move(f); }

void CL_Redimensionne() {
    if (hookRedim()) hookRedim()();
}

namespace {
// During a load no key is reselected; ApresChargementClavier selects key 0 once the load is
// applied.
void reselection() {
    if (!enChargement()) SelectionneTouche(CL.ToucheCourante);
}

// Reacts to one parameter change; v is the new value. Length and offset changes re-place the
// current key's slider and window, while the depth change only redraws.
void surChangement(Param p, int16_t v) {
    switch (p) {
    case Param::DefC_LV:
        MajEtiquettesClavier();
        CL_Redimensionne();
        reselection();
        break;
    case Param::DefC_DS:
    case Param::DefC_Het:
    case Param::DefC_LD:
    case Param::DefC_H:
    case Param::DefC_HSC:
    case Param::DefC_LP:
    case Param::Def_Translat:
    case Param::DefC_BEZX1:
    case Param::DefC_BEZY1:
    case Param::DefC_BEZX2:
    case Param::DefC_BEZY2:
        MajEtiquettesClavier();
        reselection();
        break;
    case Param::DefC_P:
        MajEtiquettesClavier();
        BEZ();
        break;
    case Param::DefC_LC: MajEtiquettesClavier(); break;
    case Param::DefC_L: {
        MajEtiquettesClavier();
        // DefC_Larg counts half-millimetres and DefC_L tenths, so its minimum of -DefC_L/5 stops
        // the total width at zero. For example, DefC_L = 75 gives a minimum of -15, that is -7.5
        // mm.
        const int mini = VersEntier(-valD(Param::DefC_L) / 5).value_or(0);
        if (paramMin(Param::DefC_Larg) != mini) {
            // The flag keeps a value clamped by the new range from being written into the current
            // key.
            largPiloteeParCommande = true;
            setParamRange(Param::DefC_Larg, mini, 32767);
            largPiloteeParCommande = false;
        }
        CL_DessineTrous();
        if (!enChargement()) MontreLargeur();
        break;
    }
    case Param::DefC_NbNotes:
        CL.NbTouches = v;
        CL.NbDieses = CompteDieses();
        MajEtiquettesClavier();
        CL_DessineTrous();
        break;
    case Param::DefC_Nom:
        CL.NoteDepart = v;
        CL.NbDieses = CompteDieses();
        MajEtiquettesClavier();
        CL_DessineTrous();
        break;
    case Param::DefC_Larg:
        // Only a change the maker makes on the slider, outside a load, is written into the key.
        if (!largPiloteeParCommande && !enChargement()) AppliqueLargeur();
        break;
    case Param::DefC_IM: CL_Redimensionne(); break;
    // The keyboard width is halved into CrossePY[0].
    case Param::DefLargeurClavier: D.CrossePY[0] = valD(Param::DefLargeurClavier) / 2; break;
    default: break;
    }
}
} // namespace

void resetClavier() {
    // The state returns to its defaults, so NbTouches is back to 24 until the next NbNotes change
    // or load.
    CL = EtatClavier();
    CL.NoteDepart = val(Param::DefC_Nom);
    CL.NbDieses = CompteDieses();
    MajEtiquettesClavier();
}

void ApresChargementClavier() {
    CL.NbTouches = val(Param::DefC_NbNotes);
    CL.NoteDepart = val(Param::DefC_Nom);
    CL.NbDieses = CompteDieses();
    largPiloteeParCommande = true;
    // Same minimum rule as the DefC_L change: -DefC_L/5 half-millimetres.
    setParamRange(Param::DefC_Larg, VersEntier(-valD(Param::DefC_L) / 5).value_or(0), 32767);
    largPiloteeParCommande = false;
    MajEtiquettesClavier();
    CL_Redimensionne();
    CL.ToucheCourante = 0;
    SelectionneTouche(0);
}

void initClavier() {
    if (ecouteur == 0) ecouteur = addParamListener(surChangement);
    // The labels are built the first time only, when EC(0) is still empty.
    if (CL.EC[0].empty()) {
        CL.NbTouches = val(Param::DefC_NbNotes);
        CL.NoteDepart = val(Param::DefC_Nom);
        CL.NbDieses = CompteDieses();
        MajEtiquettesClavier();
    }
}
