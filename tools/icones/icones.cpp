// icones [SOURCE_SVG OUT_FOLDER]
// Draws the program's icon (data/desktop/zelmaro.svg) at the hicolor theme's
// sizes, OUT_FOLDER/NxN/zelmaro.png, for the desktops that want pictures rather
// than the scalable icon. The PNGs are committed under data/desktop/hicolor;
// run this again after changing the icon:
//   build/icones data/desktop/zelmaro.svg data/desktop/hicolor
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(ZEL_SOURCE_DIR "/data/desktop/zelmaro.svg");
    const QString sortie = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QStringLiteral(ZEL_SOURCE_DIR "/data/desktop/hicolor");
    QSvgRenderer svg(source);
    if (!svg.isValid()) {
        std::fprintf(stderr, "icones: cannot read %s\n", qPrintable(source));
        return 1;
    }
    for (int n : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, n, n));
        p.end();
        const QString dossier = QStringLiteral("%1/%2x%2").arg(sortie).arg(n);
        QDir().mkpath(dossier);
        if (!image.save(dossier + QStringLiteral("/zelmaro.png"))) {
            std::fprintf(stderr, "icones: cannot write %s\n", qPrintable(dossier));
            return 1;
        }
    }
    return 0;
}
