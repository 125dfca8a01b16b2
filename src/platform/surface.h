#pragma once
// The drawing surface every view draws on, in the design's own terms: a user
// frame in millimetres (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight, y downward),
// lines, boxes, circles and arcs, points, text at the current position, and a
// few pen and fill settings. Two implementations: RasterSurface (QImage +
// QPainter, shown by a widget) and RecordingSurface (a list of primitives in
// user units, for tests). No Qt type appears here.
//
// Colours are &HBBGGRR values: red + 256 * green + 65536 * blue.
// A primitive with a non-finite coordinate is dropped, never drawn.
#include <cstdint>
#include <string>

using Couleur = uint32_t;

constexpr Couleur RGBc(int r, int g, int b) {
    return static_cast<Couleur>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}

enum class StyleTrait { Plein, Pointille, TiretPoint };
// CroixDiagonale: boxes and whole circles are hatched with crossed diagonals in the
// fill colour, the picture showing through between them.
enum class StyleRemplissage { Plein, Transparent, CroixDiagonale };

// What a stroke is part of, for plans that sort strokes by part (a DXF layer
// each): an index of the "Dessin" colour list (0..22), or one of these.
constexpr int ElementAucun = -1;        // nothing said: the view's own lines
constexpr int ElementConstruction = -2; // a guide, never cut (dotted lines are guides anyway)
constexpr int ElementRemplissage = -3;  // strokes that paint the inside of a shape on screen

class Surface {
  public:
    virtual ~Surface() = default;

    // ---- frame
    virtual void setScale(double left, double top, double width, double height);
    double ScaleLeft() const { return left_; }
    double ScaleTop() const { return top_; }
    double ScaleWidth() const { return width_; }
    double ScaleHeight() const { return height_; }
    // Size of the surface in device pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // User units per pixel, horizontally and vertically (signed like the frame).
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;
    // Conversions between user units and pixels.
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;

    // ---- pen and fill
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    int drawWidth() const { return drawWidth_; }
    void setDrawStyle(StyleTrait s) { drawStyle_ = s; }
    StyleTrait drawStyle() const { return drawStyle_; }
    void setFillStyle(StyleRemplissage s) { fillStyle_ = s; }
    StyleRemplissage fillStyle() const { return fillStyle_; }
    void setFillColor(Couleur c) { fillColor_ = c; }
    Couleur fillColor() const { return fillColor_; }
    void setForeColor(Couleur c) { foreColor_ = c; }
    Couleur foreColor() const { return foreColor_; }
    void setBackColor(Couleur c) { backColor_ = c; }
    Couleur backColor() const { return backColor_; }
    void setFontSize(double points) { fontSize_ = points; }
    double fontSize() const { return fontSize_; }
    // The element the strokes that follow belong to (see ElementAucun); screens ignore it.
    void setElement(int k) { element_ = k; }
    int element() const { return element_; }
    // Antialiasing of the strokes that follow (fills by flood need crisp borders).
    void setAntialias(bool on) { antialias_ = on; }
    bool antialias() const { return antialias_; }

    // ---- current point
    double CurrentX() const { return curX_; }
    double CurrentY() const { return curY_; }
    void setCurrent(double x, double y) {
        curX_ = x;
        curY_ = y;
    }

    // ---- drawing; each leaves the current point at the last point drawn
    virtual void clear() = 0; // fills with the back colour
    void line(double x1, double y1, double x2, double y2, Couleur c);
    void lineTo(double x2, double y2, Couleur c); // from the current point
    void box(double x1, double y1, double x2, double y2, Couleur c);       // outline
    void filledBox(double x1, double y1, double x2, double y2, Couleur c); // filled with c
    // Circle or arc centred at (x, y), radius r in horizontal user units. Angles in
    // radians, counter-clockwise from the +x axis as seen on screen; start == end
    // == 0 draws the whole circle. aspect = height / width of the ellipse.
    void circle(double x, double y, double r, Couleur c, double start = 0, double end = 0, double aspect = 1);
    void point(double x, double y, Couleur c);
    // Text with its top-left corner at the current point; moves the current point
    // to the start of the next line.
    void print(const std::string &utf8, Couleur c);
    virtual double textWidth(const std::string &utf8) const = 0;  // user units
    virtual double textHeight(const std::string &utf8) const = 0; // user units

    // A plan (export or print at 1:1) takes the drawing and leaves out what only
    // serves the screen: handle markers, the grid, read-outs.
    virtual bool estPlan() const { return false; }

    // Flood fill from a seed up to the border colour; only the raster surface
    // really fills, the recording one records the request.
    virtual void floodFill(double x, double y, Couleur border, Couleur fill) = 0;
    // The same fill, never beyond the box (x1, y1)-(x2, y2) in user units, so that
    // a shape whose outline is open cannot flood the rest of the picture. A surface
    // that cannot bound its fill fills as floodFill does.
    virtual void floodFillDans(double x, double y, Couleur border, Couleur fill, double x1, double y1, double x2,
                               double y2) {
        (void)x1, (void)y1, (void)x2, (void)y2;
        floodFill(x, y, border, fill);
    }

  protected:
    // Implementations receive finite coordinates only.
    virtual void doLine(double x1, double y1, double x2, double y2, Couleur c) = 0;
    virtual void doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) = 0;
    // The inside of a box under the cross-hatched fill style; a plain fill unless overridden.
    virtual void doHatchedBox(double x1, double y1, double x2, double y2, Couleur c) {
        doBox(x1, y1, x2, y2, c, true);
    }
    virtual void doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) = 0;
    virtual void doPoint(double x, double y, Couleur c) = 0;
    virtual void doText(double x, double y, const std::string &utf8, Couleur c) = 0;

    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    double curX_ = 0, curY_ = 0;
    int drawWidth_ = 1;
    StyleTrait drawStyle_ = StyleTrait::Plein;
    StyleRemplissage fillStyle_ = StyleRemplissage::Transparent;
    Couleur fillColor_ = 0, foreColor_ = 0, backColor_ = RGBc(255, 255, 255);
    double fontSize_ = 8;
    bool antialias_ = true;
    int element_ = ElementAucun;
};

// Tags what a block of drawing draws, and gives the surface back its tag at the end:
// `const ElementTrace e(s, 13);`.
class ElementTrace {
  public:
    ElementTrace(Surface &s, int k) : s_(s), avant_(s.element()) { s.setElement(k); }
    ~ElementTrace() { s_.setElement(avant_); }
    ElementTrace(const ElementTrace &) = delete;
    ElementTrace &operator=(const ElementTrace &) = delete;

  private:
    Surface &s_;
    int avant_;
};
