#pragma once
// The small square handles drawn over a view. Each view owns one model; a
// marker's position is its top-left corner in the view's user millimetres (the
// node it stands for), its size is in pixels. The view widget draws them over
// the surface and hit-tests them; no marker is a widget of its own.
#include "platform/surface.h"
#include "platform/twips.h"

#include <algorithm>
#include <string>
#include <vector>

// A handle is a square 72 twips wide; the focus marker around the current one
// starts at 132 twips.
constexpr double TailleMarqueur = pixelsDeTwips(72);
constexpr double TailleFocus = pixelsDeTwips(132);

struct Marqueur {
    std::string type; // kind text: "Pt", "Dép", "Ar", "CR", "cP", "cD", "cA", "Ver", "Corde", ...
    int index = 0;
    double x = 0, y = 0; // top-left corner, user mm
    double taille = TailleMarqueur; // base size in pixels; drawn at tailleAfficheeD(taille)
    Couleur couleur = 0;
    bool visible = true;
};

// How many times the markers have been enlarged by 1.2 (0..6), a display preference.
extern int TaillePoints;
// The size a marker of base size `base` pixels is drawn and hit-tested at:
// round(base x 1.2^TaillePoints), so enlarging and shrinking never drift.
int tailleAffichee(int base);
double tailleAfficheeD(double base);

class Marqueurs {
  public:
    // The marker of this kind and index, created (hidden) when missing.
    Marqueur &obtenir(const std::string &type, int index);
    Marqueur *trouver(const std::string &type, int index);
    const Marqueur *trouver(const std::string &type, int index) const;
    void retirer(const std::string &type, int index);
    // Removes, in one pass, every marker for which `doitPartir` is true.
    template <class Pred> void retirerSi(Pred doitPartir) {
        m_.erase(std::remove_if(m_.begin(), m_.end(), doitPartir), m_.end());
    }
    void place(const std::string &type, int index, double x, double y); // moves and shows
    std::vector<Marqueur> &tous() { return m_; }
    const std::vector<Marqueur> &tous() const { return m_; }
    // The topmost visible marker under a user point, given the user units per pixel
    // (the markers' displayed size counts).
    const Marqueur *sous(double x, double y, double unitesParPixelX, double unitesParPixelY) const;

  private:
    std::vector<Marqueur> m_;
};
