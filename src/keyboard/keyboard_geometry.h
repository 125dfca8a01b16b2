#pragma once
// The keyboard: equal-tempered tangent positions along the melody strings, the
// two rows of key windows, the lower-row heads laid edge to edge along the
// head-width curve, the raised-row head positions, and the commands of the
// keyboard panel (key selection, width adjustment, offsets). Positions are in
// millimetres from the nut (x = 0); the bridge is at x = L.
//
// Everything here is Qt-free. The panel and the keyboard widget are views of
// this state: they call the commands and read the labels and windows back.
#include "geometry/keyboard_scale.h"
#include "platform/surface.h"
#include "state/params.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// ---- scale ----------------------------------------------------------------
// Name of key k: NomNote(1 + k + NoteDepart).
std::string NomTouche(int k);
// A raised key is one whose name ends with "#".
bool EstDiese(int k);
// Frequency of the open string and of key k.
double FrequenceVide();
double FrequenceTouche(int k);

// A number as the read-outs show it: at most 15 significant digits, no
// trailing zeros ("7.5", "350", "330.4").
std::string TexteNombre(double v);

// ---- state ----------------------------------------------------------------
constexpr int NbFenetres = 43; // key windows 0..42
constexpr int NbMarqueurs = 43; // raised-head markers: 0 and 25..42

struct FenetreTouche {
    double left = 0, top = 0, width = 0, height = 0; // mm of the keyboard surface
    std::string caption;
    Couleur couleur = 0xC0C0C0;
    bool visible = false;
};

struct MarqueurDek {
    double x = 0, y = -4.7; // top-left corner, mm of the keyboard surface
    bool visible = false;
};

struct EtatClavier {
    int NbTouches = 24;
    int NoteDepart = 0;
    int16_t ToucheCourante = 0;
    int NbDieses = 0; // S, counted when the number of keys changes

    // Computed by the layouts, never stored.
    int NbBasses = 0; // M, lower keys laid out by the head layout
    std::array<double, 64> TeteDebut{}, TeteFin{};
    std::array<double, 64> FenGauche{}, FenDroite{};
    std::array<double, 64> PosDiese{};
    std::array<int, 64> ToucheBasse{};  // key k of lower key j
    std::array<int, 64> ToucheDiese{};  // key k of raised key s
    std::array<double, 64> CourbeX{}, CourbeY{}; // curve point of lower key j (unit curve)

    std::array<FenetreTouche, NbFenetres> Fenetre{};
    std::array<MarqueurDek, NbMarqueurs> Dek{};
    std::array<bool, NbFenetres> LindieseVisible{};
    int TailleDekPixels = 14; // marker size on the surface, pixels

    // Labels EC(0..12) and the curve box read-outs.
    std::array<std::string, 13> EC{};
    std::string EtiqBEZ1, EtiqBEZ2;

    // Width slider DefC_Larg: its place under the current window (mm), centre and top.
    double LargCentreX = 0, LargTop = 0;
};

extern EtatClavier CL;

// ---- labels -----------------------------------------------------------------
// Text of label EC(i) for the value v of its slider (i = 0..9, 11); the Scroll
// events show these while a slider is dragged.
std::string TexteEC(int i, int v);
// EC(11): "N Notes à partir du " and the open-string note.
std::string TexteEC11(int n, int nom);
std::string TexteEtiqBEZ1();
std::string TexteEtiqBEZ2();
// Refreshes every slider label EC(0..9), EC(11) and the curve read-outs from the parameters.
void MajEtiquettesClavier();

// ---- layouts ------------------------------------------------------------------
// Window layout only (no redraw): windows 0..N-1 centred on their tangents,
// neighbouring lower windows never crossing the midpoint between tangents.
void CalculeFenetres();
// Head layout of the lower keys along the head-width curve, and the raised-head
// positions PosDiese (needs the windows).
void CalculeTetes();
// What a drawing calls before reading the layout: the derived design brought up
// to date (the layout is one of its steps); while a load is in progress, when
// the derived design waits for the whole design, the layout alone.
void disposeTouches();
// Unit head-width curve (P0 = (0,0), P3 = (1,1)) from the four curve sliders.
struct Segment;
Segment CourbeLargeurs();

// CL_DessineTrous: the window layout, then the redraw of the curve box and the
// keyboard, then shows windows 0..N-1 and markers 26..25+S.
void CL_DessineTrous();

// ---- commands -------------------------------------------------------------------
// Selects key k (click on its window): colours, DefC_Larg under the window, width.
void SelectionneTouche(int k);
// Applies DefC_Larg to the current key: LargTouche, read-outs EC(10), EC(12), layout.
void AppliqueLargeur();
// The read-outs and the current key's window for the width the key has (a
// selection or a change of the common width writes nothing into the key).
void MontreLargeur();
// "Toutes largeurs identiques".
void Cde_Largegal();
// "R.A.Z Décalages": every raised head and the first lower head back to offset 0.
void Cde_RAZdecal();
// The temperament the tangents are set for: the tangents move, the keyboard is
// redrawn. The same temperament again changes nothing.
struct Temperament;
void Cde_Temperament(const Temperament &t);
// Shift nudge of marker m: pointer x (pixels) inside the marker; modifs is the shift state (1 = Shift only).
// Returns true when the marker moved.
bool NudgeMarqueur(int m, double xDansMarqueurPixels, int modifs);
// Counts the raised keys among keys 0..N-1.
int CompteDieses();

// The window under a point of the keyboard surface (mm), or -1.
int FenetreSous(double x, double y);
// The marker (0 or 26..42) under a point, given the surface's mm per pixel; -1 if none.
int MarqueurSous(double x, double y, double mmParPixelX, double mmParPixelY);

// ---- wiring -----------------------------------------------------------------------
// Installs the change rules of the keyboard sliders (listeners on the parameters)
// and builds the note tables. Idempotent.
void initClavier();
// After a keyboard file has been applied (and Chargement is back to 0 or about
// to be): copies N and the open-string note, counts the raised keys, sets the
// minimum of DefC_Larg, sizes the keyboard surface and selects the first key.
void ApresChargementClavier();
// Puts the keyboard module state back to its start-up values (tests).
void resetClavier();

// Hooks the widgets set: the resize of the keyboard surface (mode or length
// change) and the refresh of the panel's labels.
void setHookRedimension(std::function<void()> f);
void setHookEtiquettes(std::function<void()> f);
// BEZ (keyboard_view.cpp): redraws the curve box and the keyboard.
void BEZ();
// Sizes the keyboard surface for the current mode (real size or fit); the
// keyboard-file load calls it too.
void CL_Redimensionne();
