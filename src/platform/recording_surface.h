#pragma once
// A surface that remembers what was drawn, in user units, so a test can check a
// drawing without a window.
#include "platform/surface.h"

#include <string>
#include <vector>

struct Primitive {
    enum Kind { Clear, Line, Box, FilledBox, Circle, Point, Text, Flood } kind = Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // circle: centre in x1, y1; radius in x2
    Couleur couleur = 0;
    int largeur = 1;
    StyleTrait style = StyleTrait::Plein;
    StyleRemplissage remplissage = StyleRemplissage::Transparent; // the surface's fill style when drawn
    bool lisse = true; // the surface's antialiasing when drawn
    int element = ElementAucun; // the surface's element tag when drawn
    double debut = 0, fin = 0, aspect = 1; // arcs
    std::string texte;
    // A flood bounded to a box (floodFillDans): the box in user units.
    bool borne = false;
    double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
};

class RecordingSurface : public Surface {
  public:
    RecordingSurface(int pixelWidth = 1000, int pixelHeight = 1000) : pw_(pixelWidth), ph_(pixelHeight) {}
    int pixelWidth() const override { return pw_; }
    int pixelHeight() const override { return ph_; }
    void clear() override;
    double textWidth(const std::string &utf8) const override;
    double textHeight(const std::string &utf8) const override;
    void floodFill(double x, double y, Couleur border, Couleur fill) override;
    void floodFillDans(double x, double y, Couleur border, Couleur fill, double x1, double y1, double x2,
                       double y2) override;

    std::vector<Primitive> prims;
    std::vector<Primitive> of(Primitive::Kind k) const;

  protected:
    void doLine(double x1, double y1, double x2, double y2, Couleur c) override;
    void doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) override;
    void doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) override;
    void doPoint(double x, double y, Couleur c) override;
    void doText(double x, double y, const std::string &utf8, Couleur c) override;

  private:
    Primitive base(Primitive::Kind k, Couleur c) const;
    int pw_, ph_;
};
