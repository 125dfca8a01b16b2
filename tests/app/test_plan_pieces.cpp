// The plans of the default design read back as a cutting program reads them:
// every part one closed outline on its own named layer with the design's size,
// nothing cut twice, the extent holding everything; and the parts one per file.
#include "app/chargement.h"
#include "app/export_commands.h"
#include "files/design_files.h"
#include "geometry/front_block.h"
#include "geometry/outline_curve.h"
#include "profile/pegbox_profile.h"
#include "state/design_state.h"
#include "state/params.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include "../platform/test_plan_lecture_dxf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

std::string lit(const std::string &chemin) {
    QFile f(QString::fromStdString(chemin));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << chemin;
    return f.readAll().toStdString();
}

using Arete = std::pair<PointDxf, PointDxf>;
bool meme(const Arete &a, const Arete &b) {
    auto p = [](PointDxf u, PointDxf v) { return std::hypot(u.x - v.x, u.y - v.y) < 1e-6; };
    return (p(a.first, b.first) && p(a.second, b.second)) || (p(a.first, b.second) && p(a.second, b.first));
}

// What a cutter checks in any plan: named layers, closed outlines that turn one
// way and enclose something, no edge of zero length, no edge cut twice within an
// outline or by loose strokes of one layer, and an extent that holds it all.
void auditDecoupe(const LectureDxf &l) {
    ASSERT_TRUE(l.valide);
    Boite tout;
    std::map<std::string, std::vector<Arete>> libres;
    for (const EntiteDxf &e : l.entites) {
        SCOPED_TRACE(e.type + " on " + e.calque);
        EXPECT_FALSE(e.calque.empty() || e.calque == "0");
        EXPECT_TRUE(l.calques.count(e.calque));
        const Boite b = etendue(e);
        tout.ajoute(b.xmin, b.ymin), tout.ajoute(b.xmax, b.ymax);
        const auto a = e.aretes();
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_GT(std::hypot(a[i].first.x - a[i].second.x, a[i].first.y - a[i].second.y), JonctionDxf / 2);
            for (std::size_t j = i + 1; j < a.size(); ++j)
                EXPECT_FALSE(meme(a[i], a[j])) << "edge twice at " << a[i].first.x << "," << a[i].first.y;
        }
        if (e.type == "LWPOLYLINE" && e.fermee) {
            EXPECT_GT(e.aire(), 0);
        } else {
            auto &v = libres[e.calque + "|" + e.typeLigne];
            for (const Arete &x : a) {
                for (const Arete &y : v)
                    EXPECT_FALSE(meme(x, y)) << "loose edge twice at " << x.first.x << "," << x.first.y;
            }
            v.insert(v.end(), a.begin(), a.end());
        }
    }
    const double x0 = std::atof(l.entete.at("$EXTMIN").c_str()), x1 = std::atof(l.entete.at("$EXTMAX").c_str());
    EXPECT_LE(x0, tout.xmin + 1e-6);
    EXPECT_GE(x1, tout.xmax - 1e-6);
    // The header's y values follow their x in the pairs: find them.
    for (std::size_t i = 0; i + 2 < l.paires.size(); ++i) {
        if (l.paires[i].second == "$EXTMIN") {
            EXPECT_LE(std::atof(l.paires[i + 2].second.c_str()), tout.ymin + 1e-6);
        }
        if (l.paires[i].second == "$EXTMAX") {
            EXPECT_GE(std::atof(l.paires[i + 2].second.c_str()), tout.ymax - 1e-6);
        }
    }
}

std::vector<const EntiteDxf *> fermees(const LectureDxf &l, const std::string &calque) {
    std::vector<const EntiteDxf *> r;
    for (const EntiteDxf *e : l.sur(calque))
        if (e->type == "LWPOLYLINE" && e->fermee) r.push_back(e);
    return r;
}

Boite boite(const EntiteDxf &e) {
    return etendue(e);
}

struct PiecesDefaut : ::testing::Test {
    QTemporaryDir tmp;
    std::string dossier;
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dossier = tmp.path().toStdString() + "/";
        for (const char *f : {"Defaut.zlm", "Defaut.cla", "Defaut.che", "DEFAUT.3d"})
            ASSERT_TRUE(QFile::copy(QString::fromUtf8(ZEL_SOURCE_DIR "/data/") + QLatin1String(f),
                                    QString::fromStdString(dossier) + QLatin1String(f)));
        ResetDesign();
        D.CheminInitial = dossier;
        installeVuesEtCalculs();
        ASSERT_EQ(ChargeConfig(dossier + "DEFAUT.3d"), 0);
        ASSERT_EQ(chargeConception(dossier + "Defaut.zlm"), 0);
    }
    void TearDown() override { ResetDesign(); }
    LectureDxf plan(int onglet) {
        const std::string f = dossier + "plan.dxf";
        EXPECT_EQ(exportePlan(onglet, f), "");
        return LectureDxf(lit(f));
    }
};

TEST_F(PiecesDefaut, EveryViewsPlanPassesACuttersAudit) {
    for (int onglet : {OngletDessus, OngletProfil, OngletArriere, Onglet3D, OngletClavier}) {
        SCOPED_TRACE(legendeOnglet(onglet));
        auditDecoupe(plan(onglet));
    }
}

TEST_F(PiecesDefaut, TheSoundboardTheBridgesAndTheWheelAreClosedAtTheDesignsSize) {
    {
        SCOPED_TRACE("top");
        const LectureDxf l = plan(OngletDessus);
        const auto table = fermees(l, "Table(contour)");
        ASSERT_EQ(table.size(), 1u);
        // From where the body starts (the pegbox's point with the traditional
        // pegbox) to its tail, and twice its widest half.
        const int i0 = D.CrosseTrad ? std::clamp<int>(val(Param::DefPtCale), 0, D.NbPts) : 0;
        double xmax = D.PtDX[static_cast<std::size_t>(i0)], ymax = 0;
        for (int i = i0; i < D.NbPts; ++i) {
            const Segment s = segmentDessus(i);
            for (int k = 0; k <= 20000; ++k) {
                xmax = std::max(xmax, s.X(k / 20000.0));
                ymax = std::max(ymax, std::fabs(s.Y(k / 20000.0)));
            }
        }
        const Boite b = boite(*table[0]);
        EXPECT_NEAR(b.xmin, D.PtDX[static_cast<std::size_t>(i0)], 0.01);
        EXPECT_NEAR(b.xmax, xmax, 0.01);
        EXPECT_NEAR(b.hauteur(), 2 * ymax, 0.01);
        EXPECT_GT(table[0]->aire(), 0.5 * b.largeur() * b.hauteur());
    }
    if (D.CrosseTrad) {
        SCOPED_TRACE("profile");
        // The body's side: the profile closed along the soundboard plane and the
        // front block's line, as long as the body and as deep as its deepest point.
        const LectureDxf l = plan(OngletProfil);
        const auto cotes = fermees(l, "Contours");
        ASSERT_EQ(cotes.size(), 1u);
        const Boite b = boite(*cotes[0]);
        // The deepest point of the body's profile, from the design's curve.
        double zmax = 0;
        for (int i = std::clamp<int>(val(Param::DefPtCale), 0, D.NbPts); i < D.NbPts; ++i) {
            const Segment seg = segmentProfil(i);
            for (int k = 0; k <= 20000; ++k)
                zmax = std::max(zmax, seg.Y(k / 20000.0));
        }
        EXPECT_NEAR(b.ymax, 0, 0.01); // the soundboard plane
        EXPECT_NEAR(b.hauteur(), zmax, 0.01);
        EXPECT_NEAR(b.xmax, D.PtDX[static_cast<std::size_t>(D.NbPts)], 0.05);
        // The melody-string bridge, standing on the soundboard: 10 mm at its foot,
        // as high as the design's bridge height.
        const auto chevalet = fermees(l, "Chevalet Chanterelles");
        ASSERT_EQ(chevalet.size(), 1u);
        EXPECT_NEAR(boite(*chevalet[0]).largeur(), 10, 0.01);
        EXPECT_NEAR(boite(*chevalet[0]).hauteur(), valD(Param::DefHChevalet), 0.01);
        for (const EntiteDxf *e : l.sur("Cale avant"))
            EXPECT_GT(e->points.size() > 1 ? std::fabs(e->points[0].y) + std::fabs(e->points[1].y) : 1.0, 0)
                << "the soundboard plane is not the front block";
    }
    {
        SCOPED_TRACE("rear");
        // Drawn without a window, whatever the bridge panel shows.
        const LectureDxf l = plan(OngletArriere);
        for (const char *c : {"Sillets", "Chevalet Bourdons", "Chevalet Trompette", "Chevalet Chanterelles"})
            EXPECT_FALSE(fermees(l, c).empty()) << c;
        // The nut: its outline's width across is the distance between its
        // outermost points, mirrored about the centre line.
        double xn = 0;
        for (int i = 1; i <= val(Def_a(0)); ++i)
            xn = std::max(xn, std::fabs(static_cast<double>(D.RecChevalets.ChevPtX[static_cast<std::size_t>(i)])));
        double large = 0;
        for (const EntiteDxf *e : fermees(l, "Sillets"))
            large = std::max(large, boite(*e).largeur());
        EXPECT_NEAR(large, 2 * xn, 0.01);
        // The wheel's faces whole, of the wheel's radius.
        int faces = 0;
        for (const EntiteDxf *e : l.sur("Roue")) {
            ASSERT_EQ(e->type, "ELLIPSE");
            const double a = std::hypot(reel(*e, 11), reel(*e, 21));
            EXPECT_TRUE(std::fabs(a - D.AxeRayon[3]) < 0.01 || std::fabs(a - D.AxeRayon[4]) < 0.01) << a;
            ++faces;
        }
        EXPECT_EQ(faces, 2);
    }
    {
        SCOPED_TRACE("keyboard");
        const LectureDxf l = plan(OngletClavier);
        EXPECT_EQ(l.sur("Cadre").size(), 2u); // the frame is no part
        EXPECT_GT(fermees(l, "Clavier").size(), 40u);
        // The tangents' marks are no part.
        for (const EntiteDxf *e : l.sur("Clavier"))
            EXPECT_FALSE(e->type == "LINE" && std::fabs(e->points[0].x - e->points[1].x) < 1e-9 &&
                         std::fabs(std::fabs(e->points[0].y - e->points[1].y) - valD(Param::DefC_Het) / 2) < 1e-6)
                << e->points[0].x;
        // No spur where a key head's side meets its rounded corner.
        for (const EntiteDxf *e : l.sur("Clavier"))
            if (!e->fermee) {
                EXPECT_GT(e->longueur(), 0.5) << e->points[0].x << "," << e->points[0].y;
            }
    }
}

// Strokes a cutter cannot follow round: lines and open polylines of a layer.
int ouverts(const LectureDxf &l, const std::string &calque) {
    int n = 0;
    for (const EntiteDxf *e : l.sur(calque))
        n += e->type == "LINE" || (e->type == "LWPOLYLINE" && !e->fermee);
    return n;
}

// The pegbox and the front block: one closed outline each at the design's
// size; and with the round pegbox, the body's side and the soundboard closed too.
TEST_F(PiecesDefaut, ThePegboxTheFrontBlockAndTheBodySideAreClosedInBothForms) {
    ASSERT_TRUE(D.CrosseTrad);
    const int m = std::clamp<int>(val(Param::Def_Crosse), 2, 10);
    const double W2 = valD(Param::DefLargeurClavier) / 2, X10 = D.PtDX[10];
    {
        SCOPED_TRACE("top");
        const LectureDxf l = plan(OngletDessus);
        for (const char *c : {"Crosse", "Cale avant"}) {
            EXPECT_EQ(ouverts(l, c), 0) << c;
            ASSERT_EQ(fermees(l, c).size(), 1u) << c;
        }
        // Its sides from the design's curves, finely: from the foremost to the
        // hindmost of their points (point 0 stands on the slanting front block,
        // behind point 10), as wide as the widest.
        double x0 = X10, x1 = X10, y = W2;
        for (int k = 0; k < m; ++k) {
            const bool dernier = k == m - 1;
            const Segment seg(D.CrossePX[k], D.CrossePY[k], D.CrosseAX[k], D.CrosseAY[k],
                              dernier ? D.ArrDX[10] : D.CrosseDX[k + 1], dernier ? W2 : D.CrosseDY[k + 1],
                              dernier ? X10 : D.CrossePX[k + 1], dernier ? W2 : D.CrossePY[k + 1], D.FacteurBezier);
            for (int i = 0; i <= 20000; ++i) {
                const double t = i / 20000.0;
                x0 = std::min(x0, seg.X(t)), x1 = std::max(x1, seg.X(t)), y = std::max(y, std::fabs(seg.Y(t)));
            }
        }
        const Boite crosse = boite(*fermees(l, "Crosse")[0]);
        EXPECT_NEAR(crosse.xmin, x0, 0.01);
        EXPECT_NEAR(crosse.xmax, x1, 0.01);
        EXPECT_NEAR(crosse.ymax, y, 0.01);
        EXPECT_NEAR(crosse.ymin, -y, 0.01);
        // The front block: from point 10 to where the body starts, as wide as the keybox.
        const Boite cale = boite(*fermees(l, "Cale avant")[0]);
        EXPECT_NEAR(cale.xmin, X10, 0.01);
        EXPECT_NEAR(cale.xmax, D.PtDX[static_cast<std::size_t>(std::clamp<int>(val(Param::DefPtCale), 0, D.NbPts))],
                    0.01);
        EXPECT_NEAR(cale.hauteur(), 2 * W2, 0.01);
        EXPECT_NEAR(fermees(l, "Cale avant")[0]->aire(), cale.largeur() * cale.hauteur(), 0.01);
    }
    {
        SCOPED_TRACE("profile");
        const LectureDxf l = plan(OngletProfil);
        EXPECT_EQ(ouverts(l, "Crosse"), 0);
        ASSERT_EQ(fermees(l, "Crosse").size(), 1u);
        // Through every pegbox point and point 10 (DXF y is up: -Z).
        const Boite b = boite(*fermees(l, "Crosse")[0]);
        double x0 = X10, x1 = X10, z0 = D.PtDZ[10], z1 = D.PtDZ[10];
        for (int k = 0; k < m; ++k) {
            x0 = std::min<double>(x0, D.CrossePX[k]), x1 = std::max<double>(x1, D.CrossePX[k]);
            z0 = std::min<double>(z0, D.CrossePZ[k]), z1 = std::max<double>(z1, D.CrossePZ[k]);
        }
        EXPECT_LE(b.xmin, x0 + 1e-6);
        EXPECT_GE(b.xmax, x1 - 1e-6);
        EXPECT_LE(b.ymin, -z1 + 1e-6);
        EXPECT_GE(b.ymax, -z0 - 1e-6);
        EXPECT_GT(fermees(l, "Crosse")[0]->aire(), 0.2 * b.largeur() * b.hauteur());
    }
    Option_CrosseRonde();
    {
        SCOPED_TRACE("round pegbox");
        const LectureDxf l = plan(OngletProfil);
        // The body's side, from point 0 on the soundboard plane to the tail. (The
        // neck in front of it, on the same layer, is still open: its front
        // contour ends at point 11, off both the plane and the profile.)
        const auto cotes = fermees(l, "Contours");
        ASSERT_EQ(cotes.size(), 1u);
        const Boite b = boite(*cotes[0]);
        double xmin = D.PtDX[0];
        for (int i = 0; i < D.NbPts; ++i)
            for (int k = 0; k <= 20000; ++k)
                xmin = std::min(xmin, segmentProfil(i).X(k / 20000.0));
        EXPECT_NEAR(b.xmin, xmin, 0.01);
        EXPECT_NEAR(b.ymax, 0, 0.01);
        EXPECT_NEAR(b.xmax, D.PtDX[static_cast<std::size_t>(D.NbPts)], 0.05);
        const LectureDxf dessus = plan(OngletDessus);
        EXPECT_EQ(ouverts(dessus, "Table(contour)"), 0);
        EXPECT_EQ(fermees(dessus, "Table(contour)").size(), 1u);
    }
}

TEST_F(PiecesDefaut, PartsOnePerFileCentredAndListed) {
    const std::string sortie = dossier + "pieces/";
    int n = 0;
    ASSERT_EQ(exportePieces(sortie, &n), "");
    ASSERT_GT(n, 20);
    const QStringList lignes =
        QString::fromStdString(lit(sortie + "pieces.csv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lignes.size(), n + 1);
    EXPECT_EQ(lignes[0], QString::fromUtf8("pièce;fichier;largeur (mm);hauteur (mm);aire (mm²)"));
    const QDir d(QString::fromStdString(sortie));
    EXPECT_EQ(d.entryList({QStringLiteral("*.dxf")}).size(), n);
    EXPECT_EQ(d.entryList({QStringLiteral("*.svg")}).size(), n);
    // Every part renamed into place, no temporary file left: the parts, the
    // index and the record of what was written.
    EXPECT_EQ(d.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2 * n + 2);
    bool pont = false;
    for (int i = 1; i < lignes.size(); ++i) {
        const QStringList c = lignes[i].split(QLatin1Char(';'));
        ASSERT_EQ(c.size(), 5);
        SCOPED_TRACE(c[1].toStdString());
        pont = pont || c[0].contains(QStringLiteral("Chevalet Bourdons"));
        const LectureDxf l(lit(sortie + c[1].toStdString()));
        auditDecoupe(l);
        // One outline (or one whole circle or ellipse), one caption.
        ASSERT_EQ(l.entites.size(), 2u);
        const EntiteDxf &piece = l.entites[0].type == "TEXT" ? l.entites[1] : l.entites[0];
        const EntiteDxf &texte = l.entites[0].type == "TEXT" ? l.entites[0] : l.entites[1];
        EXPECT_EQ(texte.calque, "Textes");
        EXPECT_NE(texte.codes.find(1)->second.find("Defaut"), std::string::npos);
        EXPECT_TRUE(piece.type == "CIRCLE" || piece.type == "ELLIPSE" || (piece.type == "LWPOLYLINE" && piece.fermee))
            << piece.type;
        const Boite b = etendue(piece);
        EXPECT_NEAR(b.xmin + b.xmax, 0, 0.02); // centred on its own origin
        EXPECT_NEAR(b.ymin + b.ymax, 0, 0.02);
        EXPECT_NEAR(b.largeur(), c[2].toDouble(), 0.01);
        EXPECT_NEAR(b.hauteur(), c[3].toDouble(), 0.01);
        if (piece.type == "LWPOLYLINE") {
            EXPECT_NEAR(piece.aire(), c[4].toDouble(), 0.01);
        }
        EXPECT_GT(c[4].toDouble(), 0);
    }
    EXPECT_TRUE(pont);

    // A part that cannot be written stops the lot before any file takes its name:
    // the folder keeps what it had, and no temporary file.
    const std::string autre = dossier + "autre/";
    QDir().mkpath(QString::fromStdString(autre));
    const QString garde = QString::fromStdString(autre + "profil-Contours-1.dxf");
    {
        QFile f(garde);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    QFile::setPermissions(garde, QFile::ReadOwner);
    EXPECT_EQ(exportePieces(autre), "Le fichier \xC2\xAB " + garde.toStdString() +
                                        " \xC2\xBB est prot\xC3\xA9g\xC3\xA9 en \xC3\xA9" "criture.");
    EXPECT_EQ(QDir(QString::fromStdString(autre)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("profil-Contours-1.dxf")});
}

// Exported again with fewer keys, the folder holds the parts of now and no
// part of before; a file the user changed or put there stays, and so does
// everything when the folder's parts came from another design.
TEST_F(PiecesDefaut, ExportingAgainTakesAwayTheStalePartsItWroteAndNothingElse) {
    const std::string sortie = dossier + "pieces/";
    const QDir d(QString::fromStdString(sortie));
    auto tout = [&] { return d.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); };
    int n = 0;
    ASSERT_EQ(exportePieces(sortie, &n), "");
    const QStringList avant = tout();

    // Another design's export into the same folder takes nothing away.
    const std::string chemin = D.CheminVielle;
    setParam(Param::DefC_NbNotes, 12);
    D.CheminVielle = dossier + "Autre.zlm";
    ASSERT_EQ(exportePieces(sortie), "");
    for (const QString &f : avant)
        EXPECT_TRUE(d.exists(f)) << f.toStdString();
    // The parts written with 12 keys, from their index.
    auto listees = [&] {
        QStringList r;
        const QStringList lignes =
            QString::fromStdString(lit(sortie + "pieces.csv")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (int i = 1; i < lignes.size(); ++i) {
            const QString dxf = lignes[i].split(QLatin1Char(';'))[1];
            r << dxf << dxf.chopped(4) + QStringLiteral(".svg");
        }
        return r;
    };
    const QStringList douze = listees();
    QString partante; // a part of 24 keys that 12 keys do not have
    for (const QString &f : avant)
        if (f.endsWith(QStringLiteral(".dxf")) && !douze.contains(f)) partante = f;
    ASSERT_FALSE(partante.isEmpty());

    D.CheminVielle = chemin;
    setParam(Param::DefC_NbNotes, 24);
    ASSERT_EQ(exportePieces(sortie), "");
    const QStringList complet = tout();
    // The user put a file of their own there, and reworked a part about to go.
    auto pose = [&](const char *nom, const char *texte, QIODevice::OpenMode mode) {
        QFile f(d.filePath(QLatin1String(nom)));
        ASSERT_TRUE(f.open(mode));
        f.write(texte);
    };
    ASSERT_TRUE(complet.contains(partante));
    pose("clavier-Clavier-99.dxf", "une pi\xC3\xA8" "ce de l'utilisateur", QIODevice::WriteOnly);
    {
        QFile f(d.filePath(partante));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("999\nretouche\n");
    }

    // Exported again with fewer keys.
    setParam(Param::DefC_NbNotes, 12);
    int m = 0;
    ASSERT_EQ(exportePieces(sortie, &m), "");
    ASSERT_LT(m, n);
    const QStringList apres = listees();
    EXPECT_EQ(apres, douze);
    for (const QString &f : complet + QStringList{QStringLiteral("clavier-Clavier-99.dxf")}) {
        SCOPED_TRACE(f.toStdString());
        const bool garde = apres.contains(f) || f == QStringLiteral("pieces.csv") ||
                           f == QStringLiteral(".zelmaro-pieces") || f == QStringLiteral("clavier-Clavier-99.dxf") ||
                           f == partante;
        EXPECT_EQ(d.exists(f), garde);
    }
    EXPECT_EQ(lit(sortie + "clavier-Clavier-99.dxf"), "une pi\xC3\xA8" "ce de l'utilisateur");
}

} // namespace
