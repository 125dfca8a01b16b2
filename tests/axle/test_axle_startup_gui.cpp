// The shipped default design started in the real window: its wheel reaches the
// strings, so "OK" at start-up leaves the normal caption, and the side strings
// laid out on it bear on the wheel.
#include "../app/app_fixture.h"
#include "axle/wheel_axle.h"
#include "rear/strings.h"
#include "state/helpers.h"

#include <QLabel>
#include <QTableWidget>

#include <cmath>

TEST_F(AppTest, LeDessinParDefautPoseSaRoueAuDemarrage) {
    const QString data = QStringLiteral(ZEL_SOURCE_DIR "/data/");
    for (const char *nom : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
        ASSERT_TRUE(QFile::copy(data + QLatin1String(nom), QString::fromStdString(dossier) + QLatin1String(nom)));
    regle("Chemin_initial", dossier);
    ASSERT_TRUE(nouvelleFenetre());

    EXPECT_FALSE(roueMauvaise());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VIELLE: Defaut.zlm   CLAVIER: Defaut.cla  CHEVALETS: Defaut.che"));
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("Mauvais")));

    // Worked out by hand from the default sliders: L = 350, hS = 50, hC = 75,
    // xS = 20, d = 20, axle reference (0 + 160, 20 / 2) = (160, 10):
    //   theta = asin(-25/350); C = (20 + 330 cos theta, -75 + 20 * 25/350) = (349.157, -73.571)
    //   D = hypot(160 - 349.157, 10 + 73.571) = 206.796
    //   A = acos(83.571 / 206.796) - acos(75 / 206.796) = 1.154774 - 1.199658 = -0.044884 rad
    EXPECT_NEAR(D.AngleAxe, -0.044884, 2e-6);
    auto *etq = w->findChild<QLabel *>(QStringLiteral("EtqAxeRoue"));
    ASSERT_NE(etq, nullptr);
    EXPECT_TRUE(etq->text().endsWith(QString::fromUtf8("inclinaison de l'axe de -2.57\xC2\xB0"))) << etq->text().toStdString();

    // Every side string of the default design lies on the wheel's front rim circle
    // (without the pegbox, CordeAvY is the string's place at the front reference).
    D.CrosseTrad = false;
    calcule1Corde();
    const double X0 = D.PtDX[10] + valD(Def_Axe(1)), Z0 = valD(Def_Axe(2)) / 2;
    const double ca = std::cos(D.AngleAxe), sa = std::sin(D.AngleAxe);
    int cordes = 0;
    for (int f = 1; f <= 8; ++f) {
        PointAppui p;
        if (!pointAppuiCorde(f, p)) continue;
        ++cordes;
        SCOPED_TRACE(f);
        // The string at the front rim's plane, from its bearing point towards (X10, CordeAvY, CordeAvZ).
        const double s1 = (p.x1 - X0) * ca + (p.z1 - Z0) * sa;
        const double sF = (D.PtDX[10] - X0) * ca + (D.CordeAvZ[f] - Z0) * sa;
        const double k = (D.AxePos[3] - s1) / (sF - s1);
        const double x = p.x1 + k * (D.PtDX[10] - p.x1), z = p.z1 + k * (D.CordeAvZ[f] - p.z1);
        const double y = p.y1 + k * (D.CordeAvY[f] - p.y1);
        const double rx = x - X0 - D.AxePos[3] * ca, rz = z - Z0 - D.AxePos[3] * sa;
        EXPECT_NEAR(std::sqrt(rx * rx + y * y + rz * rz), D.AxeRayon[3], 0.05);
    }
    EXPECT_GE(cordes, 2);
}
