#pragma once
// A surface that keeps a view's drawing as vector strokes in design millimetres,
// for plans printed or exported at 1:1. The same view procedures draw on it as on
// the screen; what serves only the screen stays out: handle markers are never
// drawn on a surface, the grid is switched off by the caller, flood fills (a
// raster service) are not recorded, and strokes in the background colour (which
// erase on screen) are dropped. The strokes keep the order they were drawn in, so
// that a fill drawn before a line stays under it, and each carries the element
// it belongs to (the surface's tag when it was drawn).
#include "platform/surface.h"

#include <string>
#include <vector>

// Elements that are no part and never cut, beside ElementConstruction: a view
// tags its dimensions and the frame it draws around a plan with them.
constexpr int ElementCote = -4;
constexpr int ElementCadre = -5;

struct TracePlan {
    enum Genre { Ligne, Rectangle, Arc, Point, Texte } genre = Ligne;
    // Line: ends. Rectangle: two corners. Arc: centre (x1, y1), radii x2 (across)
    // and y2 (down).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Arc: start angle and counter-clockwise span as seen on the drawing (y
    // downward), radians; a span of 2 pi is a whole ellipse.
    double debut = 0, etendue = 0;
    // Rectangle or whole ellipse: its inside painted in `remplissage` under the
    // outline (crossed diagonals when `hachure`); a filled box without an outline of
    // its own has its outline in the fill colour.
    bool rempli = false, hachure = false;
    Couleur couleur = 0, remplissage = 0;
    int largeur = 1; // pen width in screen pixels, as the view asked
    StyleTrait style = StyleTrait::Plein;
    int element = ElementAucun;
    std::string texte;       // Texte: top-left corner at (x1, y1)
    double hauteurTexte = 0; // Texte: mm

    // A guide rather than an edge: dotted, dash-dotted, or tagged so.
    bool construction() const { return style != StyleTrait::Plein || element == ElementConstruction; }
    // Paint only (a fill drawn as strokes): no edge of anything.
    bool peinture() const { return element == ElementRemplissage; }
};

struct Emprise {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool vide = true;
    double largeur() const { return vide ? 0 : xmax - xmin; }
    double hauteur() const { return vide ? 0 : ymax - ymin; }
    void ajoute(double x, double y);
};

class PlanSurface : public Surface {
  public:
    // The pixel size only matters to views that size something in pixels.
    explicit PlanSurface(int pixelWidth = 1000, int pixelHeight = 640) : pw_(pixelWidth), ph_(pixelHeight) {}
    bool estPlan() const override { return true; }
    int pixelWidth() const override { return pw_; }
    int pixelHeight() const override { return ph_; }
    void clear() override;
    double textWidth(const std::string &utf8) const override;
    double textHeight(const std::string &utf8) const override;
    void floodFill(double, double, Couleur, Couleur) override {}

    // Mirrors the drawing about x = 0 (the profile turned over).
    void setMiroir(bool m) { miroir_ = m; }

    const std::vector<TracePlan> &traces() const { return traces_; }
    Emprise emprise() const;

  protected:
    void doLine(double x1, double y1, double x2, double y2, Couleur c) override;
    void doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) override;
    void doHatchedBox(double x1, double y1, double x2, double y2, Couleur c) override;
    void doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) override;
    void doPoint(double x, double y, Couleur c) override;
    void doText(double x, double y, const std::string &utf8, Couleur c) override;

  private:
    TracePlan base(TracePlan::Genre g, Couleur c) const;
    double mx(double x) const { return miroir_ ? -x : x; }
    std::vector<TracePlan> traces_;
    int pw_, ph_;
    bool miroir_ = false;
    // The box filled just before, which the outline that follows it completes.
    bool fondEnAttente_ = false;
};

// Millimetres of a text of `points` points, and the pen width on paper of one screen pixel.
constexpr double MmParPoint = 25.4 / 72;
constexpr double MmParPixelTrait = 0.25;
