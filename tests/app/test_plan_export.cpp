// Plans at 1:1 of the default design, read back from the written files: the
// points a maker lays on wood must sit at their design millimetres.
#include "app/chargement.h"
#include "app/dessin_panel.h"
#include "app/export_commands.h"
#include "files/design_files.h"
#include "keyboard/keyboard_geometry.h"
#include "platform/plan_painter_qt.h"
#include "platform/recording_surface.h"
#include "state/design_state.h"
#include "state/params.h"
#include "top/top_view.h"
#include "views/redraw.h"
#include "views/view_frame.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <unistd.h>

namespace {

struct Pt {
    double x, y;
};

bool proche(const std::vector<Pt> &v, double x, double y, double tol = 0.01) {
    for (const Pt &p : v)
        if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return true;
    return false;
}

// The vertices of every polyline of an SVG written by the plan, after checking
// that no group moves or scales what it holds.
struct Svg {
    QString texte;
    std::vector<Pt> sommets;
    std::vector<std::vector<Pt>> lignes;
    explicit Svg(const QString &chemin) {
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        texte = QString::fromUtf8(f.readAll());
        const QRegularExpression groupe(
            QStringLiteral("<g [^>]*transform=\"matrix\\(([^)]*)\\)\"[^>]*>(.*?)</g>"),
            QRegularExpression::DotMatchesEverythingOption);
        for (auto it = groupe.globalMatch(texte); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2).contains(QStringLiteral("points="))) {
                EXPECT_EQ(m.captured(1), QStringLiteral("1,0,0,1,0,0"));
            }
        }
        const QRegularExpression pts(QStringLiteral("points=\"([^\"]*)\""));
        for (auto it = pts.globalMatch(texte); it.hasNext();) {
            std::vector<Pt> l;
            for (const QString &paire : it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QStringList xy = paire.split(QLatin1Char(','));
                l.push_back({xy[0].toDouble(), xy[1].toDouble()});
            }
            sommets.insert(sommets.end(), l.begin(), l.end());
            lignes.push_back(l);
        }
    }
    double attribut(const QString &motif) const {
        const auto m = QRegularExpression(motif).match(texte);
        return m.hasMatch() ? m.captured(1).toDouble() : NAN;
    }
};

// Lines, polyline vertices and header units of a DXF, read with dxflib.
struct LecteurDxf : DL_CreationAdapter {
    std::map<std::string, std::vector<Pt>> parCalque; // layer -> line ends and vertices
    std::vector<std::pair<Pt, Pt>> segments;          // lines, and polyline edges
    std::set<std::string> calques;
    int unites = -1;
    bool premier = true;
    Pt precedent{};
    void addLayer(const DL_LayerData &d) override { calques.insert(d.name); }
    void addLine(const DL_LineData &d) override {
        auto &v = parCalque[attributes.getLayer()];
        v.push_back({d.x1, d.y1});
        v.push_back({d.x2, d.y2});
        segments.push_back({{d.x1, d.y1}, {d.x2, d.y2}});
    }
    void addPolyline(const DL_PolylineData &) override { premier = true; }
    void addVertex(const DL_VertexData &d) override {
        parCalque[attributes.getLayer()].push_back({d.x, d.y});
        if (!premier) segments.push_back({precedent, {d.x, d.y}});
        premier = false;
        precedent = {d.x, d.y};
    }
    void setVariableInt(const std::string &cle, int v, int) override {
        if (cle == "$INSUNITS") unites = v;
    }
};

struct PlanDefaut : ::testing::Test {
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
        ASSERT_GE(D.NbPts, 3);
    }
    void TearDown() override { ResetDesign(); }
    // The first outline point drawn: the traditional pegbox starts the body further back.
    int premierPoint() const { return D.CrosseTrad ? val(Param::DefPtCale) : 0; }
    std::string chemin(const char *nom) const { return dossier + nom; }
    // Tangent ticks of the keyboard: x and the two ends in the keyboard frame.
    double tickHaut() const { return valD(Param::DefC_HSC) / 2 + valD(Param::DefC_H) / 10; }
    double tickBas() const { return tickHaut() + valD(Param::DefC_Het) / 2; }
};

TEST_F(PlanDefaut, SvgIsSizedInMillimetresAndHoldsOutlinePointsAndTangentsAtDesignPositions) {
    ASSERT_EQ(exportePlan(OngletDessus, chemin("dessus.svg")), "");
    const Svg dessus(QString::fromStdString(chemin("dessus.svg")));
    // One millimetre of the drawing is one millimetre of the sheet.
    const double largeurMm = dessus.attribut(QStringLiteral("width=\"([0-9.]+)mm\""));
    const double vueL = dessus.attribut(QStringLiteral("viewBox=\"[-0-9.]+ [-0-9.]+ ([0-9.]+)"));
    EXPECT_NEAR(largeurMm, vueL, 0.01);
    EXPECT_GT(vueL, D.PtDX[D.NbPts] - D.PtDX[0]);
    for (int i = premierPoint(); i <= D.NbPts; ++i) {
        EXPECT_TRUE(proche(dessus.sommets, D.PtDX[i], D.PtDY[i])) << "outline point " << i;
        EXPECT_TRUE(proche(dessus.sommets, D.PtDX[i], -D.PtDY[i])) << "mirrored outline point " << i;
    }

    ASSERT_EQ(exportePlan(OngletClavier, chemin("clavier.svg")), "");
    const Svg clavier(QString::fromStdString(chemin("clavier.svg")));
    ASSERT_GT(CL.NbTouches, 0);
    for (int k = 0; k < CL.NbTouches; ++k) {
        const double x = PosTangente(k);
        bool tick = false;
        for (const auto &l : clavier.lignes)
            for (std::size_t j = 0; j + 1 < l.size(); ++j)
                tick = tick ||
                       (std::fabs(l[j].x - x) <= 0.01 && std::fabs(l[j + 1].x - x) <= 0.01 &&
                        std::fabs(l[j].y - tickHaut()) <= 0.01 && std::fabs(l[j + 1].y - tickBas()) <= 0.01);
        EXPECT_TRUE(tick) << "tangent " << k << " at " << x;
    }
    // The handles of the raised heads are not part of a plan.
    EXPECT_EQ(clavier.texte.count(QStringLiteral("fill=\"#0000ff\"")), 0);
}

TEST_F(PlanDefaut, DxfOpensInMillimetresWithOneLayerPerElementAndKnownPoints) {
    // The element colours of the default configuration tell the elements apart.
    std::set<Couleur> couleurs;
    for (int k : {13, 6, 9, 11})
        couleurs.insert(couleurElement(k));
    ASSERT_EQ(couleurs.size(), 4u);

    ASSERT_EQ(exportePlan(OngletDessus, chemin("dessus.dxf")), "");
    LecteurDxf dessus;
    DL_Dxf lecteur;
    ASSERT_TRUE(lecteur.in(chemin("dessus.dxf"), &dessus));
    EXPECT_EQ(dessus.unites, 4); // millimetres
    for (const char *calque : {"Table(contour)", "Flasques Clavier", "Roue", "Cache-Roue"})
        EXPECT_TRUE(dessus.calques.count(calque)) << calque;
    // DXF's y axis points up: the plan keeps its on-screen look with y negated.
    const auto &table = dessus.parCalque["Table(contour)"];
    for (int i = premierPoint(); i <= D.NbPts; ++i) {
        EXPECT_TRUE(proche(table, D.PtDX[i], -D.PtDY[i])) << "outline point " << i;
        EXPECT_TRUE(proche(table, D.PtDX[i], D.PtDY[i])) << "mirrored outline point " << i;
    }

    ASSERT_EQ(exportePlan(OngletClavier, chemin("clavier.dxf")), "");
    LecteurDxf clavier;
    ASSERT_TRUE(lecteur.in(chemin("clavier.dxf"), &clavier));
    EXPECT_TRUE(clavier.calques.count("Clavier"));
    for (int k = 0; k < CL.NbTouches; ++k) {
        const double x = PosTangente(k);
        bool tick = false;
        for (const auto &[a, b] : clavier.segments)
            tick = tick || (std::fabs(a.x - x) <= 0.01 && std::fabs(b.x - x) <= 0.01 &&
                            std::fabs(a.y + tickHaut()) <= 0.01 && std::fabs(b.y + tickBas()) <= 0.01);
        EXPECT_TRUE(tick) << "tangent " << k << " at " << x;
    }
}

TEST_F(PlanDefaut, PdfSheetsCarryAHundredMillimetreRulerAndMatchTheLayout) {
    const auto plan = planDeVue(OngletDessus);
    ASSERT_TRUE(plan);
    const MiseEnPage m = miseEnPage(plan->emprise(), papierA4());
    ASSERT_GT(m.feuilles.size(), 1u); // the top view needs several A4 sheets

    // The ruler painted on a sheet at 10 dots per millimetre is 1000 dots long.
    QImage img(static_cast<int>(m.largeur * 10), static_cast<int>(m.hauteur * 10), QImage::Format_RGB32);
    img.setDotsPerMeterX(10000);
    img.setDotsPerMeterY(10000);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        echelleMillimetres(p, img);
        peintFeuille(p, *plan, m, 0, infosPlan(OngletDessus));
    }
    const int y = static_cast<int>(std::lround(m.regleY * 10));
    int debut = 0;
    while (debut < img.width() && qGray(img.pixel(debut, y)) >= 128)
        ++debut;
    ASSERT_LT(debut, img.width());
    int fin = debut;
    while (fin + 1 < img.width() && qGray(img.pixel(fin + 1, y)) < 128)
        ++fin;
    EXPECT_NEAR(m.regleX * 10, debut, 2);
    EXPECT_NEAR(fin - debut, 1000, 3);

    std::string erreur;
    ASSERT_TRUE(ecritPlanPdf(*plan, chemin("dessus.pdf"), papierA4(), infosPlan(OngletDessus), erreur))
        << erreur;
    QFile f(QString::fromStdString(chemin("dessus.pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              static_cast<qsizetype>(m.feuilles.size()));
    // A4 in points, in the layout's orientation.
    const QRegularExpression a4(m.paysage ? QStringLiteral("/MediaBox \\[0 0 842(\\.0+)? 595(\\.0+)?\\]")
                                          : QStringLiteral("/MediaBox \\[0 0 595(\\.0+)? 842(\\.0+)?\\]"));
    EXPECT_TRUE(a4.match(QString::fromLatin1(pdf)).hasMatch());
}

TEST_F(PlanDefaut, BadTargetsGiveFrenchMessagesAndLeaveNothingBehind) {
    struct Cas {
        int onglet;
        std::string fichier, debutMessage;
    };
    const std::vector<Cas> cas = {
        {OngletDessus, chemin("plan.txt"), "Format inconnu pour \xC2\xAB "},
        {4, chemin("vide.svg"), "Cet onglet n'a rien \xC3\xA0 dessiner."},
        {OngletDessus, dossier + "absent/plan.svg",
         "Impossible d'\xC3\xA9"
         "crire le fichier"},
        {OngletDessus, dossier + "absent/plan.pdf",
         "Impossible d'\xC3\xA9"
         "crire le fichier"},
        {OngletDessus, dossier + "absent/plan.dxf",
         "Impossible d'\xC3\xA9"
         "crire le fichier"},
    };
    for (const Cas &c : cas) {
        const std::string m = exportePlan(c.onglet, c.fichier);
        EXPECT_EQ(m.rfind(c.debutMessage, 0), 0u) << c.fichier << ": " << m;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(c.fichier))) << c.fichier;
    }
    // A failed write keeps the plan that was there, and no temporary file stays.
    const QString ancien = QString::fromStdString(chemin("garde.dxf"));
    {
        QFile f(ancien);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ancien");
    }
    QFile::setPermissions(QString::fromStdString(dossier), QFile::ReadOwner | QFile::ExeOwner);
    const std::string m = exportePlan(OngletDessus, ancien.toStdString());
    QFile::setPermissions(QString::fromStdString(dossier),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (::geteuid() != 0) { // root writes anywhere
        EXPECT_FALSE(m.empty());
        QFile f(ancien);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("ancien"));
    }
    EXPECT_EQ(QDir(QString::fromStdString(dossier)).entryList({QStringLiteral("*.part")}).size(), 0);
}

} // namespace

namespace {

// Every view's plan is the drawing the screen gets: each line of a recording of
// the same view is in the plan at the same millimetres (mirrored with the turned
// profile), and nothing else but the grid and the handles is left out.
TEST_F(PlanDefaut, EveryViewsPlanHoldsTheLinesTheScreenDraws) {
    for (int onglet : {OngletDessus, OngletProfil, OngletArriere, Onglet3D, OngletClavier}) {
        for (int retourne : {0, 1}) {
            if (retourne && onglet != OngletProfil) continue;
            SCOPED_TRACE(legendeOnglet(onglet) + (retourne ? " turned over" : ""));
            ProfilRetourne = retourne;
            RecordingSurface ecran(1000, 640);
            // The frame a plan takes without a window.
            const double *z = zoomVue(onglet);
            const double W = 280 / (z ? *z : 1.0), H = W * 0.64;
            ecran.setScale(onglet == OngletArriere ? -W / 2 : -W / 10, -H / 2, W, H);
            ASSERT_TRUE(dessineVueSur(onglet, ecran));
            const auto plan = planDeVue(onglet);
            ASSERT_TRUE(plan);
            std::vector<Pt> ends;
            for (const TracePlan &t : plan->traces())
                if (t.genre == TracePlan::Ligne) ends.push_back({t.x1, t.y1}), ends.push_back({t.x2, t.y2});
            int lignes = 0, manquantes = 0;
            const double s = retourne ? -1 : 1;
            for (const Primitive &p : ecran.prims) {
                if (p.kind != Primitive::Line || p.couleur == ecran.backColor()) continue;
                ++lignes;
                if (!proche(ends, s * p.x1, p.y1, 1e-9) || !proche(ends, s * p.x2, p.y2, 1e-9)) ++manquantes;
            }
            EXPECT_GT(lignes, 20);
            EXPECT_EQ(manquantes, 0);
        }
    }
    ProfilRetourne = 0;
}

} // namespace
