#pragma once
// What each handle of the top, profile and rear views stands for: its kind
// texts, families and colours, its name in the undo menu, and the design inputs
// it moves. The drag, the drop, the step nudge and the alignment commands all
// read the same rows, so a handle cannot move one array when dragged and another
// when nudged unless its row says so. Qt-free.
#include "platform/surface.h"
#include "state/design_state.h"

#include <array>
#include <cstdint>
#include <string>

// Kind texts, UTF-8.
namespace Kind {
inline const std::string Pt = "Pt";
inline const std::string Dep = "D\xC3\xA9p"; // "Dép"
inline const std::string Ar = "Ar";
inline const std::string CR = "CR";
inline const std::string cP = "cP";
inline const std::string cD = "cD";
inline const std::string cA = "cA";
inline const std::string Ver = "Ver";
inline const std::string Corde = "Corde";
inline const std::string aP = "\xC3\xA0P"; // "àP"
inline const std::string aD = "\xC3\xA0" "D"; // "àD"
inline const std::string aA = "\xC3\xA0" "A"; // "àA"
inline const std::string Kal = "Kal";
} // namespace Kind

// One family of markers on one view (0 top, 1 profile, 2 rear).
struct FamillePoignees {
    int onglet;
    const char *nom;    // ED_Pt, EP_cA, ...
    std::string type;   // kind text
    Couleur couleur;    // usual colour
    bool live;          // live drag with preview; otherwise drag and drop
};
// The family of a kind on a view, or nullptr.
const FamillePoignees *famille(int onglet, const std::string &type);
// Colour of marker (type, index) on a view, with the per-index exceptions.
Couleur couleurPoignee(int onglet, const std::string &type, int index);
// Label of the position read-out for a kind ("Point  N°", "C.Roue N°", ...); empty when none.
std::string etiquettePosition(const std::string &type);
// "Point  N°3 X = 120.5 Y = 64.3": label, index, and the position rounded to one decimal.
std::string textePosition(const std::string &type, int index, double x, double y);
// The French source of a kind's name in "déplacement du point 3" (context
// "Zelmaro", the index follows it); nullptr for a kind with no name of its own.
const char *nomDansAnnulation(const std::string &type);

// ---- the inputs a handle moves ------------------------------------------------

// One coordinate of an input: a double of the design's arrays or a float of the
// bridge record; empty when the coordinate is no input.
class Coord {
  public:
    Coord() = default;
    explicit Coord(double *d) : d_(d) {}
    explicit Coord(float *f) : f_(f) {}
    explicit operator bool() const { return d_ || f_; }
    double lit() const { return d_ ? *d_ : f_ ? static_cast<double>(*f_) : 0.0; }
    void ecrit(double v) const {
        if (d_) *d_ = v;
        else if (f_) *f_ = static_cast<float>(v);
    }
    void ajoute(double dv) const {
        if (d_) *d_ += dv;
        else if (f_) *f_ += static_cast<float>(dv);
    }
    bool operator==(const Coord &o) const { return d_ == o.d_ && f_ == o.f_; }

  private:
    double *d_ = nullptr;
    float *f_ = nullptr;
};

// An input array of the design, by member.
struct Champ {
    Tab13 Design::*t13 = nullptr;
    Tab11 Design::*t11 = nullptr;
    Tab9 Design::*t9 = nullptr;
    std::array<float, 121> Chevalets::*ch = nullptr;
    constexpr Champ() = default;
    constexpr Champ(Tab13 Design::*p) : t13(p) {}
    constexpr Champ(Tab11 Design::*p) : t11(p) {}
    constexpr Champ(Tab9 Design::*p) : t9(p) {}
    constexpr Champ(std::array<float, 121> Chevalets::*p) : ch(p) {}
    explicit constexpr operator bool() const { return t13 || t11 || t9 || ch; }
    // Element i of the array in `d`; empty when the array is none or i is outside it.
    Coord en(Design &d, int i) const;
};

// The gestures a row takes part in.
enum Geste : std::uint8_t {
    GesteGlisse = 1,  // each move of a live drag
    GesteRelache = 2, // the release of a live drag, which stores
    GestePas = 4,     // the step nudge
    GesteDepot = 8,   // the drop of a drag-and-drop family
};
// Which coordinates of a node a gesture changes.
enum Axes : std::uint8_t { AxeAucun = 0, AxeX = 1, AxeY = 2, AxesXY = 3 };

// An input that follows the handle: it moves by the handle's change along one
// axis, or (`copie`) takes the node's new coordinate on that axis.
struct Suiveur {
    Champ champ;
    Axes axe = AxeAucun;
    std::uint8_t gestes = 0;
    bool copie = false;
};
// Another handle whose marker moves with this one (drag) or is put back on its
// node after the change (nudge, drop).
struct Compagnon {
    const std::string *type = nullptr;
    int decalage = 0; // its index less this handle's
    std::uint8_t gestes = 0;
};
// One alignment: `x` takes `depuisX` (vertical alignment), `y` takes `depuisY`
// (horizontal alignment), each where given.
struct Alignement {
    Champ x, y, depuisX, depuisY;
};

// An index range of a row; DernierPt stands for the design's last outline point.
constexpr int DernierPt = -100;

// One row: the handles (view, kind, de..a) and what they move.
struct Poignee {
    int onglet = 0;
    const std::string *type = nullptr;
    int de = 0, a = 0;
    Champ x, y;        // the node the handle's marker stands on
    int indice = -1;   // the arrays' index; -1: the handle's own
    std::uint8_t gestes = 0;
    Axes pas = AxeAucun;   // what a nudge changes
    Axes depot = AxeAucun; // what a drop, or the release of a live drag, stores of the node
    std::array<Suiveur, 5> suiveurs{};
    std::array<Compagnon, 2> compagnons{};
    std::array<Alignement, 2> alignements{};
    bool surAxe = false;       // the node's X returns to 0 after a nudge (rear point on the centre line)
    bool suitMarqueur = false; // a nudge puts the handle's own marker back on its node at once
    bool recalcule11 = false;  // a nudge recomputes point 11 (the front contour's meeting point)
};

// The row of handle (type, index) on a view for the current design, or nullptr.
const Poignee *poignee(int onglet, const std::string &type, int index);
// Every row, for the tests that walk the handles.
const Poignee *lignesPoignees(std::size_t &nombre);

// The node of a handle in `d`: x and y coordinates (either may be empty).
struct NoeudPoignee {
    Coord x, y;
};
NoeudPoignee noeud(Design &d, const Poignee &p, int index);
NoeudPoignee noeud(Design &d, int onglet, const std::string &type, int index);
