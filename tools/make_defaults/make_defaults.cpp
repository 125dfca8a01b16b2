// make_defaults: writes the default design files (Defaut.zlm, Defaut.cla,
// Defaut.che, DEFAUT.3d) of the program from the named values below.
//
// Regenerate them with:
//     cmake --build build --target make_defaults && ./build/make_defaults data
//
// The files are then opened as the program opens a design ("OK" on the wheel,
// the derived design) and saved again, so that what they hold of the derived
// design (the wheel cover's heights, pegbox point 0 on the front block, the
// snapped bridge ends, ...) is what the program computes: opening the default
// design and saving it changes no byte.
//
// The instrument is a lute-backed hurdy-gurdy ("vielle en luth") with a
// traditional pegbox: a body 400 mm long and 280 mm wide, 90-95 mm deep, a
// 350 mm melody string, a 24-key keyboard, a 150 mm wheel touching the strings,
// two drones and two trumpets. Millimetres, X from the front reference point
// towards the tail, Y across (half-widths), Z downward (heights above the
// soundboard are negative).
#include "app/chargement.h"
#include "files/codecs.h"
#include "state/cp1252.h"
#include "files/design_files.h"
#include "geometry/derived_design.h"
#include "state/design_state.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// ---------------------------------------------------------------- the body
constexpr int kNbPts = 6;          // outline points 0..6
constexpr int kPtCale = 1;         // the body (and front block) starts at point 1
constexpr double kRayonTable = 600; // radius of the arched soundboard

// Top outline: point 0 is the front on the centre line (the neck of the round
// form), 1 the front-block corner, 2 the upper bout, 3 the waist, 4 the lower
// bout (widest), 5 the tail shoulder, 6 the tail on the centre line.
// With the traditional pegbox the body starts at point 1 (`kPtCale`): the front
// block closes it across the keybox width, so point 1 stands at the keybox's
// half-width (`kLargeurClavier` below), where the block's face ends.
constexpr double kDemiClavier = 31;
struct PointPlan {
    double x, y;       // point
    double tx, ty;     // unit tangent, front to back
    double avant, apres; // handle lengths (1/4 of the neighbouring chords)
};
const PointPlan kContour[kNbPts + 1] = {
    {2, 0, 0, 1, 0, 12},        // 0: front, leaves across
    {30, kDemiClavier, 0.6, 0.8, 12, 20}, // 1: front-block corner, at the keybox's half-width
    {110, 108, 1, 0, 18, 26},   // 2: upper bout, 216 mm wide
    {215, 88, 1, 0, 26, 30},    // 3: waist, 176 mm wide
    {330, 140, 1, 0, 30, 22},   // 4: lower bout, 280 mm wide
    {420, 92, 0.35, -0.94, 22, 20}, // 5: tail shoulder
    {440, 0, 0, -1, 20, 0},     // 6: tail, arrives across
};
// Depth of the back under each outline point (profile), and of the back at the tail.
const double kProfondeur[kNbPts + 1] = {0, 55, 85, 90, 95, 88, 0};

// Front reference point 10: where the keybox, nut and strings are measured from,
// the top of the keybox sides at their front, 65 mm above the soundboard: the lid
// (10 mm lower) then passes 5 mm over the melody strings, which leave the nut at
// 50 mm, and the wheel cover, whose top follows the same line, stands over the wheel.
constexpr double kX10 = 0, kZ10 = -65;
// Point 11: where the front contour meets the outline (round form), wide enough
// that the contour reaches the keybox half-width (31 mm) about 15 mm behind point
// 10, in front of the nut; the redraw solves its Y on the outline (36.4 mm here).
constexpr double kX11 = 34, kY11 = 36.4;
// Profile point 11, where the front-block line (point 10 through point 1 at the soundboard)
// meets the back; the profile view recomputes it, the string layout reads it before that.
constexpr double kPtPX11 = 58.3, kPtPZ11 = 62.9;

// Wheel cover (index 12): front face k0..k3 and back face k4..k7, over the wheel rim.
// The back face passes just in front of the melody bridge (350 mm behind the nut,
// +-5 mm, 26 mm wide each side): at 26 mm from the centre line it stands at 364.7 mm.
constexpr double kCacheAvant = 312, kCacheArriere = 372, kCacheDemiLargeur = 88, kCacheHaut = -100;

// ---------------------------------------------------------------- sliders (instrument)
constexpr int kLgrFlasque = 300, kBasdeFlasque = 290, kLargeurClavier = 62, kDecalateral = 2;
constexpr int kHCouvercle = 10, kEpflasq = 8 /* half-mm: 4 mm sides */, kSautNb = 2;
constexpr int kHChevalet = 75, kHSillet = 50, kDecalSillet = 20;
constexpr int kNbCotes = 9, kPasCoupes = 40, kCoteFond = 0;
static_assert(kLargeurClavier == 2 * kDemiClavier, "outline point 1 stands at the keybox's half-width");
constexpr int kAxeDecalX = 160, kAxeDecalZ = 20 /* half-mm: axle 10 mm under the soundboard */, kAxeParam3 = 20;
constexpr int kDecalTi = 70, kDecalTr = 40, kDecalBo = 50, kLFchien = 40, kHFchien = 20;
constexpr int kNbPtsCrosse = 4;

// Axle grid, parts "Pivot", "Filet", "Roue1", "Roue2", "Cône2", "Axe", "Bague", "Maniv.":
// diameters and lengths. "Roue1" diameter, "Filet" and "Axe" lengths are refined by "OK".
const float kAxeDiametre[9] = {0, 10, 12, 148, 150, 40, 14, 20, 12};
const float kAxeLongueur[9] = {0, 12, 165, 2, 12, 15, 40, 8, 60};

// Side strings 1..4 trumpets, 5..8 drones: angle on the wheel (90 = on top, 0 = no
// string), screw length of the adjustable bridges, height at the front reference.
// From their bridges (52-59 mm above the soundboard) the side strings run over the
// wheel's front edge and down to 36 and 30 mm at the front of the keybox, which
// puts them 39 and 46 mm from the centre line there: outside the 62 mm keybox, so
// that they reach the pegbox through its flanks, below the keybox's top (40 mm).
const float kAngleCorde[9] = {0, 50, 42, 0, 0, 50, 42, 0, 0}; // degrees; the grid caps them at 50
const float kVisCorde[9] = {0, 15, 15, 0, 0, 15, 15, 0, 0};
const float kAngleTirant[5] = {0, 50, 42, 0, 0};
const float kVisTirant[5] = {0, 12, 12, 0, 0};
const float kCordeAvZ[9] = {0, -36, -30, -34, -28, -36, -30, -34, -28};

// ---------------------------------------------------------------- keyboard
// Two octaves from the open "SOL " on a 350 mm string: 24 keys, the last tangent at
// 262.5 mm. The lower heads lie edge to edge from the first head's start. The seven
// lower keys of an octave share half of the string left beyond their place, so
// their spacing shrinks in proportion to (L - x), and a straight head-width curve
// (both handles on the diagonal) follows it. The start and the first and last
// widths are chosen so that every lower head covers its own tangent by 2 mm or more,
// every raised head its own window, and no head reaches over a neighbour's window:
// at the semitone pairs (SI-DO, MI-FA), whose windows meet, two heads must part
// within half a millimetre of where the windows meet, or one of them gets a notch.
constexpr int kC_Nom = 0;      // open string "SOL "
constexpr int kC_NbNotes = 24; // two octaves
const float kClavier[14] = {
    75,  // C_L   key width, tenths of mm
    60,  // C_H   key height, tenths of mm
    14,  // C_HSC height under the lid, half-mm
    5,   // C_Het gap between the rows, half-mm
    700, // C_LV  vibrating length, half-mm: 350 mm
    17,  // C_DS  nut to first lower head, mm
    321, // C_LP  head width of the first lower key (LA), tenths
    80,  // C_LD  head width of the last lower key (SOL), tenths
    200, // C_P   key depth, tenths
    30, 30, -30, -30, // head-width curve handles, hundredths: on the diagonal, a straight curve
    70,  // C_LC  key slide length, mm: across the 62 mm keybox, the heads 8 mm clear of its near side
};

// ---------------------------------------------------------------- drawing configuration
// 23 element colours (&HBBGGRR), in the order of the colour list; all readable on white.
constexpr uint32_t rgb(uint32_t r, uint32_t g, uint32_t b) { return r + 256 * g + 65536 * b; }
const uint32_t kCouleurs[23] = {
    rgb(200, 0, 0),    rgb(0, 0, 200),   rgb(0, 130, 0),   rgb(150, 90, 0),  rgb(90, 0, 150),
    rgb(80, 80, 80),   rgb(160, 82, 45), rgb(0, 0, 0),     rgb(120, 120, 0), rgb(0, 110, 160),
    rgb(40, 40, 40),   rgb(200, 0, 150), rgb(110, 60, 20), rgb(0, 90, 0),    rgb(60, 140, 60),
    rgb(0, 150, 150),  rgb(150, 40, 40), rgb(190, 110, 0), rgb(0, 0, 110),   rgb(130, 0, 60),
    rgb(100, 50, 0),   rgb(70, 70, 170), rgb(255, 120, 0),
};
// Element list: code and whether the line is drawn in 3D.
const char *const kElements[12] = {"01X", "02X", "03X", "04 ", "05 ", "06 ",
                                   "07 ", "08X", "09X", "10X", "11 ", "16 "};

// ---------------------------------------------------------------- helpers
double chute(double y) { return kRayonTable - std::sqrt(kRayonTable * kRayonTable - y * y); }

template <std::size_t N> void texte(Bytes<N> &b, const std::string &s) {
    b.fill(' ');
    std::copy(s.begin(), s.end(), b.begin());
}

Instrument instrument() {
    Instrument r;
    auto &c = r.Contour;
    // File order: PtP 0-2, DepP 3-5, ArrP 6-8, DepA 9-11, PtD 12-14, DepD 15-17, ArrD 18-20, ArrA 21-23.
    enum { PtPX, PtPY, PtPZ, DepPX, DepPY, DepPZ, ArrPX, ArrPY, ArrPZ, DepAX, DepAY, DepAZ,
           PtDX, PtDY, PtDZ, DepDX, DepDY, DepDZ, ArrDX, ArrDY, ArrDZ, ArrAX, ArrAY, ArrAZ };
    auto f = [](double v) { return static_cast<float>(v); };
    for (int i = 0; i <= kNbPts; ++i) {
        const PointPlan &p = kContour[i];
        const double z = chute(p.y), prof = kProfondeur[i];
        c[PtDX][i] = f(p.x), c[PtDY][i] = f(p.y), c[PtDZ][i] = f(z);
        c[DepDX][i] = f(p.x + p.tx * p.apres), c[DepDY][i] = f(p.y + p.ty * p.apres);
        c[ArrDX][i] = f(p.x - p.tx * p.avant), c[ArrDY][i] = f(p.y - p.ty * p.avant);
        // Profile: the back runs level under the body, handles along X.
        c[PtPX][i] = f(p.x), c[PtPY][i] = 0, c[PtPZ][i] = f(prof);
        c[DepPX][i] = f(p.x + 25), c[DepPZ][i] = f(prof);
        c[ArrPX][i] = f(p.x - 25), c[ArrPZ][i] = f(prof);
        // Rear-view section of a lute back: from the soundboard edge straight down,
        // rounding into the centre line at the bottom (a quarter ellipse).
        c[ArrAY][i] = f(p.y), c[ArrAZ][i] = f(z + 0.414 * (prof - z));
        c[DepAY][i] = f(0.414 * p.y), c[DepAZ][i] = f(prof);
        c[ArrAX][i] = c[DepAX][i] = f(p.x);
    }
    // Front of the profile (round form): from point 0 down to the back.
    c[ArrAX][0] = 2, c[ArrAZ][0] = 20;
    c[PtPX][11] = f(kPtPX11), c[PtPZ][11] = f(kPtPZ11);
    // Tail: the last profile segment climbs from the back to the soundboard.
    c[DepPX][kNbPts - 1] = f(kContour[kNbPts - 1].x + 12);
    c[ArrAX][kNbPts] = f(kContour[kNbPts].x), c[ArrAZ][kNbPts] = 25;
    // Point 10, its handles (front contour in plan and profile, neck curve).
    c[PtDX][10] = f(kX10), c[PtDY][10] = 0, c[PtDZ][10] = f(kZ10);
    c[ArrAX][10] = f(kX10), c[ArrAY][10] = 22, c[ArrAZ][10] = f(kZ10 + 10);
    // The pegbox's top line (and the round form's neck) arrives at point 10 from the front.
    c[ArrDX][10] = f(kX10 - 15), c[ArrDZ][10] = f(kZ10), c[DepAZ][10] = f(kZ10 + 10);
    c[ArrDX][0] = 2, c[ArrDZ][0] = -10;
    // Point 11 (its Y and Z are recomputed from the outline by every redraw).
    c[PtDX][11] = f(kX11), c[PtDY][11] = f(kY11), c[PtDZ][11] = f(chute(kY11));
    c[ArrDX][11] = f(kX11 - 12), c[ArrDY][11] = f(kY11 - 1.4), c[ArrDZ][11] = -8;
    // Wheel cover: k0 PtP, k1 ArrP, k2 ArrD, k3 PtD, k4 DepP, k5 DepA, k6 ArrA, k7 DepD.
    auto pose = [&](int x, int y, int z, double vx, double vy, double vz) {
        c[x][12] = f(vx), c[y][12] = f(vy), c[z][12] = f(vz);
    };
    const double L = kCacheDemiLargeur, H = kCacheHaut;
    pose(PtPX, PtPY, PtPZ, kCacheAvant, L, chute(L));        // k0: front foot
    pose(ArrPX, ArrPY, ArrPZ, kCacheAvant, L, 0.6 * H);      // k1: rises from the foot
    pose(ArrDX, ArrDY, ArrDZ, kCacheAvant + 8, 0.45 * L, H); // k2: arrives level at the top
    pose(PtDX, PtDY, PtDZ, kCacheAvant + 8, 0, H);           // k3: front top, centre line
    pose(DepPX, DepPY, DepPZ, kCacheArriere, L, chute(L));   // k4: back foot
    pose(DepAX, DepAY, DepAZ, kCacheArriere, L, 0.6 * H);    // k5
    pose(ArrAX, ArrAY, ArrAZ, kCacheArriere - 8, 0.45 * L, H); // k6
    pose(DepDX, DepDY, DepDZ, kCacheArriere - 8, 0, H);      // k7: back top

    r.PtCale = kPtCale, r.LgrFlasque = kLgrFlasque, r.BasdeFlasque = kBasdeFlasque;
    r.LargeurClavier = kLargeurClavier, r.Decalateral = kDecalateral, r.HChevalet = kHChevalet;
    r.HSillet = kHSillet, r.DecalSillet = kDecalSillet, r.RayonTable = static_cast<int16_t>(kRayonTable);
    texte(r.FichierClavier, "Defaut.cla");
    texte(r.FichierChevalets, "Defaut.che");
    r.AxeDecalX = kAxeDecalX, r.AxeDecalZ = kAxeDecalZ, r.AxeParam3 = kAxeParam3;
    for (int i = 1; i <= 8; ++i) {
        r.AxeDiametre[i] = kAxeDiametre[i], r.AxeLongueur[i] = kAxeLongueur[i];
        r.AngleCorde[i] = kAngleCorde[i], r.VisCorde[i] = kVisCorde[i], r.CordeAvZ[i] = kCordeAvZ[i];
    }
    for (int i = 1; i <= 4; ++i) r.AngleTirant[i] = kAngleTirant[i], r.VisTirant[i] = kVisTirant[i];
    r.NbPtsFichier = kNbPts, r.NbCotes = kNbCotes, r.PasCoupes = kPasCoupes;
    std::string codes;
    for (const char *e : kElements) codes += e;
    texte(r.CodesElements, codes + "PS PS PS ");
    r.RotX = r.RotY = r.RotZ = octetsDe(0.0f);
    r.HCouvercle = kHCouvercle, r.EpFlasque = kEpflasq;
    // Shell-template handles in the rear view: a quarter of the lute back's section where
    // the tail block stands, 80 mm wide each side and 85 mm deep, so that the block's face
    // lies about 15 mm inside the tail (X 424 to 427) in the profile.
    for (int k = 0; k <= 6; ++k) {
        const double a = k * 3.14159265358979 / 12;
        r.KalX[k] = f(80 * std::cos(a));
        r.KalY[k] = f(chute(80) + (85 - chute(80)) * std::sin(a));
    }
    r.DecalTi = kDecalTi, r.DecalTr = kDecalTr, r.DecalBo = kDecalBo;
    r.LFchien = kLFchien, r.HFchien = kHFchien, r.SautNb = kSautNb;
    r.Reglables = 0; // traditional bridges
    // Pegbox in front of the keybox (CrosseP, CrosseD = incoming, CrosseA = outgoing handles):
    // it leaves the keybox at its half-width, narrows and ends in the scroll. From the
    // side: point 0 sits low on the front block (the profile puts its X on the block's
    // line), the underside runs forward and rises into the scroll, and the top line comes
    // back from the scroll to point 10, so the box is about 45 mm deep.
    const double px[kNbPtsCrosse] = {kX10, -60, -125, -170};
    const double py[kNbPtsCrosse] = {kLargeurClavier / 2.0, 28, 24, 18};
    const double pz[kNbPtsCrosse] = {-20, -22, -40, -85};
    for (int k = 0; k < kNbPtsCrosse; ++k) {
        r.Crosse[0][k] = f(px[k]), r.Crosse[1][k] = f(py[k]), r.Crosse[2][k] = f(pz[k]);
        r.Crosse[3][k] = f(px[k] + 12), r.Crosse[4][k] = f(py[k]), r.Crosse[5][k] = f(pz[k]); // from the front
        r.Crosse[6][k] = f(px[k] - 12), r.Crosse[7][k] = f(py[k]), r.Crosse[8][k] = f(pz[k]); // towards the scroll
    }
    r.NbPtsCrosse = kNbPtsCrosse, r.CrosseTrad = -1, r.CoteFond = kCoteFond;
    return r;
}

Clavier clavier() {
    Clavier r;
    r.C_Nom = kC_Nom, r.C_NbNotes = kC_NbNotes;
    for (int k = 0; k < 14; ++k) r.C[static_cast<std::size_t>(k)] = kClavier[k];
    return r; // no per-key offsets or width adjustments
}

// Bridge outlines in the rear-view plane (X across, Y downward), each a few points
// from foot to foot; handles a quarter of the way to the neighbours.
struct Contour {
    int n;
    double x[6], y[6];
};
const Contour kChevalets[6] = {
    // 0 "Sillets": the nut on top of the keybox, 11 mm tall; a closed loop from the
    // keybox edge (both ends stand at the half-width) to the centre line, mirrored.
    {5, {31, 31, 0, 0, 31}, {-40, -51, -52, -40, -40}},
    // 1 "Bourdons": foot to foot; its top runs under the two drones (50 and 42 degrees).
    {4, {42, 44, 62, 68}, {1, -64, -47, 3}},
    // 2 "Trompettes": under the second trumpet; the first rides on the dog hung from
    // the bridge's inner foot (the last point).
    {4, {-76, -64, -55, -44}, {4, -43, -52.8, 1}},
    // 3 "Chanterelles": from the foot up a waisted flank to the top corner, which
    // the redraw puts on the arc concentric with the wheel, 75 mm up; mirrored.
    {4, {26, 15, 12, 12}, {1, -20, -50, -73}},
    // 4 "Découpe int.": the arch cut out under the melody bridge, mirrored.
    {3, {10, 7, 0}, {0, -13, -17}},
    {4, {-70, -66, -54, -50}, {8, -38, -38, 8}},                // 5 "Tirants"
};

Chevalets chevalets() {
    Chevalets r;
    for (int k = 0; k < 6; ++k) {
        const Contour &c = kChevalets[k];
        for (int i = 0; i < c.n; ++i) {
            const auto j = static_cast<std::size_t>(20 * k + i + 1);
            const int a = i > 0 ? i - 1 : i, b = i + 1 < c.n ? i + 1 : i;
            r.ChevPtX[j] = static_cast<float>(c.x[i]), r.ChevPtY[j] = static_cast<float>(c.y[i]);
            r.ChevDepX[j] = static_cast<float>(c.x[i] + (c.x[b] - c.x[i]) / 4);
            r.ChevDepY[j] = static_cast<float>(c.y[i] + (c.y[b] - c.y[i]) / 4);
            r.ChevArrX[j] = static_cast<float>(c.x[i] - (c.x[i] - c.x[a]) / 4);
            r.ChevArrY[j] = static_cast<float>(c.y[i] - (c.y[i] - c.y[a]) / 4);
        }
        r.NbPtsChev[static_cast<std::size_t>(k)] = static_cast<int16_t>(c.n);
    }
    return r;
}

ConfigDessin config() {
    ConfigDessin r;
    std::string codes;
    for (const char *e : kElements) codes += e;
    texte(r.CodesElements, codes + "PS PS PS ");
    r.RotX = 0, r.RotY = 0, r.RotZ = 0;
    for (std::size_t i = 0; i < 23; ++i) r.Couleurs[i] = static_cast<float>(kCouleurs[i]);
    return r; // colours 23..50 unused: 0
}

template <std::size_t N>
bool ecrit(const std::filesystem::path &p, const std::array<uint8_t, N> &a, int valide) {
    if (valide != 0) {
        std::fprintf(stderr, "make_defaults: %s would not load (%d)\n", p.string().c_str(), valide);
        return false;
    }
    std::FILE *f = std::fopen(p.string().c_str(), "wb");
    const bool ok = f && std::fwrite(a.data(), 1, N, f) == N;
    if (f) std::fclose(f);
    if (!ok) std::fprintf(stderr, "make_defaults: cannot write %s\n", p.string().c_str());
    return ok;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_defaults OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const Instrument i = instrument();
    const Clavier k = clavier();
    const Chevalets b = chevalets();
    const ConfigDessin c = config();
    const bool ok = ecrit(dir / "Defaut.zlm", encodeInstrument(i), valideInstrument(i)) &&
                    ecrit(dir / "Defaut.cla", encodeClavier(k), valideClavier(k)) &&
                    ecrit(dir / "Defaut.che", encodeChevalets(b), valideChevalets(b)) &&
                    ecrit(dir / "DEFAUT.3d", encodeConfig(c), valideConfig(c));
    if (!ok) return 1;
    // Opened as the program opens it, then saved with what it computes.
    installeVuesEtCalculs();
    D.CheminInitial = (std::filesystem::absolute(dir) / "").string();
    if (ChargeConfig((dir / "DEFAUT.3d").string()) != 0 || chargeConception("Defaut.zlm") != 0) {
        std::fprintf(stderr, "make_defaults: the written design does not open\n");
        return 1;
    }
    prepareEnregistrement();
    const std::string vielle = D.CheminVielle;
    if (EnregClavier(D.CheminClavier) || EnregChevalets(D.CheminChevalets)) {
        std::fprintf(stderr, "make_defaults: the computed design cannot be saved\n");
        return 1;
    }
    // The instrument links its keyboard and bridges by their bare names, as written above.
    D.CheminClavier = "Defaut.cla";
    D.CheminChevalets = "Defaut.che";
    if (EnregVielle(vielle)) {
        std::fprintf(stderr, "make_defaults: the computed design cannot be saved\n");
        return 1;
    }
    return 0;
}
