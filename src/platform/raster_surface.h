#pragma once
// The surface the views are shown on: a QImage painted with QPainter. The image
// is the persistent picture a widget shows; it survives being covered. Qt types
// stay behind this header's opaque members.
#include "platform/surface.h"

#include <memory>

class QImage;

class RasterSurface : public Surface {
  public:
    RasterSurface(int pixelWidth, int pixelHeight);
    ~RasterSurface() override;
    RasterSurface(const RasterSurface &) = delete;
    RasterSurface &operator=(const RasterSurface &) = delete;

    // Changes the pixel size; the picture is cleared to the back colour.
    void resize(int pixelWidth, int pixelHeight);
    int pixelWidth() const override;
    int pixelHeight() const override;
    void clear() override;
    double textWidth(const std::string &utf8) const override;
    double textHeight(const std::string &utf8) const override;
    // Iterative scan-line fill, bounded to the image: pixels connected to the seed
    // that are not of the border colour take the fill colour. A seed outside the
    // image or on a border pixel fills nothing.
    void floodFill(double x, double y, Couleur border, Couleur fill) override;
    // Colour of the pixel under a user point (for tests and the fill).
    Couleur pixel(double x, double y) const;
    Couleur pixelAt(int px, int py) const;

    const QImage &image() const;

  protected:
    void doLine(double x1, double y1, double x2, double y2, Couleur c) override;
    void doBox(double x1, double y1, double x2, double y2, Couleur c, bool filled) override;
    void doHatchedBox(double x1, double y1, double x2, double y2, Couleur c) override;
    void doCircle(double x, double y, double r, Couleur c, double start, double end, double aspect) override;
    void doPoint(double x, double y, Couleur c) override;
    void doText(double x, double y, const std::string &utf8, Couleur c) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
