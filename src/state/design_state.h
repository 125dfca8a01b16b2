#pragma once
// The one design being drawn: outline arrays, pegbox, strings, wheel and axle,
// keyboard tables, colours, file paths, the records of the four design files,
// the per-view state and the slider parameters. One instance, `D`, lives for
// the whole process; everything runs on the user-interface thread.
//
// Frame: millimetres, X along the instrument from the front reference point,
// Y across (body symmetric about Y = 0), Z downward (heights above the
// soundboard are negative).
#include "state/params.h"
#include "state/records.h"
#include "state/string_settings.h"
#include "state/temperament.h"
#include "state/view_state.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Tab13 = std::array<double, 13>; // outline arrays, index 0..12
using Tab11 = std::array<double, 11>; // pegbox arrays, index 0..10
using Tab9 = std::array<double, 9>;   // string arrays, index 1..8 (0 unused); axle arrays 0..8

// The farthest from the origin, in mm, that a design file keeps a coordinate:
// a value computed into the design beyond it would make the design unsavable.
constexpr double BorneCoordonneeMm = 100000;

// Element list of the "Dessin" panel: one line of List1.
struct LigneElement {
    std::string texte;     // e.g. "  FOND DE COQUE"
    bool coche = false;    // check mark: drawn in the 3D view
    int indexCouleur = 0;  // index into CouleurElt

    bool operator==(const LigneElement &) const = default;
};


struct Design {
    // ---- outline arrays (index 0..NbPts outline points, 10 front reference,
    // 11 meeting point of the front contour, 12 wheel-cover control points)
    Tab13 PtPX{}, PtPY{}, PtPZ{}, DepPX{}, DepPY{}, DepPZ{}, ArrPX{}, ArrPY{}, ArrPZ{};
    Tab13 DepAX{}, DepAY{}, DepAZ{}, PtDX{}, PtDY{}, PtDZ{}, DepDX{}, DepDY{}, DepDZ{};
    Tab13 ArrDX{}, ArrDY{}, ArrDZ{}, ArrAX{}, ArrAY{}, ArrAZ{};

    // ---- pegbox arrays, index 0..Def_Crosse-1
    Tab11 CrossePX{}, CrossePY{}, CrossePZ{}, CrosseAX{}, CrosseAY{}, CrosseAZ{}, CrosseDX{}, CrosseDY{},
        CrosseDZ{};

    // ---- strings 1..8 (1..4 trumpets, 5..8 drones); CordeChevX(i) = 0 marks an absent string
    Tab9 CordeAvPX{}, CordeAvDX{}, CordeAvY{}, CordeAvZ{}, CordeChevX{}, CordeChevY{}, CordeChevZ{}, CordeArX{},
        CordeArY{}, CordeArZ{}, CordeCrosseZ{};
    double SilletXMin = 0;
    // What the tension table needs beyond the layout (kept beside the design in its .cordes file).
    ReglagesCordes Cordes = reglagesCordesDefaut();

    // ---- wheel and axle: parts 1..8 ("Pivot", "Filet", "Roue1", "Roue2", "Cône2", "Axe", "Bague", "Maniv.")
    Tab9 AxeRayon{}, AxePos{};
    double AngleAxe = 0;     // radians
    double AngleClavier = 0; // radians
    double DecalZAxe = 0;    // Def_Axe(2) / 2

    // Grids: the text of each cell, as the user sees it. Axle grid 3 x 9, bridge grid 3 x 13.
    std::array<std::array<std::string, 9>, 3> GrilleAxe{};
    std::array<std::array<std::string, 13>, 3> GrilleB{};

    // ---- keyboard tables (mirrors of the keyboard record)
    std::array<double, 51> DecalTouche{}; // index 0..50
    std::array<double, 63> LargToucheT{}; // index -12..50, see LargTouche()
    double &LargTouche(int i) { return LargToucheT[static_cast<std::size_t>(i + 12)]; }
    double LargTouche(int i) const { return LargToucheT[static_cast<std::size_t>(i + 12)]; }
    Bytes<60> ClavRes1{};
    Bytes<120> ClavRes2{}, ClavRes3{};
    // The temperament the tangents are set for (kept beside the keyboard file,
    // in its .temperament file; equal when there is none).
    Temperament TemperamentClavier{};

    // ---- colours (&HBBGGRR values held as floats in the files)
    std::array<double, 51> CouleurElt{};

    // ---- element list of the "Dessin" panel (12 lines) and the 3D keyboard side
    std::array<LigneElement, 12> List1{};
    char CoteClavier = '0'; // '0', 'G' or 'D'

    // ---- files and records
    std::string CheminInitial;   // ends with the platform separator
    std::string CheminVielle;
    std::string CheminClavier;
    std::string CheminChevalets;
    Instrument RecInstrument{};
    Clavier RecClavier{};
    Chevalets RecChevalets{}; // the working copy of the bridge outlines
    ConfigDessin RecConfig{};

    // ---- module scalars
    int FacteurBezier = 4;
    int ChevaletsReglables = 0; // -1 adjustable bridges, 0 traditional
    bool CrosseTrad = true;     // traditional pegbox (Option_crossetrad, chosen at start) rather than round
    int NbPtsCrosseAvant = 2;

    // ---- the outline's point count, and the flag that holds redraws while a
    // load or a reset sets many values at once
    int NbPts = 1;
    double Chargement = 1;

    // ---- slider parameters
    std::array<int16_t, ParamCount> valeurs{};
    std::array<int16_t, ParamCount> minis{};
    std::array<int16_t, ParamCount> maxis{};

    Design();

    // Array views in the instrument file's order (PtP XYZ, DepP, ArrP, DepA, PtD, DepD, ArrD, ArrA).
    Tab13 &contour(int k);
    Tab11 &crosse(int k); // CrosseP XYZ, CrosseD XYZ, CrosseA XYZ

    // Member by member (undo compares states with it). Every member must stay
    // comparable; what the views show (zoom, tab, current handle) is not here
    // but in state/view_state.h, so an undo step never carries it.
    bool operator==(const Design &) const = default;
};

extern Design D;

// Puts the whole design state, and what the views show of it, back to their
// start-up values.
void ResetDesign();

// ---- parameters ----------------------------------------------------------
int16_t val(Param p);
double valD(Param p); // the value as a double, so that v / 2 or v / 10 is never cut
int16_t paramMin(Param p);
int16_t paramMax(Param p);

// Sets a parameter. A value outside the current range is refused: the value is
// left as it was and false is returned. Listeners hear of every accepted change.
bool setParam(Param p, int v);
// Changes a parameter's range (DefPtCale follows NbPts, DefC_Larg follows DefC_L).
// The value is brought inside the new range when it falls outside.
void setParamRange(Param p, int mini, int maxi);

// ---- changes ----------------------------------------------------------------
// Every change of the design's inputs moves this revision on; the derived design
// (geometry/derived_design.h) is brought up to date when it has moved. setParam
// moves it itself; code that writes the design's arrays, grids or records
// directly says so with entreesModifiees().
uint64_t revisionEntrees();
void entreesModifiees();
// A wholesale replacement of the design (a reset, a file read, an undo step)
// starts a new generation: what D then holds is all inputs, none of it a
// computed result to be put back to the user's own placement.
uint64_t generationConception();
void nouvelleConception();
// Told of every such change, so that the interface can follow a burst of them
// with one computation on the next turn of its event loop.
void setSignaleModification(std::function<void()> f);

// Something that mirrors parameters (a scroll bar, a label) registers here.
using ParamListener = std::function<void(Param, int16_t)>;
int addParamListener(ParamListener l);
void removeParamListener(int id);
