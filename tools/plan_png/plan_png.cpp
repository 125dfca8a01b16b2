// plan_png PLAN.svg PICTURE.png WIDTH
// Renders an SVG plan written by `zelmaro --export` as a picture WIDTH pixels
// wide on white, with a palette, for the user guide: the guide shows the plan
// the maker will print, made by the program itself.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: plan_png PLAN.svg PICTURE.png WIDTH\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const int largeur = QString::fromLocal8Bit(argv[3]).toInt();
    if (!svg.isValid() || largeur <= 0) {
        std::fprintf(stderr, "plan_png: %s cannot be read as an SVG plan\n", argv[1]);
        return 2;
    }
    const QSizeF taille = svg.viewBoxF().size();
    const int hauteur = std::max(1, static_cast<int>(std::lround(largeur * taille.height() / taille.width())));
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    }
    image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "plan_png: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
