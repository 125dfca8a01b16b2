// The about box: the painted card shown at start-up and from the menu.
#include "app/fenetre_interne.h"
#include "app/zelmaro_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <cmath>

// Paints a 460 by 250 card once into a pixmap and shows it in a QLabel child of parent. The card
// has a dark-to-light vertical gradient, a wheel of rim, hub and eight spokes, the title and a
// subtitle. Two more labels, the credits and the version, are laid over it as its children.
QWidget *creeAPropos(QWidget *parent) {
    auto *w = new QLabel(parent);
    w->setObjectName(QStringLiteral("image1"));
    QPixmap pm(460, 250);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, pm.height());
        g.setColorAt(0, QColor(120, 72, 36));
        g.setColorAt(1, QColor(214, 170, 110));
        p.fillRect(pm.rect(), g);
        // A stylised hurdy-gurdy wheel.
        p.setPen(QPen(QColor(250, 236, 200), 3));
        p.drawEllipse(QPointF(370, 125), 55, 55);
        p.drawEllipse(QPointF(370, 125), 8, 8);
        for (int i = 0; i < 8; ++i) {
            // The angle is i times π/4, so the eight spokes lie 45 degrees apart. Each spoke runs
            // from radius 10 to 53, clear of the hub circle (radius 8) and just inside the rim
            // (radius 55).
            const double a = i * 3.14159265358979 / 4;
            p.drawLine(QPointF(370 + 10 * std::cos(a), 125 + 10 * std::sin(a)),
                       QPointF(370 + 53 * std::cos(a), 125 + 53 * std::sin(a)));
        }
        QFont f = p.font();
        f.setPointSize(30);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(255, 248, 230));
        p.drawText(QRect(20, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZELMARO"));
        f.setPointSize(12);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(22, 100, 300, 30), Qt::AlignLeft,
                   QCoreApplication::translate("Zelmaro", "Conception de vielles à roue"));
    }
    w->setPixmap(pm);
    // The fixed size equals the pixmap's, which montreAPropos relies on when centring.
    w->setFixedSize(pm.size());
    w->setFrameShape(QFrame::Box);
    auto *credits = new QLabel(
        QCoreApplication::translate("Zelmaro", "Dessin et calcul des vielles à roue,\npour les luthiers"), w);
    credits->setObjectName(QStringLiteral("Label_credits"));
    credits->setStyleSheet(QStringLiteral("color: #fff8e6;"));
    credits->setGeometry(22, 150, 300, 44);
    auto *version =
        new QLabel(QCoreApplication::translate("Zelmaro", "Version %1").arg(QStringLiteral("0.1")), w);
    version->setObjectName(QStringLiteral("Label_version"));
    version->setStyleSheet(QStringLiteral("color: #fff8e6;"));
    version->setGeometry(22, 210, 200, 24);
    return w;
}

// Stops timer3_, which montreAPropos starts, before hiding the card.
void Zelmaro::cacheAPropos() {
    timer3_->stop();
    apropos_->hide();
}

void Zelmaro::montreAPropos() {
    // Centres the card in fond_ with integer division. For example, a 1000 by 700 background puts
    // the 460 by 250 card at (270, 225). raise then keeps it above its siblings.
    apropos_->move((fond_->width() - apropos_->width()) / 2, (fond_->height() - apropos_->height()) / 2);
    apropos_->show();
    apropos_->raise();
    timer3_->start();
}
