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
    EXPECT_EQ(QDir(QString::fromStdString(dossier))
                  .entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)
                  .size(),
              0);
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
            // What the screen draws as chords of a whole ellipse, the plan has whole.
            auto surEllipse = [&](double x, double y) {
                for (const TracePlan &t : plan->traces()) {
                    if (t.genre != TracePlan::Arc || t.etendue < 6.28 || t.x2 <= 0 || t.y2 <= 0) continue;
                    const double u = (x - t.x1) / t.x2, v = (y - t.y1) / t.y2;
                    if (std::fabs(u * u + v * v - 1) < 1e-9) return true;
                }
                return false;
            };
            int lignes = 0, manquantes = 0;
            const double s = retourne ? -1 : 1;
            for (const Primitive &p : ecran.prims) {
                if (p.kind != Primitive::Line || p.couleur == ecran.backColor()) continue;
                // The dotted leads to the rear view's string handles go with the handles.
                if (onglet == OngletArriere && p.style == StyleTrait::Pointille && p.element == 5) continue;
                if (surEllipse(s * p.x1, p.y1) && surEllipse(s * p.x2, p.y2)) continue;
                ++lignes;
                // A key head's side stops 0.3 mm lower on screen than the corner it
                // meets; the plan stops it at the corner.
                auto y = [&](double v) {
                    return onglet == OngletClavier && std::fabs(v - (-42 + 2.2)) < 1e-9 ? -42 + 2.5 : v;
                };
                if (!proche(ends, s * p.x1, y(p.y1), 1e-9) || !proche(ends, s * p.x2, y(p.y2), 1e-9)) ++manquantes;
            }
            EXPECT_GT(lignes, 20);
            EXPECT_EQ(manquantes, 0);
        }
    }
    ProfilRetourne = 0;
}

} // namespace

#include "../platform/test_plan_lecture_dxf.h"

#include <QProcess>

namespace {

using Arete = std::pair<PointDxf, PointDxf>;

bool memePoint(PointDxf a, PointDxf b, double tol = 2 * JonctionDxf) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
bool memeArete(const Arete &a, const Arete &b) {
    return (memePoint(a.first, b.first) && memePoint(a.second, b.second)) ||
           (memePoint(a.first, b.second) && memePoint(a.second, b.first));
}

// ezdxf (Debian's python3-ezdxf) reads the file strictly, recovers it and audits
// it: the fixes and errors it reports, one a line; "absent" without ezdxf.
QString auditEzdxf(const QString &chemin) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys\n"
                            "try:\n"
                            "    import ezdxf\n"
                            "    from ezdxf import recover\n"
                            "except ImportError:\n"
                            "    print('absent'); sys.exit(0)\n"
                            "ezdxf.readfile(sys.argv[1])\n"
                            "doc, a = recover.readfile(sys.argv[1])\n"
                            "b = doc.audit()\n"
                            "for e in a.fixes + a.errors + b.fixes + b.errors:\n"
                            "    print(e.message)\n"),
             chemin});
    if (!p.waitForFinished(60000)) return QStringLiteral("ezdxf did not finish");
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// The vertical line of the nut or of the bridge in the top view's plan, and the
// last filled box over it before it: the line must come after every such fill.
void ligneApresLesFonds(const PlanSurface &plan, double x, double y1, double y2, int element,
                        const char *nom) {
    SCOPED_TRACE(nom);
    const auto &v = plan.traces();
    std::size_t ligne = v.size(), dernierFond = 0;
    bool fond = false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const TracePlan &t = v[i];
        if (t.genre == TracePlan::Ligne && std::fabs(t.x1 - x) < 1e-9 && std::fabs(t.x2 - x) < 1e-9 &&
            std::fabs(t.y1 - y1) < 1e-9 && std::fabs(t.y2 - y2) < 1e-9)
            ligne = i;
        if (t.genre == TracePlan::Rectangle && t.rempli && std::min(t.x1, t.x2) < x &&
            x < std::max(t.x1, t.x2))
            dernierFond = i, fond = true;
    }
    ASSERT_LT(ligne, v.size()) << "no line at x = " << x;
    EXPECT_EQ(v[ligne].element, element);
    EXPECT_TRUE(fond);
    EXPECT_GT(ligne, dernierFond);
}

// Every view, in every format, with the keys, strings and sections shown: a plan a
// maker can cut from.
TEST_F(PlanDefaut, EveryViewInEveryFormatIsAPlanToCutFrom) {
    V.AfficheTouches = 1;
    V.AfficheCordes = 1;
    V.AfficheCoupes = 1;
    const double W = valD(Param::DefLargeurClavier), e = valD(Param::Def_Epflasq);
    const double Xn = D.PtDX[10] + valD(Param::DefDecalSillet), h = (W - e) / 2;
    const double Lv = valD(Param::DefC_LV) / 2;
    const double b =
        D.RecChevalets.ChevPtX[static_cast<std::size_t>(60 + std::clamp<int>(val(Def_a(3)), 1, 20))];
    for (int onglet : {OngletDessus, OngletProfil, OngletArriere, Onglet3D, OngletClavier}) {
        SCOPED_TRACE(legendeOnglet(onglet));
        const auto plan = planDeVue(onglet);
        ASSERT_TRUE(plan);

        // Nothing of the screen's state: the current key and handle change nothing,
        // strings included (their layout is computed once, not by each redraw).
        {
            const auto plan = planDeVue(onglet);
            ASSERT_TRUE(plan);
            // Another key selected (its window in the selection's colour), another handle.
            const int touche = CL.ToucheCourante;
            const std::string typeD = V.TypeCourantD;
            const int ptD = V.PtCourantD;
            auto &ancienne = CL.Fenetre[static_cast<std::size_t>(touche)], &nouvelle = CL.Fenetre[5];
            std::swap(ancienne.couleur, nouvelle.couleur);
            CL.ToucheCourante = 5;
            V.TypeCourantD = "D\xC3\xA9p";
            V.PtCourantD = 2;
            const auto autre = planDeVue(onglet);
            std::swap(ancienne.couleur, nouvelle.couleur);
            CL.ToucheCourante = static_cast<int16_t>(touche);
            V.TypeCourantD = typeD;
            V.PtCourantD = ptD;
            ASSERT_TRUE(autre);
            ASSERT_EQ(autre->traces().size(), plan->traces().size());
            for (std::size_t i = 0; i < plan->traces().size(); ++i) {
                const TracePlan &a = plan->traces()[i], &c = autre->traces()[i];
                EXPECT_TRUE(a.genre == c.genre && a.x1 == c.x1 && a.y1 == c.y1 && a.x2 == c.x2 &&
                            a.y2 == c.y2 && a.couleur == c.couleur && a.rempli == c.rempli &&
                            a.remplissage == c.remplissage)
                    << "trace " << i;
            }
        }
        if (onglet == OngletClavier) {
            // Key windows are outlines: no grey, no selected olive.
            for (const TracePlan &t : plan->traces())
                EXPECT_FALSE(t.rempli && (t.remplissage == 0xC0C0C0 || t.remplissage == 0x008080)) << t.x1;
        }
        if (onglet == OngletDessus) {
            ligneApresLesFonds(*plan, Xn, 2 - h, h - 2, 4, "nut");
            ligneApresLesFonds(*plan, Xn + Lv, 2 - b, b - 2, 0, "bridge");
        }

        // Construction edges of the plan (dotted, dash-dotted, tagged), and solid ones.
        std::vector<Arete> guides, pleines;
        for (const TracePlan &t : plan->traces())
            if (t.genre == TracePlan::Ligne && !t.peinture())
                (t.construction() ? guides : pleines).push_back({{t.x1, -t.y1}, {t.x2, -t.y2}});

        for (const char *ext : {"svg", "pdf", "dxf"}) {
            SCOPED_TRACE(ext);
            const std::string f = chemin("plan.") + ext;
            ASSERT_EQ(exportePlan(onglet, f), "");
            QFile fichier(QString::fromStdString(f));
            ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
            const QByteArray octets = fichier.readAll();
            if (std::string(ext) == "pdf") {
                EXPECT_TRUE(octets.startsWith("%PDF"));
                EXPECT_TRUE(octets.trimmed().endsWith("%%EOF"));
                continue;
            }
            if (std::string(ext) == "svg") {
                EXPECT_TRUE(octets.trimmed().endsWith("</svg>"));
                if (onglet == OngletDessus) {
                    // The yellow of the nut's box is painted before the nut line.
                    const QString texte = QString::fromUtf8(octets);
                    const qsizetype jaune = texte.indexOf(QStringLiteral("fill=\"#edce1f\""));
                    ASSERT_GE(jaune, 0);
                    qsizetype nut = -1;
                    const QRegularExpression pts(QStringLiteral("points=\"([^\"]*)\""));
                    for (auto it = pts.globalMatch(texte); it.hasNext();) {
                        const auto m = it.next();
                        const QStringList v = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                        if (v.size() != 2) continue;
                        const QStringList a = v[0].split(QLatin1Char(',')), c = v[1].split(QLatin1Char(','));
                        if (std::fabs(a[0].toDouble() - Xn) < 0.01 &&
                            std::fabs(c[0].toDouble() - Xn) < 0.01 &&
                            std::fabs(a[1].toDouble() - (2 - h)) < 0.01 &&
                            std::fabs(c[1].toDouble() - (h - 2)) < 0.01)
                            nut = m.capturedStart();
                    }
                    EXPECT_GT(nut, jaune);
                }
                continue;
            }
            const LectureDxf l(octets.toStdString());
            ASSERT_TRUE(l.valide);
            std::map<std::string, std::vector<const EntiteDxf *>> ouverts;
            for (const EntiteDxf &x : l.entites) {
                SCOPED_TRACE(x.type + " on " + x.calque);
                // No entity of zero length.
                if (x.type == "LINE" || x.type == "LWPOLYLINE") {
                    EXPECT_GT(x.longueur(), JonctionDxf);
                    for (const auto &[p, q] : x.aretes())
                        EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), JonctionDxf / 2);
                }
                if (x.type == "ARC" || x.type == "CIRCLE") {
                    EXPECT_GT(x.rayon, JonctionDxf);
                }
                // Guides are dashed on their own layer, and only there.
                if (x.calque == "Construction" || x.calque == "Textes") continue;
                EXPECT_EQ(x.typeLigne, "");
                for (const Arete &a : x.aretes()) {
                    bool guide = false, plein = false;
                    for (const Arete &g : guides)
                        guide = guide || memeArete(a, g);
                    for (const Arete &p : pleines)
                        plein = plein || memeArete(a, p);
                    EXPECT_FALSE(guide && !plein) << a.first.x << "," << a.first.y;
                }
                // An open outline that closes would have been flagged closed.
                if ((x.type == "LINE" || x.type == "LWPOLYLINE") && !x.fermee) {
                    EXPECT_FALSE(x.points.size() > 2 &&
                                 memePoint(x.points.front(), x.points.back(), JonctionDxf));
                    ouverts[x.calque + "|" + x.typeLigne].push_back(&x);
                }
            }
            if (!guides.empty()) {
                EXPECT_FALSE(l.sur("Construction").empty());
            }
            // Two open strokes of one layer meeting end to end, and nothing else there,
            // would have been joined.
            for (const auto &[cle, v] : ouverts) {
                std::vector<std::pair<PointDxf, const EntiteDxf *>> bouts;
                for (const EntiteDxf *x : v)
                    bouts.push_back({x->points.front(), x}), bouts.push_back({x->points.back(), x});
                for (const auto &[p, x] : bouts) {
                    int n = 0;
                    for (const auto &[q, y] : bouts)
                        n += memePoint(p, q, JonctionDxf);
                    EXPECT_NE(n, 2) << cle << " " << p.x << "," << p.y << " not joined";
                }
            }
            if (onglet == OngletDessus) {
                // The body outline is one contour, closed unless the traditional pegbox
                // takes its front; nut and bridge lines are there.
                bool corps = false;
                for (const EntiteDxf *x : l.sur("Table(contour)"))
                    corps = corps || (x->points.size() > 100 && (x->fermee || D.CrosseTrad));
                EXPECT_TRUE(corps);
                auto ligne = [&](const char *calque, double x, double y1, double y2) {
                    const Arete cherche{{x, -y1}, {x, -y2}};
                    for (const EntiteDxf *e : l.sur(calque))
                        for (const Arete &a : e->aretes())
                            if (memeArete(a, cherche)) return true;
                    return false;
                };
                EXPECT_TRUE(ligne("Sillets", Xn, 2 - h, h - 2));
                EXPECT_TRUE(ligne("Chevalet Chanterelles", Xn + Lv, 2 - b, b - 2));
            }
            const QString audit = auditEzdxf(QString::fromStdString(f));
            EXPECT_TRUE(audit.isEmpty()) << audit.toStdString();
        }
    }
    V.AfficheTouches = V.AfficheCordes = V.AfficheCoupes = 0;
}

// The painted plan (PDF, SVG, printer): the nut and bridge lines show over the
// yellow of their boxes.
TEST_F(PlanDefaut, PaintedPlanShowsTheNutAndBridgeLinesOverTheirFills) {
    const auto plan = planDeVue(OngletDessus);
    ASSERT_TRUE(plan);
    const double W = valD(Param::DefLargeurClavier), e = valD(Param::Def_Epflasq);
    const double Xn = D.PtDX[10] + valD(Param::DefDecalSillet), Lv = valD(Param::DefC_LV) / 2;
    const Emprise em = plan->emprise();
    const double k = 10; // pixels a millimetre
    QImage img(static_cast<int>(em.largeur() * k) + 2, static_cast<int>(em.hauteur() * k) + 2,
               QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.scale(k, k);
        p.translate(-em.xmin, -em.ymin);
        peintPlan(p, *plan);
    }
    (void)W, (void)e;
    for (double x : {Xn, Xn + Lv}) {
        const QRgb c = img.pixel(static_cast<int>(std::lround((x - em.xmin) * k)),
                                 static_cast<int>(std::lround((1 - em.ymin) * k)));
        EXPECT_NE(c & 0xFFFFFF, 0xEDCE1Fu) << "hidden under the fill at x = " << x;
        EXPECT_LT(qGray(c), 200) << "no line at x = " << x;
    }
}

} // namespace
