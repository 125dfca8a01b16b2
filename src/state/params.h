#pragma once
// The design parameters held by the panels' scroll bars. A scroll bar is only a
// view of one of these: the value, its range and its default live here, and a
// value outside the range is refused (that is how a bad design file is caught).
#include <array>
#include <cstdint>

enum class Param : int {
    DefCoque0, // table (soundboard) radius, "Rayon Table"
    DefCoque1, // number of ribs
    DefCoque2, // spacing of the body sections
    DefCoque3, // bottom rib offset
    DefPtCale, // outline point after which the front block sits (max = NbPts)
    DefLgrFlasque,
    DefBasdeFlasque,
    DefLargeurClavier,
    DefDecalateral,
    DefHCouvercle,
    Def_Epflasq, // half-millimetres
    Def_SautNb,
    Def_SautEp,   // tenths of a millimetre
    Def_SautLarg, // half-millimetres
    Def_EpFeutre, // half-millimetres
    DefHChevalet,
    DefHSillet,
    DefDecalSillet,
    Def_DecalTr,
    Def_DecalBo,
    Def_DecalTi,
    Def_LFchien,
    Def_HFchien,
    Def_Axe1, // wheel/axle offset along X
    Def_Axe2, // wheel/axle offset along Z, half-millimetres
    Def_Axe3, // distance from the bridge back to the wheel's contact point
    Def_Roue, // fine adjuster of the current axle grid cell
    Def_Crosse,
    Def_RotX,
    Def_RotY,
    Def_RotZ,
    Def_a0, // number of points of bridge outline 0..5
    Def_a1,
    Def_a2,
    Def_a3,
    Def_a4,
    Def_a5,
    Def_Bourd, // fine adjuster of the current bridge grid cell
    DefC_Nom,
    DefC_NbNotes,
    DefC_L,
    DefC_H,
    DefC_HSC,
    DefC_Het,
    DefC_LV,
    DefC_DS,
    DefC_LP,
    DefC_LD,
    DefC_P,
    DefC_BEZX1,
    DefC_BEZY1,
    DefC_BEZX2,
    DefC_BEZY2,
    DefC_LC,
    DefC_Larg,
    Def_Translat,
    DefC_IM,
    D_Rouge,
    D_Vert,
    D_Bleu,
    Count
};

constexpr int ParamCount = static_cast<int>(Param::Count);

// Where a parameter is stored: instrument, keyboard, bridge, drawing configuration
// (the rotations go to both instrument and configuration files), or nowhere.
enum class ParamFile : char { Instrument = 'I', Keyboard = 'K', Bridges = 'B', Config = 'C', None = '-' };

struct ParamInfo {
    const char *name; // the design's name, accents turned to ASCII
    int16_t min;
    int16_t max;
    int16_t defaut;
    ParamFile file;
    int16_t smallStep;
    int16_t largeStep;
};

const ParamInfo &paramInfo(Param p);
inline Param paramAt(int i) { return static_cast<Param>(i); }
inline Param DefCoque(int i) { return static_cast<Param>(static_cast<int>(Param::DefCoque0) + i); }
inline Param Def_Axe(int i) { return static_cast<Param>(static_cast<int>(Param::Def_Axe1) + i - 1); }
inline Param Def_a(int k) { return static_cast<Param>(static_cast<int>(Param::Def_a0) + k); }
