#pragma once
// In-memory images of the four design files. Fields the program interprets are
// typed; fields it only carries through are kept as the bytes that were read, so
// that a load followed by a save gives them back untouched whatever they hold.
// Text fields are Windows-1252 bytes padded with blanks.
#include <array>
#include <cstdint>

template <std::size_t N> using Bytes = std::array<uint8_t, N>;

// ".zlm", 2457 bytes.
struct Instrument {
    // The 24 outline arrays in file order: PtP, DepP, ArrP, DepA, PtD, DepD, ArrD, ArrA
    // (each X, Y, Z), index 0..12.
    std::array<std::array<float, 13>, 24> Contour{};
    int16_t PtCale = 0, LgrFlasque = 0, BasdeFlasque = 0, LargeurClavier = 0, Decalateral = 0, HChevalet = 0,
            HSillet = 0, DecalSillet = 0, RayonTable = 0;
    Bytes<50> FichierClavier{};
    int16_t AxeDecalX = 0, AxeDecalZ = 0;
    Bytes<2> Reserve1{};
    std::array<float, 9> AxeDiametre{}; // index 1..8 used
    std::array<float, 9> AxeLongueur{}; // index 1..8 used
    int16_t NbPtsFichier = 0, NbCotes = 0, PasCoupes = 0;
    Bytes<45> CodesElements{}; // 15 codes of 3 bytes; written, not read back
    Bytes<4> RotX{}, RotY{}, RotZ{}; // floats, written, not read back
    Bytes<22> Reserve2{};
    int16_t HCouvercle = 0, EpFlasque = 0;
    std::array<float, 9> AngleCorde{}; // index 1..8
    std::array<float, 9> VisCorde{};   // index 1..8
    Bytes<64> Reserve3to6{};
    std::array<float, 7> KalX{}, KalY{};
    Bytes<160> Reserve7and8{};
    std::array<float, 5> AngleTirant{}; // index 1..4
    std::array<float, 5> VisTirant{};   // index 1..4
    std::array<float, 9> CordeAvZ{};    // index 1..8
    int16_t DecalTi = 0, DecalTr = 0, DecalBo = 0, AxeParam3 = 0;
    Bytes<104> Reserve9and10{};
    int16_t LFchien = 0, HFchien = 0;
    Bytes<2> Reserve11{};
    int16_t SautNb = 0;
    Bytes<50> FichierChevalets{};
    int16_t Reglables = 0;
    // Pegbox arrays in file order: CrosseP(X,Y,Z), CrosseD(X,Y,Z), CrosseA(X,Y,Z), index 0..10.
    std::array<std::array<float, 11>, 9> Crosse{};
    int16_t NbPtsCrosse = 0, CrosseTrad = 0, CoteFond = 0;

    bool operator==(const Instrument &) const = default;
};

// ".cla", 816 bytes.
struct Clavier {
    std::array<float, 51> DecalTouche{}; // index 0..50
    std::array<float, 63> LargTouche{};  // index -12..50 stored at [i + 12]
    Bytes<60> ClavRes1{};
    Bytes<120> ClavRes2{};
    Bytes<120> ClavRes3{};
    int16_t C_Nom = 0, C_NbNotes = 0;
    // C_L, C_H, C_HSC, C_Het, C_LV, C_DS, C_LP, C_LD, C_P, C_BEZX1, C_BEZY1, C_BEZX2, C_BEZY2, C_LC
    std::array<float, 14> C{};

    bool operator==(const Clavier &) const = default;
};

// ".che", 2892 bytes. Point i (1..20) of outline k (0..5) is element 20k + i.
struct Chevalets {
    std::array<float, 121> ChevDepX{}, ChevDepY{}, ChevPtX{}, ChevPtY{}, ChevArrX{}, ChevArrY{};
    std::array<int16_t, 6> NbPtsChev{};

    bool operator==(const Chevalets &) const = default;
};

// ".3d", 261 bytes.
struct ConfigDessin {
    Bytes<45> CodesElements{};
    float RotX = 0, RotY = 0, RotZ = 0;
    std::array<float, 51> Couleurs{};

    bool operator==(const ConfigDessin &) const = default;
};

constexpr int TailleInstrument = 2457;
constexpr int TailleClavier = 816;
constexpr int TailleChevalets = 2892;
constexpr int TailleConfig = 261;
